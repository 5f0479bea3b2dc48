#include "ReconcileCommand.h"

#include "Deductions.h"
#include "DeductionsCommand.h"
#include "PayrollFile.h"
#include "PayrollTexts.h"
#include "Reconciliation.h"

namespace ostrapel {

std::optional<ReconcileCommand> ReconcileCommand::parse(const QStringList& args, QString* error) {
    ReconcileCommand c;
    const auto options =
        parseOptions(args,
                     {QStringLiteral("--coll"), QStringLiteral("--type"), QStringLiteral("--month"),
                      QStringLiteral("--payroll"), QStringLiteral("--key"), QStringLiteral("--key-column"),
                      QStringLiteral("--amount-column")},
                     {}, error);
    if (!options || !c.read(*options, error) || !readMonthOption(*options, &c.month, error))
        return std::nullopt;
    c.payrollFile = options->value(QStringLiteral("--payroll"));
    if (c.payrollFile.isEmpty()) {
        *error = PayrollTexts::PayrollMissing;
        return std::nullopt;
    }
    const QString key = options->value(QStringLiteral("--key"), PayrollTexts::EmployeeNumber);
    if (key.compare(PayrollTexts::Bsn, Qt::CaseInsensitive) == 0) {
        c.key = PayrollKey::Bsn;
    } else if (key.compare(PayrollTexts::EmployeeNumber, Qt::CaseInsensitive) != 0) {
        *error = PayrollTexts::KeyInvalid.arg(key);
        return std::nullopt;
    }
    c.keyColumn = options->value(QStringLiteral("--key-column")).trimmed();
    c.amountColumn = options->value(QStringLiteral("--amount-column")).trimmed();
    return c;
}

Reconciliation ReconcileCommand::run(Connection& connection) const {
    const Deductions deductions = Deductions::read(connection, collectivity, insuranceType, month);
    const PayrollTable table = PayrollFile::read(payrollFile);
    const PayrollColumns columns = PayrollColumns::find(table.header, key, keyColumn, amountColumn);
    columns.require(table.header, key, keyColumn, amountColumn, payrollFile);
    return Reconciliation::compare(deductions, table, columns, key, payrollFile);
}

} // namespace ostrapel
