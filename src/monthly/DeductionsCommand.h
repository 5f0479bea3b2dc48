#pragma once

#include "reports/CommandArguments.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ostrapel {

class Connection;

// The headless deductions file, parsed from
//   --coll NR-VOLGNR --type 1|2 --month YYYY-MM --out FILE(.csv|.xlsx)
struct DeductionsCommand : CommandTarget {
    QString month;

    // nullopt with `error` set when the arguments do not make a deductions file.
    static std::optional<DeductionsCommand> parse(const QStringList& args, QString* error);
};

// The month option both payroll commands take; false with `error` set when it is
// missing or no month.
bool readMonthOption(const QHash<QString, QString>& options, QString* month, QString* error);

} // namespace ostrapel
