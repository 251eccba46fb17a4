/*
 * Paints the pictures with QPainter calls that scale with the requested size. The three glyphs are
 * laid out on a grid of 32 units and multiplied by side / 32, while the logo works from its own
 * width and height. Each drawing function saves the painter on entry and restores it at the end,
 * so a caller's pen, brush and font survive. The same functions serve widgets that paint directly,
 * the pixmap made by canvas() and the icons made through vectorIcon().
 */
#include "Pictures.h"

#include "VectorPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>

namespace {

// A bitmap of a drawing, for the window icon.
QPixmap canvas(int side, const std::function<void(QPainter&, qreal)>& drawing)
{
    QPixmap pm(side, side);
    // A new pixmap holds undefined content, so it is cleared before anything is drawn; what the
    // drawing leaves free stays transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawing(p, side);
    return pm;
}

} // namespace

namespace Pictures {

void drawSdCard(QPainter& p, qreal side)
{
    p.save();
    // One grid unit in painter units: a side of 64 gives s = 2, so the card's left edge at 6 lands
    // on 12.
    const qreal s = side / 32.0;
    QPainterPath card;
    card.moveTo(6 * s, 2 * s);
    card.lineTo(21 * s, 2 * s);
    card.lineTo(27 * s, 8 * s);
    card.lineTo(27 * s, 30 * s);
    card.lineTo(6 * s, 30 * s);
    card.closeSubpath();
    p.setPen(QPen(QColor(30, 40, 60), s));
    p.setBrush(QColor(40, 70, 140));
    p.drawPath(card);
    p.setBrush(QColor(230, 190, 60));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF((9 + 4 * i) * s, 4 * s, 2.5 * s, 6 * s));
    p.setPen(Qt::white);
    QFont f = p.font();
    // QFont takes only pixel sizes above zero. A side of 4 gives 7 * 4 / 32 = 0.875, cut to 0,
    // which the max lifts to 1.
    f.setPixelSize(std::max(1, int(7 * s)));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(6 * s, 16 * s, 21 * s, 10 * s), Qt::AlignCenter, QStringLiteral("SD"));
    p.restore();
}

QPixmap sdCard(int size) { return canvas(size, drawSdCard); }

void drawSpreadsheet(QPainter& p, qreal side)
{
    p.save();
    const qreal s = side / 32.0;
    p.setPen(QPen(QColor(20, 100, 40), s));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3 * s, 4 * s, 26 * s, 24 * s));
    p.fillRect(QRectF(3 * s, 4 * s, 26 * s, 6 * s), QColor(30, 130, 60));
    // The sheet is 26 units wide, so lines every 6.5 units (9.5, 16 and 22.5) make four equal
    // columns below the header.
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF((3 + 6.5 * i) * s, 10 * s), QPointF((3 + 6.5 * i) * s, 28 * s));
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(3 * s, (10 + 6 * i) * s), QPointF(29 * s, (10 + 6 * i) * s));
    p.restore();
}

void drawGlobe(QPainter& p, qreal side)
{
    p.save();
    const qreal s = side / 32.0;
    const QRectF r(3 * s, 3 * s, 26 * s, 26 * s);
    QRadialGradient g(r.center() - QPointF(4 * s, 4 * s), 16 * s);
    g.setColorAt(0, QColor(120, 180, 255));
    g.setColorAt(1, QColor(20, 60, 150));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 30, 80), s));
    p.drawEllipse(r);
    // The gradient brush must go before the meridian is drawn, or the inner ellipse would be
    // filled as well.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8 * s));
    p.drawEllipse(QRectF(10 * s, 3 * s, 12 * s, 26 * s));
    p.drawLine(QPointF(3 * s, 16 * s), QPointF(29 * s, 16 * s));
    // Six units off the centre the globe of radius 13 reaches about 11.5 to either side, so a line
    // from 5 to 27 stays inside it.
    p.drawLine(QPointF(5 * s, 10 * s), QPointF(27 * s, 10 * s));
    p.drawLine(QPointF(5 * s, 22 * s), QPointF(27 * s, 22 * s));
    p.restore();
}

void drawLogo(QPainter& p, QSizeF size)
{
    p.save();
    const qreal width = size.width(), height = size.height();
    QLinearGradient sea(0, 0, 0, height);
    sea.setColorAt(0, QColor(0, 60, 130));
    sea.setColorAt(1, QColor(0, 120, 190));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawRoundedRect(QRectF(0, 0, width, height), 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 110), 2));
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        const qreal y = height * (0.62 + 0.12 * i);
        wave.moveTo(0, y);
        // Each pass adds one period of 20 units, a crest and then a trough, and ends on y where
        // the next begins. The brush is still the sea gradient, so what the path fills matches the
        // background.
        for (qreal x = 0; x <= width; x += 20)
            wave.quadTo(x + 5, y - 4, x + 10, y), wave.quadTo(x + 15, y + 4, x + 20, y);
        p.drawPath(wave);
    }
    QFont f = p.font();
    f.setPixelSize(std::max(1, int(height / 3)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 2, width, height * 0.55), Qt::AlignCenter, QStringLiteral("Brelix2"));
    p.restore();
}

QIcon spreadsheetIcon(int size) { return vectorIcon(size, drawSpreadsheet); }

QIcon globeIcon(int size) { return vectorIcon(size, drawGlobe); }

} // namespace Pictures
