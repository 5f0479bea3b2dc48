#include "CollectivityMonthlyViews.h"

#include "ChangesView.h"

#include "collectivity/StatementState.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "monthly/MonthlyChanges.h"
#include "monthly/MonthlyChangesTexts.h"
#include "widgets/BusyCursor.h"
#include "widgets/GuardedCommand.h"

namespace ostrapel {

QWidget* CollectivityMonthlyViews::showChanges(StatementState& window, SelectPerson selectPerson,
                                               QWidget* parent) {
    ChangesView* view = nullptr;
    runGuarded(prompts_, [&] {
        BusyCursor busy;
        MonthlySelection s{window.collectivity(), window.insuranceType(), {}, {}};
        const QStringList months =
            MonthlyChanges::typeMonths(window.connection(), s.collectivity, s.insuranceType);
        if (months.isEmpty()) {
            prompts_.error(ChangesTexts::NoMonths.arg(s.collectivity.text()).arg(toStored(s.insuranceType)));
            return;
        }
        // the newest month against the one before it
        s.month = months.last();
        if (const QString problem = MonthlyChanges::settle(months, s); !problem.isEmpty()) {
            prompts_.error(problem);
            return;
        }
        view = new ChangesView(window.connection(), catalogue_, prompts_, printer_, s, months,
                               settings_.exportDir(), std::move(selectPerson), parent);
        view->setAttribute(Qt::WA_DeleteOnClose);
        // beside the window, not in front of it: a double-click shows the person there
        view->setWindowFlag(Qt::Window);
        view->setModal(false);
        view->show();
    });
    return view;
}

} // namespace ostrapel
