#pragma once

#include <QString>

namespace ostrapel::PayrollTexts {

// The columns of the deductions file, in this order.
inline const QString EmployeeNumber = QStringLiteral("Werknemernr");
inline const QString CustomerNumber = QStringLiteral("Klantnr");
inline const QString Bsn = QStringLiteral("BSN");
inline const QString Name = QStringLiteral("Naam");
inline const QString Department = QStringLiteral("Afdeling");
inline const QString Amount = QStringLiteral("Bedrag");

// The kinds of difference with payroll's figures.
inline const QString OnlyStatement = QStringLiteral("alleen borderel");
inline const QString OnlyPayroll = QStringLiteral("alleen salaris");
inline const QString Differs = QStringLiteral("verschil");
inline const QString Total = QStringLiteral("totaal");

// The columns of the differences.
inline const QString StatusColumn = QStringLiteral("Status");
inline const QString KeyColumn = QStringLiteral("Sleutel");
inline const QString StatementColumn = QStringLiteral("Borderel");
inline const QString PayrollColumn = QStringLiteral("Salaris");
inline const QString DifferenceColumn = QStringLiteral("Verschil");

inline const QString DeductionsTitle = QStringLiteral("Inhoudingen voor salarisadministratie");
inline const QString ReconciliationTitle = QStringLiteral("Afstemmen met salarisadministratie");

// "6 werknemers, totaal 1.234,56; controlerecord (Tot. inc. coll.): 1.234,56"
inline const QString Summary = QStringLiteral("%1, totaal %2; controlerecord (Tot. inc. coll.): %3");
inline const QString OneEmployee = QStringLiteral("1 werknemer");
inline const QString Employees = QStringLiteral("%1 werknemers");
inline const QString TotalsAgree = QStringLiteral("Het totaal komt overeen met het controlerecord.");
inline const QString TotalsDiffer =
    QStringLiteral("Het totaal wijkt %1 af van het controlerecord (Tot. inc. coll.).");
inline const QString NoStatement = QStringLiteral(
    "De database bevat geen borderel van %2 van collectiviteit %1 voor deze verzekeringssoort.");
inline const QString MonthMissing = QStringLiteral("--month JJJJ-MM ontbreekt of is ongeldig: %1");
inline const QString OutMissing = QStringLiteral("--out BESTAND(.csv|.xlsx) ontbreekt of is ongeldig: %1");
inline const QString PayrollMissing = QStringLiteral("--payroll BESTAND ontbreekt");
inline const QString KeyInvalid = QStringLiteral("--key Werknemernr|BSN is ongeldig: %1");

// Reading payroll's file.
inline const QString FileUnreadable = QStringLiteral("Het bestand \"%1\" kan niet worden gelezen.");
inline const QString FileTooLarge = QStringLiteral("Het bestand \"%1\" is te groot voor een salarisbestand.");
inline const QString NoSheet = QStringLiteral("In \"%1\" staat geen werkblad.");
inline const QString NoHeader = QStringLiteral("In \"%1\" staat geen kopregel met kolomnamen.");
inline const QString NoColumn =
    QStringLiteral("In \"%1\" is geen kolom %2 gevonden. Het bestand heeft de kolommen: %3.");
inline const QString BadAmount = QStringLiteral("In \"%1\", regel %2: \"%3\" is geen bedrag.");
inline const QString KeyColumnName = QStringLiteral("voor het werknemernummer");
inline const QString BsnColumnName = QStringLiteral("voor het BSN");
inline const QString AmountColumnName = QStringLiteral("voor het bedrag");
inline const QString NamedColumn = QStringLiteral("\"%1\"");

// The reconciliation's outcome.
inline const QString AllMatch = QStringLiteral("Alle bedragen komen overeen.");
inline const QString DifferenceCount = QStringLiteral("%1 verschillen.");
inline const QString OneDifference = QStringLiteral("1 verschil.");

// The windows.
inline const QString MonthLabel = QStringLiteral("Factuurmaand:");
inline const QString SaveButton = QStringLiteral("Opslaan ...");
inline const QString CloseButton = QStringLiteral("Sluiten");
inline const QString SaveFilter = QStringLiteral("CSV-bestand (puntkomma's)|*.csv|Excel-werkmap|*.xlsx");
inline const QString SavedAs = QStringLiteral("Het bestand \"%1\" is opgeslagen.");
inline const QString DeductionsName = QStringLiteral("Inhoudingen %1 %2.csv");
inline const QString OpenFilter = QStringLiteral("Salarisbestanden|*.csv;*.txt;*.xlsx|Alle bestanden|*.*");
inline const QString ChooseFile = QStringLiteral("Bestand ...");
inline const QString NoFileChosen = QStringLiteral("(geen bestand gekozen)");
inline const QString KeyKindLabel = QStringLiteral("Vergelijken op:");
inline const QString KeyColumnLabel = QStringLiteral("Kolom sleutel:");
inline const QString AmountColumnLabel = QStringLiteral("Kolom bedrag:");
inline const QString FirstRows = QStringLiteral("Eerste regels van het bestand:");
inline const QString PrintButton = QStringLiteral("Afdrukken ...");
inline const QString ExportButton = QStringLiteral("Exporteren ...");
inline const QString ExportFilter = QStringLiteral("Excel-werkmap|*.xlsx");
inline const QString DifferencesName = QStringLiteral("Verschillen salaris %1 %2.xlsx");
inline const QString Totals = QStringLiteral("Totaal borderel %1, salaris %2, verschil %3. %4");

} // namespace ostrapel::PayrollTexts
