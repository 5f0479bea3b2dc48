#include "PayrollColumns.h"

#include "PayrollTexts.h"

#include "core/OstrapelError.h"

#include <QDir>

namespace ostrapel {

namespace {

QString comparable(const QString& header) {
    QString h = header.toCaseFolded().simplified();
    h.remove(u' ');
    while (h.endsWith(u'.') || h.endsWith(u':'))
        h.chop(1);
    return h;
}

int indexOf(const QStringList& header, const QStringList& names) {
    for (const QString& name : names)
        for (int i = 0; i < header.size(); ++i)
            if (comparable(header[i]) == comparable(name)) return i;
    return -1;
}

const QStringList kEmployeeHeaders{QStringLiteral("Werknemernr"), QStringLiteral("Werknemernummer"),
                                   QStringLiteral("Personeelsnummer"), QStringLiteral("Personeelsnr")};
const QStringList kBsnHeaders{QStringLiteral("BSN"), QStringLiteral("Burgerservicenummer")};
const QStringList kAmountHeaders{QStringLiteral("Bedrag"), QStringLiteral("Inhouding"),
                                 QStringLiteral("Premie")};
const QStringList kNameHeaders{QStringLiteral("Naam")};

} // namespace

PayrollColumns PayrollColumns::find(const QStringList& header, PayrollKey key, const QString& keyColumn,
                                    const QString& amountColumn) {
    PayrollColumns c;
    c.key = indexOf(header, !keyColumn.isEmpty()     ? QStringList{keyColumn}
                            : key == PayrollKey::Bsn ? kBsnHeaders
                                                     : kEmployeeHeaders);
    c.amount = indexOf(header, amountColumn.isEmpty() ? kAmountHeaders : QStringList{amountColumn});
    c.name = indexOf(header, kNameHeaders);
    if (c.name == c.key || c.name == c.amount) c.name = -1;
    return c;
}

void PayrollColumns::require(const QStringList& header, PayrollKey keyKind, const QString& keyColumn,
                             const QString& amountColumn, const QString& file) const {
    using namespace PayrollTexts;
    const QString shown = QDir::toNativeSeparators(file);
    QStringList present;
    for (const QString& h : header)
        present << NamedColumn.arg(h);
    const QString columns = present.join(QStringLiteral(", "));
    if (key < 0)
        throw OstrapelError(NoColumn.arg(shown,
                                         !keyColumn.isEmpty()         ? NamedColumn.arg(keyColumn)
                                         : keyKind == PayrollKey::Bsn ? BsnColumnName
                                                                      : KeyColumnName,
                                         columns));
    if (amount < 0)
        throw OstrapelError(NoColumn.arg(
            shown, amountColumn.isEmpty() ? AmountColumnName : NamedColumn.arg(amountColumn), columns));
}

} // namespace ostrapel
