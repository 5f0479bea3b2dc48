#pragma once

class QWidget;

namespace ostrapel {

class StatementState;

// The payroll views a collectivity window starts: the deductions for payroll
// and the reconciliation with payroll's figures. The program hands the window
// the ones the monthly views build, so the window needs none of them.
class WindowPayroll {
public:
    virtual ~WindowPayroll() = default;
    virtual void runDeductions(StatementState& window, QWidget* parent) = 0;
    virtual void runReconciliation(StatementState& window, QWidget* parent) = 0;
};

} // namespace ostrapel
