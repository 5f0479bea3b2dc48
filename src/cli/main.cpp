// ostrapel-cli: the headless import, reports and upkeep. The commands and their
// usage are the table of CliCommands; `ostrapel-cli --help` lists them.
#include "CliCommands.h"
#include "CliHandlers.h"
#include "CliPrompts.h"

#include "core/DisplayFormat.h"
#include "core/KeychainPasswordStore.h"
#include "core/OstrapelError.h"
#include "core/Paths.h"
#include "core/PrivateFiles.h"
#include "core/RecordCatalogue.h"
#include "core/Settings.h"
#include "core/StatementDatabase.h"
#include "import/SupersededPersons.h"
#include "import/ZipArchive.h"
#include "maintenance/UpdateScriptRunner.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

using namespace ostrapel;

namespace {

// How long an import waits for another one's Import folder by default.
constexpr int DefaultImportWait = 300;

const QString NotAProgramFolder =
    QStringLiteral("\"%1\" is geen programmamap: er staat geen map \"db\" of \"Settings\" in.");
const QString ScriptsWaiting = QStringLiteral(
    "Er staan updatescripts klaar (%1). Start het programma om ze uit te voeren; tot dan wordt er "
    "niets gedaan.");

// The options that take a value: their value is never the command word.
const QStringList ValueOptions = {QStringLiteral("--program-dir"), QStringLiteral("--connection"),
                                  QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--wait")};

// A program folder holds its database folder or its settings folder.
bool isProgramFolder(const QString& folder) {
    const QDir dir(folder);
    return dir.exists() && (QFileInfo(dir.filePath(QStringLiteral("db"))).isDir() ||
                            QFileInfo(dir.filePath(QStringLiteral("Settings"))).isDir());
}

// Where the command word stands: the first argument that is neither an option
// nor an option's value; -1 when there is none.
qsizetype commandIndex(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (ValueOptions.contains(arguments[i])) {
            ++i;
            continue;
        }
        if (!arguments[i].startsWith(u'-')) return i;
    }
    return -1;
}

QStringList rawArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    keepNewFilesPrivate();
    // Which application to make depends on the command; the application may take
    // its own options out of the arguments, so the command is found again below.
    const QStringList raw = rawArguments(argc, argv);
    const qsizetype rawAt = commandIndex(raw);
    const CliCommand* command = rawAt < 0 ? nullptr : findCliCommand(raw[rawAt]);
    // Reports measure their pages with the fonts of a PDF page: they need the GUI
    // library, which runs without a display on the offscreen platform.
    const bool pageFonts = command && command->pageFonts;
    if (pageFonts && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = pageFonts ? std::make_unique<QGuiApplication>(argc, argv)
                                                      : std::make_unique<QCoreApplication>(argc, argv);
    installProgramLocale();
    QCommandLineParser parser;
    const QCommandLineOption programDirOption(QStringLiteral("program-dir"), QString(),
                                              QStringLiteral("MAP"));
    const QCommandLineOption allOption(QStringLiteral("all"));
    const QCommandLineOption keepBackupOption(QStringLiteral("keep-backup"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    const QCommandLineOption connectionOption(QStringLiteral("connection"), QString(),
                                              QStringLiteral("STRING"));
    const QCommandLineOption fromOption(QStringLiteral("from"), QString(), QStringLiteral("STRING"));
    const QCommandLineOption toOption(QStringLiteral("to"), QString(), QStringLiteral("STRING"));
    const QCommandLineOption waitOption(QStringLiteral("wait"), QString(), QStringLiteral("SECONDEN"),
                                        QString::number(DefaultImportWait));
    parser.addOptions({programDirOption, allOption, keepBackupOption, helpOption, versionOption,
                       connectionOption, fromOption, toOption, waitOption});
    // A command that reads its own options gets everything after its word; the
    // options before it are the command line's.
    const bool own = command && command->ownArguments;
    const QStringList arguments = app->arguments();
    const qsizetype at = commandIndex(arguments);
    if (!parser.parse(own ? arguments.mid(0, at + 1) : arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // only the last argument can lack its value
        const QString last = arguments.last();
        const QString missing = last == QStringLiteral("--program-dir")
                                    ? QStringLiteral("bij --program-dir ontbreekt de map")
                                : last == QStringLiteral("--wait")
                                    ? QStringLiteral("bij --wait ontbreekt het aantal seconden")
                                    : QStringLiteral("bij %1 ontbreekt de connectie-string").arg(last);
        return cliUsageError(
            unknown.isEmpty()
                ? missing
                : QStringLiteral("onbekende optie \"%1\"")
                      .arg((unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) +
                           unknown.first()));
    }
    QStringList positional = parser.positionalArguments();
    if (parser.isSet(helpOption) || positional.value(0) == QStringLiteral("help")) {
        std::fputs(cliHelp().toUtf8().constData(), stdout);
        return ExitOk;
    }
    if (parser.isSet(versionOption)) {
        printLine(cliVersion());
        return ExitOk;
    }
    if (positional.isEmpty()) return cliUsageError();
    if (!command) return cliUsageError(QStringLiteral("onbekende opdracht \"%1\"").arg(positional.first()));
    positional.removeFirst();
    const QStringList args = own ? arguments.mid(at + 1) : positional;
    if (command->takesFiles && args.isEmpty())
        return cliUsageError(QStringLiteral("%1 zonder bestanden").arg(QLatin1String(command->name)));
    if (!own && !command->takesFiles && !args.isEmpty())
        return cliUsageError(QStringLiteral("onverwacht argument \"%1\"").arg(args.first()));

    CliPrompts prompts;
    CliRun run{nullptr, nullptr, nullptr, prompts, args, false, false, 0, {}, {}, {}};
    run.all = parser.isSet(allOption);
    run.keepBackup = parser.isSet(keepBackupOption);
    run.connection = parser.value(connectionOption);
    run.from = parser.value(fromOption);
    run.to = parser.value(toOption);
    if (command->needs == CliCommand::Needs::Server) {
        try {
            return command->run(run);
        } catch (const std::exception& e) {
            prompts.error(errorMessage(e));
            return ExitFailure;
        }
    }
    bool waitNumber = false;
    run.waitSeconds = parser.value(waitOption).toInt(&waitNumber);
    if (!waitNumber || run.waitSeconds < 0)
        return cliUsageError(
            QStringLiteral("--wait verwacht een aantal seconden, niet \"%1\"").arg(parser.value(waitOption)));

    const QString programDir =
        parser.isSet(programDirOption) ? parser.value(programDirOption) : executableDir();
    // A mistyped folder must not grow a program folder's tree and settings.
    if (parser.isSet(programDirOption) && !isProgramFolder(programDir)) {
        prompts.error(NotAProgramFolder.arg(QDir::toNativeSeparators(programDir)));
        return ExitFailure;
    }
    Settings settings(programDir);
    const bool maintenance = command->needs == CliCommand::Needs::Maintenance;
    // The program refuses to start with update scripts waiting; so does the command.
    if (!maintenance) {
        const QStringList scripts = UpdateScriptRunner::findScripts(settings.sqlScriptsDir());
        if (!scripts.isEmpty()) {
            prompts.error(ScriptsWaiting.arg(scripts.join(QStringLiteral(", "))));
            return ExitFailure;
        }
    }
    // a scheduled job finds no store and keeps to ~/.pgpass
    KeychainPasswordStore passwords;
    StatementDatabase dm(settings, prompts, passwords);
    if (parser.isSet(connectionOption)) dm.setConnectionOverride(run.connection);
    RecordCatalogue catalogue;
    run.dm = &dm;
    run.settings = &settings;
    run.catalogue = &catalogue;
    try {
        // the question it declined says why the connection failed
        if (!dm.startUp(checkZipLibraries)) return ExitFailure;
        if (!maintenance) {
            dm.repairCatalogueAndIndex();
            // the reports and the export count what a killed import left twice
            SupersededPersons::finishAtStart(dm.connection());
            catalogue.load(dm.connection());
        }
        return command->run(run);
    } catch (const std::exception& e) {
        prompts.error(errorMessage(e));
        return ExitFailure;
    }
}
