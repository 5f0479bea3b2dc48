#pragma once

#include <QString>

class QWidget;

namespace ostrapel {

// The section of the help file about the window a widget belongs to: the
// nearest window or dialog up its parents that the help describes, else empty
// (the help opens at its top).
QString helpTopicFor(const QWidget* widget);

} // namespace ostrapel
