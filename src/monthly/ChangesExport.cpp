#include "ChangesExport.h"

#include "MonthlyChanges.h"
#include "MonthlyChangesTexts.h"

#include "core/DataSet.h"
#include "reports/ExportWriter.h"

#include <vector>

namespace ostrapel {

namespace {

using namespace ChangesTexts;

QVariant amount(qint64 cents) {
    return double(cents) / 100.0;
}

} // namespace

DataSet ChangesExport::rows(const MonthlyChanges& changes) {
    std::vector<DataField> fields;
    const std::pair<QString, FieldType> columns[] = {
        {Wijziging, FieldType::Text}, {Werknemernr, FieldType::Text}, {Klantnr, FieldType::Text},
        {Naam, FieldType::Text},      {Voor, FieldType::Float},       {Na, FieldType::Float},
        {Verschil, FieldType::Float}};
    for (const auto& [caption, type] : columns) {
        DataField f;
        f.name = caption;
        f.displayLabel = caption;
        f.type = type;
        fields.push_back(f);
    }
    std::vector<QVariant> cells;
    cells.reserve(size_t(changes.persons().size() + 1) * fields.size());
    for (const PersonChange& p : changes.persons())
        cells.insert(cells.end(), {changeWord(p.kind), p.employeeNumber, p.customerNumber, p.name,
                                   amount(p.before), amount(p.after), amount(p.difference())});
    cells.insert(cells.end(),
                 {Totaal.toLower(), QString(), QString(), QString(), amount(changes.totalBefore()),
                  amount(changes.totalAfter()), amount(changes.difference())});
    DataSet data;
    data.loadRows(std::move(fields), std::move(cells));
    return data;
}

void ChangesExport::write(const MonthlyChanges& changes, const RecordCatalogue& catalogue,
                          const QString& path) {
    DataSet data = rows(changes);
    ExportWriter(catalogue).write(data, path);
}

} // namespace ostrapel
