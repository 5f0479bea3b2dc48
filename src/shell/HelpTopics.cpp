#include "HelpTopics.h"

#include <QWidget>

namespace ostrapel {

namespace {

struct Topic {
    const char* className;
    const char* anchor;
};

// By class name, so that the shell needs none of these windows' headers; a
// window the help gains a section for is added here.
constexpr Topic Topics[] = {
    {"ostrapel::ImportDialog", "importeren"},          {"ostrapel::ImportOverviewDialog", "importeren"},
    {"ostrapel::CollectivityChooserDialog", "openen"}, {"ostrapel::PeriodDialog", "periode"},
    {"ostrapel::PremiumPeriodDialog", "periode"},      {"ostrapel::FilterChooserDialog", "filteren"},
    {"ostrapel::FilterCriterionDialog", "filteren"},   {"ostrapel::FilterListDialog", "filteren"},
    {"ostrapel::FilterNameDialog", "filteren"},        {"ostrapel::TextViewerDialog", "printen"},
    {"ostrapel::ExportDialog", "exporteren"},          {"ostrapel::ExportWizardDialog", "exporteren"},
    {"ostrapel::CleanupDialog", "onderhoud"},          {"ostrapel::UpdateScriptsDialog", "onderhoud"},
    {"ostrapel::ConnectionStringDialog", "server"},    {"ostrapel::ChangesView", "wijzigingen"},
    {"ostrapel::DeductionsDialog", "salaris"},         {"ostrapel::ReconciliationDialog", "salaris"},
    {"ostrapel::CollectivityWindow", "openen"},        {"ostrapel::FieldOrderDialog", "openen"},
    {"ostrapel::SortFieldDialog", "openen"},           {"ostrapel::CollectivityDetailsDialog", "openen"},
};

} // namespace

QString helpTopicFor(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        for (const Topic& t : Topics)
            if (w->inherits(t.className)) return QString::fromLatin1(t.anchor);
    return {};
}

} // namespace ostrapel
