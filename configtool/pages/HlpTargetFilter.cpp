/*
 * Paints a help window that explains the range filter with text on the left and a chart with two
 * range circles on the right. All drawing happens in paintEvent, in the coordinates of one design
 * size, and the painter is scaled to the real window. The constructor fixes that window's size
 * from the font, so picture and text grow together. One helper draws the target symbols for both
 * the chart and the legend, which keeps the two alike.
 */
#include "HlpTargetFilter.h"

#include "FontScale.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// The constructor derives the window size from this and paintEvent its scale, so changing it means
// laying out the whole picture again.
constexpr QSize DesignSize(530, 368);

const char* const Bullets[] = {
    "Within 3 nm all targets (moving and non-moving) will be given to the selected output.",
    "Within the range  between 3 nm and Y nm (programmable by the user) all moving targets are given to the "
    "selected output but all non-moving targets are removed.",
    "Outside the range of Y nm all targets (moving and non-moving) are hidden to the selected output.",
    "This  target filter is only applied to the selected outputs. An un-checked output will deliver all targets!",
};

enum class Mark { Moving, NonMoving, Filtered };

// Draws one symbol around the given point. The saved painter state keeps its pen, brush and shift
// from leaking into the caller's drawing, which sets its own pen for text.
void drawTarget(QPainter& p, QPointF at, Mark mark)
{
    p.save();
    p.translate(at);
    if (mark == Mark::Moving) {
        p.setBrush(QColor(0, 128, 0));
        p.setPen(Qt::black);
        p.drawPolygon(QPolygonF{{0, -8}, {5, 6}, {-5, 6}});
        p.drawLine(QPointF(0, -8), QPointF(0, -16)); // heading line: under way
    } else if (mark == Mark::NonMoving) {
        p.setBrush(QColor(0, 128, 0));
        p.setPen(Qt::black);
        p.drawEllipse(QPointF(0, 0), 5, 5);
    } else {
        p.setBrush(QColor(190, 190, 190));
        p.setPen(QPen(Qt::red, 2));
        p.drawEllipse(QPointF(0, 0), 5, 5);
        p.drawLine(QPointF(-7, -7), QPointF(7, 7));
        p.drawLine(QPointF(-7, 7), QPointF(7, -7));
    }
    p.restore();
}

} // namespace

// The Window flag makes this a window of its own even when a parent is given; the parent still
// deletes it.
TForm_HlpTargetFilter::TForm_HlpTargetFilter(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Help on Target-Filter"));
    // A picture drawn for 530 x 368 at the design font, shown as large as the font makes it.
    setFixedSize(FontScale::factorsOf(*this).size(DesignSize));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // paintEvent fills no background itself, so the white comes from this palette role. The black
    // and dark blue drawing would be hard to read on a dark theme without it.
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // There may be no screen, hence the test. Centring uses the widget's own rectangle, so it has
    // to come after the size is fixed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm_HlpTargetFilter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps design units to pixels: a window of 795 x 552 gives 1.5 on both axes, and the chart's
    // centre (400, 160) lands at (600, 240).
    p.scale(qreal(width()) / DesignSize.width(), qreal(height()) / DesignSize.height());

    // Text column on the left.
    QFont title = font();
    title.setPointSize(13);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRectF(12, 8, 260, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Range Filter :"));
    QFont body = font();
    body.setPointSize(8);
    p.setFont(body);
    p.setPen(Qt::black);
    p.drawText(QRectF(12, 38, 260, 20), Qt::AlignLeft, QStringLiteral("The range filter has got three tasks:"));
    qreal y = 62;
    for (const char* bullet : Bullets) {
        const QRectF box(28, y, 244, 80);
        // Measures the wrapped text first, since the number of lines depends on the font. The next
        // bullet starts 10 units below the measured height: text 24 high at y 62 puts the next one
        // at 96.
        const QRectF used = p.boundingRect(box, Qt::TextWordWrap, QString::fromLatin1(bullet));
        p.drawEllipse(QPointF(18, y + 7), 2.5, 2.5);
        p.drawText(box, Qt::TextWordWrap, QString::fromLatin1(bullet));
        y += used.height() + 10;
    }

    // Circles around the own ship on the right.
    const QPointF centre(400, 160);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 160), 1.5));
    p.drawEllipse(centre, 48, 48);
    p.setPen(QPen(QColor(0, 0, 160), 1.5, Qt::DashLine));
    p.drawEllipse(centre, 112, 112);
    p.setPen(QColor(0, 0, 160));
    // Each caption's baseline is 4 units above the top of its circle, 108 against 112 for the
    // inner one. A changed radius needs the same change here.
    p.drawText(QPointF(centre.x() - 13, centre.y() - 52), QStringLiteral("3 nm"));
    p.drawText(QPointF(centre.x() - 13, centre.y() - 116), QStringLiteral("Y nm"));
    // The fourth point repeats the first to close the triangle.
    QPainterPath own;
    own.addPolygon(QPolygonF{{centre.x(), centre.y() - 12}, {centre.x() + 6, centre.y() + 8},
        {centre.x() - 6, centre.y() + 8}, {centre.x(), centre.y() - 12}});
    p.fillPath(own, QColor(0, 0, 160));

    // The places have to obey the rules in the text. This target is about 30 units from the
    // centre, inside the inner radius of 48, as is the next. The moving one at about 81 lies
    // between the circles and passes, while those at 76 and 87 stand still and are removed. The
    // last two, at about 137 and 130, lie beyond the outer radius of 112.
    drawTarget(p, centre + QPointF(-22, 20), Mark::Moving);
    drawTarget(p, centre + QPointF(24, 18), Mark::NonMoving);
    drawTarget(p, centre + QPointF(-70, -40), Mark::Moving);
    drawTarget(p, centre + QPointF(70, 30), Mark::Filtered);
    drawTarget(p, centre + QPointF(-20, 85), Mark::Filtered);
    drawTarget(p, centre + QPointF(-118, 70), Mark::Filtered);
    drawTarget(p, centre + QPointF(108, -72), Mark::Filtered);

    // Legend under the circles.
    const std::pair<Mark, const char*> legend[] = {{Mark::Moving, "moving target (SOG > 0.1 knots)"},
        {Mark::NonMoving, "non-moving target (SOG <= 0.1 knots)"},
        {Mark::Filtered, "target being filtered-out (no output)"}};
    y = 296;
    p.setFont(body);
    for (const auto& [mark, text] : legend) {
        drawTarget(p, QPointF(286, y), mark);
        // drawTarget restores the pen it found, which is still the blue of the circles on the
        // first pass.
        p.setPen(Qt::black);
        p.drawText(QPointF(302, y + 4), QString::fromLatin1(text));
        y += 22;
    }
}
