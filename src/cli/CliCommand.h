#pragma once

#include <QString>
#include <QStringList>

namespace ostrapel {

class CliPrompts;
class RecordCatalogue;
class Settings;
class StatementDatabase;

enum CliExit { ExitOk = 0, ExitLeftOut = 1, ExitFailure = 2 };

// What a command gets: the database opened (none for the server commands),
// its arguments and the options of the command line.
struct CliRun {
    StatementDatabase* dm = nullptr;
    const RecordCatalogue* catalogue = nullptr;
    Settings* settings = nullptr;
    CliPrompts& prompts;
    QStringList args;
    bool all = false;
    bool keepBackup = false;
    int waitSeconds = 0;
    QString connection; // --connection, also the server commands' target
    QString from;       // migrate --from
    QString to;         // migrate --to
};

// One command of ostrapel-cli: the usage, help, parsing and dispatch follow from these.
struct CliCommand {
    enum class Needs {
        Server,      // no program folder: a connection string names the database
        Maintenance, // the database, without the record catalogue; runs with update scripts waiting
        Database     // the database and its record catalogue
    };
    const char* name;
    const char* usage;   // what follows the command word; "\n" starts a continuation line
    const char* summary; // the help's description; "\n" starts a continuation line
    Needs needs = Needs::Database;
    // Everything after the command word is the command's own, parsed by it.
    bool ownArguments = false;
    bool takesFiles = false; // positional arguments: at least one file
    bool pageFonts = false;  // measures pages with the fonts of a PDF page (the GUI library)
    int (*run)(CliRun&) = nullptr;
};

} // namespace ostrapel
