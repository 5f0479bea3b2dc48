#pragma once

// A collectivity (7-1) small enough to add up by hand, for the payroll views.
//
// 2006-02, standard insurance, paid through the collectivity ("C"):
//   employee 101, unit A: Jansen 100,00 + partner 80,00 + child 0,00 + the
//     unit's joint 5,00 (carried by A) = 185,00; A's own 20,00 "V" is not payroll's
//   employee 102, unit B: Müller 110,50 and a correction of -10,25 = 100,25
//   employee 103, unit C: pays everything himself ("V"): not listed
//   employee 104, unit D: left at the end of 2006-01, so not in 2006-02
// and rows that must not count: A's customer number in collectivity 7-2, and
// E, insured only as the first type. Total 285,25 = the control record's.
// 2006-01 also lists D (60,00): 355,50 against a control record of 400,00.
#include "TestProgramDir.h"
#include "core/Connection.h"

#include <QVariantMap>

namespace ostrapel::test {

inline void insertPayrollFixture(Connection& db) {
    db.execute(QStringLiteral("insert into bord00 (ID01, ID02, ID03, ID05, [0003]) values "
                              "(7, 1, '2006-02', 'S000000000', 'Drukkerij Het Anker')"));
    db.execute(QStringLiteral("insert into bord00 (ID01, ID02, ID03, ID05, [0003]) values "
                              "(7, 1, '2006-01', 'S000000000', 'Drukkerij Het Anker')"));
    struct Person {
        int volg;
        const char *employee, *unit, *person, *surname, *initials, *prefixes, *bsn, *relation, *department,
            *type;
    };
    const Person persons[] = {
        {1, "101", "A", "A", "Jansen", "P.", "de", "012345678", "H", "Inkoop", " "},
        {1, "101", "A", "A2", "Jansen", "M.", "de", "023456789", "P", "", " "},
        {1, "101", "A", "A3", "Jansen", "K.", "de", "034567890", "K", "", " "},
        {1, "102", "B", "B", "Müller", "S.", "", "045678901", "H", "Verkoop; binnendienst", " "},
        {1, "103", "C", "C", "Bakker", "T.", "", "056789012", "H", "Magazijn", " "},
        {1, "104", "D", "D", "Öztürk", "A.", "", "067890123", "H", "Expeditie", " "},
        {1, "105", "E", "E", "Visser", "J.", "", "078901234", "H", "Inkoop", "Z"},
        {2, "201", "A", "A", "Andere", "Q.", "", "089012345", "H", "Elders", " "},
    };
    for (const Person& p : persons)
        db.execute(
            QStringLiteral("insert into bord10 (ID01, ID02, ID03, ID04, ID05, ID07, [1002], [1003], [1004], "
                           "[1006], [1007], [1022], [1023], [1024]) values (7, :volg, '2006-02', :employee, "
                           ":unit, :person, :surname, :initials, :prefixes, :bsn, :relation, 'N', "
                           ":department, :type)"),
            {{QStringLiteral("volg"), p.volg},
             {QStringLiteral("employee"), QString::fromUtf8(p.employee)},
             {QStringLiteral("unit"), QString::fromUtf8(p.unit)},
             {QStringLiteral("person"), QString::fromUtf8(p.person)},
             {QStringLiteral("surname"), QString::fromUtf8(p.surname)},
             {QStringLiteral("initials"), QString::fromUtf8(p.initials)},
             {QStringLiteral("prefixes"), QString::fromUtf8(p.prefixes)},
             {QStringLiteral("bsn"), QString::fromUtf8(p.bsn)},
             {QStringLiteral("relation"), QString::fromUtf8(p.relation)},
             {QStringLiteral("department"), QString::fromUtf8(p.department)},
             {QStringLiteral("type"), QString::fromUtf8(p.type)}});
    struct Component {
        int volg;
        const char *month, *employee, *unit, *person, *origin;
        double amount;
        const char* payer;
    };
    const Component components[] = {
        {1, "2006-02", "101", "A", "A", "1", 100.00, "C"}, {1, "2006-02", "101", "A", "A", "1", 5.00, "C"},
        {1, "2006-02", "101", "A", "A", "1", 20.00, "V"},  {1, "2006-02", "101", "A", "A2", "1", 80.00, "C"},
        {1, "2006-02", "101", "A", "A3", "1", 0.00, "C"},  {1, "2006-02", "102", "B", "B", "1", 110.50, "C"},
        {1, "2006-02", "102", "B", "B", "2", -10.25, "C"}, {1, "2006-02", "103", "C", "C", "1", 95.00, "V"},
        {1, "2006-02", "105", "E", "E", "1", 77.00, "C"},  {2, "2006-02", "201", "A", "A", "1", 999.00, "C"},
        {1, "2006-01", "101", "A", "A", "1", 185.00, "C"}, {1, "2006-01", "102", "B", "B", "1", 110.50, "C"},
        {1, "2006-01", "104", "D", "D", "1", 60.00, "C"},
    };
    for (const Component& c : components)
        db.execute(
            QStringLiteral("insert into bord50 (ID01, ID02, ID03, ID04, ID05, ID07, [5002], [5008], [5011]) "
                           "values (7, :volg, :month, :employee, :unit, :person, :origin, :amount, :payer)"),
            {{QStringLiteral("volg"), c.volg},
             {QStringLiteral("month"), QString::fromUtf8(c.month)},
             {QStringLiteral("employee"), QString::fromUtf8(c.employee)},
             {QStringLiteral("unit"), QString::fromUtf8(c.unit)},
             {QStringLiteral("person"), QString::fromUtf8(c.person)},
             {QStringLiteral("origin"), QString::fromUtf8(c.origin)},
             {QStringLiteral("amount"), c.amount},
             {QStringLiteral("payer"), QString::fromUtf8(c.payer)}});
    const struct {
        const char* month;
        const char* kind;
        double collected;
    } controls[] = {{"2006-02", "S999999999", 285.25}, {"2006-01", "S999999999", 400.00}};
    for (const auto& c : controls)
        db.execute(
            QStringLiteral("insert into bord99 (ID01, ID02, ID03, ID05, [9906]) values (7, 1, :month, :kind, "
                           ":collected)"),
            {{QStringLiteral("month"), QString::fromUtf8(c.month)},
             {QStringLiteral("kind"), QString::fromUtf8(c.kind)},
             {QStringLiteral("collected"), c.collected}});
}

} // namespace ostrapel::test
