// The changes view as the collectivity window opens it: groups, bridge,
// months, search, sort, the person in the window's list, print and export.
#include "monthly/ui/ChangesView.h"
#include "ChangesFixture.h"
#include "RecordingPrinter.h"
#include "Screenshots.h"
#include "ScriptedDesktop.h"
#include "ScriptedDialogs.h"
#include "ScriptedPrompts.h"
#include "collectivity/ui/CollectivityWindow.h"
#include "core/Encoding.h"
#include "core/Settings.h"
#include "monthly/ChangesModel.h"
#include "monthly/ui/CollectivityMonthlyViews.h"
#include "reports/ui/CollectivityReports.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace ostrapel;

namespace {

class ChangesViewTest : public test::ChangesFixture {
protected:
    std::unique_ptr<CollectivityWindow> open() {
        auto w = std::make_unique<CollectivityWindow>(*db, catalogue, prompts, printer, desktop, dialogs,
                                                      settings, reports);
        w->setWindowTitle(QStringLiteral("0012-1 SV: Bakkerij De Korrel"));
        w->setIdentity({12, 1}, InsuranceType::Standard);
        w->setMonthlyViews(&views);
        w->loadWindowState();
        w->show();
        return w;
    }
    ChangesView* openView(CollectivityWindow& w) {
        auto* view = qobject_cast<ChangesView*>(w.showChanges());
        EXPECT_NE(view, nullptr);
        return view;
    }
    // The shown rows of a group: "customer name" each.
    static QStringList shown(const ChangesView& view, ChangeKind kind) {
        const ChangesModel& m = *view.model();
        QStringList rows;
        const QModelIndex group = m.groupIndex(kind);
        for (int r = 0; r < m.rowCount(group); ++r)
            rows << m.index(r, ChangesModel::CustomerColumn, group).data().toString() + u' ' +
                        m.index(r, ChangesModel::NameColumn, group).data().toString();
        return rows;
    }
    static QStringList items(const QComboBox* box) {
        QStringList l;
        for (int i = 0; i < box->count(); ++i)
            l << box->itemText(i);
        return l;
    }

    test::ScriptedPrompts prompts;
    test::RecordingPrinter printer;
    test::ScriptedDesktop desktop;
    test::ScriptedDialogs dialogs;
    Settings settings{dir.path()};
    CollectivityReports reports{catalogue, settings, prompts, printer, desktop};
    CollectivityMonthlyViews views{catalogue, settings, prompts, printer};
};

} // namespace

TEST_F(ChangesViewTest, TheWindowsCommandOpensTheGroupsTheBridgeAndTheTypesMonths) {
    auto w = open();
    EXPECT_TRUE(w->actWijzigingen->isEnabled());
    EXPECT_EQ(w->actWijzigingen->text(), QStringLiteral("Wijzigingen t.o.v. vorige maand ..."));
    EXPECT_TRUE(w->optionsMenu()->actions().contains(w->actWijzigingen));
    // its key is no other command's
    const QKeySequence key = w->actWijzigingen->shortcut();
    ASSERT_FALSE(key.isEmpty());
    for (const QAction* a : w->findChildren<QAction*>()) {
        if (a == w->actWijzigingen) continue;
        EXPECT_FALSE(a->shortcuts().contains(key)) << a->objectName().toStdString();
    }
    w->setMonthlyViews(nullptr);
    EXPECT_FALSE(w->actWijzigingen->isEnabled());
    w->setMonthlyViews(&views);

    ChangesView* view = openView(*w);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Wijzigingen: maand 2006-03 vergeleken met maand 2006-02"));
    EXPECT_EQ(items(view->cboMaand), (QStringList{QStringLiteral("2006-02"), QStringLiteral("2006-03")}));
    EXPECT_EQ(view->cboMaand->currentText(), QStringLiteral("2006-03"));
    EXPECT_EQ(items(view->cboSinds), (QStringList{QStringLiteral("2006-01"), QStringLiteral("2006-02")}));
    EXPECT_EQ(view->cboSinds->currentText(), QStringLiteral("2006-02"));
    EXPECT_EQ(shown(*view, ChangeKind::New),
              (QStringList{QStringLiteral("200002 A. Bakker"), QStringLiteral("200008 K. Müller"),
                           QStringLiteral("200012 B. Oosterhuis"), QStringLiteral("200011 A. Öztürk")}));
    EXPECT_EQ(shown(*view, ChangeKind::Left), QStringList{QStringLiteral("200003 M. Visser")});
    EXPECT_EQ(shown(*view, ChangeKind::Changed).size(), 5);
    const ChangesModel& m = *view->model();
    const QModelIndex changed = m.groupIndex(ChangeKind::Changed);
    EXPECT_EQ(changed.data().toString(), QStringLiteral("Gewijzigd: 5 personen"));
    EXPECT_EQ(m.index(changed.row(), ChangesModel::DifferenceColumn).data().toString(),
              QStringLiteral("1,15-"));
    EXPECT_EQ(view->lblAansluiting->text(),
              QStringLiteral("Totaal 2006-02: 725,50 + verschillen 188,35 = totaal 2006-03: 913,85"));
    EXPECT_TRUE(view->lblGroepen->text().startsWith(QStringLiteral("Nieuw: 4 personen, verschil 285,00")));
    view->resize(960, 560);
    test::saveScreenshot(view, QStringLiteral("changes-view"));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    dark.setColor(QPalette::ButtonText, Qt::white);
    view->setPalette(dark);
    test::saveScreenshot(view, QStringLiteral("changes-view-dark"));

    // Another month: compared with the month before it, or with a month chosen.
    view->cboMaand->setCurrentText(QStringLiteral("2006-02"));
    EXPECT_EQ(items(view->cboSinds), QStringList{QStringLiteral("2006-01")});
    EXPECT_EQ(shown(*view, ChangeKind::New).size(), 7);
    EXPECT_EQ(view->lblAansluiting->text(),
              QStringLiteral("Totaal 2006-01: 100,00 + verschillen 625,50 = totaal 2006-02: 725,50"));
    view->chooseMonths(QStringLiteral("2006-03"), QStringLiteral("2006-01"));
    EXPECT_EQ(view->cboSinds->currentText(), QStringLiteral("2006-01"));
    EXPECT_EQ(shown(*view, ChangeKind::New).size(), 10);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ChangesViewTest, SearchSortAndThePersonInTheWindowsList) {
    auto w = open();
    ChangesView* view = openView(*w);
    ASSERT_TRUE(view);
    const struct {
        const char* text;
        QStringList fresh, left, changed;
    } searches[] = {
        {"oz", {"200011 A. Öztürk"}, {}, {}},
        {"MULLER", {"200008 K. Müller"}, {}, {"200007 L. Müller-Berg"}},
        {"w06", {"200008 K. Müller"}, {}, {"200007 L. Müller-Berg"}},
        {"20000",
         {"200002 A. Bakker", "200008 K. Müller"},
         {"200003 M. Visser"},
         {"200007 L. Müller-Berg", "200004 P. van Dijk", "200009 J. de Jong", "200005 R. Smit"}},
        {"niemand", {}, {}, {}},
    };
    for (const auto& s : searches) {
        view->editZoeken->setText(QString::fromUtf8(s.text));
        EXPECT_EQ(shown(*view, ChangeKind::New), s.fresh) << s.text;
        EXPECT_EQ(shown(*view, ChangeKind::Left), s.left) << s.text;
        EXPECT_EQ(shown(*view, ChangeKind::Changed), s.changed) << s.text;
    }
    view->editZoeken->clear();
    view->tvWijzigingen->sortByColumn(ChangesModel::DifferenceColumn, Qt::DescendingOrder);
    EXPECT_EQ(shown(*view, ChangeKind::Changed),
              (QStringList{QStringLiteral("200004 P. van Dijk"), QStringLiteral("200007 L. Müller-Berg"),
                           QStringLiteral("200009 J. de Jong"), QStringLiteral("200010 J. de Jong"),
                           QStringLiteral("200005 R. Smit")}));
    view->tvWijzigingen->sortByColumn(ChangesModel::CustomerColumn, Qt::AscendingOrder);
    EXPECT_EQ(shown(*view, ChangeKind::New).first(), QStringLiteral("200002 A. Bakker"));
    EXPECT_EQ(shown(*view, ChangeKind::New).last(), QStringLiteral("200012 B. Oosterhuis"));

    // A double-click shows the person, also one who left, in the window's list.
    const ChangesModel& m = *view->model();
    view->showPerson(m.index(0, ChangesModel::NameColumn, m.groupIndex(ChangeKind::Left)));
    EXPECT_EQ(w->state().persons().value(QStringLiteral("ID07")).toString(), QStringLiteral("200003"));
    EXPECT_EQ(view->lblMelding->text(), QString());
    view->showPerson(m.index(1, ChangesModel::NameColumn, m.groupIndex(ChangeKind::New)));
    EXPECT_EQ(w->state().persons().value(QStringLiteral("ID07")).toString(), QStringLiteral("200008"));
    // A person the window's search leaves out is named, not looked for.
    w->searchBox()->setText(QStringLiteral("VISSER"));
    w->search();
    view->showPerson(m.index(0, ChangesModel::NameColumn, m.groupIndex(ChangeKind::New)));
    EXPECT_EQ(view->lblMelding->text(),
              QStringLiteral("Klantnr. 200002 staat niet in de lijst van verzekerden"));
    EXPECT_EQ(w->state().persons().value(QStringLiteral("ID07")).toString(), QStringLiteral("200003"));
}

TEST_F(ChangesViewTest, PrintPreviewSaveAndExport) {
    auto w = open();
    ChangesView* view = openView(*w);
    ASSERT_TRUE(view);
    const QString title = QStringLiteral("Wijzigingen: maand 2006-03 vergeleken met maand 2006-02");
    const QString bridge =
        QStringLiteral("Totaal 2006-02: 725,50 + verschillen 188,35 = totaal 2006-03: 913,85");
    view->btnPrinten->click();
    view->btnAfdrukvoorbeeld->click();
    ASSERT_EQ(printer.jobs.size(), 2u);
    for (const auto& job : printer.jobs) {
        EXPECT_EQ(job.name, title);
        EXPECT_EQ(job.lines.first().trimmed(), title);
        EXPECT_TRUE(job.lines.contains(bridge));
    }
    EXPECT_FALSE(printer.jobs[0].preview);
    EXPECT_TRUE(printer.jobs[1].preview);

    const QString text = dir.filePath(QStringLiteral("wijzigingen.txt"));
    prompts.saveNames.push_back(text);
    view->btnOpslaan->click();
    QFile saved(text);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(decodeCp1252(saved.readAll()).contains(bridge));
    EXPECT_TRUE(prompts.saveStarts.last().endsWith(QStringLiteral("Wijzigingen_12-1_2006-03.txt")));

    const QString workbook = dir.filePath(QStringLiteral("wijzigingen.xlsx"));
    prompts.saveNames.push_back(workbook);
    view->btnExporteren->click();
    EXPECT_TRUE(QFileInfo(workbook).size() > 0);
    EXPECT_TRUE(prompts.saveStarts.last().endsWith(QStringLiteral("Export/Wijzigingen_12-1_2006-03.xlsx")))
        << prompts.saveStarts.last().toStdString();
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ChangesViewTest, NoEarlierMonthIsSaidAndOpensNothing) {
    db->execute(QStringLiteral("delete from bord50 where ID01 = 12 and ID02 = 1 and ID03 < '2006-03'"));
    auto w = open();
    EXPECT_EQ(w->showChanges(), nullptr);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral(
                  "Collectiviteit 12-1 heeft voor type 2 geen borderel voor 2006-03 om mee te vergelijken"));
}
