#include "PayrollAmount.h"

#include "core/DisplayFormat.h"

#include <QRegularExpression>
#include <cmath>

namespace ostrapel {

Cents toCents(double amount) {
    return std::llround(amount * 100.0);
}

QString plainAmount(Cents amount) {
    return QStringLiteral("%1%2,%3")
        .arg(amount < 0 ? QStringLiteral("-") : QString())
        .arg(std::llabs(amount) / 100)
        .arg(std::llabs(amount) % 100, 2, 10, QChar(u'0'));
}

QString shownAmount(Cents amount) {
    return programLocale().toString(toDouble(amount), 'f', 2);
}

std::optional<Cents> parseAmount(const QString& text) {
    QString t = text.trimmed();
    t.remove(u'€').remove(u' ').remove(QChar(0x00A0));
    bool negative = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    if (t.endsWith(u'-')) {
        negative = !negative;
        t.chop(1);
    } else if (t.startsWith(u'-')) {
        negative = !negative;
        t.remove(0, 1);
    } else if (t.startsWith(u'+')) {
        t.remove(0, 1);
    }
    static const QRegularExpression shape(QStringLiteral("^[0-9][0-9.,]*$"));
    if (!shape.match(t).hasMatch()) return std::nullopt;
    // The last separator is the decimal one unless it repeats ("1.234.567").
    const qsizetype lastComma = t.lastIndexOf(u','), lastPoint = t.lastIndexOf(u'.');
    const QChar decimal = lastComma > lastPoint ? u',' : u'.';
    const qsizetype at = std::max(lastComma, lastPoint);
    QString whole = t, fraction;
    if (at >= 0 && t.count(decimal) == 1) {
        whole = t.left(at);
        fraction = t.mid(at + 1);
    }
    const QChar thousands = decimal == u',' ? u'.' : u',';
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}([.,][0-9]{3})*$"));
    if (whole.contains(u'.') || whole.contains(u',')) {
        if (!grouped.match(whole).hasMatch() || (whole.contains(decimal) && whole.contains(thousands)))
            return std::nullopt;
        whole.remove(u'.').remove(u',');
    }
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = (whole.isEmpty() ? QStringLiteral("0") : whole)
                             .append(u'.')
                             .append(fraction.isEmpty() ? QStringLiteral("0") : fraction)
                             .toDouble(&ok);
    if (!ok || !std::isfinite(value) || value > 1e13) return std::nullopt;
    const Cents cents = toCents(value);
    return negative ? -cents : cents;
}

} // namespace ostrapel
