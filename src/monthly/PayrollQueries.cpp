#include "PayrollQueries.h"

#include "core/SqlFragments.h"

#include <QStringList>

namespace ostrapel {

QString PayrollQueries::deductions(InsuranceType type) {
    const QString types = typeCodeList(type);
    // A person's components count only where the person is insured with the
    // type in this collectivity: the customer number alone may be another
    // collectivity's or the other type's person. The main insured's row gives
    // the names; bord10 keeps one row per person and type, the newest.
    return QStringList{
        QStringLiteral("select e.Werknemernr, e.Eenheid, e.Bedrag, p.ID07, p.[1002], p.[1003], p.[1004], "
                       "p.[1006], p.[1020], p.[1021], p.[1022], p.[1023]"),
        QStringLiteral("from (select a.ID04 as Werknemernr, min(a.ID05) as Eenheid, sum(a.[5008]) as Bedrag"),
        QStringLiteral("  from bord50 a"),
        QStringLiteral("  where a.ID01 = :CollNr and a.ID02 = :CollVolgNr and a.ID03 = :Maand"),
        QStringLiteral("  and a.[5011] = 'C'"),
        QStringLiteral("  ") + typeMonthCondition(type, QStringLiteral("a.ID03")),
        QStringLiteral("  and exists (select 1 from bord10 b where b.ID01 = a.ID01 and b.ID02 = a.ID02"),
        QStringLiteral("    and b.ID07 = a.ID07 and b.[1024] in (") + types + QStringLiteral("))"),
        QStringLiteral("  group by a.ID04) e"),
        QStringLiteral(
            "left join bord10 p on p.ID01 = :CollNr2 and p.ID02 = :CollVolgNr2 and p.ID07 = e.Eenheid"),
        QStringLiteral("  and p.[1024] in (") + types + u')',
        QStringLiteral("order by e.Werknemernr")}
        .join(QStringLiteral("\r\n"));
}

const QString PayrollQueries::ControlTotal =
    QStringLiteral("select [9906] from bord99 where ID01 = :CollNr and ID02 = :CollVolgNr and ID03 = :Maand "
                   "and ID05 like :Soort");

const QString PayrollQueries::Collectivity =
    QStringLiteral("select * from bord00 where ID01 = :CollNr and ID02 = :CollVolgNr and ID03 = :Maand");

QString PayrollQueries::controlKind(InsuranceType type) {
    return type == InsuranceType::SicknessFundOrPrivate ? QStringLiteral("9%") : QStringLiteral("S%");
}

} // namespace ostrapel
