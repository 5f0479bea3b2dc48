#pragma once

#include "MonthlyChanges.h"

#include "reports/CommandArguments.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ostrapel {

class Connection;

// The headless changes between two months, parsed from
//   --coll NR-VOLGNR --type 1|2 --month YYYY-MM [--since YYYY-MM]
// It prints "change;customer;employee;name;before;after;difference" per
// listed person and a last line "totaal;;;;TOTAL_S;TOTAL_M;DIFFERENCE".
struct ChangesCommand : CommandTarget {
    QString month;
    QString since;

    // nullopt with `error` set when the arguments do not make a comparison.
    static std::optional<ChangesCommand> parse(const QStringList& args, QString* error);
    // The lines of the comparison; empty with `problem` set when the type has
    // no such month or none before it. Throws DatabaseError.
    QStringList lines(Connection& connection, QString* problem) const;

    static QStringList lines(const MonthlyChanges& changes);
    // "1234,50", "-0,05": a decimal comma, no thousands separator.
    static QString amount(qint64 cents);
};

} // namespace ostrapel
