#pragma once

#include <QIcon>

class QPalette;

namespace ostrapel {

enum class NavigationStep { First, Previous, Next, Last };

// The record navigator's arrows, drawn in the palette's button text colour so
// that they show on light and dark desktops alike.
QIcon navigationIcon(NavigationStep step, const QPalette& palette);

} // namespace ostrapel
