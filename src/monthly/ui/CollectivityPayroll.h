#pragma once

#include "collectivity/ui/WindowPayroll.h"

namespace ostrapel {

class PrinterService;
class Prompts;
class RecordCatalogue;
class Settings;

// The payroll views of a collectivity window, on the window's own connection
// and with the program's services.
class CollectivityPayroll : public WindowPayroll {
public:
    CollectivityPayroll(const RecordCatalogue& catalogue, Settings& settings, Prompts& prompts,
                        PrinterService& printer)
        : catalogue_(catalogue), settings_(settings), prompts_(prompts), printer_(printer) {}

    void runDeductions(StatementState& window, QWidget* parent) override;
    void runReconciliation(StatementState& window, QWidget* parent) override;

private:
    const RecordCatalogue& catalogue_;
    Settings& settings_;
    Prompts& prompts_;
    PrinterService& printer_;
};

} // namespace ostrapel
