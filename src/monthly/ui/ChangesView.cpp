#include "ChangesView.h"

#include "monthly/ChangesExport.h"
#include "monthly/ChangesModel.h"
#include "monthly/ChangesReport.h"
#include "monthly/MonthlyChanges.h"
#include "monthly/MonthlyChangesTexts.h"
#include "reports/ReportTexts.h"
#include "reports/ui/TextViewerDialog.h"

#include "core/Prompts.h"
#include "paper/PrinterService.h"
#include "widgets/BusyCursor.h"
#include "widgets/GuardedCommand.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace ostrapel {

namespace {

using namespace ChangesTexts;

// A group's row in bold, so that the groups stand out from their persons.
class GroupRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.parent().isValid()) option->font.setBold(true);
    }
};

} // namespace

ChangesView::ChangesView(Connection& connection, const RecordCatalogue& catalogue, Prompts& prompts,
                         PrinterService& printer, MonthlySelection selection, QStringList months,
                         QString exportFolder, WindowMonthlyViews::SelectPerson selectPerson, QWidget* parent)
    : QDialog(parent), connection_(connection), catalogue_(catalogue), prompts_(prompts), printer_(printer),
      selection_(std::move(selection)), months_(std::move(months)), exportFolder_(std::move(exportFolder)),
      selectPerson_(std::move(selectPerson)), model_(new ChangesModel(this)) {
    setObjectName(QStringLiteral("dlgWijzigingen"));
    setSizeGripEnabled(true);

    cboMaand = new QComboBox(this);
    cboMaand->setObjectName(QStringLiteral("cboMaand"));
    // the first month has none before it to compare with
    cboMaand->addItems(months_.mid(1));
    cboSinds = new QComboBox(this);
    cboSinds->setObjectName(QStringLiteral("cboSinds"));
    editZoeken = new QLineEdit(this);
    editZoeken->setObjectName(QStringLiteral("editZoeken"));
    editZoeken->setClearButtonEnabled(true);
    editZoeken->setPlaceholderText(QStringLiteral("naam, klant- of werknemernummer"));
    auto* top = new QHBoxLayout;
    auto* maandLabel = new QLabel(QStringLiteral("&Maand:"), this);
    maandLabel->setBuddy(cboMaand);
    auto* sindsLabel = new QLabel(QStringLiteral("&vergeleken met:"), this);
    sindsLabel->setBuddy(cboSinds);
    auto* zoekLabel = new QLabel(QStringLiteral("&Zoeken:"), this);
    zoekLabel->setBuddy(editZoeken);
    top->addWidget(maandLabel);
    top->addWidget(cboMaand);
    top->addWidget(sindsLabel);
    top->addWidget(cboSinds);
    top->addSpacing(16);
    top->addWidget(zoekLabel);
    top->addWidget(editZoeken, 1);

    tvWijzigingen = new QTreeView(this);
    tvWijzigingen->setObjectName(QStringLiteral("tvWijzigingen"));
    tvWijzigingen->setModel(model_);
    tvWijzigingen->setItemDelegate(new GroupRowDelegate(tvWijzigingen));
    tvWijzigingen->setUniformRowHeights(true);
    tvWijzigingen->setAlternatingRowColors(true);
    tvWijzigingen->setSortingEnabled(true);
    tvWijzigingen->sortByColumn(ChangesModel::NameColumn, Qt::AscendingOrder);
    tvWijzigingen->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvWijzigingen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvWijzigingen->setToolTip(QStringLiteral("Dubbelklik op een verzekerde om die in de lijst te tonen"));
    // the first column also holds the groups' headings
    const int widths[] = {210, 100, 230, 100, 100, 100};
    for (int c = 0; c < 6; ++c)
        tvWijzigingen->setColumnWidth(c, widths[c]);

    lblGroepen = new QLabel(this);
    lblGroepen->setObjectName(QStringLiteral("lblGroepen"));
    lblAansluiting = new QLabel(this);
    lblAansluiting->setObjectName(QStringLiteral("lblAansluiting"));
    QFont bold = lblAansluiting->font();
    bold.setBold(true);
    lblAansluiting->setFont(bold);
    lblAansluiting->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblMelding = new QLabel(this);
    lblMelding->setObjectName(QStringLiteral("lblMelding"));

    btnPrinten = new QPushButton(ReportTexts::Printen, this);
    btnPrinten->setObjectName(QStringLiteral("btnPrinten"));
    btnAfdrukvoorbeeld = new QPushButton(ReportTexts::Afdrukvoorbeeld, this);
    btnAfdrukvoorbeeld->setObjectName(QStringLiteral("btnAfdrukvoorbeeld"));
    btnOpslaan = new QPushButton(ReportTexts::Opslaan, this);
    btnOpslaan->setObjectName(QStringLiteral("btnOpslaan"));
    btnExporteren = new QPushButton(Exporteren, this);
    btnExporteren->setObjectName(QStringLiteral("btnExporteren"));
    btnSluiten = new QPushButton(ReportTexts::Sluiten, this);
    btnSluiten->setObjectName(QStringLiteral("btnSluiten"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMelding, 1);
    for (QPushButton* b : {btnPrinten, btnAfdrukvoorbeeld, btnOpslaan, btnExporteren, btnSluiten}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tvWijzigingen, 1);
    layout->addWidget(lblGroepen);
    layout->addWidget(lblAansluiting);
    layout->addLayout(buttons);
    resize(900, 600);

    connect(cboMaand, &QComboBox::currentTextChanged, this, [this] {
        if (filling_) return;
        guarded([this] {
            selection_.since.clear(); // a new month is compared with the one before it
            fillSince();
            reload();
        });
    });
    connect(cboSinds, &QComboBox::currentTextChanged, this, [this] {
        if (!filling_) guarded([this] { reload(); });
    });
    connect(editZoeken, &QLineEdit::textChanged, this, [this](const QString& t) { search(t); });
    connect(tvWijzigingen, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { showPerson(i); });
    connect(btnPrinten, &QPushButton::clicked, this, &ChangesView::print);
    connect(btnAfdrukvoorbeeld, &QPushButton::clicked, this, &ChangesView::preview);
    connect(btnOpslaan, &QPushButton::clicked, this, &ChangesView::save);
    connect(btnExporteren, &QPushButton::clicked, this, &ChangesView::exportFile);
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::close);

    filling_ = true;
    cboMaand->setCurrentText(selection_.month);
    filling_ = false;
    fillSince();
    reload();
}

ChangesView::~ChangesView() = default;

void ChangesView::guarded(const std::function<void()>& command) {
    runGuarded(prompts_, command);
}

void ChangesView::fillSince() {
    const QString month = cboMaand->currentText();
    const QString wanted = selection_.since < month ? selection_.since : QString();
    filling_ = true;
    cboSinds->clear();
    for (const QString& m : std::as_const(months_))
        if (m < month) cboSinds->addItem(m);
    const QString since = wanted.isEmpty() ? MonthlyChanges::monthBefore(months_, month) : wanted;
    cboSinds->setCurrentText(since);
    filling_ = false;
}

void ChangesView::chooseMonths(const QString& month, const QString& since) {
    guarded([&] {
        filling_ = true;
        cboMaand->setCurrentText(month);
        filling_ = false;
        selection_.since = since;
        fillSince();
        reload();
    });
}

void ChangesView::reload() {
    selection_.month = cboMaand->currentText();
    selection_.since = cboSinds->currentText();
    {
        BusyCursor busy;
        model_->setChanges(MonthlyChanges::read(connection_, selection_));
    }
    tvWijzigingen->expandAll();
    const MonthlyChanges& c = model_->changes();
    lblGroepen->setText(QStringList{groupLine(c, ChangeKind::New), groupLine(c, ChangeKind::Left),
                                    groupLine(c, ChangeKind::Changed)}
                            .join(QStringLiteral("   ·   ")));
    lblAansluiting->setText(bridgeLine(c));
    lblMelding->clear();
    setWindowTitle(title(selection_));
}

void ChangesView::search(const QString& text) {
    model_->setSearch(text);
    tvWijzigingen->expandAll();
}

void ChangesView::showPerson(const QModelIndex& index) {
    const PersonChange* p = model_->person(index);
    if (!p || !selectPerson_) return;
    lblMelding->setText(
        selectPerson_(p->customerNumber)
            ? QString()
            : QStringLiteral("Klantnr. %1 staat niet in de lijst van verzekerden").arg(p->customerNumber));
}

void ChangesView::withReport(const std::function<void(TextViewerDialog&)>& use) {
    guarded([&] {
        QString path;
        {
            BusyCursor busy;
            path = ChangesReport(connection_, catalogue_)
                       .writeFile(model_->changes(), printer_.linesPerPage(), QDir::tempPath());
        }
        TextViewerDialog viewer(prompts_, printer_, this);
        viewer.setWindowTitle(title(selection_));
        viewer.defaultSaveName = fileName(QStringLiteral("txt"));
        viewer.loadFile(path);
        use(viewer);
        QFile::remove(path);
    });
}

QString ChangesView::fileName(const QString& suffix) const {
    return QStringLiteral("Wijzigingen_%1_%2.%3")
        .arg(selection_.collectivity.text(), selection_.month, suffix);
}

void ChangesView::print() {
    withReport([](TextViewerDialog& viewer) { viewer.print(); });
}

void ChangesView::preview() {
    withReport([](TextViewerDialog& viewer) { viewer.preview(); });
}

void ChangesView::save() {
    withReport([](TextViewerDialog& viewer) { viewer.saveAs(); });
}

void ChangesView::exportFile() {
    guarded([this] {
        const QString path = prompts_.saveFileName(
            ReportTexts::ExporterenNaarExcel, QDir(exportFolder_).filePath(fileName(QStringLiteral("xlsx"))),
            ExportFilter);
        if (path.isEmpty()) return;
        BusyCursor busy;
        ChangesExport::write(model_->changes(), catalogue_, path);
    });
}

} // namespace ostrapel
