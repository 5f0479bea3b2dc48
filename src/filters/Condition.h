#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace ostrapel {

// A filter condition as the criteria wizard builds it: comparisons of a persons
// field with a text, number or date, LIKE patterns, joined by AND, OR and NOT.
// Its SQL is written from the tree, so what runs is exactly what was composed
// or read, with every value a literal of its own kind.
struct Condition {
    enum class Kind { Compare, Like, And, Or, Not };
    enum class Literal { Text, Number, Date };

    Kind kind = Kind::Compare;
    QString field; // the catalogue's name: "1002", "ID04"
    QString op;    // Compare: "=", "<>", "<", ">", "<=" or ">="
    Literal literal = Literal::Text;
    QString value;  // Text: the text itself; Number: ASCII digits, maybe "." and decimals; Like: the pattern
    QDate date;     // Date
    QString escape; // Like: its escape character, or empty for none
    std::vector<Condition> operands; // And, Or: two or more; Not: one

    static Condition compare(const QString& field, const QString& op, Literal literal, const QString& value);
    static Condition compareDate(const QString& field, const QString& op, const QDate& date);
    static Condition like(const QString& field, const QString& pattern, const QString& escape);

    // Jet SQL; `qualifier` ("bord10.") goes before every field.
    QString sql(const QString& qualifier = {}) const;

    bool operator==(const Condition&) const = default;
};

} // namespace ostrapel
