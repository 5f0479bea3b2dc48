#pragma once

#include "core/InsuranceType.h"

#include <QString>

namespace ostrapel {

// The SQL of the payroll views, in the Jet dialect. Every query reads one
// collectivity (:CollNr, :CollVolgNr), one invoice month (:Maand) and the
// persons of one insurance type.
class PayrollQueries {
public:
    // Per employee number the components paid through the collectivity ("C")
    // of every person of the insurance type, with the unit's main insured:
    // Werknemernr, Eenheid, Bedrag, then the main insured's fields.
    static QString deductions(InsuranceType type);
    // The control record's "Tot. inc. coll." of the month's statement of the type (also :Soort).
    static const QString ControlTotal;
    // The month's collectivity record, for the reports' page headers.
    static const QString Collectivity;
    // "9%" or "S%": the key of the type's control record.
    static QString controlKind(InsuranceType type);
};

} // namespace ostrapel
