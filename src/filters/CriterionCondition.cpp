#include "CriterionCondition.h"

#include "ConditionParser.h"
#include "FilterTexts.h"

#include "core/RecordCatalogue.h"
#include "core/SqlFragments.h"

#include <QRegularExpression>

namespace ostrapel {

namespace {

const QStringList kPickOperators = {QString(), QStringLiteral("="), QStringLiteral("<>")};
const QStringList kCompareOperators = {QString(),           QStringLiteral("="),  QStringLiteral(">"),
                                       QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("<="),
                                       QStringLiteral("<>")};
const QStringList kTextOperators =
    kCompareOperators + QStringList{FilterTexts::BeginsWith, FilterTexts::EndsWith, FilterTexts::Contains};

} // namespace

const QStringList& CriterionCondition::operators(bool pickList, QChar type) {
    if (pickList) return kPickOperators;
    return type.toUpper() == QChar(u'A') ? kTextOperators : kCompareOperators;
}

std::optional<Condition> CriterionCondition::compose(const QString& field, const QString& op,
                                                     const QString& value, QChar type, QString* error) {
    const QChar t = type.toUpper();
    const bool likeOperator =
        op == FilterTexts::BeginsWith || op == FilterTexts::EndsWith || op == FilterTexts::Contains;
    if (likeOperator) {
        if (t != QChar(u'A')) return std::nullopt;
        // A typed "%" or "_" is looked for, not a wildcard.
        QString escape;
        const QString l = likeLiteral(value, &escape);
        const QString pattern = op == FilterTexts::BeginsWith ? l + u'%'
                                : op == FilterTexts::EndsWith ? u'%' + l
                                                              : u'%' + l + u'%';
        return Condition::like(field, pattern, escape.isEmpty() ? QString() : QStringLiteral("\\"));
    }
    if (op.isEmpty() || !kCompareOperators.contains(op)) return std::nullopt;
    if (t == QChar(u'A')) return Condition::compare(field, op, Condition::Literal::Text, value);
    if (t == QChar(u'D')) {
        const QDate d = QDate::fromString(value.trimmed(), QStringLiteral("d-M-yyyy"));
        if (!d.isValid()) {
            if (error) *error = FilterTexts::BadDate.arg(value);
            return std::nullopt;
        }
        return Condition::compareDate(field, op, d);
    }
    // A Dutch decimal comma reads as the point SQL writes.
    static const QRegularExpression number(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
    const QString n = value.trimmed();
    if (!number.match(n).hasMatch()) {
        if (error) *error = FilterTexts::BadNumber.arg(value);
        return std::nullopt;
    }
    return Condition::compare(field, op, Condition::Literal::Number, QString(n).replace(u',', u'.'));
}

QString CriterionCondition::personsField(const RecordCatalogue& catalogue, const QString& name) {
    const QString upper = name.toUpper();
    const QString kind = upper.left(2);
    if (upper.size() != 4 || (kind != QLatin1String("ID") && kind != QLatin1String("10"))) return {};
    const KindEntries* fields = catalogue.kindList(kind);
    if (!fields) return {};
    for (const auto& f : *fields)
        if (f->name.compare(upper, Qt::CaseInsensitive) == 0) return f->name;
    return {};
}

std::optional<Condition> CriterionCondition::of(const FilterCriterion& criterion,
                                                const RecordCatalogue& catalogue) {
    if (const QString field = personsField(catalogue, criterion.VeldReal); !field.isEmpty()) {
        const RecordField* f = catalogue.findField(field);
        const QStringList& ops = operators(f->pickList.has_value(), f->type);
        const int at = criterion.OperatorReal;
        const bool agree = at > 0 && at < ops.size() &&
                           (criterion.OperatorDisplay.isEmpty() || criterion.OperatorDisplay == ops[at]);
        if (agree)
            if (std::optional<Condition> c = compose(field, ops[at], criterion.WaardeReal, f->type)) return c;
    }
    return ConditionParser::parse(criterion.Filter,
                                  [&](const QString& name) { return personsField(catalogue, name); });
}

} // namespace ostrapel
