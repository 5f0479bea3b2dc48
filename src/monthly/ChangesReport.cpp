#include "ChangesReport.h"

#include "MonthlyChangesTexts.h"

#include "collectivity/CollectivityQueries.h"
#include "core/Connection.h"
#include "core/DataSet.h"
#include "core/FileWriter.h"
#include "reports/ReportFieldDescriber.h"
#include "reports/ReportWriter.h"

#include <QDateTime>
#include <QDir>

namespace ostrapel {

namespace {

using namespace ChangesTexts;

// Column widths; together the report's line width.
constexpr int kEmployee = 16;
constexpr int kCustomer = 14;
constexpr int kName = 38;
constexpr int kAmount = 14;
constexpr int kLabel = kEmployee + kCustomer + kName;
// The footer's three lines stay free.
constexpr int kFooter = 3;

const ChangeKind kGroups[] = {ChangeKind::New, ChangeKind::Left, ChangeKind::Changed};

class Pages {
public:
    Pages(ReportWriter& w, const QString& title, const DataSet& collectivity, const QString& month)
        : w_(w), title_(title), collectivity_(collectivity), month_(month) {}

    // A new page unless `lines` more fit above the footer.
    void room(int lines) {
        if (w_.pageNumber() == 0 || w_.lineCount() + lines > w_.pageLength() - kFooter) {
            w_.newPage(title_, &collectivity_, true, month_);
            w_.writeLine();
        }
    }

private:
    ReportWriter& w_;
    QString title_;
    const DataSet& collectivity_;
    QString month_;
};

void amounts(ReportWriter& w, qint64 before, qint64 after, qint64 difference) {
    for (const qint64 cents : {before, after, difference})
        w.appendAmount(double(cents) / 100.0, kAmount);
}

void columnHeader(ReportWriter& w) {
    w.appendText(Werknemernr, ReportWriter::Left, kEmployee, 0);
    w.appendText(Klantnr, ReportWriter::Left, kCustomer, 0);
    w.appendText(Naam, ReportWriter::Left, kName, 0);
    for (const QString& caption : {Voor, Na, Verschil})
        w.appendText(caption, ReportWriter::Right, kAmount, 0);
    w.writeLine();
    w.writeRule(ReportWriter::kMacron);
}

} // namespace

void ChangesReport::write(const MonthlyChanges& changes, int pageLength, QIODevice& out) const {
    const MonthlySelection& s = changes.selection();
    const ReportFieldDescriber describer(catalogue_);
    DataSet collectivity = connection_.query(
        CollectivityQueries::Collectivity,
        {{QStringLiteral("ID01"), s.collectivity.number}, {QStringLiteral("ID02"), s.collectivity.sequence}},
        &describer);
    // the header names the month's statement
    if (!collectivity.locate(QStringLiteral("ID03"), s.month)) collectivity.last();
    ReportWriter w(out, catalogue_, pageLength, clock_);
    Pages pages(w, title(s), collectivity, s.month);
    pages.room(0);
    for (const ChangeKind kind : kGroups) {
        const GroupTotals g = changes.group(kind);
        if (g.count == 0) continue;
        // the group's heading stays with its first person
        pages.room(5);
        w.appendText(groupName(kind), ReportWriter::Left, 0, 0);
        w.writeLine();
        w.writeRule(u'_');
        columnHeader(w);
        for (const PersonChange& p : changes.persons()) {
            if (p.kind != kind) continue;
            if (w.lineCount() + 1 > w.pageLength() - kFooter) {
                pages.room(4);
                w.appendText(groupName(kind) + Vervolg, ReportWriter::Left, 0, 0);
                w.writeLine();
                columnHeader(w);
            }
            w.appendText(p.employeeNumber, ReportWriter::Left, kEmployee, 0);
            w.appendText(p.customerNumber, ReportWriter::Left, kCustomer, 0);
            w.appendText(p.name, ReportWriter::Left, kName, 0);
            amounts(w, p.before, p.after, p.difference());
            w.writeLine();
        }
        pages.room(2);
        w.writeRule(u'-');
        w.appendText(groupLine(changes, kind), ReportWriter::Left, kLabel, 0);
        amounts(w, g.before, g.after, g.difference());
        w.writeLine();
        w.writeLine();
    }
    // The bridge, whole on the last page, then the end marker.
    pages.room(12);
    w.appendText(Aansluiting, ReportWriter::Left, 0, 0);
    w.writeLine();
    w.writeRule(u'_');
    w.appendText(Totaal + u' ' + s.since, ReportWriter::Left, kLabel + 2 * kAmount, 0);
    w.appendAmount(double(changes.totalBefore()) / 100.0, kAmount);
    w.writeLine();
    for (const ChangeKind kind : kGroups) {
        w.appendText(groupCount(kind, changes.group(kind).count), ReportWriter::Left, kLabel + 2 * kAmount,
                     0);
        w.appendAmount(double(changes.group(kind).difference()) / 100.0, kAmount);
        w.writeLine();
    }
    w.writeRule(u'-');
    w.appendText(Totaal + u' ' + s.month, ReportWriter::Left, kLabel + 2 * kAmount, 0);
    w.appendAmount(double(changes.totalAfter()) / 100.0, kAmount);
    w.writeLine();
    w.writeLine();
    w.appendText(bridgeLine(changes), ReportWriter::Left, 0, 0);
    w.writeLine();
    w.writeEndMarker();
    w.writePageFooter(w.pageNumber());
}

QString ChangesReport::writeFile(const MonthlyChanges& changes, int pageLength, const QString& folder) const {
    const QString path = QDir(folder).filePath(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".txt"));
    FileWriter file(path);
    write(changes, pageLength, file.device());
    file.commit();
    return path;
}

} // namespace ostrapel
