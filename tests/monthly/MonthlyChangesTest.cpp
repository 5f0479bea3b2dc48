// Who joined, left and changed between two months, against a collectivity
// small enough to add up by hand, and the bridge against the control records
// of generated statements.
#include "monthly/MonthlyChanges.h"
#include "ChangesFixture.h"
#include "CollectivityFixture.h"
#include "FixedClock.h"
#include "core/DataSet.h"
#include "core/Encoding.h"
#include "import/ZipArchive.h"
#include "monthly/ChangesCommand.h"
#include "monthly/ChangesExport.h"
#include "monthly/ChangesReport.h"
#include "monthly/MonthlyChangesTexts.h"
#include "reports/ReportWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace ostrapel;
using namespace ostrapel::test;

namespace {

// "nieuw 200002 W02 A. Bakker 0 12000": one listed person, amounts in cents.
QStringList described(const MonthlyChanges& changes) {
    QStringList lines;
    for (const PersonChange& p : changes.persons())
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(ChangesTexts::changeWord(p.kind), p.customerNumber, p.employeeNumber, p.name)
                     .arg(p.before)
                     .arg(p.after);
    return lines;
}

qint64 controlTotal(Connection& db, CollectivityKey key, const QString& month) {
    return std::llround(db.scalar(QStringLiteral("select [9905] from bord99 where ID01 = :n and ID02 = :s "
                                                 "and ID03 = :m"),
                                  {{QStringLiteral("n"), key.number},
                                   {QStringLiteral("s"), key.sequence},
                                   {QStringLiteral("m"), month}})
                            .toDouble() *
                        100.0);
}

MonthlyChanges settledChanges(Connection& db, MonthlySelection s) {
    const QString problem =
        MonthlyChanges::settle(MonthlyChanges::typeMonths(db, s.collectivity, s.insuranceType), s);
    EXPECT_EQ(problem, QString());
    return MonthlyChanges::read(db, s);
}

class MonthlyChangesTest : public ChangesFixture {};
class GeneratedChangesTest : public CollectivityFixture {};

} // namespace

TEST_F(MonthlyChangesTest, GroupsInNameOrderWithTheBridgeOfTheControlRecords) {
    const MonthlyChanges c =
        settledChanges(*db, {{12, 1}, InsuranceType::Standard, QStringLiteral("2006-03"), {}});
    EXPECT_EQ(c.selection().since, QStringLiteral("2006-02"));
    EXPECT_EQ(described(c), (QStringList{
                                QStringLiteral("nieuw 200002 W02 A. Bakker 0 12000"),
                                QStringLiteral("nieuw 200008 W06 K. Müller 0 2000"),
                                QStringLiteral("nieuw 200012 W12 B. Oosterhuis 0 7000"),
                                QStringLiteral("nieuw 200011 W11 A. Öztürk 0 7500"),
                                QStringLiteral("vertrokken 200003 W03 M. Visser 9550 0"),
                                QStringLiteral("gewijzigd 200007 W06 L. Müller-Berg 8000 8500"),
                                QStringLiteral("gewijzigd 200004 W04 P. van Dijk 10000 11025"),
                                QStringLiteral("gewijzigd 200009 W09 J. de Jong 6000 6200"),
                                QStringLiteral("gewijzigd 200010 W10 J. de Jong 6000 5700"),
                                QStringLiteral("gewijzigd 200005 W05 R. Smit 10000 8460"),
                            }));
    EXPECT_EQ(c.group(ChangeKind::New).count, 4);
    EXPECT_EQ(c.group(ChangeKind::Left).count, 1);
    EXPECT_EQ(c.group(ChangeKind::Changed).count, 5);
    EXPECT_EQ(c.group(ChangeKind::New).difference(), 28500);
    EXPECT_EQ(c.group(ChangeKind::Left).before, 9550);
    EXPECT_EQ(c.group(ChangeKind::Changed).after, 8500 + 11025 + 6200 + 5700 + 8460);
    EXPECT_EQ(c.group(ChangeKind::Left).difference(), -9550);
    EXPECT_EQ(c.group(ChangeKind::Changed).difference(), -115);
    EXPECT_EQ(c.totalBefore(), controlTotal(*db, {12, 1}, QStringLiteral("2006-02")));
    EXPECT_EQ(c.totalAfter(), controlTotal(*db, {12, 1}, QStringLiteral("2006-03")));
    EXPECT_TRUE(c.balances());
    EXPECT_EQ(ChangesTexts::title(c.selection()),
              QStringLiteral("Wijzigingen: maand 2006-03 vergeleken met maand 2006-02"));
    EXPECT_EQ(ChangesTexts::bridgeLine(c),
              QStringLiteral("Totaal 2006-02: 725,50 + verschillen 188,35 = totaal 2006-03: 913,85"));
    EXPECT_EQ(ChangesTexts::groupLine(c, ChangeKind::Left),
              QStringLiteral("Vertrokken: 1 persoon, verschil 95,50-"));
    EXPECT_EQ(ChangesTexts::groupLine(c, ChangeKind::Changed),
              QStringLiteral("Gewijzigd: 5 personen, verschil 1,15-"));

    // An earlier month than the one before, and the first type's months.
    const MonthlyChanges wide = settledChanges(
        *db, {{12, 1}, InsuranceType::Standard, QStringLiteral("2006-03"), QStringLiteral("2006-01")});
    EXPECT_EQ(wide.group(ChangeKind::New).count, 10);
    EXPECT_EQ(wide.group(ChangeKind::Left).count, 0);
    EXPECT_EQ(wide.group(ChangeKind::Changed).count, 0);
    EXPECT_EQ(wide.totalBefore(), 10000);
    EXPECT_TRUE(wide.balances());
    const MonthlyChanges first =
        settledChanges(*db, {{12, 1}, InsuranceType::SicknessFundOrPrivate, QStringLiteral("2005-12"), {}});
    EXPECT_EQ(described(first), (QStringList{QStringLiteral("vertrokken 200001 W01 J. Jansen 4000 0"),
                                             QStringLiteral("gewijzigd 200002 W02 A.B. Bakker 3000 3500")}));
    EXPECT_EQ(first.totalBefore(), controlTotal(*db, {12, 1}, QStringLiteral("2005-11")));
    EXPECT_EQ(first.totalAfter(), controlTotal(*db, {12, 1}, QStringLiteral("2005-12")));
    EXPECT_TRUE(first.balances());
}

TEST_F(MonthlyChangesTest, MonthsOfTheTypeOnly) {
    EXPECT_EQ(MonthlyChanges::typeMonths(*db, {12, 1}, InsuranceType::Standard),
              (QStringList{QStringLiteral("2006-01"), QStringLiteral("2006-02"), QStringLiteral("2006-03")}));
    EXPECT_EQ(MonthlyChanges::typeMonths(*db, {12, 1}, InsuranceType::SicknessFundOrPrivate),
              (QStringList{QStringLiteral("2005-11"), QStringLiteral("2005-12")}));
    const QStringList months{QStringLiteral("2006-01"), QStringLiteral("2006-02"), QStringLiteral("2006-03")};
    const struct {
        const char* month;
        const char* since;
        const char* settledSince;
        const char* problem;
    } cases[] = {
        {"2006-03", "", "2006-02", ""},
        {"2006-02", "", "2006-01", ""},
        {"2006-03", "2006-01", "2006-01", ""},
        {"2006-01", "", "",
         "Collectiviteit 12-1 heeft voor type 2 geen borderel voor 2006-01 om mee te vergelijken"},
        {"2005-12", "", "",
         "Collectiviteit 12-1 heeft voor type 2 geen borderel over 2005-12 (maanden van dit type: 2006-01, "
         "2006-02, 2006-03)"},
        {"2006-03", "2005-12", "2005-12",
         "Collectiviteit 12-1 heeft voor type 2 geen borderel over 2005-12 (maanden van dit type: 2006-01, "
         "2006-02, 2006-03)"},
        {"2006-02", "2006-03", "2006-03", "--since 2006-03 ligt niet voor --month 2006-02"},
        {"2006-02", "2006-02", "2006-02", "--since 2006-02 ligt niet voor --month 2006-02"},
    };
    for (const auto& t : cases) {
        MonthlySelection s{
            {12, 1}, InsuranceType::Standard, QString::fromLatin1(t.month), QString::fromLatin1(t.since)};
        EXPECT_EQ(MonthlyChanges::settle(months, s), QString::fromUtf8(t.problem))
            << t.month << ' ' << t.since;
        EXPECT_EQ(s.since, QString::fromLatin1(t.settledSince)) << t.month << ' ' << t.since;
    }
    MonthlySelection none{{12, 1}, InsuranceType::Standard, QStringLiteral("2006-03"), {}};
    EXPECT_EQ(
        MonthlyChanges::settle({}, none),
        QStringLiteral("Collectiviteit 12-1 heeft voor type 2 geen borderel over 2006-03 (maanden van dit "
                       "type: geen)"));
}

// Generated statements: units, compound names, corrections, both types; the
// totals are the control records the generator wrote, and the bridge holds.
TEST_F(GeneratedChangesTest, TotalsAreTheControlRecordsAndTheBridgeHolds) {
    for (const InsuranceType type : {InsuranceType::SicknessFundOrPrivate, InsuranceType::Standard}) {
        const QStringList months = MonthlyChanges::typeMonths(*db, {12, 1}, type);
        ASSERT_EQ(months.size(), 2);
        const MonthlyChanges c = settledChanges(*db, {{12, 1}, type, months[1], {}});
        EXPECT_EQ(c.totalBefore(), controlTotal(*db, {12, 1}, months[0]));
        EXPECT_EQ(c.totalAfter(), controlTotal(*db, {12, 1}, months[1]));
        EXPECT_TRUE(c.balances());
        for (const PersonChange& p : c.persons())
            EXPECT_FALSE(p.name.trimmed().isEmpty()) << p.customerNumber.toStdString();
    }
}

TEST_F(MonthlyChangesTest, ReportHasTheGroupsAndTheBridgeWholeOnItsLastPage) {
    const MonthlyChanges c =
        settledChanges(*db, {{12, 1}, InsuranceType::Standard, QStringLiteral("2006-03"), {}});
    const FixedClock clock;
    for (const int pageLength : {20, 60}) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ChangesReport(*db, catalogue, clock).write(c, pageLength, out);
        QStringList lines = decodeCp1252(out.data()).split(u'\n');
        ASSERT_EQ(lines.takeLast(), QString());
        ASSERT_EQ(lines.size() % pageLength, 0) << pageLength;
        const qsizetype pages = lines.size() / pageLength;
        EXPECT_EQ(lines[0].trimmed(),
                  QStringLiteral("Wijzigingen: maand 2006-03 vergeleken met maand 2006-02"));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0012-1 : Bakkerij De Korrel")))
            << lines[1].toStdString();
        EXPECT_TRUE(lines[1].contains(QStringLiteral("Periode: 2006-03")));
        for (qsizetype p = 0; p < pages; ++p) {
            EXPECT_EQ(lines[p * pageLength], lines[0]) << "page " << p + 1;
            EXPECT_TRUE(lines[(p + 1) * pageLength - 2].endsWith(QStringLiteral("pagina %1").arg(p + 1)));
        }
        const QStringList last = lines.mid((pages - 1) * pageLength);
        const auto at = [&](const QString& start) {
            return std::find_if(last.cbegin(), last.cend(),
                                [&](const QString& l) { return l.startsWith(start); });
        };
        ASSERT_NE(at(QStringLiteral("Aansluiting")), last.cend()) << pageLength;
        EXPECT_NE(at(QStringLiteral("Totaal 2006-02: 725,50 + verschillen 188,35 = totaal 2006-03: 913,85")),
                  last.cend());
        EXPECT_NE(at(QStringLiteral("***EINDE VERSLAG***")), last.cend());
        EXPECT_TRUE(lines.contains(
            QStringLiteral("W04             200004        P. van Dijk                           "
                           "       100,00        110,25         10,25 ")))
            << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(
            QStringLiteral("W03             200003        M. Visser                             "
                           "        95,50          0,00         95,50-")));
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString& l) {
            return l.startsWith(QStringLiteral("Nieuw: 4 personen, verschil 285,00")) &&
                   l.endsWith(QStringLiteral("0,00        285,00        285,00 "));
        }));
        // a group that runs on says so on its next page
        EXPECT_EQ(lines.contains(QStringLiteral("Gewijzigd (vervolg)")), pageLength == 20);
        for (const QString& line : std::as_const(lines))
            EXPECT_LE(line.size(), ReportWriter::kLineWidth);
    }
}

TEST_F(MonthlyChangesTest, ExportHoldsNumbersAndTheTotals) {
    const MonthlyChanges c =
        settledChanges(*db, {{12, 1}, InsuranceType::Standard, QStringLiteral("2006-03"), {}});
    DataSet rows = ChangesExport::rows(c);
    ASSERT_EQ(rows.recordCount(), 11);
    ASSERT_EQ(rows.fieldCount(), 7);
    EXPECT_EQ(rows.field(0).displayLabel, QStringLiteral("Wijziging"));
    EXPECT_EQ(rows.field(6).type, FieldType::Float);
    rows.setRecNo(4);
    EXPECT_EQ(rows.value(QStringLiteral("Wijziging")).toString(), QStringLiteral("vertrokken"));
    EXPECT_EQ(rows.value(QStringLiteral("Verschil")).toDouble(), -95.5);
    rows.last();
    EXPECT_EQ(rows.value(QStringLiteral("Wijziging")).toString(), QStringLiteral("totaal"));
    EXPECT_EQ(rows.value(QStringLiteral("Na")).toDouble(), 913.85);

    const QString path = dir.filePath(QStringLiteral("wijzigingen.xlsx"));
    ChangesExport::write(c, catalogue, path);
    const QString unpacked = dir.filePath(QStringLiteral("xlsx"));
    QDir().mkpath(unpacked);
    ASSERT_GT(ZipArchive::extractAll(path, unpacked), 0);
    QFile sheet(unpacked + QStringLiteral("/sheet1.xml"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(sheet.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>-95.5</v>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>913.85</v>")));
}

TEST(ChangesCommandAmounts, DecimalCommaAndLeadingMinus) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "0,00"}, {5, "0,05"}, {-5, "-0,05"}, {-9550, "-95,50"}, {123456789, "1234567,89"}};
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(ChangesCommand::amount(cents), QString::fromLatin1(text));
}
