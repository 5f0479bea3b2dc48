#pragma once

#include "collectivity/ui/WindowMonthlyViews.h"

namespace ostrapel {

class PrinterService;
class Prompts;
class RecordCatalogue;
class Settings;

// The monthly views of a collectivity window, on the window's own connection
// and with the program's services.
class CollectivityMonthlyViews : public WindowMonthlyViews {
public:
    CollectivityMonthlyViews(const RecordCatalogue& catalogue, Settings& settings, Prompts& prompts,
                             PrinterService& printer)
        : catalogue_(catalogue), settings_(settings), prompts_(prompts), printer_(printer) {}

    QWidget* showChanges(StatementState& window, SelectPerson selectPerson, QWidget* parent) override;

private:
    const RecordCatalogue& catalogue_;
    Settings& settings_;
    Prompts& prompts_;
    PrinterService& printer_;
};

} // namespace ostrapel
