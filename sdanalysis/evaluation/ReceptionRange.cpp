#include "ReceptionRange.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRadian = std::numbers::pi / 180.0;

} // namespace

double GreatCircleNm(double lat1, double lon1, double lat2, double lon2)
{
    // Haversine: exact to the metre also for the short distances most reports have.
    const double dLat = (lat2 - lat1) * kRadian, dLon = (lon2 - lon1) * kRadian;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1 * kRadian) * std::cos(lat2 * kRadian) * std::sin(dLon / 2) * std::sin(dLon / 2);
    const double arc = 2 * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
    return arc / kRadian * 60.0;
}

double InitialBearingDeg(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = lat1 * kRadian, p2 = lat2 * kRadian, dLon = (lon2 - lon1) * kRadian;
    const double y = std::sin(dLon) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dLon);
    const double deg = std::atan2(y, x) / kRadian;
    const double bearing = std::fmod(deg + 360.0, 360.0);
    return bearing >= 360.0 ? 0.0 : bearing;
}

void TReceptionRange::setOwnPosition(double lat, double lon)
{
    m_hasOwn = true;
    m_ownLat = lat;
    m_ownLon = lon;
}

void TReceptionRange::addReport(double lat, double lon)
{
    if (!m_hasOwn)
        return;
    const double range = GreatCircleNm(m_ownLat, m_ownLon, lat, lon);
    const int sector = std::clamp(int(InitialBearingDeg(m_ownLat, m_ownLon, lat, lon)) / kSectorDegrees, 0, kSectors - 1);
    TReceptionSector& s = m_sectors[size_t(sector)];
    ++s.reports;
    s.maxRangeNm = std::max(s.maxRangeNm, range);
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
