#include "Reconciliation.h"

#include "Deductions.h"
#include "PayrollTexts.h"
#include "PayrollWorkbook.h"

#include "core/OstrapelError.h"

#include <QDir>
#include <QMap>
#include <algorithm>

namespace ostrapel {

namespace {

QString normalKey(const QString& key) {
    const QString k = key.trimmed();
    if (k.isEmpty() || !std::all_of(k.cbegin(), k.cend(), [](QChar c) { return c.isDigit(); })) return k;
    qsizetype i = 0;
    while (i + 1 < k.size() && k[i] == u'0')
        ++i;
    return k.mid(i);
}

struct Side {
    QString key;
    QString name;
    Cents amount = 0;
    bool present = false;
};

} // namespace

QString PayrollDifference::status() const {
    switch (kind) {
    case Kind::OnlyStatement:
        return PayrollTexts::OnlyStatement;
    case Kind::OnlyPayroll:
        return PayrollTexts::OnlyPayroll;
    default:
        return PayrollTexts::Differs;
    }
}

Reconciliation Reconciliation::compare(const Deductions& deductions, const PayrollTable& table,
                                       const PayrollColumns& columns, PayrollKey keyKind,
                                       const QString& file) {
    QMap<QString, Side> statement, payroll;
    for (const EmployeeDeduction& e : deductions.employees) {
        const QString key = keyKind == PayrollKey::Bsn ? e.bsn : e.employeeNumber;
        Side& s = statement[normalKey(key)];
        if (!s.present) s = {key.trimmed(), e.name, 0, true};
        s.amount += e.amount;
    }
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const QStringList& row = table.rows[r];
        const QString key = row.value(columns.key).trimmed();
        // a totals line or an empty line has no key
        if (key.isEmpty()) continue;
        const QString amountText = row.value(columns.amount).trimmed();
        Cents amount = 0;
        if (!amountText.isEmpty()) {
            const std::optional<Cents> parsed = parseAmount(amountText);
            if (!parsed)
                throw OstrapelError(PayrollTexts::BadAmount.arg(QDir::toNativeSeparators(file))
                                        .arg(table.lines.value(r))
                                        .arg(amountText));
            amount = *parsed;
        }
        Side& s = payroll[normalKey(key)];
        if (!s.present) s = {key, columns.name >= 0 ? row.value(columns.name) : QString(), 0, true};
        s.amount += amount;
    }

    Reconciliation result;
    QStringList keys = statement.keys() + payroll.keys();
    keys.removeDuplicates();
    std::sort(keys.begin(), keys.end(), keyLess);
    for (const QString& k : keys) {
        const Side st = statement.value(k), pay = payroll.value(k);
        result.statementTotal += st.amount;
        result.payrollTotal += pay.amount;
        if (st.amount == pay.amount) continue;
        PayrollDifference d;
        d.kind = !pay.present  ? PayrollDifference::Kind::OnlyStatement
                 : !st.present ? PayrollDifference::Kind::OnlyPayroll
                               : PayrollDifference::Kind::Differs;
        d.key = st.present ? st.key : pay.key;
        d.name = st.present && !st.name.isEmpty() ? st.name : pay.name;
        d.statement = st.amount;
        d.payroll = pay.amount;
        result.differences.append(d);
    }
    return result;
}

QStringList Reconciliation::lines() const {
    QStringList out;
    const auto field = [](QString text) { return text.replace(u';', u','); };
    for (const PayrollDifference& d : differences)
        out << QStringList{d.status(),
                           field(d.key),
                           field(d.name),
                           plainAmount(d.statement),
                           plainAmount(d.payroll),
                           plainAmount(d.difference())}
                   .join(u';');
    out << QStringList{PayrollTexts::Total,
                       QString(),
                       QString(),
                       plainAmount(statementTotal),
                       plainAmount(payrollTotal),
                       plainAmount(statementTotal - payrollTotal)}
               .join(u';');
    return out;
}

void Reconciliation::writeWorkbook(const QString& path) const {
    using namespace PayrollTexts;
    PayrollWorkbook book(QStringLiteral("Verschillen"),
                         {StatusColumn, KeyColumn, Name, StatementColumn, PayrollColumn, DifferenceColumn});
    for (const PayrollDifference& d : differences)
        book.addRow({d.status(), d.key, d.name, d.statement, d.payroll, d.difference()});
    book.addRow({Total, QString(), QString(), statementTotal, payrollTotal, statementTotal - payrollTotal});
    book.write(path);
}

QString Reconciliation::outcome() const {
    if (differences.isEmpty()) return PayrollTexts::AllMatch;
    return differences.size() == 1 ? PayrollTexts::OneDifference
                                   : PayrollTexts::DifferenceCount.arg(differences.size());
}

} // namespace ostrapel
