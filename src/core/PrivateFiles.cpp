#include "PrivateFiles.h"

#include <QFile>
#include <sys/stat.h>

namespace ostrapel {

void keepNewFilesPrivate() {
    ::umask(S_IRWXO);
}

unsigned newFileMode() {
    // The umask is read where the kernel shows it: setting it to read it back
    // would open a moment in which another thread creates a file under the wrong one.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return 0666 & ~mask;
        }
    }
    return 0600; // unknown: the owner alone
}

void withdrawOthersAccess(const QString& path) {
    const QFile::Permissions others = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions p = QFile::permissions(path);
    if (p & others) QFile::setPermissions(path, p & ~others);
}

} // namespace ostrapel
