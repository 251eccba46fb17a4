/*
 * Runs a caller's drawing code under a transform from design units to the target area, for the
 * widget's repaint or another painter, and renders square drawings into icon pixmaps.
 */
#include "VectorPicture.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

VectorPicture::VectorPicture(QSize designSize, Drawing drawing, QWidget* parent)
    : QWidget(parent), m_designSize(designSize), m_drawing(std::move(drawing))
{
}

void VectorPicture::draw(QPainter& painter, const QRectF& area, const QFont& font) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(area.topLeft());
    const qreal sx = area.width() / m_designSize.width(), sy = area.height() / m_designSize.height();
    painter.scale(sx, sy);
    // The letters at the font's own size and shape, whatever the picture's scale.
    QFont letters = font;
    // pointSizeF() is -1 for a font sized in pixels.
    if (letters.pointSizeF() > 0)
        letters.setPointSizeF(letters.pointSizeF() / sy);
    else
        letters.setPixelSize(std::max(1, int(std::lround(letters.pixelSize() / sy))));
    // Cancels the uneven scaling: with sx 2 and sy 1.5, a 12-point font is set to 8 points at
    // stretch 75, so its width factor is again 2 * 0.75 = 1.5.
    letters.setStretch(std::clamp(int(std::lround(100 * sy / sx)), 1, 4000));
    painter.setFont(letters);
    m_drawing(painter);
    painter.restore();
}

void VectorPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    draw(p, QRectF(rect()), font());
}

QIcon vectorIcon(int size, const std::function<void(QPainter& painter, qreal side)>& drawing)
{
    QIcon icon;
    for (const int ratio : {1, 2}) {
        QPixmap pixmap(size * ratio, size * ratio);
        // Set before painting starts, so the drawing spans 0 to size at both ratios.
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        drawing(p, size);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
