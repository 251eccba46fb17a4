/*
 * Turns the text cells of the vessel grid, and optionally the other stations, into positioned
 * targets for one chosen range, and works out how each passes the own ship. collect reads range
 * and bearing back out of the cells and stores them with an east/north offset; toScreen takes such
 * an offset to pixels, and tooltip feeds it to closestApproach. A Picture holds copies, so it is a
 * snapshot that goes out of date when the grid changes.
 */
#include "TargetPlot.h"

#include "AIS_Analysis.h"
#include "OtherStations.h"
#include "ShipList.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace TargetPlot {

namespace {

constexpr double DegToRad = M_PI / 180.0;

// Reads both optionals unchecked, so the caller must have tested known() first. x is east and y
// north: 10 knots on course 90 gives (10, 0).
QPointF velocity(const Motion& m)
{
    return {*m.sog * std::sin(*m.cog * DegToRad), *m.sog * std::cos(*m.cog * DegToRad)};
}

QString number(double v, int decimals) { return QLocale::c().toString(v, 'f', decimals); }

} // namespace

double steppedRange(double range, int steps)
{
    // The tolerance lets a range that equals an entry up to rounding find that entry instead of
    // the next. A value in between starts from the next larger one: 5 with steps -1 finds 8 at
    // index 4 and returns 4.
    const auto it = std::lower_bound(Ranges.begin(), Ranges.end(), range - 1e-9);
    const int index = std::clamp(int(it - Ranges.begin()) + steps, 0, int(Ranges.size()) - 1);
    return Ranges[index];
}

std::optional<double> leadingNumber(const QString& text)
{
    // Anchored and in need of a digit, so "n.a." and an empty cell give no match, while "0.27 nm"
    // captures 0.27.
    static const QRegularExpression lead(QStringLiteral("^\\s*(-?\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch m = lead.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

QPointF offset(double rangeNm, double bearingDeg)
{
    return {rangeNm * std::sin(bearingDeg * DegToRad), rangeNm * std::cos(bearingDeg * DegToRad)};
}

QPointF toScreen(QPointF offsetNm, double rangeNm, double radiusPx, QPointF centre, double upDeg)
{
    // Puts a target at full range exactly on the rim: 8 nm on 200 px makes 25 px per mile. rangeNm
    // must not be zero.
    const double scale = radiusPx / rangeNm;
    const double a = upDeg * DegToRad; // bearing b is drawn at b - upDeg
    // With 90 drawn upwards, a point due east (1, 0) turns into (0, 1), straight above the centre.
    // The y below is subtracted because screen y grows downwards.
    const double x = offsetNm.x() * std::cos(a) - offsetNm.y() * std::sin(a);
    const double y = offsetNm.x() * std::sin(a) + offsetNm.y() * std::cos(a);
    return {centre.x() + x * scale, centre.y() - y * scale};
}

std::optional<Approach> closestApproach(QPointF offsetNm, const Motion& own, const Motion& target)
{
    if (!own.known() || !target.known())
        return std::nullopt;
    const QPointF v = velocity(target) - velocity(own); // knots
    const double speed2 = QPointF::dotProduct(v, v);
    const double now = std::hypot(offsetNm.x(), offsetNm.y());
    // Keeps the division below from dividing by zero when both ships move alike.
    if (speed2 < 1e-9)
        return Approach{now, 0.0};
    // The distance is least where the relative track is perpendicular to the offset. A target at
    // (0, 4) with v (0, -8) gives 32 / 64 = 0.5 hours, so CPA 0 in 30 minutes.
    const double hours = -QPointF::dotProduct(offsetNm, v) / speed2;
    const QPointF closest = offsetNm + v * hours;
    return Approach{std::hypot(closest.x(), closest.y()), hours * 60.0};
}

QString Picture::status() const
{
    return QStringLiteral("%1 targets shown, %2 beyond range, range %3 nm")
        .arg(shown.size())
        .arg(beyond)
        .arg(QLocale::c().toString(rangeNm, 'g', QLocale::FloatingPointShortest));
}

Picture collect(const ShipGrid& grid, double rangeNm, double nowDays, const OtherStations* others)
{
    Picture p;
    p.rangeNm = rangeNm;
    const auto& list = grid.ShipList();
    // Counts by the list, not by the grid's rows, because the grid has blank rows even without a
    // vessel.
    for (int n = 0; n < int(list.size()); ++n) {
        const int row = n + 1;
        const std::optional<double> range = leadingNumber(grid.cell(Range, row));
        const std::optional<double> bearing = leadingNumber(grid.cell(Bearing, row));
        // Such a vessel enters neither count, so shown and beyond together can be fewer than the
        // list.
        if (!range || !bearing)
            continue;
        if (*range > rangeNm) {
            ++p.beyond;
            continue;
        }
        Target t;
        t.row = row;
        t.mmsi = grid.cell(MMSI, row);
        t.name = grid.cell(ShipName, row).trimmed();
        t.classA = grid.cell(AISClass, row) == QLatin1String("A");
        t.sart = AnalysisCodec::IsSartMMSI(t.mmsi.toStdString());
        // Ages are in days: 0.0025 days are 3.6 minutes, which is over the limit and therefore
        // stale.
        t.stale = (nowDays - list[n].LastReport) * 24.0 * 60.0 > StaleMinutes;
        t.rangeNm = *range;
        t.bearingDeg = *bearing;
        t.offsetNm = offset(*range, *bearing);
        t.motion = {leadingNumber(grid.cell(SOG, row)), leadingNumber(grid.cell(COG, row))};
        p.shown.push_back(t);
    }
    if (!others)
        return p;
    for (const OtherStation& o : others->list()) {
        if (!o.rangeNm || !o.bearingDeg)
            continue;
        if (*o.rangeNm > rangeNm) {
            ++p.beyond;
            continue;
        }
        Target t;
        // Any kind that is neither of the first two becomes a SAR aircraft, so a new kind needs
        // its own branch here.
        t.kind = o.kind == OtherStation::Kind::BaseStation ? Target::Kind::BaseStation
            : o.kind == OtherStation::Kind::AidToNavigation ? Target::Kind::AidToNavigation
                                                             : Target::Kind::SarAircraft;
        t.mmsi = o.mmsi;
        t.name = o.name.trimmed();
        t.virtualAid = o.virtualAid;
        t.altitudeM = o.altitudeM;
        t.altitudeHigher = o.altitudeHigher;
        t.stale = (nowDays - o.lastReport) * 24.0 * 60.0 > StaleMinutes;
        t.rangeNm = *o.rangeNm;
        t.bearingDeg = *o.bearingDeg;
        t.offsetNm = offset(*o.rangeNm, *o.bearingDeg);
        t.motion = {o.sog, o.cog};
        p.shown.push_back(t);
    }
    return p;
}

QString tooltip(const Target& t, const Motion& own)
{
    const QString na = QStringLiteral("n.a.");
    const std::optional<Approach> a = closestApproach(t.offsetNm, own, t.motion);
    QStringList lines;
    switch (t.kind) {
    case Target::Kind::Vessel: break;
    case Target::Kind::BaseStation: lines << QStringLiteral("Base station"); break;
    case Target::Kind::AidToNavigation:
        lines << (t.virtualAid ? QStringLiteral("Aid to navigation (virtual)") : QStringLiteral("Aid to navigation"));
        break;
    case Target::Kind::SarAircraft: lines << QStringLiteral("SAR aircraft"); break;
    }
    // A vessel without a name still gets an "n.a." line; the other kinds already have their
    // heading and leave the name out.
    if (t.kind == Target::Kind::Vessel || !t.name.isEmpty())
        lines << (t.name.isEmpty() ? na : t.name);
    lines << QStringLiteral("MMSI ") + t.mmsi
          << QStringLiteral("Range ") + number(t.rangeNm, 1) + QStringLiteral(" nm")
          << QStringLiteral("Bearing ") + number(t.bearingDeg, 0) + QStringLiteral("°")
          << QStringLiteral("SOG ") + (t.motion.sog ? number(*t.motion.sog, 1) + QStringLiteral(" kn") : na)
          << QStringLiteral("COG ") + (t.motion.cog ? number(*t.motion.cog, 1) + QStringLiteral("°") : na)
          << QStringLiteral("CPA ") + (a ? number(a->cpaNm, 2) + QStringLiteral(" nm") : na)
          << QStringLiteral("TCPA ") + (a ? number(a->tcpaMinutes, 1) + QStringLiteral(" min") : na);
    if (t.kind == Target::Kind::SarAircraft)
        lines << QStringLiteral("Altitude ")
                + (t.altitudeHigher ? QStringLiteral("4094 m or more") : t.altitudeM ? QString::number(*t.altitudeM) + QStringLiteral(" m") : na);
    return lines.join(QLatin1Char('\n'));
}

} // namespace TargetPlot
