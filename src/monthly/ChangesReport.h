#pragma once

#include "MonthlyChanges.h"

#include "core/SystemClock.h"

#include <QString>

class QIODevice;

namespace ostrapel {

class Connection;
class RecordCatalogue;

// The paged text report "Wijzigingen: maand M vergeleken met maand S": the
// three groups with their persons and subtotals, and the bridge from the
// earlier month's total to the month's on the last page.
class ChangesReport {
public:
    ChangesReport(Connection& connection, const RecordCatalogue& catalogue,
                  const Clock& clock = SystemClock::instance())
        : connection_(connection), catalogue_(catalogue), clock_(clock) {}

    // Windows-1252 lines to `out`.
    void write(const MonthlyChanges& changes, int pageLength, QIODevice& out) const;
    // The same into a new file "yyyymmddhhnnss.txt" in `folder`; returns its path.
    QString writeFile(const MonthlyChanges& changes, int pageLength, const QString& folder) const;

private:
    Connection& connection_;
    const RecordCatalogue& catalogue_;
    const Clock& clock_;
};

} // namespace ostrapel
