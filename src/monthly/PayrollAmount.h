#pragma once

#include <QString>
#include <optional>

namespace ostrapel {

// Amounts of the payroll views are whole cents, so totals add up exactly.
using Cents = qint64;

Cents toCents(double amount);
// "1234,56" and "-12,34": the decimal comma, no thousands separator.
QString plainAmount(Cents amount);
// "1.234,56" and "-12,34": as the program's messages show amounts.
QString shownAmount(Cents amount);
inline double toDouble(Cents amount) {
    return double(amount) / 100.0;
}

// An amount as payroll writes it: a decimal comma or point, thousands
// separators, a sign before or after, a currency sign. nullopt when the text is
// no amount; an empty text is no amount either.
std::optional<Cents> parseAmount(const QString& text);

} // namespace ostrapel
