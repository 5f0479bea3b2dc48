#include "ReconciliationReport.h"

#include "Deductions.h"
#include "PayrollQueries.h"
#include "PayrollTexts.h"
#include "Reconciliation.h"

#include "core/Connection.h"
#include "core/DataSet.h"
#include "reports/ReportWriter.h"

namespace ostrapel {

namespace {

// Status, key, name and the three amounts: 110 characters.
constexpr int kStatus = 17, kKey = 12, kName = 39, kAmount = 14;

void columnHeader(ReportWriter& w) {
    using namespace PayrollTexts;
    w.appendText(StatusColumn, ReportWriter::Left, kStatus, 0);
    w.appendText(QStringLiteral("Sleutel"), ReportWriter::Left, kKey, 0);
    w.appendText(Name, ReportWriter::Left, kName, 0);
    w.appendText(StatementColumn, ReportWriter::Right, kAmount, 0);
    w.appendText(PayrollColumn, ReportWriter::Right, kAmount, 0);
    w.appendText(DifferenceColumn, ReportWriter::Right, kAmount, 0);
    w.writeLine();
    w.writeRule(u'-');
}

} // namespace

void ReconciliationReport::write(QIODevice& out, Connection& connection, const RecordCatalogue& catalogue,
                                 const Deductions& deductions, const Reconciliation& result, int pageLength,
                                 const Clock& clock) {
    DataSet collectivity = connection.query(PayrollQueries::Collectivity,
                                            {{QStringLiteral("CollNr"), deductions.collectivity.number},
                                             {QStringLiteral("CollVolgNr"), deductions.collectivity.sequence},
                                             {QStringLiteral("Maand"), deductions.month}});
    collectivity.first();
    ReportWriter w(out, catalogue, pageLength, clock);
    const auto page = [&] {
        w.newPage(PayrollTexts::ReconciliationTitle, &collectivity, true, deductions.month);
        columnHeader(w);
    };
    page();
    // the footer takes the last three lines of a page
    const auto room = [&](int lines) {
        if (w.lineCount() + lines > w.pageLength() - 3) page();
    };
    for (const PayrollDifference& d : result.differences) {
        room(1);
        w.appendText(d.status(), ReportWriter::Left, kStatus, 0);
        w.appendText(d.key, ReportWriter::Left, kKey, 0);
        w.appendText(d.name, ReportWriter::Left, kName, 0);
        w.appendAmount(toDouble(d.statement), kAmount);
        w.appendAmount(toDouble(d.payroll), kAmount);
        w.appendAmount(toDouble(d.difference()), kAmount);
        w.writeLine();
    }
    room(4);
    w.writeRule(u'-');
    w.appendText(PayrollTexts::Total, ReportWriter::Left, kStatus + kKey + kName, 0);
    w.appendAmount(toDouble(result.statementTotal), kAmount);
    w.appendAmount(toDouble(result.payrollTotal), kAmount);
    w.appendAmount(toDouble(result.statementTotal - result.payrollTotal), kAmount);
    w.writeLine();
    w.writeLine();
    w.appendText(result.outcome(), ReportWriter::Left, ReportWriter::kLineWidth, 0);
    w.writeLine();
    w.writePageFooter(w.pageNumber());
    w.writeEndMarker();
}

} // namespace ostrapel
