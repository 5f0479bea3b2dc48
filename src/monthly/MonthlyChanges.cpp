#include "MonthlyChanges.h"

#include "MonthlyChangesQueries.h"
#include "MonthlyChangesTexts.h"

#include "collectivity/InvoiceMonths.h"
#include "core/Connection.h"
#include "core/SqlStatement.h"
#include "core/TextOrder.h"
#include "reports/PersonName.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrapel {

namespace {

qint64 cents(const QVariant& amount) {
    return std::llround(amount.toDouble() * 100.0);
}

// The months up to 2005-12 belong to the first type, the later ones to the second.
bool ofType(const QString& month, InsuranceType type) {
    return type == InsuranceType::SicknessFundOrPrivate ? month <= QStringLiteral("2005-12")
                                                        : month >= QStringLiteral("2006-01");
}

struct Listed {
    PersonChange change;
    QString period; // of the person record the name came from
    QString surnameKey;
    QString initialsKey;
    QString prefixesKey;
};

} // namespace

QStringList MonthlyChanges::typeMonths(Connection& connection, CollectivityKey collectivity,
                                       InsuranceType type) {
    QStringList months = invoiceMonths(connection, collectivity, type);
    months.removeIf([type](const QString& m) { return !ofType(m, type); });
    return months;
}

QString MonthlyChanges::monthBefore(const QStringList& months, const QString& month) {
    QString before;
    for (const QString& m : months)
        if (m < month && m > before) before = m;
    return before;
}

QString MonthlyChanges::settle(const QStringList& months, MonthlySelection& s) {
    const QString type = QString::number(toStored(s.insuranceType));
    for (const QString& m : {s.month, s.since})
        if (!m.isEmpty() && !months.contains(m))
            return ChangesTexts::NoMonthOfType.arg(s.collectivity.text(), type, m,
                                                   months.isEmpty() ? ChangesTexts::NoneOfType
                                                                    : months.join(QStringLiteral(", ")));
    if (!s.since.isEmpty() && s.since >= s.month) return ChangesTexts::SinceNotBefore.arg(s.since, s.month);
    if (s.since.isEmpty()) s.since = monthBefore(months, s.month);
    if (s.since.isEmpty()) return ChangesTexts::NoEarlierMonth.arg(s.collectivity.text(), type, s.month);
    return {};
}

MonthlyChanges MonthlyChanges::read(Connection& connection, const MonthlySelection& s) {
    MonthlyChanges c;
    c.selection_ = s;
    const QVariantMap values = {{QStringLiteral("CollNr"), s.collectivity.number},
                                {QStringLiteral("CollVolgNr"), s.collectivity.sequence},
                                {QStringLiteral("Voor"), s.since},
                                {QStringLiteral("Na"), s.month}};
    SqlStatement& totals = connection.prepare(MonthlyChangesQueries::totals(s.insuranceType));
    totals.bind(values);
    totals.exec();
    while (totals.next())
        (totals.value(0).toString() == s.since ? c.totalBefore_ : c.totalAfter_) = cents(totals.value(1));
    totals.finish();

    SqlStatement& changed = connection.prepare(MonthlyChangesQueries::changedPersons(s.insuranceType));
    changed.bind(values);
    changed.exec();
    std::vector<Listed> listed;
    QHash<QString, size_t> byCustomer;
    while (changed.next()) {
        const QString customer = changed.value(0).toString();
        const QString period = changed.value(5).toString();
        const auto known = byCustomer.constFind(customer);
        // a person with several records of the type: the newest names them
        if (known != byCustomer.constEnd() && listed[*known].period >= period) continue;
        Listed l;
        l.change.customerNumber = customer;
        l.change.before = cents(changed.value(1));
        l.change.after = cents(changed.value(2));
        l.change.kind = changed.value(3).toInt() == 0   ? ChangeKind::New
                        : changed.value(4).toInt() == 0 ? ChangeKind::Left
                                                        : ChangeKind::Changed;
        l.change.employeeNumber = changed.value(6).toString();
        const PersonNameParts name{changed.value(8).toString(),  changed.value(9).toString(),
                                   changed.value(7).toString(),  changed.value(12).toString(),
                                   changed.value(11).toString(), changed.value(10).toString()};
        l.change.name = printedName(name);
        l.period = period;
        l.surnameKey = textSortKey(name.surname);
        l.initialsKey = textSortKey(name.initials);
        l.prefixesKey = textSortKey(name.prefixes);
        if (known != byCustomer.constEnd()) {
            listed[*known] = std::move(l);
        } else {
            byCustomer.insert(customer, listed.size());
            listed.push_back(std::move(l));
        }
    }
    changed.finish();
    // a change that rounds to nothing is no change
    std::erase_if(listed, [](const Listed& l) {
        return l.change.kind == ChangeKind::Changed && l.change.before == l.change.after;
    });
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return std::tie(a.change.kind, a.surnameKey, a.initialsKey, a.prefixesKey, a.change.customerNumber) <
               std::tie(b.change.kind, b.surnameKey, b.initialsKey, b.prefixesKey, b.change.customerNumber);
    });
    c.persons_.reserve(qsizetype(listed.size()));
    for (Listed& l : listed)
        c.persons_.append(std::move(l.change));
    return c;
}

GroupTotals MonthlyChanges::group(ChangeKind kind) const {
    GroupTotals g;
    for (const PersonChange& p : persons_) {
        if (p.kind != kind) continue;
        ++g.count;
        g.before += p.before;
        g.after += p.after;
    }
    return g;
}

qint64 MonthlyChanges::difference() const {
    qint64 sum = 0;
    for (const PersonChange& p : persons_)
        sum += p.difference();
    return sum;
}

} // namespace ostrapel
