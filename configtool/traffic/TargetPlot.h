#pragma once
// The picture of the target plot as values: which of the received vessels lie within the chosen
// range and where, how they move, how close they will come (CPA) and when (TCPA), and where a
// point of the plane lands on the plot. The page's painter draws what this returns.
//
// Positions are the grid's own range and bearing from the own ship, so the plot and the list
// never disagree. CPA and TCPA treat both ships as moving straight at constant speed on a plane
// around the own position, which is what a plotter does over the minutes that matter.

#include <QPointF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class ShipGrid;
class OtherStations;

namespace TargetPlot {

// The ranges of the range buttons and the mouse wheel, in nautical miles.
inline constexpr std::array<double, 8> Ranges{0.5, 1, 2, 4, 8, 12, 24, 48};
// The range `steps` positions further out (positive) or in, kept within the list.
double steppedRange(double range, int steps);

// A target whose last report is older than this is drawn grey.
inline constexpr double StaleMinutes = 3.0;
// The speed vector shows the way made good in this time.
inline constexpr double VectorMinutes = 6.0;

struct Motion {
    std::optional<double> sog; // knots
    std::optional<double> cog; // degrees true
    bool known() const { return sog && cog; }
};

// The number at the start of a cell or label text ("6.1 kn", "123°", "0.27 nm"); none for "n.a.".
std::optional<double> leadingNumber(const QString& text);

// East and north offset in nautical miles of a point at `rangeNm` on `bearingDeg`.
QPointF offset(double rangeNm, double bearingDeg);
// Where an offset lands on a plot of `radiusPx` for `rangeNm` around `centre`; `upDeg` is the
// bearing drawn upwards (0 north up, the own COG course up).
QPointF toScreen(QPointF offsetNm, double rangeNm, double radiusPx, QPointF centre, double upDeg);

struct Approach {
    double cpaNm;
    double tcpaMinutes; // negative: the closest point lies behind, the target is opening
};
// CPA and TCPA of a target at `offsetNm` from the own ship; none when a speed or course of either
// is unknown. Without relative motion the distance stays as it is: CPA now, TCPA 0.
std::optional<Approach> closestApproach(QPointF offsetNm, const Motion& own, const Motion& target);

struct Target {
    // Vessels come from the grid; the other kinds from OtherStations (row 0).
    enum class Kind { Vessel, BaseStation, AidToNavigation, SarAircraft };
    Kind kind = Kind::Vessel;
    bool virtualAid = false;      // an aid to navigation without a physical mark
    std::optional<int> altitudeM; // SAR aircraft
    bool altitudeHigher = false;  // SAR aircraft at 4094 m or more
    int row = 0; // grid row
    QString mmsi, name;
    bool classA = false;
    bool sart = false;
    bool stale = false;
    double rangeNm = 0, bearingDeg = 0;
    QPointF offsetNm;
    Motion motion;
};

struct Picture {
    double rangeNm = 0;
    std::vector<Target> shown;
    int beyond = 0; // valid position, outside the range
    // "N targets shown, M beyond range, range R nm"
    QString status() const;
};

// The grid's rows with a valid range and bearing: within the range shown, beyond counted. Base
// stations, aids to navigation and SAR aircraft of `others` follow the vessels by the same rule.
Picture collect(const ShipGrid& grid, double rangeNm, double nowDays, const OtherStations* others = nullptr);

// The hover text: name, MMSI, range, bearing, SOG, COG, CPA and TCPA ("n.a." when unknown);
// other stations say what they are first, SAR aircraft their altitude last.
QString tooltip(const Target& target, const Motion& own);

} // namespace TargetPlot
