#include "PrivateTempFolder.h"

#include "OstrapelError.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrapel {

namespace {

bool ownedAndClosed(const QString& folder) {
    struct stat st {};
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QTemporaryDir makeIn(const QString& base) {
    QDir().mkpath(base);
    return QTemporaryDir(QDir(base).filePath(QStringLiteral("ostrapel-XXXXXX")));
}

} // namespace

QString PrivateTempFolder::base() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (ownedAndClosed(runtime)) return runtime;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("ostrapel"));
}

PrivateTempFolder::PrivateTempFolder() : dir_(makeIn(base())) {
    if (!dir_.isValid())
        throw OstrapelError(
            PrivateTempFolderTexts::NotMade.arg(QDir::toNativeSeparators(base()), dir_.errorString()));
}

} // namespace ostrapel
