#pragma once

#include "core/InsuranceType.h"

#include <QString>

namespace ostrapel {

// The SQL of the changes between two months of a collectivity, in the Jet
// dialect, every value bound (:CollNr, :CollVolgNr, :Voor, :Na).
class MonthlyChangesQueries {
public:
    // Per month of the two, the sum of all components: the statements' totals.
    static QString totals(InsuranceType type);
    // The persons whose components differ between the months, with their
    // sums, component counts and the name fields of their person records of
    // the type (a person with several records comes once per record).
    static QString changedPersons(InsuranceType type);
};

} // namespace ostrapel
