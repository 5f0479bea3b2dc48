#include "CollectivityLock.h"

#include "ImportQueries.h"

#include "core/Connection.h"
#include "core/DatabaseError.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QtEndian>

namespace ostrapel {

void CollectivityLock::hold(Connection& connection, const QString& number, const QString& sequence,
                            const std::function<void()>& stopPoint) {
    if (!connection.isPostgreSql()) return;
    QStringList key;
    for (const QString& text : {number, sequence}) {
        bool ok = false;
        const int value = text.toInt(&ok);
        key << (ok ? QString::number(value) : text);
    }
    const QByteArray hash =
        QCryptographicHash::hash(key.join(u'\x1f').toUtf8(), QCryptographicHash::Sha1).left(8);
    const qint64 lockKey = qFromBigEndian<qint64>(hash.constData());
    // Tried rather than waited for, so a stop still ends the wait while another
    // workstation imports into the same collectivity.
    QSqlQuery q(connection.database());
    for (;;) {
        if (!q.exec(ImportQueries::tryCollectivityLock(lockKey)) || !q.next())
            throw DatabaseError(QStringLiteral("Databasefout: %1").arg(q.lastError().text()));
        const bool locked = q.value(0).toBool();
        q.finish();
        if (locked) return;
        if (stopPoint) stopPoint();
        QThread::msleep(100);
    }
}

} // namespace ostrapel
