#pragma once

#include "PayrollTable.h"

#include <QString>

namespace ostrapel {

// Reads payroll's file: a workbook for ".xlsx", separated text otherwise.
class PayrollFile {
public:
    // Payroll lists a line per employee: a file larger than this is no payroll file.
    static constexpr qint64 MaxSize = 64LL * 1024 * 1024;

    // Throws OstrapelError when the file cannot be read or has no header row.
    static PayrollTable read(const QString& path);
};

} // namespace ostrapel
