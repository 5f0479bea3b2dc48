#pragma once

#include "MonthlyChanges.h"

#include <QString>

// Texts of the changes view, its report, its export and its command.
namespace ostrapel::ChangesTexts {

inline const QString Nieuw = QStringLiteral("Nieuw");
inline const QString Vertrokken = QStringLiteral("Vertrokken");
inline const QString Gewijzigd = QStringLiteral("Gewijzigd");
inline const QString Werknemernr = QStringLiteral("Werknemernr.");
inline const QString Klantnr = QStringLiteral("Klantnr.");
inline const QString Naam = QStringLiteral("Naam");
inline const QString Voor = QStringLiteral("Voor");
inline const QString Na = QStringLiteral("Na");
inline const QString Verschil = QStringLiteral("Verschil");
inline const QString Wijziging = QStringLiteral("Wijziging");
inline const QString Totaal = QStringLiteral("Totaal");
inline const QString Aansluiting = QStringLiteral("Aansluiting");
inline const QString Vervolg = QStringLiteral(" (vervolg)");
inline const QString TitlePrefix = QStringLiteral("Wijzigingen: ");
inline const QString Exporteren = QStringLiteral("&Exporteren ...");
inline const QString ExportFilter = QStringLiteral("Excel-werkmap|*.xlsx");

inline const QString NoMonthOfType =
    QStringLiteral("Collectiviteit %1 heeft voor type %2 geen borderel over %3 (maanden van dit type: %4)");
inline const QString NoneOfType = QStringLiteral("geen");
inline const QString NoMonths = QStringLiteral("Collectiviteit %1 heeft voor type %2 geen borderellen");
inline const QString SinceNotBefore = QStringLiteral("--since %1 ligt niet voor --month %2");
inline const QString NoEarlierMonth =
    QStringLiteral("Collectiviteit %1 heeft voor type %2 geen borderel voor %3 om mee te vergelijken");

// "Nieuw", "Vertrokken" or "Gewijzigd".
QString groupName(ChangeKind kind);
// "nieuw", "vertrokken" or "gewijzigd", as the command prints it.
QString changeWord(ChangeKind kind);
// "Wijzigingen: maand 2006-03 vergeleken met maand 2006-02".
QString title(const MonthlySelection& selection);
// "Nieuw: 2 personen", "Vertrokken: 1 persoon".
QString groupCount(ChangeKind kind, int count);
// "Nieuw: 2 personen, verschil 150,00": a group's count and the sum of its differences.
QString groupLine(const MonthlyChanges& changes, ChangeKind kind);
// "Totaal 2006-02 12.345,67 + verschillen 87,50 = totaal 2006-03 12.433,17".
QString bridgeLine(const MonthlyChanges& changes);

} // namespace ostrapel::ChangesTexts
