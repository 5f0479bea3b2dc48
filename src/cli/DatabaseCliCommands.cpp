#include "CliHandlers.h"
#include "CliPrompts.h"

#include "core/DataSet.h"
#include "core/OstrapelError.h"
#include "core/PostgreSqlSchema.h"
#include "core/ProgressReporter.h"
#include "core/Settings.h"
#include "core/SharedQueries.h"
#include "core/SqlFragments.h"
#include "core/StatementDatabase.h"
#include "filters/FilterStore.h"
#include "import/ImportFolderLock.h"
#include "maintenance/DatabaseBackup.h"
#include "maintenance/DatabaseCompactor.h"
#include "maintenance/DatabaseMigration.h"

#include <cstdio>
#include <memory>

namespace ostrapel {

void printLine(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
}

void printWaiting(const QString& text) {
    if (text.isEmpty()) return;
    printLine(text);
    std::fflush(stdout);
}

int runCollectivitiesCommand(CliRun& r) {
    StatementDatabase& dm = *r.dm;
    DataSet rows = dm.connection().query(SharedQueries::CollectivitiesQuery);
    for (rows.first(); !rows.eof(); rows.next())
        printLine(collectivityCaption(
            {rows.value(QStringLiteral("CollNr")).toInt(), rows.value(QStringLiteral("CollVolgNr")).toInt()},
            rows.value(QStringLiteral("VerzNaam")).toString(),
            rows.value(QStringLiteral("CollNaam")).toString()));
    return ExitOk;
}

// Each stored filter: number, name and maker, then its conditions one a line.
int runFiltersCommand(CliRun& r) {
    StatementDatabase& dm = *r.dm;
    FilterStore store(dm.connection());
    DataSet rows = store.list();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int id = rows.value(QStringLiteral("FilterId")).toInt();
        printLine(QStringLiteral("%1\t%2\t%3")
                      .arg(id)
                      .arg(rows.value(QStringLiteral("FilterNaam")).toString(),
                           rows.value(QStringLiteral("GemaaktDoor")).toString()));
        for (const FilterCriterion& c : store.criteria(id))
            printLine(QStringLiteral("  ") + c.Filter);
    }
    return ExitOk;
}

// Backup and compaction for scheduled jobs: the messages on standard output;
// the compaction keeps its backup only when told to.
int runBackupCommand(CliRun& r) {
    r.prompts.stream = stdout;
    NullProgress progress;
    return DatabaseBackup(r.dm->connection(), *r.settings, r.prompts, progress).run() ==
                   DatabaseBackup::Outcome::Done
               ? ExitOk
               : ExitFailure;
}

int runCompactCommand(CliRun& r) {
    r.prompts.stream = stdout;
    r.prompts.answerYes = r.keepBackup;
    NullProgress progress;
    DatabaseCompactor compactor(r.dm->connection(), *r.settings, r.prompts, progress);
    // an import and the compaction take turns
    const QString importDir = r.settings->importDir();
    const int waitSeconds = r.waitSeconds;
    compactor.holdImports = [importDir, waitSeconds] {
        return std::make_shared<ImportFolderLock>(importDir, printWaiting, waitSeconds);
    };
    return compactor.compactAndRepair() ? ExitOk : ExitFailure;
}

int runCreateDatabaseCommand(CliRun& r) {
    if (r.connection.isEmpty()) return cliUsageError(QStringLiteral("create-database zonder --connection"));
    createDeliveredPostgreSqlDatabase(r.connection);
    printLine(QStringLiteral("De database is aangemaakt."));
    return ExitOk;
}

int runMigrateCommand(CliRun& r) {
    if (r.from.isEmpty() || r.to.isEmpty())
        return cliUsageError(QStringLiteral("migrate zonder --from of --to"));
    DatabaseMigration::run(r.from, r.to, [](const QString& line) {
        printLine(line);
        std::fflush(stdout);
    });
    printLine(QStringLiteral("De database is gekopieerd."));
    return ExitOk;
}

} // namespace ostrapel
