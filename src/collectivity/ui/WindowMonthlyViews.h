#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ostrapel {

class StatementState;

// The monthly views a collectivity window opens. The program hands the window
// the ones the monthly views build, so the window needs none of them.
class WindowMonthlyViews {
public:
    // Selects a customer number in the window's persons list; false when the
    // list (its search, period or filter) does not hold the person.
    using SelectPerson = std::function<bool(const QString& customerNumber)>;

    virtual ~WindowMonthlyViews() = default;
    // "Wijzigingen t.o.v. vorige maand ...": a view of its own beside the
    // window, or null when the type has no two months to compare (the user
    // was told why).
    virtual QWidget* showChanges(StatementState& window, SelectPerson selectPerson, QWidget* parent) = 0;
};

} // namespace ostrapel
