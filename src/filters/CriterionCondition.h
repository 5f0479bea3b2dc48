#pragma once

#include "Condition.h"
#include "FilterCriterion.h"

#include <QChar>
#include <QStringList>
#include <optional>

namespace ostrapel {

class RecordCatalogue;

// The condition a criterion stands for: composed from a field, an operator and
// a value as the criteria wizard does, or read from a stored criterion.
class CriterionCondition {
public:
    // The operators the wizard offers for a field, the empty entry first: the
    // stored OperatorReal is a position in this list.
    static const QStringList& operators(bool pickList, QChar type);

    // The condition for field f (type letter `type`) with an operator of its
    // list and a value (a pick-list code, else the text as typed); nullopt
    // with `error` set for a value the type does not read (a date that is no
    // dd-mm-yyyy, a number with more than one decimal separator), without
    // `error` for an operator the wizard does not offer.
    static std::optional<Condition> compose(const QString& field, const QString& op, const QString& value,
                                            QChar type, QString* error = nullptr);

    // A criterion's condition: rebuilt from its field, operator and value where
    // those are stored and agree, else read from its SQL text by the
    // allow-list; nullopt when neither gives one.
    static std::optional<Condition> of(const FilterCriterion& criterion, const RecordCatalogue& catalogue);

    // The catalogue's name of the persons field (a key field or one of record
    // "10") written as `name`, in any case; empty for none.
    static QString personsField(const RecordCatalogue& catalogue, const QString& name);
};

} // namespace ostrapel
