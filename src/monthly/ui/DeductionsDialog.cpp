#include "DeductionsDialog.h"

#include "monthly/DeductionsFile.h"
#include "monthly/PayrollTexts.h"

#include "core/OstrapelError.h"
#include "core/Prompts.h"
#include "widgets/BusyCursor.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrapel {

using namespace PayrollTexts;

DeductionsDialog::DeductionsDialog(Connection& connection, CollectivityKey collectivity, InsuranceType type,
                                   const QStringList& months, Prompts& prompts, const QString& folder,
                                   QWidget* parent)
    : QDialog(parent), connection_(connection), collectivity_(collectivity), type_(type), prompts_(prompts),
      folder_(folder) {
    setObjectName(QStringLiteral("dlgInhoudingen"));
    setWindowTitle(DeductionsTitle);
    cboMaand = new QComboBox(this);
    cboMaand->setObjectName(QStringLiteral("cboMaand"));
    for (auto m = months.crbegin(); m != months.crend(); ++m)
        cboMaand->addItem(*m);
    grdInhoudingen = new QTableWidget(0, 6, this);
    grdInhoudingen->setObjectName(QStringLiteral("grdInhoudingen"));
    grdInhoudingen->setHorizontalHeaderLabels(
        {EmployeeNumber, CustomerNumber, Bsn, Name, Department, Amount});
    grdInhoudingen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdInhoudingen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdInhoudingen->verticalHeader()->hide();
    grdInhoudingen->horizontalHeader()->setStretchLastSection(true);
    lblTotaal = new QLabel(this);
    lblTotaal->setObjectName(QStringLiteral("lblTotaal"));
    lblControle = new QLabel(this);
    lblControle->setObjectName(QStringLiteral("lblControle"));
    btnOpslaan = new QPushButton(SaveButton, this);
    btnOpslaan->setObjectName(QStringLiteral("btnOpslaan"));
    btnSluiten = new QPushButton(CloseButton, this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(MonthLabel, this));
    top->addWidget(cboMaand);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOpslaan);
    buttons->addWidget(btnSluiten);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdInhoudingen, 1);
    layout->addWidget(lblTotaal);
    layout->addWidget(lblControle);
    layout->addLayout(buttons);
    resize(720, 420);

    connect(cboMaand, &QComboBox::currentTextChanged, this, &DeductionsDialog::showMonth);
    connect(btnOpslaan, &QPushButton::clicked, this, [this] { save(); });
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    showMonth(cboMaand->currentText());
}

void DeductionsDialog::showMonth(const QString& month) {
    deductions_.reset();
    grdInhoudingen->setRowCount(0);
    lblTotaal->clear();
    lblControle->clear();
    btnOpslaan->setEnabled(false);
    if (month.isEmpty()) return;
    try {
        BusyCursor busy;
        deductions_ = Deductions::read(connection_, collectivity_, type_, month);
    } catch (const std::exception& e) {
        prompts_.error(errorMessage(e));
        return;
    }
    grdInhoudingen->setRowCount(int(deductions_->employees.size()));
    for (int r = 0; r < grdInhoudingen->rowCount(); ++r) {
        const EmployeeDeduction& e = deductions_->employees[r];
        const QString cells[] = {e.employeeNumber, e.customerNumber, e.bsn,
                                 e.name,           e.department,     shownAmount(e.amount)};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdInhoudingen->setItem(r, c, item);
        }
    }
    grdInhoudingen->resizeColumnsToContents();
    lblTotaal->setText(deductions_->summary());
    lblControle->setText(deductions_->verdict());
    // a total that does not agree must not pass unnoticed
    lblControle->setStyleSheet(deductions_->agrees() ? QString()
                                                     : QStringLiteral("color: #b00000; font-weight: bold"));
    btnOpslaan->setEnabled(true);
}

bool DeductionsDialog::save() {
    if (!deductions_) return false;
    const QString name = prompts_.saveFileName(
        DeductionsTitle, QDir(folder_).filePath(DeductionsName.arg(collectivity_.text(), deductions_->month)),
        SaveFilter);
    if (name.isEmpty()) return false;
    try {
        BusyCursor busy;
        DeductionsFile::write(*deductions_, name);
    } catch (const std::exception& e) {
        prompts_.error(errorMessage(e));
        return false;
    }
    prompts_.inform(SavedAs.arg(QDir::toNativeSeparators(name)));
    return true;
}

} // namespace ostrapel
