/*
 * Paints reception range as wedges, rings and labels in a widget, and wraps that widget in a
 * dialog that can save the picture. Painting and the hover text take their layout from the same
 * geometry function, so the pointer finds the sector that is drawn under it. A PNG is made by the
 * widget's own paint routine, while an SVG is written from the range data the dialog keeps beside
 * the view. Both copies are set together in setData, which has to run before the dialog is shown
 * or saved from.
 */
#include "Unit_Reception.h"

#include "Dialogs.h"
#include "FontScale.h"
#include "ReceptionDiagram.h"
#include "ReplaceFile.h"

#include <QBoxLayout>
#include <algorithm>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolTip>

namespace {

const QColor kWedge(60, 141, 188, 180);
const QColor kWedgeEdge(31, 78, 107);
const QColor kRing(136, 136, 136);

} // namespace

TReceptionView::TReceptionView(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events arrive only while a button is held, and the hover text would
    // not appear.
    setMouseTracking(true);
    // Qt does not clear the background for an opaque widget, so paintDiagram must cover the whole
    // area; its white fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TReceptionView::setRange(const TReceptionRange& range, const QString& title)
{
    m_range = range;
    m_title = title;
    update();
}

// Sizes follow the font: the diagram is read by its labels.
QSize TReceptionView::sizeHint() const
{
    // With a font 16 pixels high this gives 576 by 608. savePicture also uses it as the smallest
    // size of a PNG.
    const int em = fontMetrics().height();
    return {36 * em, 38 * em};
}

QSize TReceptionView::minimumSizeHint() const
{
    const int em = fontMetrics().height();
    return {18 * em, 20 * em};
}

TReceptionView::Geometry TReceptionView::geometryFor(const QRectF& area) const
{
    const QFontMetricsF fm(font());
    Geometry g;
    // The title wraps when the window is narrow; the compass letters need a margin round the plot.
    const QRectF titleBound = fm.boundingRect(area.adjusted(fm.height(), 0, -fm.height(), 0), Qt::TextWordWrap | Qt::AlignHCenter, m_title);
    g.titleRect = QRectF(area.left(), area.top() + fm.height() / 2, area.width(), titleBound.height());
    // The plot gets what is left below the title and half a text line. For a 400 by 500 area, a
    // font height of 16 and a title one line high, the title spans 8 to 24, the plot starts at 32
    // and is 468 high, and the radius is 400 / 2 - 32 = 168.
    const QRectF plot = area.adjusted(0, g.titleRect.bottom() - area.top() + fm.height() / 2, 0, 0);
    g.centre = plot.center();
    // Two text heights stay free round the circle for the compass letters. The lower limit of 1
    // keeps the radius positive when the window is too small for that margin.
    g.radius = std::max(1.0, std::min(plot.width(), plot.height()) / 2 - 2 * fm.height());
    return g;
}

void TReceptionView::paintDiagram(QPainter& p, const QRectF& area) const
{
    const Geometry g = geometryFor(area);
    const QFontMetricsF fm(font());
    p.fillRect(area, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(g.titleRect.adjusted(fm.height(), 0, -fm.height(), 0), Qt::TextWordWrap | Qt::AlignHCenter, m_title);

    const TReceptionRings rings = ReceptionRingsFor(m_range.maxRangeNm());
    p.setPen(kWedgeEdge);
    p.setBrush(kWedge);
    for (int k = 0; k < TReceptionRange::kSectors; ++k) {
        const TReceptionSector& s = m_range.sectors()[size_t(k)];
        if (s.reports == 0)
            continue;
        // The length is the sector's share of the outermost ring: 30 nm with an outer ring of 40
        // nm reaches 0.75 of the radius. The limit of 1.0 keeps a wedge from passing that ring.
        const double r = g.radius * std::min(1.0, s.maxRangeNm / rings.outerNm());
        // The path starts at the centre, so arcTo first draws a straight edge out to the arc and
        // closeSubpath draws the other one back. Sector 0 starts at 90 degrees, which is north for
        // the painter, and the negative sweep goes on clockwise.
        QPainterPath wedge(g.centre);
        // Bearings run clockwise from north, the painter's angles counter-clockwise from east.
        wedge.arcTo(QRectF(g.centre - QPointF(r, r), g.centre + QPointF(r, r)), 90.0 - k * TReceptionRange::kSectorDegrees,
                    -double(TReceptionRange::kSectorDegrees));
        wedge.closeSubpath();
        p.drawPath(wedge);
    }
    // With the wedge brush still set, each ellipse would be filled and would tint the wedges
    // again.
    p.setBrush(Qt::NoBrush);
    p.setPen(kRing);
    for (int i = 1; i <= rings.count; ++i) {
        const double r = g.radius * i / rings.count;
        p.drawEllipse(g.centre, r, r);
    }
    // The labels after every ring, where the wedges leave room, each on a white halo so a ring
    // line or a wedge under it does not cross the letters.
    const double bearing = ReceptionLabelBearing(m_range);
    for (int i = 1; i <= rings.count; ++i) {
        const QString label = QString::number(rings.stepNm * i) + QStringLiteral(" nm");
        const QPointF at = ReceptionPoint(g.centre, g.radius, bearing, double(i) / rings.count);
        QRectF box = fm.boundingRect(label).adjusted(-2, 0, 2, 0);
        // Outward of the point on the side of the bearing, so the label sits beside its ring.
        const bool east = bearing < 180, north = bearing < 90 || bearing > 270;
        // At bearing 45 the box has its left edge 2 pixels right of the point and its bottom on
        // it. At bearing 200 its right edge is 2 pixels left of the point and its top on it.
        box.moveTo(east ? at.x() + 2 : at.x() - 2 - box.width(), north ? at.y() - box.height() : at.y());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRoundedRect(box, 3, 3);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, label);
    }
    p.setBrush(Qt::NoBrush);
    const QString compass[] = {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("W")};
    for (int q = 0; q < 4; ++q) {
        // The letters are centred one text height outside the circle in boxes reaching one more,
        // which uses up exactly the two heights geometryFor leaves free.
        const QPointF at = ReceptionPoint(g.centre, g.radius + fm.height(), q * 90.0, 1.0);
        p.drawText(QRectF(at - QPointF(fm.height(), fm.height()), at + QPointF(fm.height(), fm.height())), Qt::AlignCenter, compass[q]);
    }
}

// The position is taken relative to the plot centre. A negative sector means the point belongs to
// none, and the empty text makes mouseMoveEvent hide the tooltip.
QString TReceptionView::textAt(QPointF pos) const
{
    const Geometry g = geometryFor(QRectF(rect()));
    const int sector = ReceptionSectorAt(pos - g.centre, g.radius);
    return sector < 0 ? QString() : ReceptionSectorText(sector, m_range.sectors()[size_t(sector)]);
}

void TReceptionView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintDiagram(p, QRectF(rect()));
}

void TReceptionView::mouseMoveEvent(QMouseEvent* event)
{
    const QString text = textAt(event->position());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

TForm_Reception::TForm_Reception(Dialogs& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs)
{
    setWindowTitle(QStringLiteral("Reception"));
    View = new TReceptionView(this);
    BitBtn_SaveAs = new QPushButton(QStringLiteral("&Save as…"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_SaveAs);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(View, 1);
    layout->addLayout(buttons);
    // The size hint comes from the layout, so this has to follow the adding of the widgets.
    resize(FontScale::fitScreen(*this, sizeHint()));
    connect(BitBtn_SaveAs, &QPushButton::clicked, this, &TForm_Reception::BitBtn_SaveAsClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm_Reception::setData(const TReceptionRange& range, const QString& period, const QString& workDir)
{
    m_range = range;
    m_period = period;
    m_workDir = workDir;
    const QString title = ReceptionTitle(range, period);
    // The long title is the diagram's heading; the window's own title stays short enough for
    // every window manager.
    setWindowTitle(QStringLiteral("Reception"));
    View->setRange(range, title);
}

void TForm_Reception::ShowModal(const TReceptionRange& range, const QString& period, const QString& workDir)
{
    setData(range, period, workDir);
    exec();
}

// The ending of the path alone picks the format, in either letter case; whatever does not end in
// .svg is written as PNG data.
bool TForm_Reception::savePicture(const QString& path, QString* error) const
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return WriteReceptionFile(path, m_range, m_period, error);
    // The picture is as large as the view but not smaller than its size hint, so a shrunken window
    // still saves readable labels. The new image's pixels are undefined until paintDiagram fills
    // them.
    QImage image(View->size().expandedTo(View->sizeHint()), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&image);
        View->paintDiagram(p, QRectF(image.rect()));
    }
    return WriteFileReplacing(path, [&](QIODevice& d) { return image.save(&d, "PNG"); }, error);
}

void TForm_Reception::BitBtn_SaveAsClick()
{
    // The directory is joined to the name as it stands, so workDir must end with a separator.
    QString path = m_dialogs.saveFileName(QStringLiteral("Save as"), m_workDir + QStringLiteral("Reception.png"),
                                          QStringLiteral("PNG picture (*.png);;SVG drawing (*.svg)"));
    if (path.isEmpty())
        return;
    // A name with another ending or none gets .png added: "range" becomes "range.png" and
    // "range.jpg" becomes "range.jpg.png".
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) && !path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    QString error;
    if (!savePicture(path, &error))
        m_dialogs.error(QStringLiteral("Error"), QStringLiteral("The diagram could not be saved: ") + error);
}
