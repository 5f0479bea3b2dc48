#pragma once

#include "FilterCriterion.h"

#include <QString>
#include <vector>

namespace ostrapel {

class RecordCatalogue;

// The clause the persons query appends for a set of criteria.
class FilterClause {
public:
    // " AND (<condition>)" per criterion, every field written bord10.[...], or
    // "AND 1=1" for none. Field 1008 lists every code but 2 as its entry of 1,
    // so "=1" becomes "<>2". Each condition keeps to its brackets: an OR in one
    // cannot widen the query. The condition is the criterion's own (its field,
    // operator and value) or its text read by the allow-list; a criterion that
    // gives none throws an OstrapelError naming the filter, before any SQL runs.
    static QString build(const std::vector<FilterCriterion>& criteria, const RecordCatalogue& catalogue,
                         const QString& filterName = {});
};

} // namespace ostrapel
