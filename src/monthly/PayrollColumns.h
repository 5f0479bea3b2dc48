#pragma once

#include "PayrollTable.h"

#include <QString>
#include <QStringList>

namespace ostrapel {

// What payroll's rows are matched on: the employee number, or the BSN.
enum class PayrollKey { EmployeeNumber, Bsn };

// The columns of payroll's file that hold the key, the amount and (where it
// has one) the name; -1 where none was found.
struct PayrollColumns {
    int key = -1;
    int amount = -1;
    int name = -1;

    // Found by their headers: "Werknemernr.", "Werknemernummer",
    // "Personeelsnummer" or "Personeelsnr" (or "BSN"), and "Bedrag",
    // "Inhouding" or "Premie"; a name given (`keyColumn`, `amountColumn`)
    // is looked for instead. Headers compare without regard to case, blanks
    // and a closing point.
    static PayrollColumns find(const QStringList& header, PayrollKey key, const QString& keyColumn = {},
                               const QString& amountColumn = {});
    // Throws OstrapelError naming the columns the file does have when the key
    // or the amount column is missing; `file` names it in the message.
    void require(const QStringList& header, PayrollKey key, const QString& keyColumn,
                 const QString& amountColumn, const QString& file) const;
};

} // namespace ostrapel
