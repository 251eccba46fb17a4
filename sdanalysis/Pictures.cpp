#include "Pictures.h"

#include "UiFonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap canvas(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

namespace Pictures {

QPixmap sdCard(int size)
{
    QPixmap pm = canvas(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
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
    QFont f = UiFont(QStringLiteral("Tahoma"));
    f.setPixelSize(int(7 * s));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(6 * s, 16 * s, 21 * s, 10 * s), Qt::AlignCenter, QStringLiteral("SD"));
    return pm;
}

QPixmap spreadsheet(int size)
{
    QPixmap pm = canvas(size, size);
    QPainter p(&pm);
    const qreal s = size / 32.0;
    p.setPen(QPen(QColor(20, 100, 40), s));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3 * s, 4 * s, 26 * s, 24 * s));
    p.fillRect(QRectF(3 * s, 4 * s, 26 * s, 6 * s), QColor(30, 130, 60));
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF((3 + 6.5 * i) * s, 10 * s), QPointF((3 + 6.5 * i) * s, 28 * s));
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(3 * s, (10 + 6 * i) * s), QPointF(29 * s, (10 + 6 * i) * s));
    return pm;
}

QPixmap globe(int size)
{
    QPixmap pm = canvas(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    const QRectF r(3 * s, 3 * s, 26 * s, 26 * s);
    QRadialGradient g(r.center() - QPointF(4 * s, 4 * s), 16 * s);
    g.setColorAt(0, QColor(120, 180, 255));
    g.setColorAt(1, QColor(20, 60, 150));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 30, 80), s));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8 * s));
    p.drawEllipse(QRectF(10 * s, 3 * s, 12 * s, 26 * s));
    p.drawLine(QPointF(3 * s, 16 * s), QPointF(29 * s, 16 * s));
    p.drawLine(QPointF(5 * s, 10 * s), QPointF(27 * s, 10 * s));
    p.drawLine(QPointF(5 * s, 22 * s), QPointF(27 * s, 22 * s));
    return pm;
}

QPixmap logo(int width, int height)
{
    QPixmap pm = canvas(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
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
        for (int x = 0; x <= width; x += 20)
            wave.quadTo(x + 5, y - 4, x + 10, y), wave.quadTo(x + 15, y + 4, x + 20, y);
        p.drawPath(wave);
    }
    QFont f = UiFont(QStringLiteral("Tahoma"));
    f.setPixelSize(height / 3);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 2, width, height * 0.55), Qt::AlignCenter, QStringLiteral("Brelix2"));
    return pm;
}

} // namespace Pictures
