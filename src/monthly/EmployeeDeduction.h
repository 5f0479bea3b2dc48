#pragma once

#include "PayrollAmount.h"

#include <QString>

namespace ostrapel {

// What payroll deducts from one employee: the components paid through the
// collectivity of every person of the employee's insurance unit. Customer
// number, BSN, name and department are the unit's main insured's.
struct EmployeeDeduction {
    QString employeeNumber;
    QString customerNumber;
    QString bsn;
    QString name;
    QString department;
    Cents amount = 0;
};

} // namespace ostrapel
