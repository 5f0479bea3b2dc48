#pragma once

#include "CliCommand.h"

namespace ostrapel {

int runImportCommand(CliRun& run);
int runCollectivitiesCommand(CliRun& run);
int runFiltersCommand(CliRun& run);
int runReportCommand(CliRun& run);
int runExportCommand(CliRun& run);
int runTrendCommand(CliRun& run);
int runChangesCommand(CliRun& run);
int runDeductionsCommand(CliRun& run);
int runReconcileCommand(CliRun& run);
int runBackupCommand(CliRun& run);
int runCompactCommand(CliRun& run);
int runCreateDatabaseCommand(CliRun& run);
int runMigrateCommand(CliRun& run);

// Says what is wrong with the command line, then the usage, on standard error; exit 2.
int cliUsageError(const QString& problem = {});

// A line on standard output.
void printLine(const QString& text);
// Tells that the Import folder is awaited; an empty text ends the wait.
void printWaiting(const QString& text);

} // namespace ostrapel
