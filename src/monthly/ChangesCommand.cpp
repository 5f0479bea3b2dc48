#include "ChangesCommand.h"

#include "MonthlyChangesTexts.h"

#include <utility>

namespace ostrapel {

std::optional<ChangesCommand> ChangesCommand::parse(const QStringList& args, QString* error) {
    ChangesCommand c;
    const auto options = parseOptions(args,
                                      {QStringLiteral("--coll"), QStringLiteral("--type"),
                                       QStringLiteral("--month"), QStringLiteral("--since")},
                                      {}, error);
    if (!options || !c.read(*options, error)) return std::nullopt;
    c.month = options->value(QStringLiteral("--month"));
    c.since = options->value(QStringLiteral("--since"));
    if (!options->contains(QStringLiteral("--month"))) *error = QStringLiteral("--month JJJJ-MM ontbreekt");
    const std::pair<QString, QString> months[] = {{QStringLiteral("--month"), c.month},
                                                  {QStringLiteral("--since"), c.since}};
    for (const auto& [option, value] : months)
        if (error->isEmpty() && options->contains(option) && !isMonth(value))
            *error = invalidMonthText(option, value);
    if (error->isEmpty() && options->contains(QStringLiteral("--since")) && c.since >= c.month)
        *error = ChangesTexts::SinceNotBefore.arg(c.since, c.month);
    if (!error->isEmpty()) return std::nullopt;
    return c;
}

QStringList ChangesCommand::lines(Connection& connection, QString* problem) const {
    MonthlySelection s{collectivity, insuranceType, month, since};
    *problem = MonthlyChanges::settle(MonthlyChanges::typeMonths(connection, collectivity, insuranceType), s);
    if (!problem->isEmpty()) return {};
    return lines(MonthlyChanges::read(connection, s));
}

QStringList ChangesCommand::lines(const MonthlyChanges& changes) {
    QStringList out;
    out.reserve(changes.persons().size() + 1);
    for (const PersonChange& p : changes.persons())
        out << QStringList{ChangesTexts::changeWord(p.kind),
                           p.customerNumber,
                           p.employeeNumber,
                           p.name,
                           amount(p.before),
                           amount(p.after),
                           amount(p.difference())}
                   .join(u';');
    out << QStringLiteral("totaal;;;;%1;%2;%3")
               .arg(amount(changes.totalBefore()), amount(changes.totalAfter()),
                    amount(changes.difference()));
    return out;
}

QString ChangesCommand::amount(qint64 cents) {
    const qint64 whole = (cents < 0 ? -cents : cents);
    return QStringLiteral("%1%2,%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QChar(u'0'));
}

} // namespace ostrapel
