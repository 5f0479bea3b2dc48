// The deductions per employee against the hand-added fixture, in both file forms.
#include "monthly/Deductions.h"
#include "PayrollFixture.h"
#include "TestProgramDir.h"
#include "core/OstrapelError.h"
#include "monthly/DeductionsCommand.h"
#include "monthly/DeductionsFile.h"
#include "monthly/PayrollSheet.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ostrapel;

namespace {

class PayrollDeductions : public ::testing::Test {
protected:
    void SetUp() override { test::insertPayrollFixture(*db); }

    test::TestProgramDir dir;
    std::unique_ptr<Connection> db = dir.connect();
};

} // namespace

TEST_F(PayrollDeductions, PerEmployeeTheUnitsCollectedComponentsOfThisCollectivityAndType) {
    const Deductions d = Deductions::read(*db, {7, 1}, InsuranceType::Standard, QStringLiteral("2006-02"));
    ASSERT_EQ(d.employees.size(), 2);
    const EmployeeDeduction& a = d.employees[0];
    EXPECT_EQ(QStringList({a.employeeNumber, a.customerNumber, a.bsn, a.name, a.department}),
              QStringList({QStringLiteral("101"), QStringLiteral("A"), QStringLiteral("012345678"),
                           QStringLiteral("P. de Jansen"), QStringLiteral("Inkoop")}));
    EXPECT_EQ(a.amount, 18500);
    EXPECT_EQ(d.employees[1].amount, 10025); // with its correction
    EXPECT_TRUE(d.agrees());
    EXPECT_EQ(d.summary(),
              QStringLiteral("2 werknemers, totaal 285,25; controlerecord (Tot. inc. coll.): 285,25"));
    EXPECT_EQ(d.verdict(), QStringLiteral("Het totaal komt overeen met het controlerecord."));

    // the leaver is still there the month before, when the control record says otherwise
    const Deductions before =
        Deductions::read(*db, {7, 1}, InsuranceType::Standard, QStringLiteral("2006-01"));
    ASSERT_EQ(before.employees.size(), 3);
    EXPECT_EQ(before.employees[2].employeeNumber, QStringLiteral("104"));
    EXPECT_FALSE(before.agrees());
    EXPECT_EQ(before.summary(),
              QStringLiteral("3 werknemers, totaal 355,50; controlerecord (Tot. inc. coll.): 400,00"));
    EXPECT_EQ(before.verdict(),
              QStringLiteral("Het totaal wijkt -44,50 af van het controlerecord (Tot. inc. coll.)."));

    // no statement of the type that month
    for (const auto& [type, month] :
         {std::pair{InsuranceType::SicknessFundOrPrivate, QStringLiteral("2006-02")},
          std::pair{InsuranceType::Standard, QStringLiteral("2006-03")}}) {
        try {
            Deductions::read(*db, {7, 1}, type, month);
            ADD_FAILURE() << "read " << month.toStdString();
        } catch (const OstrapelError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("De database bevat geen borderel van %1 van collectiviteit 7-1 "
                                     "voor deze verzekeringssoort.")
                          .arg(month));
        }
    }
}

TEST_F(PayrollDeductions, TextFileForSpreadsheetsAndWorkbookWithTextKeys) {
    const Deductions d = Deductions::read(*db, {7, 1}, InsuranceType::Standard, QStringLiteral("2006-02"));
    const QString csvPath = dir.filePath(QStringLiteral("inhoudingen.csv"));
    DeductionsFile::write(d, csvPath);
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(),
              QByteArray("\xEF\xBB\xBF"
                         "Werknemernr;Klantnr;BSN;Naam;Afdeling;Bedrag\r\n"
                         "101;A;012345678;P. de Jansen;Inkoop;185,00\r\n"
                         "102;B;045678901;S. M\xC3\xBCller;\"Verkoop; binnendienst\";100,25\r\n"));

    // read back: BSN as text keeps its zero, amounts are numbers
    const QString bookPath = dir.filePath(QStringLiteral("inhoudingen.xlsx"));
    DeductionsFile::write(d, bookPath);
    const PayrollTable book = PayrollSheet::read(bookPath);
    EXPECT_EQ(book.header.join(u';'), QStringLiteral("Werknemernr;Klantnr;BSN;Naam;Afdeling;Bedrag"));
    ASSERT_EQ(book.rows.size(), 2);
    EXPECT_EQ(book.rows[0].join(u';'), QStringLiteral("101;A;012345678;P. de Jansen;Inkoop;185"));
    EXPECT_EQ(book.rows[1].join(u';'),
              QStringLiteral("102;B;045678901;S. Müller;Verkoop; binnendienst;100.25"));
}

TEST(PayrollDeductionsCommand, ArgumentsThatMakeNoFile) {
    const QStringList base{QStringLiteral("--coll"), QStringLiteral("7-1"), QStringLiteral("--type"),
                           QStringLiteral("2")};
    const struct {
        QStringList args;
        QString error;
    } cases[] = {
        {{QStringLiteral("--out"), QStringLiteral("x.csv")},
         QStringLiteral("--month JJJJ-MM ontbreekt of is ongeldig: ")},
        {{QStringLiteral("--month"), QStringLiteral("2006-13"), QStringLiteral("--out"),
          QStringLiteral("x.csv")},
         QStringLiteral("--month JJJJ-MM ontbreekt of is ongeldig: 2006-13")},
        {{QStringLiteral("--month"), QStringLiteral("2006-02"), QStringLiteral("--out"),
          QStringLiteral("x.txt")},
         QStringLiteral("--out BESTAND(.csv|.xlsx) ontbreekt of is ongeldig: x.txt")},
        {{QStringLiteral("--month"), QStringLiteral("2006-02")},
         QStringLiteral("--out BESTAND(.csv|.xlsx) ontbreekt of is ongeldig: ")},
        {{QStringLiteral("--month"), QStringLiteral("2006-02"), QStringLiteral("--period"),
          QStringLiteral("2006-02")},
         QStringLiteral("Onbekende optie: --period")},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(DeductionsCommand::parse(base + c.args, &error));
        EXPECT_EQ(error, c.error);
    }
    QString error;
    const auto ok =
        DeductionsCommand::parse(base + QStringList{QStringLiteral("--month"), QStringLiteral("2006-02"),
                                                    QStringLiteral("--out"), QStringLiteral("x.XLSX")},
                                 &error);
    ASSERT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(ok->month, QStringLiteral("2006-02"));
}
