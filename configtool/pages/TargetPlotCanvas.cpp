#include "TargetPlotCanvas.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

using namespace TargetPlot;

namespace {

struct Frame {
    QPointF centre;
    double radius;
};

Frame frameOf(const QRectF& area, const QFontMetricsF& fm)
{
    // Room for the ring labels outside the outer ring.
    const double margin = fm.height() + 4;
    return {area.center(), std::max(10.0, std::min(area.width(), area.height()) / 2 - margin)};
}

QPointF place(const PlotScene& s, const Frame& f, QPointF offsetNm)
{
    return toScreen(offsetNm, s.picture.rangeNm, f.radius, f.centre, s.upDeg());
}

void drawRings(QPainter& p, const PlotScene& s, const Frame& f)
{
    p.setPen(QPen(QColor(120, 140, 160), 1));
    p.setBrush(Qt::NoBrush);
    const double range = s.picture.rangeNm;
    for (int i = 1; i <= 4; ++i) {
        const double r = f.radius * i / 4.0;
        p.drawEllipse(f.centre, r, r);
        const QString label = QLocale::c().toString(range * i / 4.0, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" nm");
        p.drawText(QPointF(f.centre.x() + 3, f.centre.y() - r - 2), label);
    }
    const auto ring = [&](std::optional<double> nm, const QPen& pen) {
        if (!nm || *nm > range)
            return;
        p.setPen(pen);
        const double r = f.radius * *nm / range;
        p.drawEllipse(f.centre, r, r);
    };
    ring(s.cpaRingNm, QPen(QColor(200, 0, 0), 1.5, Qt::DashLine));
    ring(s.anchorRingNm, QPen(QColor(0, 120, 0), 1.5));
}

QPolygonF triangle(double size)
{
    return QPolygonF({QPointF(0, -size), QPointF(size * 0.6, size * 0.8), QPointF(-size * 0.6, size * 0.8)});
}

void drawTarget(QPainter& p, const PlotScene& s, const Frame& f, const Target& t, double scale)
{
    const QPointF at = place(s, f, t.offsetNm);
    if (t.sart) {
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, 7, 7);
        p.drawLine(at + QPointF(-5, -5), at + QPointF(5, 5));
        p.drawLine(at + QPointF(-5, 5), at + QPointF(5, -5));
        return;
    }
    const QColor colour = t.stale ? QColor(150, 150, 150) : (t.classA ? QColor(20, 60, 160) : QColor(0, 130, 130));
    p.setPen(QPen(colour, 1.5));
    if (t.motion.known() && *t.motion.sog > 0) {
        const double nm = *t.motion.sog * VectorMinutes / 60.0;
        p.drawLine(at, place(s, f, t.offsetNm + offset(nm, *t.motion.cog)));
    }
    p.save();
    p.translate(at);
    p.rotate((t.motion.cog ? *t.motion.cog : 0.0) - s.upDeg());
    p.setBrush(colour);
    p.drawPolygon(triangle((t.classA ? 8.0 : 5.5) * scale));
    p.restore();
}

void drawOwnShip(QPainter& p, const PlotScene& s, const Frame& f)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 200, 0));
    p.save();
    p.translate(f.centre);
    p.rotate((s.own.cog ? *s.own.cog : 0.0) - s.upDeg());
    p.drawPolygon(triangle(9));
    p.restore();
    if (s.own.known() && *s.own.sog > 0)
        p.drawLine(f.centre, place(s, f, offset(*s.own.sog * VectorMinutes / 60.0, *s.own.cog)));
}

} // namespace

void paintPlot(QPainter& p, const QRectF& area, const PlotScene& s)
{
    p.fillRect(area, QColor(235, 243, 250));
    p.setRenderHint(QPainter::Antialiasing, s.picture.shown.size() < 500);
    const Frame f = frameOf(area, QFontMetricsF(p.font()));
    drawRings(p, s, f);
    const double scale = QFontMetricsF(p.font()).height() / 14.0;
    for (const Target& t : s.picture.shown)
        drawTarget(p, s, f, t, std::max(1.0, scale));
    drawOwnShip(p, s, f);
    p.setPen(Qt::black);
    p.drawText(area.adjusted(4, 2, -4, -2), Qt::AlignTop | Qt::AlignLeft, s.courseUp && s.own.cog ? QStringLiteral("Course up") : QStringLiteral("North up"));
}

const Target* targetAt(const PlotScene& s, const QRectF& area, const QFontMetricsF& fm, QPointF point)
{
    const Frame f = frameOf(area, fm);
    const Target* best = nullptr;
    double bestDistance = 10.0; // pixels
    for (const Target& t : s.picture.shown) {
        const QPointF d = place(s, f, t.offsetNm) - point;
        const double distance = std::hypot(d.x(), d.y());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &t;
        }
    }
    return best;
}

TargetPlotCanvas::TargetPlotCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Target plot"));
}

void TargetPlotCanvas::setScene(PlotScene scene)
{
    m_scene = std::move(scene);
    update();
}

QSize TargetPlotCanvas::sizeHint() const
{
    const int side = fontMetrics().height() * 25;
    return {side, side};
}

void TargetPlotCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    paintPlot(p, rect(), m_scene);
}

void TargetPlotCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const Target* t = targetAt(m_scene, rect(), QFontMetricsF(font()), event->position());
    if (t)
        QToolTip::showText(event->globalPosition().toPoint(), tooltip(*t, m_scene.own), this);
    else
        QToolTip::hideText();
}

void TargetPlotCanvas::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0)
        emit rangeStep(delta > 0 ? -1 : 1); // wheel forward zooms in
    event->accept();
}
