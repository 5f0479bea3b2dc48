#include "Deductions.h"

#include "PayrollQueries.h"
#include "PayrollTexts.h"

#include "core/Connection.h"
#include "core/DataSet.h"
#include "core/OstrapelError.h"
#include "core/RecordField.h"
#include "core/SqlStatement.h"
#include "reports/ReportBuilder.h"

#include <QSet>
#include <algorithm>

namespace ostrapel {

namespace {

bool allDigits(const QString& s) {
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); });
}

QString withoutLeadingZeros(const QString& digits) {
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

} // namespace

bool keyLess(const QString& a, const QString& b) {
    const bool da = allDigits(a), db = allDigits(b);
    if (da != db) return da;
    if (da) {
        const QString x = withoutLeadingZeros(a), y = withoutLeadingZeros(b);
        if (x.size() != y.size()) return x.size() < y.size();
        if (x != y) return x < y;
    }
    return a < b;
}

Deductions Deductions::read(Connection& connection, CollectivityKey collectivity, InsuranceType type,
                            const QString& month) {
    const QVariantMap keys{{QStringLiteral("CollNr"), collectivity.number},
                           {QStringLiteral("CollVolgNr"), collectivity.sequence},
                           {QStringLiteral("Maand"), month}};
    QVariantMap control = keys;
    control.insert(QStringLiteral("Soort"), PayrollQueries::controlKind(type));
    DataSet controlRows = connection.query(PayrollQueries::ControlTotal, control);
    if (controlRows.isEmpty()) throw OstrapelError(PayrollTexts::NoStatement.arg(collectivity.text(), month));

    Deductions d;
    d.collectivity = collectivity;
    d.insuranceType = type;
    d.month = month;
    controlRows.first();
    d.controlTotal = toCents(controlRows.value(0, 0).toDouble());

    QVariantMap params = keys;
    params.insert(QStringLiteral("CollNr2"), collectivity.number);
    params.insert(QStringLiteral("CollVolgNr2"), collectivity.sequence);
    DataSet rows = connection.query(PayrollQueries::deductions(type), params);
    QSet<QString> seen;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString number = rows.value(QStringLiteral("Werknemernr")).toString().trimmed();
        // one main insured's row per unit; a second would count the employee twice
        if (seen.contains(number)) continue;
        seen.insert(number);
        EmployeeDeduction e;
        e.employeeNumber = number;
        e.customerNumber = rows.value(QStringLiteral("Eenheid")).toString().trimmed();
        e.bsn = rows.value(QStringLiteral("1006")).toString().trimmed();
        if (!rows.value(QStringLiteral("ID07")).isNull()) e.name = ReportBuilder::personName(rows).trimmed();
        e.department = rows.value(QStringLiteral("1023")).toString().trimmed();
        e.amount = toCents(rows.value(QStringLiteral("Bedrag")).toDouble());
        d.employees.append(e);
    }
    std::stable_sort(d.employees.begin(), d.employees.end(),
                     [](const EmployeeDeduction& a, const EmployeeDeduction& b) {
                         return keyLess(a.employeeNumber, b.employeeNumber);
                     });
    return d;
}

Cents Deductions::total() const {
    Cents sum = 0;
    for (const EmployeeDeduction& e : employees)
        sum += e.amount;
    return sum;
}

QString Deductions::summary() const {
    const QString count =
        employees.size() == 1 ? PayrollTexts::OneEmployee : PayrollTexts::Employees.arg(employees.size());
    return PayrollTexts::Summary.arg(count, shownAmount(total()), shownAmount(controlTotal));
}

QString Deductions::verdict() const {
    return agrees() ? PayrollTexts::TotalsAgree
                    : PayrollTexts::TotalsDiffer.arg(shownAmount(total() - controlTotal));
}

} // namespace ostrapel
