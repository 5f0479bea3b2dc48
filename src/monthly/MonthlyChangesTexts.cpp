#include "MonthlyChangesTexts.h"

#include "core/DisplayFormat.h"
#include "reports/ReportTexts.h"

namespace ostrapel::ChangesTexts {

namespace {

QString amount(qint64 cents) {
    return formatNumber(double(cents) / 100.0, kAmountFormat);
}

} // namespace

QString groupName(ChangeKind kind) {
    switch (kind) {
    case ChangeKind::New:
        return Nieuw;
    case ChangeKind::Left:
        return Vertrokken;
    case ChangeKind::Changed:
        break;
    }
    return Gewijzigd;
}

QString changeWord(ChangeKind kind) {
    return groupName(kind).toLower();
}

QString title(const MonthlySelection& s) {
    return TitlePrefix + ReportTexts::ComparisonText.arg(s.month, s.since);
}

QString groupCount(ChangeKind kind, int count) {
    return QStringLiteral("%1: %2").arg(
        groupName(kind), count == 1 ? QStringLiteral("1 persoon") : QStringLiteral("%1 personen").arg(count));
}

QString groupLine(const MonthlyChanges& changes, ChangeKind kind) {
    const GroupTotals g = changes.group(kind);
    return groupCount(kind, g.count) + QStringLiteral(", verschil ") + amount(g.difference());
}

QString bridgeLine(const MonthlyChanges& changes) {
    const MonthlySelection& s = changes.selection();
    return QStringLiteral("Totaal %1: %2 + verschillen %3 = totaal %4: %5")
        .arg(s.since, amount(changes.totalBefore()), amount(changes.difference()), s.month,
             amount(changes.totalAfter()));
}

} // namespace ostrapel::ChangesTexts
