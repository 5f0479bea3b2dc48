#pragma once

#include "PayrollTable.h"

#include <QString>

namespace ostrapel {

// The first worksheet of a workbook (.xlsx): its first non-empty row is the
// header. Shared and inline strings are read as text, numbers as their digits.
class PayrollSheet {
public:
    // Throws OstrapelError when the file is no workbook or has no sheet.
    static PayrollTable read(const QString& path);
};

} // namespace ostrapel
