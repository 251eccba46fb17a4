#include "ReceptionRange.h"

#include <algorithm>
#include <array>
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

// The 10° sector of a start direction (east y, north x) without atan2: the half circle from the
// sign of y, then within it the count of sector edges the direction has passed, each a sign test
// against the edge's direction (edges at 10°..170° of the half).
struct SectorEdges {
    std::array<double, TReceptionRange::kSectors / 2 - 1> sin{}, cos{};
    SectorEdges()
    {
        for (size_t k = 0; k < sin.size(); ++k) {
            sin[k] = std::sin(double(k + 1) * TReceptionRange::kSectorDegrees * kRadian);
            cos[k] = std::cos(double(k + 1) * TReceptionRange::kSectorDegrees * kRadian);
        }
    }
};

int ArcSector(const Arc& a)
{
    static const SectorEdges edges;
    double y = a.y, x = a.x;
    int sector = 0;
    if (y < 0 || (y == 0 && x < 0)) { // 180° up to 360°: turned by half a circle
        y = -y;
        x = -x;
        sector = TReceptionRange::kSectors / 2;
    }
    if (y == 0)
        return sector; // due north or south, or no direction at all (the own position): bearing 0
    // sin(bearing - edge) >= 0 while the bearing is on or past the edge; it falls edge by edge.
    for (size_t k = 0; k < edges.sin.size() && y * edges.cos[k] - x * edges.sin[k] >= 0; ++k)
        ++sector;
    return sector;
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

int BearingSector(double lat1, double lon1, double lat2, double lon2) { return ArcSector(ArcBetween(lat1, lon1, lat2, lon2)); }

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
    const int sector = ArcSector(arc);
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
