#pragma once

#include <QString>

class QIODevice;

namespace ostrapel {

class Clock;
class Connection;
class Deductions;
class RecordCatalogue;
class Reconciliation;

// The differences with payroll as a text report for the report viewer: the
// collectivity and month on every page, a line per difference, the totals.
class ReconciliationReport {
public:
    static void write(QIODevice& out, Connection& connection, const RecordCatalogue& catalogue,
                      const Deductions& deductions, const Reconciliation& result, int pageLength,
                      const Clock& clock);
};

} // namespace ostrapel
