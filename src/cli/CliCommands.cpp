#include "CliCommands.h"

#include "CliHandlers.h"

#include <cstdio>

#ifndef OSTRAPEL_VERSION
#define OSTRAPEL_VERSION "1.0.0"
#endif

namespace ostrapel {

namespace {

using Needs = CliCommand::Needs;

const QString ProgramDirPrefix = QStringLiteral("ostrapel-cli [--program-dir MAP] ");
const QString ServerPrefix = QStringLiteral("ostrapel-cli ");
constexpr qsizetype UsageIndent = 22;
constexpr qsizetype SummaryColumn = 18;

} // namespace

const std::vector<CliCommand>& cliCommands() {
    static const std::vector<CliCommand> commands = {
        {"import", "[--all] [--wait SECONDEN] BESTAND...",
         "importeert borderellen (zip-archieven of .dat-bestanden); exit 0 als\n"
         "alles is geimporteerd of eerder al was verwerkt, 1 als een bestand\n"
         "wegens fouten is overgeslagen, 2 bij een storing",
         Needs::Database, false, true, false, runImportCommand},
        {"collectivities", "", "toont de collectiviteiten in de database", Needs::Database, false, false,
         false, runCollectivitiesCommand},
        {"filters", "", "toont de opgeslagen filters met hun voorwaarden", Needs::Database, false, false,
         false, runFiltersCommand},
        {"backup", "", "maakt een reservekopie van de database", Needs::Maintenance, false, false, false,
         runBackupCommand},
        {"compact", "[--keep-backup]", "comprimeert en herstelt de database", Needs::Maintenance, false,
         false, false, runCompactCommand},
        {"report",
         "incasso|selectie|correctie|prolongatie\n"
         "--coll NR-VOLGNR --type 1|2 [--month JJJJ-MM]\n"
         "[--from JJJJ-MM --to JJJJ-MM] [--period INSTELLING] [--compound]\n"
         "[--filter NAAM] [--page-length N] [--out BESTAND] [--pdf BESTAND]",
         "schrijft een overzicht (Windows-1252) naar --out of de standaarduitvoer,\n"
         "met --pdf ook als PDF",
         Needs::Database, true, false, true, runReportCommand},
        {"export",
         "--coll NR-VOLGNR --type 1|2\n"
         "--fields10 VELDEN [--fields50 VELDEN] [--period INSTELLING]\n"
         "--out BESTAND(.xls|.xlsx)",
         "schrijft een export: een werkmap voor .xlsx, anders tekst met tabs", Needs::Database, true, false,
         false, runExportCommand},
        {"trend",
         "--coll NR-VOLGNR --type 1|2\n"
         "[--from JJJJ-MM] [--to JJJJ-MM]",
         "premieverloop per maand: maand;premie;correcties;personen", Needs::Database, true, false, false,
         runTrendCommand},
        {"changes",
         "--coll NR-VOLGNR --type 1|2\n"
         "--month JJJJ-MM [--since JJJJ-MM]",
         "wijzigingen t.o.v. een eerdere maand (standaard de maand ervoor):\n"
         "wijziging;klantnr;werknemernr;naam;voor;na;verschil, als laatste\n"
         "regel totaal;;;;voor;na;verschil",
         Needs::Database, true, false, false, runChangesCommand},
        {"deductions",
         "--coll NR-VOLGNR --type 1|2\n"
         "--month JJJJ-MM --out BESTAND(.csv|.xlsx)",
         "inhoudingen per werknemer voor de salarisadministratie; exit 0 als\n"
         "het totaal gelijk is aan het controlerecord, 1 als het afwijkt",
         Needs::Database, true, false, false, runDeductionsCommand},
        {"reconcile",
         "--coll NR-VOLGNR --type 1|2\n"
         "--month JJJJ-MM --payroll BESTAND [--key Werknemernr|BSN]\n"
         "[--key-column NAAM] [--amount-column NAAM]",
         "vergelijkt het bestand van de salarisadministratie met het borderel:\n"
         "status;sleutel;naam;borderel;salaris;verschil; exit 0 als alles\n"
         "overeenkomt, 1 bij verschillen",
         Needs::Database, true, false, false, runReconcileCommand},
        {"create-database", "--connection CONNECTIESTRING",
         "maakt de database aan in een lege PostgreSQL-database", Needs::Server, false, false, false,
         runCreateDatabaseCommand},
        {"migrate", "--from CONNECTIESTRING --to CONNECTIESTRING",
         "kopieert een database (bijv. het SQLite-bestand) naar een andere\n"
         "(bijv. een PostgreSQL-server), in een keer, met controle van de aantallen",
         Needs::Server, false, false, false, runMigrateCommand},
    };
    return commands;
}

const CliCommand* findCliCommand(const QString& name) {
    for (const CliCommand& c : cliCommands())
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

QString cliUsage() {
    QString text;
    for (const CliCommand& c : cliCommands()) {
        QString line = (text.isEmpty() ? QStringLiteral("gebruik: ") : QString(9, u' ')) +
                       (c.needs == Needs::Server ? ServerPrefix : ProgramDirPrefix) + QLatin1String(c.name);
        const QStringList parts = QString::fromUtf8(c.usage).split(u'\n');
        if (!parts.first().isEmpty()) line += u' ' + parts.first();
        text += line + u'\n';
        for (qsizetype i = 1; i < parts.size(); ++i)
            text += QString(UsageIndent, u' ') + parts[i] + u'\n';
    }
    return text;
}

QString cliHelp() {
    QString text = cliUsage() + u'\n';
    for (const CliCommand& c : cliCommands()) {
        const QStringList lines = QString::fromUtf8(c.summary).split(u'\n');
        text += QStringLiteral("  ") + QString::fromLatin1(c.name).leftJustified(SummaryColumn - 3) + u' ' +
                lines.first() + u'\n';
        for (qsizetype i = 1; i < lines.size(); ++i)
            text += QString(SummaryColumn, u' ') + lines[i] + u'\n';
    }
    text +=
        QStringLiteral("  help            toont deze hulp\n\n"
                       "  --program-dir MAP  de programmamap (standaard: de map van ostrapel-cli)\n"
                       "  --connection CONNECTIESTRING  gebruikt deze database in plaats van de ingestelde\n"
                       "  --all              importeert ook bestanden met afwijkende aantallen\n"
                       "  --wait SECONDEN    wacht zo lang op een andere import (standaard 300), dan exit 2\n"
                       "  --keep-backup      bewaart bij compact de reservekopie\n"
                       "  --version          toont de versie\n"
                       "  -h, --help         toont deze hulp\n");
    return text;
}

int cliUsageError(const QString& problem) {
    if (!problem.isEmpty()) std::fprintf(stderr, "ostrapel-cli: %s\n", problem.toUtf8().constData());
    std::fputs(cliUsage().toUtf8().constData(), stderr);
    return ExitFailure;
}

QString cliVersion() {
    return QStringLiteral("ostrapel-cli " OSTRAPEL_VERSION);
}

} // namespace ostrapel
