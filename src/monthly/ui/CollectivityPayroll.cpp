#include "CollectivityPayroll.h"

#include "DeductionsDialog.h"
#include "ReconciliationDialog.h"

#include "collectivity/InvoiceMonths.h"
#include "collectivity/StatementState.h"
#include "core/Settings.h"

namespace ostrapel {

void CollectivityPayroll::runDeductions(StatementState& window, QWidget* parent) {
    DeductionsDialog dialog(window.connection(), window.collectivity(), window.insuranceType(),
                            invoiceMonths(window.connection(), window.collectivity(), window.insuranceType()),
                            prompts_, settings_.exportDir(), parent);
    dialog.exec();
}

void CollectivityPayroll::runReconciliation(StatementState& window, QWidget* parent) {
    ReconciliationDialog dialog(
        window.connection(), catalogue_, window.collectivity(), window.insuranceType(),
        invoiceMonths(window.connection(), window.collectivity(), window.insuranceType()), prompts_, printer_,
        settings_, parent);
    dialog.exec();
}

} // namespace ostrapel
