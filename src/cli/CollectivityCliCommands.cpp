#include "CliHandlers.h"
#include "CliPrompts.h"
#include "CollectivityArguments.h"

#include "core/Connection.h"
#include "core/DataSet.h"
#include "core/Encoding.h"
#include "core/FileWriter.h"
#include "core/ProgressReporter.h"
#include "core/RecordCatalogue.h"
#include "core/StatementDatabase.h"
#include "filters/FilterClause.h"
#include "filters/FilterStore.h"
#include "paper/LinePdf.h"
#include "reports/ExportCommand.h"
#include "reports/ReportCommand.h"
#include "reports/TrendCommand.h"

#include <cstdio>
#include <optional>

namespace ostrapel {

namespace {

// The clause of the stored filter of that name; nullopt when there is none.
std::optional<QString> storedFilterClause(Connection& connection, const RecordCatalogue& catalogue,
                                          const QString& name) {
    FilterStore store(connection);
    DataSet rows = store.list();
    if (!rows.locate(QStringLiteral("FilterNaam"), name)) return std::nullopt;
    return FilterClause::build(store.criteria(rows.value(QStringLiteral("FilterId")).toInt()), catalogue,
                               name);
}

// Writes one report to a file or standard output, and as PDF when asked.
} // namespace

int runReportCommand(CliRun& r) {
    Connection& connection = r.dm->connection();
    const RecordCatalogue& catalogue = *r.catalogue;
    CliPrompts& prompts = r.prompts;
    const QStringList& args = r.args;
    QString error;
    std::optional<ReportCommand> command = ReportCommand::parse(args, &error);
    if (!command) {
        prompts.error(error);
        return ExitFailure;
    }
    if (!command->filterName.isEmpty()) {
        std::optional<QString> clause = storedFilterClause(connection, catalogue, command->filterName);
        if (!clause) {
            prompts.error(QStringLiteral("Onbekend filter: %1").arg(command->filterName));
            return ExitFailure;
        }
        command->filterClause = *clause;
    }
    if (const QString missing = command->missingData(connection); !missing.isEmpty()) {
        prompts.error(missing);
        return ExitFailure;
    }
    const int pageLength = command->pageLength > 0 ? command->pageLength : pdfLinesPerPage();
    NullProgress progress;
    const QByteArray text = command->build(connection, catalogue, pageLength, progress);
    if (command->outFile.isEmpty()) {
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    } else {
        FileWriter::writeFile(command->outFile, text);
    }
    if (!command->pdfFile.isEmpty()) {
        QStringList lines = decodeCp1252(text).split(u'\n');
        lines.removeLast();
        writeLinesPdf(command->pdfFile, lines);
    }
    return ExitOk;
}

// Writes the export file of one collectivity.
int runExportCommand(CliRun& r) {
    Connection& connection = r.dm->connection();
    const RecordCatalogue& catalogue = *r.catalogue;
    CliPrompts& prompts = r.prompts;
    const QStringList& args = r.args;
    const std::optional<ExportCommand> command =
        parsedForCollectivity<ExportCommand>(connection, prompts, args);
    if (!command) return ExitFailure;
    int sheets = 1;
    const int records = command->run(connection, catalogue, &sheets);
    printLine(ExportCommand::doneText(records, sheets));
    return ExitOk;
}

// The premium trend of one collectivity, a line per month.
int runTrendCommand(CliRun& r) {
    Connection& connection = r.dm->connection();
    CliPrompts& prompts = r.prompts;
    const QStringList& args = r.args;
    const std::optional<TrendCommand> command =
        parsedForCollectivity<TrendCommand>(connection, prompts, args);
    if (!command) return ExitFailure;
    for (const QString& line : command->lines(connection))
        printLine(line);
    return ExitOk;
}

} // namespace ostrapel
