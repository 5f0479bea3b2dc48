#pragma once

#include <QString>

namespace ostrapel {

// The name parts of a person record ([1003], [1004], [1002], [1022], [1021], [1020]).
struct PersonNameParts {
    QString initials;
    QString prefixes;
    QString surname;
    QString compound; // "J": listed under the partner's name
    QString partnerPrefixes;
    QString partnerSurname;
};

// The person's name as the reports print it: "J. van Dijk", or with the
// partner's name first, "J. de Vries-van Dijk".
QString printedName(const PersonNameParts& parts);

} // namespace ostrapel
