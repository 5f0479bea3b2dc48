#pragma once

#include <QString>
#include <QTemporaryDir>

namespace ostrapel {

namespace PrivateTempFolderTexts {
inline const QString NotMade = QStringLiteral("Er kan geen tijdelijke map worden gemaakt in \"%1\": %2");
} // namespace PrivateTempFolderTexts

// A folder of this user's alone (mode 0700) with a name nobody can guess, for
// files that hold personal data only while the program works with them
// (a report in the viewer, an export before it is saved); removed with all it
// holds when this object goes. It lies under XDG_RUNTIME_DIR, which the system
// empties at logout, or else in the user's cache folder, never in the shared
// temporary folder. Throws OstrapelError when it cannot be made.
class PrivateTempFolder {
public:
    PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Where the folders are made: the runtime folder when it is this user's
    // alone, else the user's cache folder.
    static QString base();

private:
    QTemporaryDir dir_;
};

} // namespace ostrapel
