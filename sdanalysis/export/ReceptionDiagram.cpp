/*
 * Turns per-sector reception ranges into a polar diagram as SVG text or a table as CSV, together
 * with the geometry and captions both rest on. Ring selection fixes the distance at the outer
 * edge, and wedges and circles are then scaled against that same distance, so they agree with each
 * other. Angles are compass bearings in degrees with y pointing down, and one conversion from
 * bearing to point places wedge corners, ring labels and compass letters. Nothing is kept between
 * calls; the finished bytes are built in memory before the file is replaced.
 */
#include "ReceptionDiagram.h"

#include "ReplaceFile.h"

#include "LogLine.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kSize = 640;     // SVG canvas: square diagram below the title line
constexpr double kTitleHeight = 40;
constexpr double kMargin = 40;

// Two decimals with a point whatever the locale, so SVG coordinates and CSV fields never gain a
// decimal comma.
QString num(double v) { return QString::number(v, 'f', 2); }

void WriteWedge(QXmlStreamWriter& xml, QPointF c, double radius, int sector, const TReceptionSector& s, double outerNm)
{
    // The cap matters because ring rounding may leave the outer ring a hair below the greatest
    // range. With 23.45 nm, a 25 nm edge and radius 280, the wedge reaches 262.64.
    const double r = radius * std::min(1.0, s.maxRangeNm / outerNm);
    const double from = sector * TReceptionRange::kSectorDegrees;
    const QPointF a = ReceptionPoint(c, radius, from, r / radius);
    const QPointF b = ReceptionPoint(c, radius, from + TReceptionRange::kSectorDegrees, r / radius);
    xml.writeStartElement(QStringLiteral("path"));
    // Centre, straight line to the first corner, arc to the second, close. The flags 0 and 1 pick
    // the short arc, drawn clockwise on screen, which bulges outwards.
    xml.writeAttribute(QStringLiteral("d"), QStringLiteral("M %1 %2 L %3 %4 A %5 %5 0 0 1 %6 %7 Z")
                                              .arg(num(c.x()), num(c.y()), num(a.x()), num(a.y()), num(r), num(b.x()), num(b.y())));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#3c8dbc"));
    xml.writeAttribute(QStringLiteral("fill-opacity"), QStringLiteral("0.7"));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#1f4e6b"));
    xml.writeTextElement(QStringLiteral("title"), ReceptionSectorText(sector, s)); // shown on hover
    xml.writeEndElement();
}

void WriteText(QXmlStreamWriter& xml, QPointF at, const QString& text, const char* anchor = "middle")
{
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("x"), num(at.x()));
    xml.writeAttribute(QStringLiteral("y"), num(at.y()));
    xml.writeAttribute(QStringLiteral("text-anchor"), QString::fromLatin1(anchor));
    xml.writeCharacters(text);
    xml.writeEndElement();
}

} // namespace

QString ReceptionPeriodText(double start, double end)
{
    const auto text = [](double value) {
        const TDateTimeParts t = DecodeDateTimeValue(value);
        return QString::asprintf("%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    };
    return text(start) + QStringLiteral(" - ") + text(end);
}

// Example: 23.45 nm gives raw 4.69 and power 1; 1 and 2 are too small, 5 fits, so five rings end
// at 25 nm. For 30 nm, raw 6 leads to step 10 and three rings.
TReceptionRings ReceptionRingsFor(double maxRangeNm)
{
    // Written as a negation so NaN is caught too; the default single 1 nm ring keeps later
    // divisions by the outer range away from zero.
    if (!(maxRangeNm > 0))
        return {};
    // The smallest round step that needs at most five rings.
    const double raw = maxRangeNm / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= raw)
            break;
    }
    // The small subtraction stops rounding noise just above a whole ratio from adding an empty
    // ring.
    return {step, std::max(1, int(std::ceil(maxRangeNm / step - 1e-9)))};
}

QString ReceptionTitle(const TReceptionRange& range, const QString& period)
{
    return QStringLiteral("Reception range %1: %2 reports, greatest range %3 nm")
        .arg(period)
        .arg(range.totalReports())
        .arg(num(range.maxRangeNm()));
}

QString ReceptionSectorText(int sector, const TReceptionSector& s)
{
    // The upper figure is inclusive in whole degrees: a bearing of 29.7 belongs to the sector
    // shown as 20-29.
    const int from = sector * TReceptionRange::kSectorDegrees;
    return QStringLiteral("%1-%2°: %3 reports, greatest range %4 nm")
        .arg(from)
        .arg(from + TReceptionRange::kSectorDegrees - 1)
        .arg(s.reports)
        .arg(num(s.maxRangeNm));
}

int ReceptionSectorAt(QPointF v, double radius)
{
    if (std::hypot(v.x(), v.y()) > radius)
        return -1;
    // Swapped arguments measure from north, clockwise: a point straight to the right gives 90.
    // Western points come out negative and are shifted by 360 below.
    double bearing = std::atan2(v.x(), -v.y()) * 180.0 / std::numbers::pi;
    if (bearing < 0)
        bearing += 360.0;
    // A tiny negative bearing can round to exactly 360 after the shift; the clamp keeps it in the
    // last sector.
    return std::clamp(int(bearing) / TReceptionRange::kSectorDegrees, 0, TReceptionRange::kSectors - 1);
}

double ReceptionLabelBearing(const TReceptionRange& range)
{
    // A sector without reports counts as -1, so it wins even over one whose reports have range 0.
    const auto rangeOf = [&range](int k) {
        const TReceptionSector& s = range.sectors()[size_t(k)];
        return s.reports > 0 ? s.maxRangeNm : -1.0;
    };
    const auto middle = [](int k) { return (k + 0.5) * TReceptionRange::kSectorDegrees; };
    // Angular distance from 45, taken the short way round: 355 differs by 310, which becomes 50.
    const auto offNorthEast = [](double bearing) { return std::abs(bearing - 45.0) > 180 ? 360 - std::abs(bearing - 45.0) : std::abs(bearing - 45.0); };
    int best = 0;
    for (int k = 1; k < TReceptionRange::kSectors; ++k)
        if (rangeOf(k) < rangeOf(best) || (rangeOf(k) == rangeOf(best) && offNorthEast(middle(k)) < offNorthEast(middle(best))))
            best = k;
    return middle(best);
}

QPointF ReceptionPoint(QPointF centre, double radius, double bearing, double fraction)
{
    const double a = bearing * std::numbers::pi / 180.0;
    return centre + QPointF(std::sin(a), -std::cos(a)) * radius * fraction;
}

QByteArray ReceptionCsv(const TReceptionRange& range)
{
    QByteArray out = "sector_start_deg,reports,max_range_nm\r\n";
    // Sectors without reports get a row too, so the row number always identifies the sector.
    for (int k = 0; k < TReceptionRange::kSectors; ++k) {
        const TReceptionSector& s = range.sectors()[size_t(k)];
        out += QByteArray::number(k * TReceptionRange::kSectorDegrees) + ',' + QByteArray::number(s.reports) + ','
            + num(s.maxRangeNm).toLatin1() + "\r\n";
    }
    return out;
}

QByteArray ReceptionSvg(const TReceptionRange& range, const QString& period)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("width"), num(kSize));
    xml.writeAttribute(QStringLiteral("height"), num(kSize + kTitleHeight));
    xml.writeAttribute(QStringLiteral("font-family"), QStringLiteral("sans-serif"));
    xml.writeAttribute(QStringLiteral("font-size"), QStringLiteral("13"));
    const QString title = ReceptionTitle(range, period);
    xml.writeTextElement(QStringLiteral("title"), title);
    WriteText(xml, {kSize / 2, 24}, title);

    const QPointF c(kSize / 2, kTitleHeight + kSize / 2);
    const double radius = kSize / 2 - kMargin;
    const TReceptionRings rings = ReceptionRingsFor(range.maxRangeNm());
    // Wedges go first because SVG paints in document order; rings and labels then stay visible on
    // top.
    for (int k = 0; k < TReceptionRange::kSectors; ++k) {
        const TReceptionSector& s = range.sectors()[size_t(k)];
        if (s.reports > 0)
            WriteWedge(xml, c, radius, k, s, rings.outerNm());
    }
    for (int i = 1; i <= rings.count; ++i) {
        const double r = radius * i / rings.count;
        xml.writeStartElement(QStringLiteral("circle"));
        xml.writeAttribute(QStringLiteral("cx"), num(c.x()));
        xml.writeAttribute(QStringLiteral("cy"), num(c.y()));
        xml.writeAttribute(QStringLiteral("r"), num(r));
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#888888"));
        xml.writeEndElement();
        // All labels share one bearing and so line up along a single spoke, each starting at its
        // ring.
        WriteText(xml, ReceptionPoint(c, radius, ReceptionLabelBearing(range), double(i) / rings.count),
            QString::number(rings.stepNm * i) + " nm", "start");
    }
    const char* const compass[] = {"N", "E", "S", "W"};
    // The letters sit 16 units outside the edge, within the 40-unit margin; the extra 5 downwards
    // compensates for text being placed by its baseline.
    for (int q = 0; q < 4; ++q)
        WriteText(xml, ReceptionPoint(c, radius + 16, q * 90, 1.0) + QPointF(0, 5), QString::fromLatin1(compass[q]));
    // Also closes the svg element, which is still open here.
    xml.writeEndDocument();
    return out;
}

bool WriteReceptionFile(const QString& path, const TReceptionRange& range, const QString& period, QString* error)
{
    const QByteArray bytes = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ? ReceptionSvg(range, period)
                                                                                         : ReceptionCsv(range);
    // A short write counts as failure, so the callback reports success only when every byte was
    // accepted.
    return WriteFileReplacing(path, [&](QIODevice& d) { return d.write(bytes) == bytes.size(); }, error);
}
