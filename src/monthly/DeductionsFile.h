#pragma once

#include <QByteArray>
#include <QString>

namespace ostrapel {

class Deductions;

// The deductions for payroll as a file: a workbook for ".xlsx", else text
// that spreadsheets read as it is: UTF-8 with a byte-order mark (for the
// accents), fields separated by semicolons, amounts with a decimal comma.
// Both begin with the header "Werknemernr;Klantnr;BSN;Naam;Afdeling;Bedrag".
class DeductionsFile {
public:
    // Throws OstrapelError when the file cannot be written.
    static void write(const Deductions& deductions, const QString& path);
    static QByteArray csv(const Deductions& deductions);
    static bool isWorkbook(const QString& path);
    // What a file name must end with: ".csv" or ".xlsx".
    static bool isDeductionsFileName(const QString& path);
};

} // namespace ostrapel
