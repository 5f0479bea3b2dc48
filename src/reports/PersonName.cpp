#include "PersonName.h"

namespace ostrapel {

QString printedName(const PersonNameParts& p) {
    QString name = p.initials;
    if (p.compound == QStringLiteral("J")) {
        for (const QString* part : {&p.partnerPrefixes, &p.partnerSurname})
            if (!part->isEmpty()) name += u' ' + part->trimmed();
        name += u'-';
        if (!p.prefixes.isEmpty()) name += p.prefixes + u' ';
        name += p.surname;
    } else {
        for (const QString* part : {&p.prefixes, &p.surname})
            if (!part->isEmpty()) name += u' ' + part->trimmed();
    }
    return name;
}

} // namespace ostrapel
