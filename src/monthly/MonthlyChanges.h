#pragma once

#include "MonthlySelection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ostrapel {

class Connection;

// How a person's premium changed from the earlier month to the month.
enum class ChangeKind { New, Left, Changed };

// One listed person: amounts in cents, summed over all their components of
// the collectivity, the type and the month.
struct PersonChange {
    ChangeKind kind = ChangeKind::Changed;
    QString customerNumber; // ID07
    QString employeeNumber; // ID04
    QString name;           // as the reports print it
    qint64 before = 0;
    qint64 after = 0;
    qint64 difference() const { return after - before; }
};

// A group's persons and the sums of their amounts.
struct GroupTotals {
    int count = 0;
    qint64 before = 0;
    qint64 after = 0;
    qint64 difference() const { return after - before; }
};

// Who joined, who left and whose premium changed between two months of one
// collectivity and insurance type, with the bridge from the earlier month's
// total to the month's: total before + the differences = total after.
class MonthlyChanges {
public:
    // The months of the type in which the collectivity's persons of that
    // type have components, ascending.
    static QStringList typeMonths(Connection& connection, CollectivityKey collectivity, InsuranceType type);
    // The month of `months` before `month`; empty when there is none.
    static QString monthBefore(const QStringList& months, const QString& month);
    // Checks the months of `selection` against the type's months and fills in
    // an empty `since` with the month before; the Dutch message of what is
    // wrong, or empty.
    static QString settle(const QStringList& months, MonthlySelection& selection);

    // Reads the changes of a settled selection; throws DatabaseError.
    static MonthlyChanges read(Connection& connection, const MonthlySelection& selection);

    const MonthlySelection& selection() const { return selection_; }
    // Nieuw, then vertrokken, then gewijzigd, each in name order, then by customer number.
    const QList<PersonChange>& persons() const { return persons_; }
    GroupTotals group(ChangeKind kind) const;
    qint64 totalBefore() const { return totalBefore_; }
    qint64 totalAfter() const { return totalAfter_; }
    qint64 difference() const;
    // Whether total before + differences = total after.
    bool balances() const { return totalBefore_ + difference() == totalAfter_; }

private:
    MonthlySelection selection_;
    QList<PersonChange> persons_;
    qint64 totalBefore_ = 0;
    qint64 totalAfter_ = 0;
};

} // namespace ostrapel
