#include "ReceptionRange.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRadian = std::numbers::pi / 180.0;

// The great circle from a point (given by the sine and cosine of its latitude) to another, as
// the east and north parts of its start direction (y, x; their length is the sine of the central
// angle) and the cosine of the central angle (z). From these, atan2(y, x) is the initial bearing
// and atan2(hypot(y, x), z) the central angle, accurate for short and long arcs alike.
struct Arc {
    double y, x, z;
};

Arc ArcTo(double sinLat1, double cosLat1, double lon1, double lat2, double lon2)
{
    const double p2 = lat2 * kRadian, dLon = (lon2 - lon1) * kRadian;
    const double s2 = std::sin(p2), c2 = std::cos(p2), sd = std::sin(dLon), cd = std::cos(dLon);
    return {sd * c2, cosLat1 * s2 - sinLat1 * c2 * cd, sinLat1 * s2 + cosLat1 * c2 * cd};
}

double ArcNm(const Arc& a) { return std::atan2(std::hypot(a.y, a.x), a.z) / kRadian * 60.0; }

double ArcBearing(const Arc& a)
{
    const double deg = std::atan2(a.y, a.x) / kRadian;
    return deg < 0 ? (deg + 360.0 >= 360.0 ? 0.0 : deg + 360.0) : deg;
}

Arc ArcBetween(double lat1, double lon1, double lat2, double lon2)
{
    return ArcTo(std::sin(lat1 * kRadian), std::cos(lat1 * kRadian), lon1, lat2, lon2);
}

} // namespace

double GreatCircleNm(double lat1, double lon1, double lat2, double lon2) { return ArcNm(ArcBetween(lat1, lon1, lat2, lon2)); }

double InitialBearingDeg(double lat1, double lon1, double lat2, double lon2)
{
    return ArcBearing(ArcBetween(lat1, lon1, lat2, lon2));
}

void TReceptionRange::setOwnPosition(double lat, double lon)
{
    m_hasOwn = true;
    m_ownLon = lon;
    m_sinOwnLat = std::sin(lat * kRadian);
    m_cosOwnLat = std::cos(lat * kRadian);
}

void TReceptionRange::addReport(double lat, double lon)
{
    if (!m_hasOwn)
        return;
    const Arc arc = ArcTo(m_sinOwnLat, m_cosOwnLat, m_ownLon, lat, lon);
    const int sector = std::clamp(int(ArcBearing(arc)) / kSectorDegrees, 0, kSectors - 1);
    TReceptionSector& s = m_sectors[size_t(sector)];
    ++s.reports;
    if (arc.z < m_cosMax[size_t(sector)]) { // farther than any report of the sector so far
        m_cosMax[size_t(sector)] = arc.z;
        s.maxRangeNm = std::max(s.maxRangeNm, ArcNm(arc));
    }
}

int32_t TReceptionRange::totalReports() const
{
    int32_t total = 0;
    for (const TReceptionSector& s : m_sectors)
        total += s.reports;
    return total;
}

double TReceptionRange::maxRangeNm() const
{
    double best = 0;
    for (const TReceptionSector& s : m_sectors)
        best = std::max(best, s.maxRangeNm);
    return best;
}
