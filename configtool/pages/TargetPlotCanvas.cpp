/*
 * Paints a PlotScene around the own ship and finds the target under a given point. paintPlot and
 * targetAt both derive a Frame from an area and font metrics and send offsets through place(), so
 * a hover hits what was painted as long as both get the same rectangle, font and scene. The widget
 * keeps the last scene it was given: setScene replaces it and asks for a repaint, while paintEvent
 * and mouseMoveEvent read it. The wheel changes nothing here; it emits a signal, and the new range
 * comes back in a later scene.
 */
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

// The plot's circle in painter coordinates; `radius` pixels stand for the picture's whole range.
struct Frame {
    QPointF centre;
    double radius;
};

Frame frameOf(const QRectF& area, const QFontMetricsF& fm)
{
    // Room for the ring labels outside the outer ring.
    const double margin = fm.height() + 4;
    // The floor of 10 keeps the radius positive in a tiny area: at 40 pixels high with a 16 pixel
    // font the margin is 20, which would leave 40 / 2 - 20 = 0.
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
    // Four rings at quarters of the range: 6 nm gives the labels 1.5, 3, 4.5 and 6. The C locale
    // keeps the decimal point whatever the system language.
    for (int i = 1; i <= 4; ++i) {
        const double r = f.radius * i / 4.0;
        p.drawEllipse(f.centre, r, r);
        const QString label = QLocale::c().toString(range * i / 4.0, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" nm");
        p.drawText(QPointF(f.centre.x() + 3, f.centre.y() - r - 2), label);
    }
    const auto ring = [&](std::optional<double> nm, const QPen& pen) {
        // An alarm ring larger than the range would lie outside the outer ring, so it is left out;
        // one equal to the range is drawn on the outer ring.
        if (!nm || *nm > range)
            return;
        p.setPen(pen);
        const double r = f.radius * *nm / range;
        p.drawEllipse(f.centre, r, r);
    };
    ring(s.cpaRingNm, QPen(QColor(200, 0, 0), 1.5, Qt::DashLine));
    ring(s.anchorRingNm, QPen(QColor(0, 120, 0), 1.5));
}

// Points up, as y grows downwards, and lies around the origin because turned() rotates about it.
// Size 8 puts the tip 8 above the origin and the base 6.4 below, 9.6 wide.
QPolygonF triangle(double size)
{
    return QPolygonF({QPointF(0, -size), QPointF(size * 0.6, size * 0.8), QPointF(-size * 0.6, size * 0.8)});
}

// The triangle turned to `degrees` (clockwise on screen) and moved to `at`, computed here rather
// than by turning the painter, which costs a state change per target.
QPolygonF turned(const QPolygonF& shape, double degrees, QPointF at)
{
    // With y pointing down this rotation runs clockwise: at 90 degrees the tip (0, -8) becomes (8,
    // 0), pointing right.
    const double a = degrees * M_PI / 180.0, c = std::cos(a), n = std::sin(a);
    QPolygonF out(shape.size());
    for (int i = 0; i < shape.size(); ++i)
        out[i] = at + QPointF(shape[i].x() * c - shape[i].y() * n, shape[i].x() * n + shape[i].y() * c);
    return out;
}

void drawSart(QPainter& p, QPointF at)
{
    p.setPen(QPen(Qt::red, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 7, 7);
    p.drawLine(at + QPointF(-5, -5), at + QPointF(5, 5));
    p.drawLine(at + QPointF(-5, 5), at + QPointF(5, -5));
}

// An aircraft seen from above, nose up: fuselage, wings and tail.
QPolygonF aircraft(double size)
{
    // The outline is laid out on a grid with 8 units from the centre to the nose and to each wing
    // tip, so `size` is that distance in pixels.
    const double k = size / 8.0;
    return QPolygonF({QPointF(0, -8 * k), QPointF(1 * k, -5 * k), QPointF(1 * k, -2 * k), QPointF(8 * k, 1 * k),
                      QPointF(8 * k, 2.5 * k), QPointF(1 * k, 1 * k), QPointF(1 * k, 5 * k), QPointF(3.5 * k, 7 * k),
                      QPointF(3.5 * k, 8 * k), QPointF(0, 7 * k), QPointF(-3.5 * k, 8 * k), QPointF(-3.5 * k, 7 * k),
                      QPointF(-1 * k, 5 * k), QPointF(-1 * k, 1 * k), QPointF(-8 * k, 2.5 * k), QPointF(-8 * k, 1 * k),
                      QPointF(-1 * k, -2 * k), QPointF(-1 * k, -5 * k)});
}

// Stations that are not vessels, as chart plotters draw them: a base station a square, an aid to
// navigation a diamond with its name (dashed when virtual), a SAR aircraft an aircraft along its
// course.
void drawOther(QPainter& p, const Target& t, QPointF at, double upDeg, double scale)
{
    const QColor colour = t.stale ? QColor(150, 150, 150) : QColor(120, 0, 120);
    const double r = 6.0 * scale;
    switch (t.kind) {
    case Target::Kind::BaseStation:
        p.setPen(QPen(t.stale ? colour : QColor(20, 60, 160), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
        p.drawPoint(at);
        break;
    case Target::Kind::AidToNavigation: {
        p.setPen(QPen(colour, 1.5, t.virtualAid ? Qt::DashLine : Qt::SolidLine));
        p.setBrush(t.virtualAid ? QBrush(Qt::NoBrush) : QBrush(QColor(255, 210, 255)));
        p.drawPolygon(QPolygonF({at + QPointF(0, -r * 1.3), at + QPointF(r, 0), at + QPointF(0, r * 1.3), at + QPointF(-r, 0)}));
        if (!t.name.isEmpty()) {
            p.setPen(colour);
            // drawText takes the baseline, so lowering it by about half the ascent centres the
            // name on the diamond.
            p.drawText(at + QPointF(r + 3, QFontMetricsF(p.font()).ascent() / 2 - 1), t.name);
        }
        break;
    }
    case Target::Kind::SarAircraft:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(t.stale ? colour : QColor(255, 120, 0));
        // The view's rotation is taken off the course: COG 90 with 90 drawn upwards gives 0, nose
        // up. Without a COG the course counts as 0.
        p.drawPolygon(turned(aircraft(9.0 * scale), (t.motion.cog ? *t.motion.cog : 0.0) - upDeg, at));
        break;
    // drawTargets passes on other kinds only; the case is there to complete the switch.
    case Target::Kind::Vessel: break;
    }
}

// Targets are drawn by kind, each kind with one pen and brush, so 2,000 targets cost little more
// than their shapes.
void drawTargets(QPainter& p, const PlotScene& s, const Frame& f, double scale)
{
    // Kinds is the array size, and the order of the values sets the painting order below. Stale
    // takes both classes, but the shape is still chosen by class.
    enum Kind { ClassA, ClassB, Stale, Kinds };
    const QColor colours[Kinds] = {QColor(20, 60, 160), QColor(0, 130, 130), QColor(150, 150, 150)};
    const QPolygonF shapes[2] = {triangle(8.0 * scale), triangle(5.5 * scale)};
    std::vector<QLineF> vectors[Kinds];
    QPainterPath bodies[Kinds];
    std::vector<QPointF> sarts;
    // Points into the scene's own list, which stays unchanged during the call.
    std::vector<const Target*> others;
    for (const Target& t : s.picture.shown) {
        const QPointF at = place(s, f, t.offsetNm);
        if (t.kind != Target::Kind::Vessel) {
            others.push_back(&t);
            continue;
        }
        // Tested before staleness, so a stale SART keeps its red mark.
        if (t.sart) {
            sarts.push_back(at);
            continue;
        }
        const Kind kind = t.stale ? Stale : t.classA ? ClassA : ClassB;
        // known() must be checked before the values are dereferenced. The vector's end is the
        // distance covered in VectorMinutes: at 6 minutes, 12 knots gives 12 * 6 / 60 = 1.2 nm. A
        // target at rest gets none.
        if (t.motion.known() && *t.motion.sog > 0)
            vectors[kind].emplace_back(at, place(s, f, t.offsetNm + offset(*t.motion.sog * VectorMinutes / 60.0, *t.motion.cog)));
        bodies[kind].addPolygon(turned(shapes[t.classA ? 0 : 1], (t.motion.cog ? *t.motion.cog : 0.0) - s.upDeg(), at));
    }
    // Counting down also puts class A over class B. SARTs and the other stations follow after the
    // loop and so lie above all the vessels.
    for (int k = Stale; k >= ClassA; --k) { // the live ones on top
        p.setPen(QPen(colours[k], 0)); // cosmetic: the fast one-pixel line
        p.drawLines(vectors[k].data(), int(vectors[k].size()));
        p.setPen(Qt::NoPen);
        p.setBrush(colours[k]);
        p.drawPath(bodies[k]);
    }
    for (const QPointF& at : sarts)
        drawSart(p, at);
    for (const Target* t : others)
        drawOther(p, *t, place(s, f, t->offsetNm), s.upDeg(), scale);
}

void drawOwnShip(QPainter& p, const PlotScene& s, const Frame& f)
{
    // Set before save(), so restore() keeps them and the speed vector gets the same black pen.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 200, 0));
    p.save();
    p.translate(f.centre);
    p.rotate((s.own.cog ? *s.own.cog : 0.0) - s.upDeg());
    p.drawPolygon(triangle(9));
    // The vector's end from place() is already in the area's coordinates, so the shift and
    // rotation must be gone before it is drawn.
    p.restore();
    if (s.own.known() && *s.own.sog > 0)
        p.drawLine(f.centre, place(s, f, offset(*s.own.sog * VectorMinutes / 60.0, *s.own.cog)));
}

} // namespace

void paintPlot(QPainter& p, const QRectF& area, const PlotScene& s)
{
    p.fillRect(area, QColor(235, 243, 250));
    // Smooth edges cost time on each shape, so they are dropped from 500 targets on.
    p.setRenderHint(QPainter::Antialiasing, s.picture.shown.size() < 500);
    const Frame f = frameOf(area, QFontMetricsF(p.font()));
    drawRings(p, s, f);
    // Symbols grow with the font but never shrink below their nominal size: a 21 pixel font gives
    // 1.5, a 10 pixel font 1.
    drawTargets(p, s, f, std::max(1.0, QFontMetricsF(p.font()).height() / 14.0));
    drawOwnShip(p, s, f);
    p.setPen(Qt::black);
    p.drawText(area.adjusted(4, 2, -4, -2), Qt::AlignTop | Qt::AlignLeft, s.courseUp && s.own.cog ? QStringLiteral("Course up") : QStringLiteral("North up"));
}

// The limit starts at 10 pixels and shrinks to the nearest target so far. The comparison is
// strict, so a target exactly 10 away does not count, and of two equally near the first in the
// list wins. The pointer leads into `s` and is valid only while that scene is unchanged.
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
    // Without tracking, Qt sends move events only while a button is held, and the hover would show
    // nothing.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Target plot"));
}

void TargetPlotCanvas::setScene(PlotScene scene)
{
    m_scene = std::move(scene);
    // Only schedules a paint event, so several scenes set in a row can end in one repaint.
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
    // paintPlot takes its margin from the painter's font and mouseMoveEvent from font(); they must
    // agree or hovering misses the drawn positions.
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
    // Zero for a purely horizontal scroll, which must not change the range. Any other event is one
    // step, however large its delta.
    const int delta = event->angleDelta().y();
    if (delta != 0)
        emit rangeStep(delta > 0 ? -1 : 1); // wheel forward zooms in
    event->accept();
}
