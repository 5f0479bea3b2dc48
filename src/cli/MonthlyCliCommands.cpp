#include "CliHandlers.h"
#include "CliPrompts.h"
#include "CollectivityArguments.h"

#include "core/StatementDatabase.h"
#include "monthly/ChangesCommand.h"
#include "monthly/Deductions.h"
#include "monthly/DeductionsCommand.h"
#include "monthly/DeductionsFile.h"
#include "monthly/ReconcileCommand.h"
#include "monthly/Reconciliation.h"

#include <cstdio>

namespace ostrapel {

// Who joined, left or changed premium since an earlier month, a line per
// person and the totals; nothing on standard output when it cannot compare.
int runChangesCommand(CliRun& r) {
    Connection& connection = r.dm->connection();
    const std::optional<ChangesCommand> command =
        parsedForCollectivity<ChangesCommand>(connection, r.prompts, r.args);
    if (!command) return ExitFailure;
    QString problem;
    const QStringList lines = command->lines(connection, &problem);
    if (!problem.isEmpty()) {
        r.prompts.error(problem);
        return ExitFailure;
    }
    for (const QString& line : lines)
        printLine(line);
    return ExitOk;
}

// The deductions file of one month: written also when its total differs from
// the control record, which the exit code and a message then tell.
int runDeductionsCommand(CliRun& r) {
    Connection& connection = r.dm->connection();
    const std::optional<DeductionsCommand> command =
        parsedForCollectivity<DeductionsCommand>(connection, r.prompts, r.args);
    if (!command) return ExitFailure;
    const Deductions deductions =
        Deductions::read(connection, command->collectivity, command->insuranceType, command->month);
    DeductionsFile::write(deductions, command->outFile);
    printLine(deductions.summary());
    if (deductions.agrees()) return ExitOk;
    std::fprintf(stderr, "%s\n", deductions.verdict().toUtf8().constData());
    return ExitLeftOut;
}

// Payroll's deductions against the statement's, a line per difference and the totals.
int runReconcileCommand(CliRun& r) {
    Connection& connection = r.dm->connection();
    const std::optional<ReconcileCommand> command =
        parsedForCollectivity<ReconcileCommand>(connection, r.prompts, r.args);
    if (!command) return ExitFailure;
    const Reconciliation result = command->run(connection);
    for (const QString& line : result.lines())
        printLine(line);
    return result.matches() ? ExitOk : ExitLeftOut;
}

} // namespace ostrapel
