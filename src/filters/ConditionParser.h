#pragma once

#include "Condition.h"

#include <QString>
#include <functional>
#include <optional>

namespace ostrapel {

// Reads a condition kept as text (a stored criterion) by an allow-list: only
// what the criteria wizard builds passes. That is a field of the catalogue
// ([1002], ID04) compared with =, <>, <, >, <= or >= to a text ('O''Brien'), a
// number (12, 12.5) or a date mark holding a real date (#12-31-2004#); a field
// LIKE a text, with an ESCAPE of one character; and these joined by AND, OR,
// NOT and parentheses. Anything else (functions, arithmetic, subqueries,
// operators such as #, comments, parameters) is refused.
class ConditionParser {
public:
    // The catalogue's name of a persons field written as `name`, empty for none.
    using FieldLookup = std::function<QString(const QString& name)>;

    // nullopt when the text is not such a condition.
    static std::optional<Condition> parse(const QString& jet, const FieldLookup& field);
};

} // namespace ostrapel
