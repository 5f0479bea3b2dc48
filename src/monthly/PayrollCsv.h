#pragma once

#include "PayrollTable.h"

#include <QByteArray>

namespace ostrapel {

// A text file of separated values: the separator (";", "," or a tab) is the
// one the header line holds most of outside quotes; fields may be quoted,
// with separators, quotes and line ends inside. UTF-8 with or without a
// byte-order mark, else Windows-1252. Empty lines are left out.
class PayrollCsv {
public:
    static PayrollTable parse(const QByteArray& bytes);
    static QChar detectSeparator(const QByteArray& bytes);
};

} // namespace ostrapel
