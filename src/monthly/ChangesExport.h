#pragma once

#include <QString>

namespace ostrapel {

class DataSet;
class MonthlyChanges;
class RecordCatalogue;

// The changes as a workbook (or tab-separated text for another name): a row
// per listed person with the amounts as numbers, and a last row of totals.
class ChangesExport {
public:
    // The rows the file holds: Wijziging, Werknemernr., Klantnr., Naam, Voor, Na, Verschil.
    static DataSet rows(const MonthlyChanges& changes);
    // Throws OstrapelError when the file cannot be written.
    static void write(const MonthlyChanges& changes, const RecordCatalogue& catalogue, const QString& path);
};

} // namespace ostrapel
