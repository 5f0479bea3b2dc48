#include "FilterClause.h"

#include "CriterionCondition.h"
#include "FilterTexts.h"

#include "core/OstrapelError.h"
#include "core/RecordField.h"
#include "core/SqlFragments.h"

namespace ostrapel {

namespace {

void readGenderOneAsNotTwo(Condition& c) {
    if (c.kind == Condition::Kind::Compare && c.field == Field::Gender && c.op == u"=" &&
        c.literal == Condition::Literal::Number && c.value == u"1") {
        c.op = QStringLiteral("<>");
        c.value = QStringLiteral("2");
    }
    for (Condition& o : c.operands)
        readGenderOneAsNotTwo(o);
}

} // namespace

QString FilterClause::build(const std::vector<FilterCriterion>& criteria, const RecordCatalogue& catalogue,
                            const QString& filterName) {
    QString clause;
    for (const FilterCriterion& c : criteria) {
        std::optional<Condition> condition = CriterionCondition::of(c, catalogue);
        if (!condition) throw OstrapelError(FilterTexts::refusedCondition(filterName, c.Filter));
        readGenderOneAsNotTwo(*condition);
        clause += QStringLiteral(" AND (") + condition->sql(QStringLiteral("bord10.")) + u')';
    }
    return clause.isEmpty() ? kNeutralClause : clause;
}

} // namespace ostrapel
