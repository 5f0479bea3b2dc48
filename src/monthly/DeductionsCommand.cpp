#include "DeductionsCommand.h"

#include "DeductionsFile.h"
#include "PayrollTexts.h"

namespace ostrapel {

bool readMonthOption(const QHash<QString, QString>& options, QString* month, QString* error) {
    *month = options.value(QStringLiteral("--month"));
    if (!isMonth(*month)) *error = PayrollTexts::MonthMissing.arg(*month);
    return error->isEmpty();
}

std::optional<DeductionsCommand> DeductionsCommand::parse(const QStringList& args, QString* error) {
    DeductionsCommand c;
    const auto options = parseOptions(args,
                                      {QStringLiteral("--coll"), QStringLiteral("--type"),
                                       QStringLiteral("--month"), QStringLiteral("--out")},
                                      {}, error);
    if (!options || !c.read(*options, error) || !readMonthOption(*options, &c.month, error))
        return std::nullopt;
    if (!DeductionsFile::isDeductionsFileName(c.outFile)) {
        *error = PayrollTexts::OutMissing.arg(c.outFile);
        return std::nullopt;
    }
    return c;
}

} // namespace ostrapel
