// The payroll dialogs on the hand-added fixture, started from a collectivity
// window's export menu as the program starts them.
#include "ModalDialogs.h"
#include "PayrollFixture.h"
#include "RecordingPrinter.h"
#include "Screenshots.h"
#include "ScriptedDesktop.h"
#include "ScriptedDialogs.h"
#include "ScriptedPrompts.h"
#include "TestProgramDir.h"
#include "collectivity/ui/CollectivityWindow.h"
#include "core/FileWriter.h"
#include "core/RecordCatalogue.h"
#include "core/Settings.h"
#include "monthly/PayrollSheet.h"
#include "monthly/ui/CollectivityPayroll.h"
#include "monthly/ui/DeductionsDialog.h"
#include "monthly/ui/ReconciliationDialog.h"
#include "reports/ui/CollectivityReports.h"
#include "reports/ui/TextViewerDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace ostrapel;

namespace {

class PayrollWindows : public ::testing::Test {
protected:
    void SetUp() override {
        test::insertPayrollFixture(*db);
        catalogue.load(*db);
    }
    QStringList column(QTableWidget* t, int c) {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->item(r, c)->text();
        return out;
    }
    std::unique_ptr<ReconciliationDialog> reconciliation() {
        return std::make_unique<ReconciliationDialog>(*db, catalogue, CollectivityKey{7, 1},
                                                      InsuranceType::Standard, months, prompts, printer,
                                                      settings);
    }

    test::TestProgramDir dir;
    std::unique_ptr<Connection> db = dir.connect();
    RecordCatalogue catalogue;
    test::ScriptedPrompts prompts;
    test::RecordingPrinter printer;
    Settings settings{dir.path()};
    const QStringList months{QStringLiteral("2006-01"), QStringLiteral("2006-02")};
};

} // namespace

TEST_F(PayrollWindows, TheWindowOffersBothOnceHandedTheViews) {
    test::ScriptedDesktop desktop;
    test::ScriptedDialogs dialogs;
    CollectivityReports reports{catalogue, settings, prompts, printer, desktop};
    CollectivityPayroll payroll{catalogue, settings, prompts, printer};
    CollectivityWindow w(*db, catalogue, prompts, printer, desktop, dialogs, settings, reports);
    w.setIdentity({7, 1}, InsuranceType::Standard);
    w.loadWindowState();
    w.show();
    EXPECT_FALSE(w.actInhoudingen->isVisible());
    w.setPayroll(&payroll);
    EXPECT_TRUE(w.exportMenu()->actions().contains(w.actInhoudingen));
    EXPECT_EQ(w.actInhoudingen->text(), QStringLiteral("Inhoudingen voor salarisadministratie ..."));
    EXPECT_EQ(w.actAfstemmen->text(), QStringLiteral("Afstemmen met salarisadministratie ..."));
    for (QAction* a : {w.actInhoudingen, w.actAfstemmen}) {
        test::NextModal answer([&](QWidget* dialog) {
            EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cboMaand"))->currentText(),
                      QStringLiteral("2006-02"));
            qobject_cast<QDialog*>(dialog)->reject();
        });
        a->trigger();
    }
}

TEST_F(PayrollWindows, DeductionsShowTheirTotalBeforeTheyAreSaved) {
    DeductionsDialog d(*db, {7, 1}, InsuranceType::Standard, months, prompts, dir.path());
    d.show();
    EXPECT_EQ(d.cboMaand->currentText(), QStringLiteral("2006-02"));
    EXPECT_EQ(column(d.grdInhoudingen, 0), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    EXPECT_EQ(column(d.grdInhoudingen, 5), (QStringList{QStringLiteral("185,00"), QStringLiteral("100,25")}));
    EXPECT_EQ(d.lblTotaal->text(),
              QStringLiteral("2 werknemers, totaal 285,25; controlerecord (Tot. inc. coll.): 285,25"));
    EXPECT_EQ(d.lblControle->text(), QStringLiteral("Het totaal komt overeen met het controlerecord."));
    test::saveScreenshot(&d, QStringLiteral("inhoudingen"));

    const QString path = dir.filePath(QStringLiteral("inhoudingen.xlsx"));
    prompts.saveNames.push_back(path);
    EXPECT_TRUE(d.save());
    EXPECT_EQ(PayrollSheet::read(path).rows.size(), 2);
    EXPECT_EQ(prompts.messages.back().text, QStringLiteral("Het bestand \"%1\" is opgeslagen.").arg(path));
    prompts.saveNames.push_back(QString()); // cancelled
    EXPECT_FALSE(d.save());

    d.cboMaand->setCurrentText(QStringLiteral("2006-01"));
    EXPECT_EQ(d.grdInhoudingen->rowCount(), 3);
    EXPECT_EQ(d.lblControle->text(),
              QStringLiteral("Het totaal wijkt -44,50 af van het controlerecord (Tot. inc. coll.)."));
    test::saveScreenshot(&d, QStringLiteral("inhoudingen-verschil"));
}

TEST_F(PayrollWindows, ReconciliationFindsItsColumnsAndRemembersTheChoice) {
    const QString file = dir.filePath(QStringLiteral("salaris.csv"));
    FileWriter::writeFile(file, QByteArray("\xEF\xBB\xBFNaam;Personeelsnr;Kostenplaats;Inhouding\r\n"
                                           "\"Jansen; P. de\";101;K1;180,00\r\n"
                                           "\"A. \xC3\x96zt\xC3\xBCrk\";104;K2;60,00\r\n"));
    auto d = reconciliation();
    d->show();
    prompts.chosenFiles.push_back({file});
    d->chooseFile();
    EXPECT_EQ(d->grdVoorbeeld->rowCount(), 2);
    EXPECT_EQ(d->cboSleutelkolom->currentText(), QStringLiteral("Personeelsnr"));
    EXPECT_EQ(d->cboBedragkolom->currentText(), QStringLiteral("Inhouding"));
    EXPECT_EQ(column(d->grdVerschillen, 0),
              (QStringList{QStringLiteral("verschil"), QStringLiteral("alleen borderel"),
                           QStringLiteral("alleen salaris")}));
    EXPECT_EQ(d->lblTotalen->text(),
              QStringLiteral("Totaal borderel 285,25, salaris 240,00, verschil 45,25. 3 verschillen."));
    test::saveScreenshot(d.get(), QStringLiteral("afstemmen"));

    // printed through the report viewer
    test::NextModal viewer([&](QWidget* dialog) {
        auto* v = qobject_cast<TextViewerDialog*>(dialog);
        ASSERT_TRUE(v);
        const QString text = v->reSysInfo->toPlainText();
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(
            "^Afstemmen met salarisadministratie *\n0007-1 : Drukkerij Het Anker .*Periode: 2006-02"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(
            QRegularExpression(QStringLiteral("\nalleen salaris +104 +A\\. Öztürk +0,00 +60,00 +60,00-\n"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("3 verschillen.")));
        test::saveScreenshot(v, QStringLiteral("afstemmen-verslag"));
        v->reject();
    });
    d->print();

    const QString exported = dir.filePath(QStringLiteral("verschillen.xlsx"));
    prompts.saveNames.push_back(exported);
    d->exportDifferences();
    const PayrollTable book = PayrollSheet::read(exported);
    EXPECT_EQ(book.header.join(u';'), QStringLiteral("Status;Sleutel;Naam;Borderel;Salaris;Verschil"));
    ASSERT_EQ(book.rows.size(), 4);
    EXPECT_EQ(book.rows[3].join(u';'), QStringLiteral("totaal;;;285.25;240;45.25"));

    // another column by hand: remembered for the next file, whose header finds none
    d->cboBedragkolom->setCurrentText(QStringLiteral("Kostenplaats"));
    EXPECT_FALSE(d->result());
    EXPECT_TRUE(d->lblTotalen->text().contains(QStringLiteral("\"K1\" is geen bedrag")));
    d->cboBedragkolom->setCurrentText(QStringLiteral("Inhouding"));
    d->cboSleutelkolom->setCurrentText(QStringLiteral("Kostenplaats"));
    const QString other = dir.filePath(QStringLiteral("ander.csv"));
    FileWriter::writeFile(other, QByteArray("Code,Kostenplaats,Inhouding\nx,101,185.00\ny,102,100.25\n"));
    auto next = reconciliation();
    next->loadFile(other);
    EXPECT_EQ(next->cboSleutelkolom->currentText(), QStringLiteral("Kostenplaats"));
    EXPECT_EQ(next->cboBedragkolom->currentText(), QStringLiteral("Inhouding"));
    ASSERT_TRUE(next->result());
    EXPECT_TRUE(next->result()->matches());
}
