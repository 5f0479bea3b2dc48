#pragma once

#include "PayrollAmount.h"
#include "PayrollColumns.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ostrapel {

class Deductions;

// One employee whose figures differ: on the statement only, in payroll's file
// only, or in both with other amounts.
struct PayrollDifference {
    enum class Kind { OnlyStatement, OnlyPayroll, Differs };
    Kind kind = Kind::Differs;
    QString key;
    QString name;
    Cents statement = 0;
    Cents payroll = 0;

    Cents difference() const { return statement - payroll; }
    QString status() const;
};

// The deductions of a month compared with what payroll deducted, per
// employee number or BSN. Keys compare without leading zeros (a spreadsheet
// drops them from a number); payroll's lines of one key add up. An employee
// with 0,00 on one side and absent on the other is no difference.
class Reconciliation {
public:
    // Throws OstrapelError naming the file and line of an amount that is none.
    static Reconciliation compare(const Deductions& deductions, const PayrollTable& table,
                                  const PayrollColumns& columns, PayrollKey key, const QString& file);

    QList<PayrollDifference> differences;
    Cents statementTotal = 0;
    Cents payrollTotal = 0;

    bool matches() const { return differences.isEmpty(); }
    // "status;key;name;borderel;salaris;verschil" per difference, then the totals.
    QStringList lines() const;
    QString outcome() const;
    // The differences and the totals as a workbook. Throws OstrapelError when it cannot be written.
    void writeWorkbook(const QString& path) const;
};

} // namespace ostrapel
