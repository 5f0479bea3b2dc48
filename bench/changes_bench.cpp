// The changes view at 150,000 insured persons: the type's months, the two
// queries and the groups in name order (what the view waits for before it
// shows), and the tree model it fills. Medians of several runs.
//
// The database is generated once into OSTRAPEL_SCALE_DIR (by default
// scale-data beside this program): 150,000 persons of collectivity 12-1 with
// three components each in 2006-01 to 2006-04; each month a fortieth of them
// is absent (so some leave and others join) and a tenth pays another amount.
// OSTRAPEL_CHANGES_PERSONS sets another number of persons, OSTRAPEL_SCALE_RUNS
// the runs (default 5).
#include "BenchSupport.h"

#include "core/Connection.h"
#include "core/ConnectionString.h"
#include "monthly/ChangesModel.h"
#include "monthly/MonthlyChanges.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace ostrapel;

namespace {

double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

void run(QSqlQuery& q, const QString& sql) {
    if (!q.exec(sql)) qFatal("%s", qPrintable(q.lastError().text()));
}

QString changesDatabase(int persons) {
    QString dir = qEnvironmentVariable("OSTRAPEL_SCALE_DIR");
    if (dir.isEmpty())
        dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scale-data"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("changes-%1.db").arg(persons));
    if (QFile::exists(path)) return path;
    QElapsedTimer t;
    t.start();
    const QTemporaryDir work;
    const QString source = bench::CopyDatabase(work, QStringLiteral("borderel.db"));
    {
        Connection db(QStringLiteral("changes-generate"));
        db.open(ConnectionString::forSqliteFile(source).toString());
        QSqlQuery q(db.database());
        // Indexes built once afterwards, not row by row.
        QStringList names, indexes;
        run(q, QStringLiteral("select name, sql from sqlite_master where type = 'index' and sql is not null "
                              "and tbl_name in ('bord10', 'bord50')"));
        while (q.next()) {
            names << q.value(0).toString();
            indexes << q.value(1).toString();
        }
        for (const QString& name : names)
            run(q, QStringLiteral("drop index \"%1\"").arg(name));
        db.beginTransaction();
        const QString numbers =
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                           "where i < %1) ")
                .arg(persons);
        for (int m = 1; m <= 4; ++m)
            run(q, QStringLiteral("insert into bord00 (ID01, ID02, ID03, [0003]) values (12, 1, '2006-0%1', "
                                  "'Schaal')")
                       .arg(m));
        run(q, numbers +
                   QStringLiteral(
                       "insert into bord10 (ID01, ID02, ID03, ID04, ID05, ID07, [1002], [1003], [1004], "
                       "[1022], [1024]) select 12, 1, '2006-04', 'W' || i, printf('%07d', i), "
                       "printf('%07d', i), substr('JansenBakkerVisserSmitMüllerÖztürkDijkJong', 1 + i % 37, "
                       "6) || (i % 1000), 'A.', iif(i % 5 = 0, 'van', ''), 'N', ' ' from n"));
        for (int m = 1; m <= 4; ++m)
            for (int k = 1; k <= 3; ++k)
                run(q, numbers + QStringLiteral(
                                     "insert into bord50 (ID01, ID02, ID03, ID05, ID07, [5002], [5008]) "
                                     "select 12, 1, '2006-0%1', printf('%07d', i), printf('%07d', i), "
                                     "'1', 20 + i % 17 + %2 * 10 + iif((i * 7 + %1) % 10 = 0, %1 * 1.25, "
                                     "0) from n where i % 40 <> %1")
                                     .arg(m)
                                     .arg(k));
        for (const QString& index : indexes)
            run(q, index);
        db.commit();
        run(q, QStringLiteral("analyze"));
        run(q, QStringLiteral("vacuum into '%1'").arg(QString(path).replace(u'\'', QStringLiteral("''"))));
    }
    std::printf("generated %s in %.1f s\n", qPrintable(path), ms(t) / 1000);
    return path;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int persons = qEnvironmentVariableIsSet("OSTRAPEL_CHANGES_PERSONS")
                            ? qEnvironmentVariableIntValue("OSTRAPEL_CHANGES_PERSONS")
                            : 150000;
    const int runs = qEnvironmentVariableIsSet("OSTRAPEL_SCALE_RUNS")
                         ? qEnvironmentVariableIntValue("OSTRAPEL_SCALE_RUNS")
                         : 5;
    const QString path = changesDatabase(persons);
    Connection db(QStringLiteral("changes"));
    db.open(ConnectionString::forSqliteFile(path).toString());
    std::vector<double> reading, modelling;
    qsizetype listed = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        MonthlySelection s{{12, 1}, InsuranceType::Standard, QStringLiteral("2006-04"), {}};
        MonthlyChanges::settle(MonthlyChanges::typeMonths(db, s.collectivity, s.insuranceType), s);
        MonthlyChanges changes = MonthlyChanges::read(db, s);
        reading.push_back(ms(t));
        listed = changes.persons().size();
        t.restart();
        ChangesModel model;
        model.setChanges(std::move(changes));
        modelling.push_back(ms(t));
    }
    std::printf("SQLite, %d persons, %lld listed, median of %d runs; load average %s:\n", persons,
                static_cast<long long>(listed), runs, qPrintable(bench::loadAverage()));
    std::printf("  months, queries and groups  %8.1f ms\n", bench::median(reading));
    std::printf("  the view's model            %8.1f ms\n", bench::median(modelling));
    return 0;
}
