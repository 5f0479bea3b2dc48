#include "MonthlyChangesQueries.h"

#include "core/SqlFragments.h"

#include <QStringList>

namespace ostrapel {

namespace {

const QString kLines = QStringLiteral("\r\n");

// The components of the collectivity in the two months, which belong to the type.
QString twoMonths(InsuranceType type) {
    return QStringLiteral("where a.ID01 = :CollNr and a.ID02 = :CollVolgNr and a.ID03 in (:Voor, :Na)\r\n") +
           typeMonthCondition(type, QStringLiteral("a.ID03"));
}

} // namespace

QString MonthlyChangesQueries::totals(InsuranceType type) {
    return QStringList{QStringLiteral("select a.ID03 as Maand, sum(a.[5008]) as Totaal"),
                       QStringLiteral("from bord50 a"), twoMonths(type), QStringLiteral("group by a.ID03")}
        .join(kLines);
}

QString MonthlyChangesQueries::changedPersons(InsuranceType type) {
    // Summed per person first, so that a person's several records cannot
    // multiply the amounts; a change below half a cent is the engine's
    // rounding, not a change.
    const QString before = QStringLiteral("sum(iif(a.ID03 = :Voor, a.[5008], 0))");
    const QString after = QStringLiteral("sum(iif(a.ID03 = :Na, a.[5008], 0))");
    const QString countBefore = QStringLiteral("sum(iif(a.ID03 = :Voor, 1, 0))");
    const QString countAfter = QStringLiteral("sum(iif(a.ID03 = :Na, 1, 0))");
    return QStringList{
        QStringLiteral("select p.ID07, p.Voor, p.Na, p.AantalVoor, p.AantalNa, b.ID03, b.ID04,"),
        QStringLiteral(" b.[1002], b.[1003], b.[1004], b.[1020], b.[1021], b.[1022]"),
        QStringLiteral("from (select a.ID07, ") + before + QStringLiteral(" as Voor, ") + after +
            QStringLiteral(" as Na, ") + countBefore + QStringLiteral(" as AantalVoor, ") + countAfter +
            QStringLiteral(" as AantalNa"),
        QStringLiteral(" from bord50 a"),
        twoMonths(type),
        QStringLiteral(" group by a.ID07"),
        QStringLiteral(" having ") + countBefore + QStringLiteral(" = 0 or ") + countAfter +
            QStringLiteral(" = 0 or abs(") + after + QStringLiteral(" - ") + before +
            QStringLiteral(") >= 0.005) p"),
        QStringLiteral("left join bord10 b on b.ID01 = :CollNr and b.ID02 = :CollVolgNr and b.ID07 = p.ID07"),
        QStringLiteral(" and b.[1024] in (") + typeCodeList(type) + u')'}
        .join(kLines);
}

} // namespace ostrapel
