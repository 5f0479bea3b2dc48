#include "ImportFolderLock.h"

#include "ImportCommand.h"

#include "core/OstrapelError.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrapel {

namespace {

// Why no file can be made in `folder`: the system's own words, found by
// making one (a lock file's failure carries no reason of its own).
QString whyNoFileIn(const QString& folder) {
    QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".import.probe-XXXXXX")));
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
    // as much as a lock file holds
    const QByteArray bytes(256, 'x');
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    const int why = errno;
    ::close(fd);
    ::unlink(name.constData());
    return written ? QString() : QString::fromLocal8Bit(std::strerror(why));
}

} // namespace

ImportFolderLock::ImportFolderLock(const QString& importDir,
                                   const std::function<void(const QString&)>& waiting, int waitSeconds,
                                   const std::function<bool(const QString& holder)>& takeOver, int askAfterMs,
                                   const std::function<bool(int ms)>& pause)
    : importDir_(importDir), lock_(lockFilePath(importDir)) {
    // An import may run for many minutes: only a lock whose process has gone
    // is stale, never one that is merely old. A lock of another workstation
    // cannot be seen to have gone: whose it is and since when is told.
    lock_.setStaleLockTime(0);
    QDir().mkpath(importDir);
    if (attempt(0)) return;
    const QString who = holder(importDir);
    if (waiting)
        waiting(who.isEmpty() ? ImportCommandTexts::WaitingForImport
                              : ImportCommandTexts::WaitingForImport + QStringLiteral(" (") + who + u')');
    if (takeOver) {
        // In short steps, so that a window stays painted and can end the wait.
        constexpr int Step = 100;
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        while (!attempt(0)) {
            if (sinceAsked.elapsed() >= askAfterMs) {
                if (takeOver(holder(importDir))) {
                    lock_.removeStaleLockFile();
                    if (attempt(0)) break;
                }
                sinceAsked.restart();
                continue;
            }
            const int ms = int(std::min<qint64>(Step, askAfterMs - sinceAsked.elapsed()));
            if (!pause) {
                QThread::msleep(ulong(ms));
            } else if (!pause(ms)) {
                if (waiting) waiting(QString());
                return; // given up: not locked
            }
        }
    } else if (waitSeconds < 0) {
        while (!attempt(1000)) {
        }
    } else if (!attempt(waitSeconds * 1000)) {
        throw OstrapelError(
            ImportCommandTexts::ImportFolderStillHeld.arg(waitSeconds).arg(holder(importDir)));
    }
    if (waiting) waiting(QString()); // the wait is over
}

bool ImportFolderLock::attempt(int timeoutMs) {
    if (lock_.tryLock(timeoutMs)) return true;
    if (lock_.error() == QLockFile::LockFailedError) return false; // another holds it
    QString why;
    if (QFileInfo(importDir_).isDir())
        why = whyNoFileIn(importDir_);
    else if (::mkdir(QFile::encodeName(importDir_).constData(), 0770) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno)); // why the folder is not there
    if (why.isEmpty())
        why = lock_.error() == QLockFile::PermissionError ? QString::fromLocal8Bit(std::strerror(EACCES))
                                                          : QString::fromLocal8Bit(std::strerror(EIO));
    throw OstrapelError(
        ImportCommandTexts::ImportFolderNotLockable.arg(QDir::toNativeSeparators(importDir_), why));
}

ImportFolderLock::~ImportFolderLock() = default;

QString ImportFolderLock::lockFilePath(const QString& importDir) {
    return QDir(importDir).filePath(QStringLiteral(".import.lock"));
}

QString ImportFolderLock::holder(const QString& importDir) {
    const QString path = lockFilePath(importDir);
    QLockFile file(path);
    qint64 pid = 0;
    QString host, application;
    if (!file.getLockInfo(&pid, &host, &application)) return {};
    return ImportCommandTexts::ImportFolderHolder.arg(pid).arg(host).arg(
        QFileInfo(path).lastModified().toString(QStringLiteral("dd-MM-yyyy hh:mm")));
}

} // namespace ostrapel
