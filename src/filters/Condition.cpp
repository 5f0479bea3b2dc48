#include "Condition.h"

#include "core/SqlFragments.h"

#include <QStringList>

namespace ostrapel {

Condition Condition::compare(const QString& field, const QString& op, Literal literal, const QString& value) {
    Condition c;
    c.field = field;
    c.op = op;
    c.literal = literal;
    c.value = value;
    return c;
}

Condition Condition::compareDate(const QString& field, const QString& op, const QDate& date) {
    Condition c = compare(field, op, Literal::Date, {});
    c.date = date;
    return c;
}

Condition Condition::like(const QString& field, const QString& pattern, const QString& escape) {
    Condition c;
    c.kind = Kind::Like;
    c.field = field;
    c.value = pattern;
    c.escape = escape;
    return c;
}

QString Condition::sql(const QString& qualifier) const {
    const QString f = qualifier + u'[' + field + u']';
    switch (kind) {
    case Kind::Compare:
        switch (literal) {
        case Literal::Text:
            return f + op + sqlTextLiteral(value);
        case Literal::Number:
            return f + op + value;
        case Literal::Date:
            return f + op + u'#' + date.toString(QStringLiteral("MM-dd-yyyy")) + u'#';
        }
        break;
    case Kind::Like:
        return f + QStringLiteral(" like ") + sqlTextLiteral(value) +
               (escape.isEmpty() ? QString() : QStringLiteral(" escape ") + sqlTextLiteral(escape));
    case Kind::Not:
    case Kind::And:
    case Kind::Or: {
        // Brackets only where the reading needs them (or the text had them), so
        // the SQL nests no deeper than the condition it was read from.
        const auto part = [&](const Condition& o) {
            const bool bracket =
                (o.kind == Kind::And || o.kind == Kind::Or) && !(kind == Kind::Or && o.kind == Kind::And);
            return bracket ? u'(' + o.sql(qualifier) + u')' : o.sql(qualifier);
        };
        if (kind == Kind::Not) return QStringLiteral("NOT ") + part(operands.front());
        QStringList parts;
        for (const Condition& o : operands)
            parts << part(o);
        return parts.join(kind == Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    }
    }
    return {};
}

} // namespace ostrapel
