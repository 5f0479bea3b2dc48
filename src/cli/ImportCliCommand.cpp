#include "CliHandlers.h"
#include "CliPrompts.h"

#include "core/Connection.h"
#include "core/DisplayFormat.h"
#include "core/OstrapelError.h"
#include "core/ProgressReporter.h"
#include "core/RecordCatalogue.h"
#include "core/Settings.h"
#include "core/StatementDatabase.h"
#include "import/CheckPass.h"
#include "import/ImportCommand.h"
#include "import/ImportFolderLock.h"
#include "import/ImportOverview.h"
#include "import/ImportRun.h"
#include "import/SilentImportView.h"

#include <QFileInfo>
#include <algorithm>

namespace ostrapel {

namespace {

QString figures(const StatementSummary& s) {
    const QLocale nl = programLocale();
    return QStringLiteral("  records: %1 vermeld, %2 geteld; personen: %3 vermeld, %4 geteld; bedrag: %5 "
                          "vermeld, %6 berekend")
        .arg(s.statedRecords)
        .arg(s.countedRecords)
        .arg(s.statedPersons)
        .arg(s.countedPersons)
        .arg(nl.toString(s.statedTotal, 'f', 2), nl.toString(s.countedTotal, 'f', 2));
}

} // namespace

int runImportCommand(CliRun& cli) {
    StatementDatabase& dm = *cli.dm;
    const RecordCatalogue& catalogue = *cli.catalogue;
    Settings& settings = *cli.settings;
    CliPrompts& prompts = cli.prompts;
    const QStringList& files = cli.args;
    const bool all = cli.all;
    const int waitSeconds = cli.waitSeconds;
    const QString importDir = settings.importDir();
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile()) {
            prompts.error(QStringLiteral("Het bestand \"%1\" bestaat niet.").arg(file));
            return ExitFailure;
        }
    }
    // Another import (the program, or a second command) uses the Import folder: wait for it.
    bool waited = false;
    const ImportFolderLock lock(
        importDir,
        [&](const QString& text) {
            waited = true;
            printWaiting(text);
        },
        waitSeconds);
    // a compaction meanwhile may have put a new database file in place
    if (waited && !dm.connection().isPostgreSql()) dm.connection().open(dm.connection().connectionString());
    // Leftovers of an earlier run are not ours to import.
    ImportCommand::removeFiles(importDir, ImportCommand::statementFiles(importDir));

    QStringList paths;
    ImportCommand command(settings, prompts, {});
    bool archiveFailed = false;
    for (const QString& file : files) {
        if (QFileInfo(file).suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) == 0) {
            const qsizetype damaged = command.damagedArchives().size();
            const qsizetype fruitless = command.fruitlessArchives().size();
            command.extractArchives({file});
            if (command.fruitlessArchives().size() > fruitless)
                prompts.error(ImportCommandTexts::ArchiveWithoutStatements.arg(QFileInfo(file).fileName()));
            // an archive that gave nothing is a file left out
            archiveFailed = archiveFailed || command.damagedArchives().size() > damaged ||
                            command.fruitlessArchives().size() > fruitless;
        } else {
            paths << QFileInfo(file).absoluteFilePath();
        }
    }
    for (const QString& name : ImportCommand::statementFiles(importDir))
        paths << importDir + name;
    auto cleanUp = [&] {
        ImportCommand::removeFiles(importDir,
                                   ImportCommand::statementFiles(importDir) + command.unpackedFiles());
    };
    if (paths.isEmpty()) {
        cleanUp();
        return ExitLeftOut;
    }

    int exitCode = archiveFailed ? ExitLeftOut : ExitOk;
    SilentImportView view;
    ImportRun run(dm.connection(), catalogue, prompts, view, dm.getDatabaseVersion(), importDir);
    run.setFileList(paths);
    std::vector<StatementSummary> checked;
    try {
        run.execute([&](std::vector<StatementSummary>& summaries) {
            ImportOverview overview(summaries);
            if (all) {
                for (int i = 0; i < overview.rowCount(); ++i)
                    overview.setTicked(i, true);
            } else {
                overview.toggleSelectAll();
            }
            const bool accepted = overview.acceptClose(prompts);
            checked = summaries;
            return accepted;
        });
        for (const StatementSummary& s : checked) {
            const auto result =
                std::find_if(run.results().begin(), run.results().end(),
                             [&](const ImportRun::FileResult& r) { return r.path == s.fileName; });
            if (result != run.results().end()) {
                printLine(result->text);
                if (result->outcome == ImportRun::Outcome::NotFound) exitCode = ExitFailure;
            } else {
                const QString reasons = errorReasons(s);
                printLine(QStringLiteral("Informatie uit file \"%1\" werd niet geimporteerd (%2)")
                              .arg(QFileInfo(s.fileName).fileName(),
                                   reasons.isEmpty() ? QStringLiteral("niet geselecteerd") : reasons));
                exitCode = std::max<int>(exitCode, ExitLeftOut);
            }
            printLine(figures(s));
        }
        NullProgress progress;
        dm.convertToEuro(progress);
    } catch (const std::exception& e) {
        // what went in before the stop stays in: say so
        for (const ImportRun::FileResult& r : run.results())
            printLine(r.text);
        prompts.error(errorMessage(e));
        exitCode = ExitFailure;
    }
    cleanUp();
    return exitCode;
}

} // namespace ostrapel
