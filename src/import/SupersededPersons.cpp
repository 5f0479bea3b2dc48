#include "SupersededPersons.h"

#include "CollectivityLock.h"
#include "ImportQueries.h"
#include "ImportView.h"
#include "SilentImportView.h"

#include "core/Connection.h"
#include "core/DataSet.h"
#include "core/DatabaseError.h"
#include "core/SqlStatement.h"
#include "core/Transaction.h"

#include <QList>

namespace ostrapel {

namespace {

QVariantMap keyParameters(CollectivityKey key) {
    return {{QStringLiteral("id01"), key.number}, {QStringLiteral("id02"), key.sequence}};
}

} // namespace

SupersededPersons::SupersededPersons(Connection& connection, ImportView& view, StopPoint stopPoint)
    : connection_(connection), view_(view), stopPoint_(std::move(stopPoint)) {}

void SupersededPersons::markPending(CollectivityKey key) {
    const QVariantMap parameters = keyParameters(key);
    SqlStatement& unmark = connection_.prepare(ImportQueries::UnmarkPending);
    unmark.bind(parameters);
    unmark.exec();
    SqlStatement& mark = connection_.prepare(ImportQueries::MarkPending);
    mark.bind(parameters);
    mark.exec();
}

void SupersededPersons::purge(CollectivityKey key) {
    const QVariantMap collectivity = keyParameters(key);
    DataSet groups = connection_.query(ImportQueries::PersonPeriods, collectivity);
    const int count = groups.recordCount();
    view_.setLineProgress(0, count);
    // One prepared statement per group kind instead of a text per person.
    SqlStatement& deleteZP =
        connection_.prepare(ImportQueries::deleteSupersededPersons(QStringLiteral("'Z','P'")));
    SqlStatement& deleteSV =
        connection_.prepare(ImportQueries::deleteSupersededPersons(QStringLiteral("' '")));
    int row = 0;
    for (groups.first(); !groups.eof(); groups.next()) {
        ++row;
        const QString newest = groups.value(QStringLiteral("m")).toString();
        // a group of one period holds nothing older: most of them, after a first import
        if (groups.value(QStringLiteral("n")).toString() != newest) {
            SqlStatement& del =
                groups.value(QStringLiteral("t")).toString() == QStringLiteral("Z") ? deleteZP : deleteSV;
            del.bind(collectivity);
            del.bind(QStringLiteral("id07"), groups.value(QStringLiteral("id07")).toString());
            del.bind(QStringLiteral("m"), newest);
            del.exec();
        }
        if (row % 25 == 0) {
            if (stopPoint_) stopPoint_();
            view_.setCounterPanel(QStringLiteral("Verwerken gegevens: %1/%2").arg(row).arg(count));
            view_.setLineProgress(row, count);
            view_.processEvents();
        }
    }
    view_.setCounterPanel(QStringLiteral("Verwerken gegevens: %1/%2").arg(row).arg(count));
    view_.setLineProgress(count, count);
    SqlStatement& unmark = connection_.prepare(ImportQueries::UnmarkPending);
    unmark.bind(collectivity);
    unmark.exec();
}

void SupersededPersons::purgePending() {
    QList<CollectivityKey> pending;
    {
        DataSet marked = connection_.query(ImportQueries::PendingCollectivities);
        for (marked.first(); !marked.eof(); marked.next())
            pending.append(
                {marked.value(QStringLiteral("ID01")).toInt(), marked.value(QStringLiteral("ID02")).toInt()});
    }
    for (const CollectivityKey key : std::as_const(pending)) {
        try {
            Transaction transaction(connection_);
            CollectivityLock::hold(connection_, QString::number(key.number), QString::number(key.sequence),
                                   stopPoint_);
            // as the run's last file does before its clean-up: the run that
            // marked it may have ended before that file
            connection_.execute(ImportQueries::StandardTypeCode);
            purge(key);
            transaction.commit();
        } catch (const DatabaseError& e) {
            qWarning("clean-up of %s: %s", qPrintable(key.text()), qPrintable(e.message()));
        }
    }
}

void SupersededPersons::finishAtStart(Connection& connection) {
    SilentImportView quiet;
    try {
        SupersededPersons(connection, quiet).purgePending();
    } catch (const DatabaseError& e) {
        qWarning("clean-up at start: %s", qPrintable(e.message()));
    }
}

} // namespace ostrapel
