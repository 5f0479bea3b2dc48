#pragma once

#include "TestProgramDir.h"
#include "core/RecordCatalogue.h"

#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace ostrapel::test {

// Collectivity 12-1 "Bakkerij De Korrel", written row by row so that every
// figure is known. Type 2 (2006-02 against 2006-03):
//
//   200001 J. Jansen       unchanged; in 2006-03 a correction and a manual component that cancel out
//   200002 A. Bakker       joiner (type 1 in 2005 as "A.B. Bakker")
//   200003 M. Visser       leaver (in 2006-03 insured in collectivity 13-1)
//   200004 P. van Dijk     100,00 -> 110,25; two person records (2006-02 "P.J."), also in 13-1
//   200005 R. Smit         100,00 and a correction of 15,40- in 2006-03
//   200006 H. Müller       unit 200006: own 80,00 and the unit's joint 50,00, unchanged
//   200007 L. Müller-Berg  partner in the unit: 80,00 -> 85,00
//   200008 K. Müller       child in the unit, joiner
//   200009, 200010 J. de Jong  namesakes: +2,00 and 3,00-
//   200011 A. Öztürk, 200012 B. Oosterhuis  joiners
//
// Totals (the control records): 2006-01 100,00, 2006-02 725,50, 2006-03 913,85.
// Type 1: 2005-11 70,00 (A. Bakker 30,00, J. Jansen 40,00), 2005-12 35,00 (Bakker).
// Collectivity 12-2 holds 200001 with other amounts.
class ChangesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        catalogue.load(*db);
        const struct {
            const char* month;
            double total;
        } statements[] = {{"2005-11", 70.0},
                          {"2005-12", 35.0},
                          {"2006-01", 100.0},
                          {"2006-02", 725.5},
                          {"2006-03", 913.85}};
        for (const auto& s : statements) {
            insert(QStringLiteral("bord00"), 12, 1,
                   {{"ID03", s.month}, {"0002", "D-4711"}, {"0003", "Bakkerij De Korrel"}});
            insert(QStringLiteral("bord99"), 12, 1, {{"ID03", s.month}, {"9905", s.total}});
        }
        for (const auto& [number, sequence] : {std::pair{12, 2}, std::pair{13, 1}})
            for (const char* month : {"2006-02", "2006-03"})
                insert(QStringLiteral("bord00"), number, sequence, {{"ID03", month}, {"0003", "Elders"}});
        // type 2
        person("2006-03", "200001", "200001", "W01", "Jansen", "J.");
        person("2006-03", "200002", "200002", "W02", "Bakker", "A.");
        person("2006-02", "200003", "200003", "W03", "Visser", "M.");
        person("2006-02", "200004", "200004", "W04", "Dijk", "P.J.", "van");
        person("2006-03", "200004", "200004", "W04", "Dijk", "P.", "van");
        person("2006-03", "200005", "200005", "W05", "Smit", "R.");
        person("2006-03", "200006", "200006", "W06", "Müller", "H.");
        person("2006-03", "200007", "200006", "W06", "Berg", "L.", "", "Müller", "J");
        person("2006-03", "200008", "200006", "W06", "Müller", "K.");
        person("2006-03", "200009", "200009", "W09", "Jong", "J.", "de");
        person("2006-03", "200010", "200010", "W10", "Jong", "J.", "de");
        person("2006-03", "200011", "200011", "W11", "Öztürk", "A.");
        person("2006-03", "200012", "200012", "W12", "Oosterhuis", "B.");
        component("2006-01", "200001", "200001", "1", 100.0);
        for (const char* month : {"2006-02", "2006-03"}) {
            component(month, "200001", "200001", "1", 100.0);
            component(month, "200004", "200004", "1", 100.0);
            component(month, "200005", "200005", "1", 100.0);
            component(month, "200006", "200006", "1", 80.0);
            component(month, "200006", "200006", "1", 50.0); // the unit's joint component
        }
        component("2006-02", "200003", "200003", "1", 95.5);
        component("2006-02", "200006", "200007", "1", 80.0);
        component("2006-02", "200009", "200009", "1", 60.0);
        component("2006-02", "200010", "200010", "1", 60.0);
        component("2006-03", "200001", "200001", "2", -10.0);
        component("2006-03", "200001", "200001", "3", 10.0);
        component("2006-03", "200002", "200002", "1", 120.0);
        component("2006-03", "200004", "200004", "1", 10.25);
        component("2006-03", "200005", "200005", "2", -15.4);
        component("2006-03", "200006", "200007", "1", 85.0);
        component("2006-03", "200006", "200008", "1", 20.0);
        component("2006-03", "200009", "200009", "1", 62.0);
        component("2006-03", "200010", "200010", "1", 57.0);
        component("2006-03", "200011", "200011", "1", 75.0);
        component("2006-03", "200012", "200012", "1", 70.0);
        // type 1
        person("2005-12", "200002", "200002", "W02", "Bakker", "A.B.", "", "", "N", "Z");
        person("2005-11", "200001", "200001", "W01", "Jansen", "J.", "", "", "N", "P");
        component("2005-11", "200002", "200002", "1", 30.0);
        component("2005-11", "200001", "200001", "1", 40.0);
        component("2005-12", "200002", "200002", "1", 35.0);
        // the same persons elsewhere
        person("2006-03", "200003", "200003", "X03", "Visser", "M.", "", "", "N", " ", 13, 1);
        person("2006-03", "200004", "200004", "X04", "Dijk", "P.", "van", "", "N", " ", 13, 1);
        person("2006-03", "200001", "200001", "Y01", "Jansen", "J.", "", "", "N", " ", 12, 2);
        for (const char* month : {"2006-02", "2006-03"}) {
            component(month, "200004", "200004", "1", 500.0, 13, 1);
            component(month, "200001", "200001", "1", month == QStringLiteral("2006-02") ? 1.0 : 2.0, 12, 2);
        }
        component("2006-03", "200003", "200003", "1", 95.5, 13, 1);
    }

    void insert(const QString& table, int number, int sequence,
                std::initializer_list<std::pair<const char*, QVariant>> values) {
        QStringList columns{QStringLiteral("ID01"), QStringLiteral("ID02")};
        QStringList params{QStringLiteral(":ID01"), QStringLiteral(":ID02")};
        QVariantMap bound{{QStringLiteral("ID01"), number}, {QStringLiteral("ID02"), sequence}};
        int i = 0;
        for (const auto& [name, value] : values) {
            columns << QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']');
            params << QStringLiteral(":p%1").arg(i);
            bound[QStringLiteral("p%1").arg(i++)] = value;
        }
        db->execute(QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(table, columns.join(u','), params.join(u',')),
                    bound);
    }
    void person(const char* month, const char* customer, const char* unit, const char* employee,
                const char* surname, const char* initials, const char* prefixes = "",
                const char* partner = "", const char* compound = "N", const char* type = " ", int number = 12,
                int sequence = 1) {
        insert(QStringLiteral("bord10"), number, sequence,
               {{"ID03", month},
                {"ID04", employee},
                {"ID05", unit},
                {"ID07", customer},
                {"1002", QString::fromUtf8(surname)},
                {"1003", initials},
                {"1004", prefixes},
                {"1020", QString::fromUtf8(partner)},
                {"1022", compound},
                {"1024", type}});
    }
    void component(const char* month, const char* unit, const char* customer, const char* origin,
                   double amount, int number = 12, int sequence = 1) {
        insert(QStringLiteral("bord50"), number, sequence,
               {{"ID03", month}, {"ID05", unit}, {"ID07", customer}, {"5002", origin}, {"5008", amount}});
    }

    TestProgramDir dir;
    std::unique_ptr<Connection> db = dir.connect();
    RecordCatalogue catalogue;
};

} // namespace ostrapel::test
