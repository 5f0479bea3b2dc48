#pragma once

#include "EmployeeDeduction.h"

#include "core/CollectivityKey.h"
#include "core/InsuranceType.h"

#include <QList>
#include <QString>
#include <optional>

namespace ostrapel {

class Connection;

// The deductions of one collectivity, insurance type and invoice month, one
// per employee number in the order of the numbers, beside the control
// record's "Tot. inc. coll." they should add up to.
class Deductions {
public:
    // Throws OstrapelError when the database holds no statement of that month
    // and type (no control record), DatabaseError on a failed query.
    static Deductions read(Connection& connection, CollectivityKey collectivity, InsuranceType type,
                           const QString& month);

    CollectivityKey collectivity;
    InsuranceType insuranceType = InsuranceType::Standard;
    QString month;
    QList<EmployeeDeduction> employees;
    Cents controlTotal = 0;

    Cents total() const;
    bool agrees() const { return total() == controlTotal; }
    // "6 werknemers, totaal 1.234,56; controlerecord (Tot. inc. coll.): 1.234,56"
    QString summary() const;
    // Whether the total agrees with the control record, and by how much it does not.
    QString verdict() const;
};

// Employee numbers and BSNs in their order: numbers by value ("9" before
// "10"), as payroll lists them, then other keys as text.
bool keyLess(const QString& a, const QString& b);

} // namespace ostrapel
