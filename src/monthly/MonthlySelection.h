#pragma once

#include "core/CollectivityKey.h"
#include "core/InsuranceType.h"

#include <QString>

namespace ostrapel {

// What a monthly view is about: one collectivity, one insurance type, and the
// month it looks at ("YYYY-MM") with the earlier month it compares it with.
struct MonthlySelection {
    CollectivityKey collectivity;
    InsuranceType insuranceType = InsuranceType::Standard;
    QString month;
    QString since;
};

} // namespace ostrapel
