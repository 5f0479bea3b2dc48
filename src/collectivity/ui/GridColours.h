#pragma once

#include <QColor>
#include <QString>

namespace ostrapel {

// The colours the lists fix, each with a text colour that reads on it under
// any palette, dark ones included.
namespace GridColours {
// The fixed cells of the active grid or detail pane: lime (65280).
inline const QString ActiveHeaderStyle =
    QStringLiteral("QHeaderView::section { background-color: #00ff00; color: #000000; }");
// The column the list is sorted on.
inline QColor sortColumnBackground() {
    return QColor(194, 202, 191);
}
inline QColor sortColumnText() {
    return QColor(0, 0, 0);
}
} // namespace GridColours

} // namespace ostrapel
