// Payroll's files in every form it writes them, read and compared with the
// fixture's deductions; the differences planted are a forgotten employee, an
// old amount and a leaver still deducted.
#include "monthly/Reconciliation.h"
#include "PayrollFixture.h"
#include "TestProgramDir.h"
#include "core/Encoding.h"
#include "core/FileWriter.h"
#include "core/OstrapelError.h"
#include "monthly/Deductions.h"
#include "monthly/PayrollAmount.h"
#include "monthly/PayrollFile.h"
#include "monthly/PayrollWorkbook.h"
#include "monthly/ReconcileCommand.h"

#include <gtest/gtest.h>

using namespace ostrapel;

namespace {

const QStringList kPlanted{QStringLiteral("verschil;101;P. de Jansen;185,00;180,00;5,00"),
                           QStringLiteral("alleen borderel;102;S. Müller;100,25;0,00;100,25"),
                           QStringLiteral("alleen salaris;104;A. Öztürk;0,00;60,00;-60,00"),
                           QStringLiteral("totaal;;;285,25;240,00;45,25")};

class PayrollReconciliation : public ::testing::Test {
protected:
    void SetUp() override { test::insertPayrollFixture(*db); }

    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        FileWriter::writeFile(path, bytes);
        return path;
    }
    Reconciliation reconcile(const QString& path, const QStringList& options = {}) {
        QString error;
        const auto command = ReconcileCommand::parse(
            QStringList{QStringLiteral("--coll"), QStringLiteral("7-1"), QStringLiteral("--type"),
                        QStringLiteral("2"), QStringLiteral("--month"), QStringLiteral("2006-02"),
                        QStringLiteral("--payroll"), path} +
                options,
            &error);
        if (!command) throw OstrapelError(error);
        return command->run(*db);
    }
    QString refusal(const QString& path, const QStringList& options = {}) {
        try {
            reconcile(path, options);
        } catch (const OstrapelError& e) {
            return e.message();
        }
        return {};
    }

    test::TestProgramDir dir;
    std::unique_ptr<Connection> db = dir.connect();
};

} // namespace

TEST_F(PayrollReconciliation, PlantedDifferencesInEveryFormOfFile) {
    PayrollWorkbook book(QStringLiteral("Salaris"),
                         {QStringLiteral("Werknemernr"), QStringLiteral("Naam"), QStringLiteral("Bedrag")});
    book.addRow({QStringLiteral("101"), QStringLiteral("Jansen"), Cents(18000)});
    book.addRow({QStringLiteral("104"), QStringLiteral("A. Öztürk"), Cents(6000)});
    const QString workbook = dir.filePath(QStringLiteral("salaris.xlsx"));
    book.write(workbook);
    const QString files[] = {
        // semicolons, a byte-order mark, quoted fields, a leading zero and a totals line
        file(QStringLiteral("puntkomma.csv"), QByteArray("\xEF\xBB\xBFPersoneelsnr;Naam;\"Inhouding\"\r\n"
                                                         "0101;\"Jansen; P. de\";180,00\r\n"
                                                         "104;\"A. \xC3\x96zt\xC3\xBCrk\";\"60,00\"\r\n"
                                                         ";Totaal;240,00\r\n")),
        // commas, decimal points, a quoted separator, a line end inside quotes, no closing line end
        file(QStringLiteral("komma.csv"), QByteArray("Werknemernummer,Naam,Bedrag\n"
                                                     "101,\"Jansen,\nP. de\",\"180.00\"\n"
                                                     "\n"
                                                     "104,A. \xC3\x96zt\xC3\xBCrk,60.00")),
        // tabs, Windows-1252, a currency sign and a header with a point
        file(QStringLiteral("tab.txt"),
             encodeCp1252(QStringLiteral("Werknemernr.\tNaam\tPremie\r\n101\tJansen\t€ 180,00\r\n"
                                         "104\tA. Öztürk\t60\r\n"))),
        workbook,
    };
    for (const QString& path : files) {
        const Reconciliation r = reconcile(path);
        EXPECT_EQ(r.lines(), kPlanted) << path.toStdString();
        EXPECT_EQ(r.outcome(), QStringLiteral("3 verschillen."));
    }
}

TEST_F(PayrollReconciliation, KeysByBsnAndColumnsByName) {
    // a spreadsheet dropped the BSN's leading zero; two lines of one employee add up
    const QString bsn = file(QStringLiteral("bsn.csv"), QByteArray("BSN;Bedrag\n12345678;185,00\n"
                                                                   "045678901;110,50\n045678901;-10,25\n"));
    Reconciliation r = reconcile(bsn, {QStringLiteral("--key"), QStringLiteral("BSN")});
    EXPECT_TRUE(r.matches());
    EXPECT_EQ(r.lines(), QStringList{QStringLiteral("totaal;;;285,25;285,25;0,00")});
    EXPECT_EQ(r.outcome(), QStringLiteral("Alle bedragen komen overeen."));

    const QString own =
        file(QStringLiteral("eigen.csv"), QByteArray("Nummer;Euro\n101;185,00\n102;100,25\n103;0,00\n"));
    const QString shown = QDir::toNativeSeparators(own);
    EXPECT_EQ(refusal(own), QStringLiteral("In \"%1\" is geen kolom voor het werknemernummer gevonden. Het "
                                           "bestand heeft de kolommen: \"Nummer\", \"Euro\".")
                                .arg(shown));
    EXPECT_EQ(refusal(own, {QStringLiteral("--key"), QStringLiteral("BSN")}),
              QStringLiteral("In \"%1\" is geen kolom voor het BSN gevonden. Het bestand heeft de kolommen: "
                             "\"Nummer\", \"Euro\".")
                  .arg(shown));
    EXPECT_EQ(
        refusal(own, {QStringLiteral("--key-column"), QStringLiteral("nummer")}),
        QStringLiteral("In \"%1\" is geen kolom voor het bedrag gevonden. Het bestand heeft de kolommen: "
                       "\"Nummer\", \"Euro\".")
            .arg(shown));
    // 103 pays everything himself: nothing deducted from him is no difference
    r = reconcile(own, {QStringLiteral("--key-column"), QStringLiteral("nummer"),
                        QStringLiteral("--amount-column"), QStringLiteral("EURO")});
    EXPECT_TRUE(r.matches());

    const QString bad =
        file(QStringLiteral("fout.csv"), QByteArray("Werknemernr;Bedrag\n101;185,00\n102;ca. 100\n"));
    EXPECT_EQ(
        refusal(bad),
        QStringLiteral("In \"%1\", regel 3: \"ca. 100\" is geen bedrag.").arg(QDir::toNativeSeparators(bad)));
    EXPECT_EQ(refusal(dir.filePath(QStringLiteral("er-niet.csv"))),
              QStringLiteral("Het bestand \"%1\" kan niet worden gelezen.")
                  .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("er-niet.csv")))));
    const QString noBook = file(QStringLiteral("kapot.xlsx"), QByteArray("geen werkmap"));
    EXPECT_EQ(
        refusal(noBook),
        QStringLiteral("Het bestand \"%1\" kan niet worden gelezen.").arg(QDir::toNativeSeparators(noBook)));
}

TEST(PayrollAmounts, AsPayrollWritesThem) {
    const struct {
        const char* text;
        std::optional<Cents> cents;
    } cases[] = {
        {"185,00", 18500},        {"185.00", 18500},     {"1.234,56", 123456},    {"1,234.56", 123456},
        {"1.234.567", 123456700}, {"-12,34", -1234},     {"12,34-", -1234},       {"(12,34)", -1234},
        {"€ 60", 6000},           {" 0,5 ", 50},         {"100.254", 10025},      {"+7", 700},
        {"", std::nullopt},       {"abc", std::nullopt}, {"1,2,3", std::nullopt}, {"1.234,5.6", std::nullopt},
        {"12-34", std::nullopt},  {",", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseAmount(QString::fromUtf8(c.text)), c.cents) << c.text;
    EXPECT_EQ(plainAmount(-5), QStringLiteral("-0,05"));
    EXPECT_EQ(shownAmount(123456), QStringLiteral("1.234,56"));
}
