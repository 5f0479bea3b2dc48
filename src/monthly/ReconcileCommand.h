#pragma once

#include "PayrollColumns.h"

#include "reports/CommandArguments.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ostrapel {

class Connection;
class Reconciliation;

// The headless reconciliation, parsed from
//   --coll NR-VOLGNR --type 1|2 --month YYYY-MM --payroll FILE [--key Werknemernr|BSN]
//   [--key-column NAME] [--amount-column NAME]
struct ReconcileCommand : CommandTarget {
    QString month;
    QString payrollFile;
    PayrollKey key = PayrollKey::EmployeeNumber;
    QString keyColumn;
    QString amountColumn;

    // nullopt with `error` set when the arguments do not make a reconciliation.
    static std::optional<ReconcileCommand> parse(const QStringList& args, QString* error);
    // Reads the month's deductions and payroll's file and compares them.
    // Throws OstrapelError on a file that cannot be read or lacks a column.
    Reconciliation run(Connection& connection) const;
};

} // namespace ostrapel
