#include "NavigationIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace ostrapel {

namespace {

QPixmap drawStep(NavigationStep step, const QColor& colour, qreal scale) {
    QPixmap pm(QSize(16, 16) * scale);
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const bool forward = step == NavigationStep::Next || step == NavigationStep::Last;
    if (!forward) { // drawn pointing right, mirrored for the steps back
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath arrow;
    arrow.moveTo(4, 3);
    arrow.lineTo(11, 8);
    arrow.lineTo(4, 13);
    arrow.closeSubpath();
    p.drawPath(arrow);
    if (step == NavigationStep::First || step == NavigationStep::Last) p.drawRect(QRectF(11.5, 3, 2, 10));
    return pm;
}

} // namespace

QIcon navigationIcon(NavigationStep step, const QPalette& palette) {
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        icon.addPixmap(drawStep(step, palette.color(QPalette::Active, QPalette::ButtonText), scale),
                       QIcon::Normal);
        icon.addPixmap(drawStep(step, palette.color(QPalette::Disabled, QPalette::ButtonText), scale),
                       QIcon::Disabled);
    }
    return icon;
}

} // namespace ostrapel
