#include "ReconciliationDialog.h"

#include "monthly/PayrollFile.h"
#include "monthly/PayrollTexts.h"
#include "monthly/ReconciliationReport.h"
#include "reports/ui/TextViewerDialog.h"

#include "core/FileWriter.h"
#include "core/OstrapelError.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/SystemClock.h"
#include "paper/PrinterService.h"
#include "widgets/BusyCursor.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrapel {

using namespace PayrollTexts;

namespace {

// Where the columns chosen are remembered, by name.
const QString kKeyKindSetting = QStringLiteral("SalarisSleutel");
const QString kKeyColumnSetting = QStringLiteral("SalarisKolomSleutel");
const QString kAmountColumnSetting = QStringLiteral("SalarisKolomBedrag");

QTableWidget* table(QWidget* parent, const QString& name) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QTableWidgetItem* amountItem(Cents amount) {
    auto* item = new QTableWidgetItem(shownAmount(amount));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The remembered column when the file has it, else the one found by its header.
void choose(QComboBox* box, const QString& remembered, int found) {
    const int index = remembered.isEmpty() ? -1 : box->findText(remembered, Qt::MatchFixedString);
    box->setCurrentIndex(index >= 0 ? index : found);
}

} // namespace

ReconciliationDialog::ReconciliationDialog(Connection& connection, const RecordCatalogue& catalogue,
                                           CollectivityKey collectivity, InsuranceType type,
                                           const QStringList& months, Prompts& prompts,
                                           PrinterService& printer, Settings& settings, QWidget* parent)
    : QDialog(parent), connection_(connection), catalogue_(catalogue), collectivity_(collectivity),
      type_(type), prompts_(prompts), printer_(printer), settings_(settings) {
    setObjectName(QStringLiteral("dlgAfstemmen"));
    setWindowTitle(ReconciliationTitle);
    cboMaand = new QComboBox(this);
    cboMaand->setObjectName(QStringLiteral("cboMaand"));
    for (auto m = months.crbegin(); m != months.crend(); ++m)
        cboMaand->addItem(*m);
    btnBestand = new QPushButton(ChooseFile, this);
    btnBestand->setObjectName(QStringLiteral("btnBestand"));
    lblBestand = new QLabel(NoFileChosen, this);
    lblBestand->setObjectName(QStringLiteral("lblBestand"));
    grdVoorbeeld = table(this, QStringLiteral("grdVoorbeeld"));
    cboSleutel = new QComboBox(this);
    cboSleutel->setObjectName(QStringLiteral("cboSleutel"));
    cboSleutel->addItems({EmployeeNumber, Bsn});
    cboSleutel->setCurrentIndex(
        settings_.readString(kKeyKindSetting, EmployeeNumber).compare(Bsn, Qt::CaseInsensitive) == 0 ? 1 : 0);
    cboSleutelkolom = new QComboBox(this);
    cboSleutelkolom->setObjectName(QStringLiteral("cboSleutelkolom"));
    cboBedragkolom = new QComboBox(this);
    cboBedragkolom->setObjectName(QStringLiteral("cboBedragkolom"));
    grdVerschillen = table(this, QStringLiteral("grdVerschillen"));
    grdVerschillen->setColumnCount(6);
    grdVerschillen->setHorizontalHeaderLabels(
        {StatusColumn, KeyColumn, Name, StatementColumn, PayrollColumn, DifferenceColumn});
    lblTotalen = new QLabel(this);
    lblTotalen->setObjectName(QStringLiteral("lblTotalen"));
    lblTotalen->setWordWrap(true);
    btnAfdrukken = new QPushButton(PrintButton, this);
    btnAfdrukken->setObjectName(QStringLiteral("btnAfdrukken"));
    btnExporteren = new QPushButton(ExportButton, this);
    btnExporteren->setObjectName(QStringLiteral("btnExporteren"));
    btnSluiten = new QPushButton(CloseButton, this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(MonthLabel, this));
    top->addWidget(cboMaand);
    top->addSpacing(12);
    top->addWidget(btnBestand);
    top->addWidget(lblBestand, 1);
    auto* columns = new QHBoxLayout;
    const std::pair<QString, QComboBox*> boxes[] = {
        {KeyKindLabel, cboSleutel}, {KeyColumnLabel, cboSleutelkolom}, {AmountColumnLabel, cboBedragkolom}};
    for (const auto& [label, box] : boxes) {
        // wide enough for the usual header names whatever the file holds
        box->setMinimumContentsLength(16);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        columns->addWidget(new QLabel(label, this));
        columns->addWidget(box);
        columns->addSpacing(12);
    }
    columns->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnAfdrukken, btnExporteren, btnSluiten})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(FirstRows, this));
    layout->addWidget(grdVoorbeeld, 1);
    layout->addLayout(columns);
    layout->addWidget(grdVerschillen, 2);
    layout->addWidget(lblTotalen);
    layout->addLayout(buttons);
    resize(820, 600);

    connect(btnBestand, &QPushButton::clicked, this, &ReconciliationDialog::chooseFile);
    for (QComboBox* box : {cboMaand, cboSleutelkolom, cboBedragkolom})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_) compare();
        });
    // another key looks for its own column
    connect(cboSleutel, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_ || !table_) return;
        filling_ = true;
        cboSleutelkolom->setCurrentIndex(PayrollColumns::find(table_->header, keyKind()).key);
        filling_ = false;
        compare();
    });
    connect(btnAfdrukken, &QPushButton::clicked, this, &ReconciliationDialog::print);
    connect(btnExporteren, &QPushButton::clicked, this, &ReconciliationDialog::exportDifferences);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    showResult();
}

PayrollKey ReconciliationDialog::keyKind() const {
    return cboSleutel->currentIndex() == 1 ? PayrollKey::Bsn : PayrollKey::EmployeeNumber;
}

void ReconciliationDialog::chooseFile() {
    const QStringList chosen =
        prompts_.openFileNames(ReconciliationTitle, QFileInfo(path_).path(), OpenFilter);
    if (!chosen.isEmpty()) loadFile(chosen.first());
}

void ReconciliationDialog::loadFile(const QString& path) {
    try {
        BusyCursor busy;
        table_ = PayrollFile::read(path);
    } catch (const std::exception& e) {
        prompts_.error(errorMessage(e));
        return;
    }
    path_ = path;
    lblBestand->setText(QDir::toNativeSeparators(path));
    const int rows = int(std::min<qsizetype>(table_->rows.size(), kPreviewRows));
    grdVoorbeeld->clear();
    grdVoorbeeld->setColumnCount(int(table_->header.size()));
    grdVoorbeeld->setHorizontalHeaderLabels(table_->header);
    grdVoorbeeld->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < table_->header.size(); ++c)
            grdVoorbeeld->setItem(r, c, new QTableWidgetItem(table_->rows[r].value(c)));
    grdVoorbeeld->resizeColumnsToContents();
    fillColumns();
    compare();
}

void ReconciliationDialog::fillColumns() {
    filling_ = true;
    const PayrollColumns found = PayrollColumns::find(table_->header, keyKind());
    for (QComboBox* box : {cboSleutelkolom, cboBedragkolom}) {
        box->clear();
        box->addItems(table_->header);
    }
    choose(cboSleutelkolom, settings_.readString(kKeyColumnSetting, {}), found.key);
    choose(cboBedragkolom, settings_.readString(kAmountColumnSetting, {}), found.amount);
    filling_ = false;
}

void ReconciliationDialog::compare() {
    result_.reset();
    lblTotalen->setStyleSheet(QString());
    if (table_ && cboSleutelkolom->currentIndex() >= 0 && cboBedragkolom->currentIndex() >= 0 &&
        !cboMaand->currentText().isEmpty()) {
        PayrollColumns columns = PayrollColumns::find(table_->header, keyKind());
        columns.key = cboSleutelkolom->currentIndex();
        columns.amount = cboBedragkolom->currentIndex();
        try {
            BusyCursor busy;
            if (!deductions_ || deductions_->month != cboMaand->currentText())
                deductions_ = Deductions::read(connection_, collectivity_, type_, cboMaand->currentText());
            result_ = Reconciliation::compare(*deductions_, *table_, columns, keyKind(), path_);
        } catch (const std::exception& e) {
            deductions_.reset();
            lblTotalen->setStyleSheet(QStringLiteral("color: #b00000"));
            lblTotalen->setText(errorMessage(e));
        }
        settings_.writeString(kKeyKindSetting, cboSleutel->currentText());
        settings_.writeString(kKeyColumnSetting, cboSleutelkolom->currentText());
        settings_.writeString(kAmountColumnSetting, cboBedragkolom->currentText());
    }
    showResult();
}

void ReconciliationDialog::showResult() {
    grdVerschillen->setRowCount(0);
    btnAfdrukken->setEnabled(result_.has_value());
    btnExporteren->setEnabled(result_.has_value());
    if (!result_) return;
    grdVerschillen->setRowCount(int(result_->differences.size()));
    for (int r = 0; r < grdVerschillen->rowCount(); ++r) {
        const PayrollDifference& d = result_->differences[r];
        grdVerschillen->setItem(r, 0, new QTableWidgetItem(d.status()));
        grdVerschillen->setItem(r, 1, new QTableWidgetItem(d.key));
        grdVerschillen->setItem(r, 2, new QTableWidgetItem(d.name));
        grdVerschillen->setItem(r, 3, amountItem(d.statement));
        grdVerschillen->setItem(r, 4, amountItem(d.payroll));
        grdVerschillen->setItem(r, 5, amountItem(d.difference()));
    }
    grdVerschillen->resizeColumnsToContents();
    lblTotalen->setText(Totals.arg(shownAmount(result_->statementTotal), shownAmount(result_->payrollTotal),
                                   shownAmount(result_->statementTotal - result_->payrollTotal),
                                   result_->outcome()));
}

void ReconciliationDialog::print() {
    if (!result_ || !deductions_) return;
    const QString path =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("afstemmen") +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
                      QStringLiteral(".txt"));
    try {
        BusyCursor busy;
        FileWriter file(path);
        ReconciliationReport::write(file.device(), connection_, catalogue_, *deductions_, *result_,
                                    printer_.linesPerPage(), SystemClock::instance());
        file.commit();
    } catch (const std::exception& e) {
        prompts_.error(errorMessage(e));
        return;
    }
    TextViewerDialog viewer(prompts_, printer_, this);
    viewer.setWindowTitle(ReconciliationTitle);
    viewer.setSizeGripEnabled(true);
    viewer.setWindowState(Qt::WindowMaximized);
    viewer.loadFile(path);
    viewer.exec();
    QFile::remove(path);
}

void ReconciliationDialog::exportDifferences() {
    if (!result_ || !deductions_) return;
    const QString name = prompts_.saveFileName(
        ReconciliationTitle,
        QDir(settings_.exportDir()).filePath(DifferencesName.arg(collectivity_.text(), deductions_->month)),
        ExportFilter);
    if (name.isEmpty()) return;
    try {
        BusyCursor busy;
        result_->writeWorkbook(name);
    } catch (const std::exception& e) {
        prompts_.error(errorMessage(e));
        return;
    }
    prompts_.inform(SavedAs.arg(QDir::toNativeSeparators(name)));
}

} // namespace ostrapel
