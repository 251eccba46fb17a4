#pragma once
// How far the own AIS reaches, per direction: every valid position report of another vessel is
// measured from the latest own position before it (a valid GPS fix or an own position report)
// and counted in its 10° sector with the greatest distance seen there. The run feeds it line by
// line; it holds 36 sectors whatever the size of the logs.

#include <array>
#include <cstdint>

// Great-circle distance on a sphere in nautical miles (one minute of arc each), and the initial
// true bearing from the first position to the second in degrees [0, 360).
double GreatCircleNm(double lat1, double lon1, double lat2, double lon2);
double InitialBearingDeg(double lat1, double lon1, double lat2, double lon2);
// The 10° sector (0..35) of the initial bearing from the first position to the second, found
// without working out the bearing itself.
int BearingSector(double lat1, double lon1, double lat2, double lon2);

struct TReceptionSector {
    int32_t reports = 0;
    double maxRangeNm = 0;
};

class TReceptionRange {
public:
    static constexpr int kSectors = 36;
    static constexpr int kSectorDegrees = 10;

    void reset() { *this = TReceptionRange{}; }
    void setOwnPosition(double lat, double lon);
    // A report before any own position is not counted.
    void addReport(double lat, double lon);

    const std::array<TReceptionSector, kSectors>& sectors() const { return m_sectors; }
    int32_t totalReports() const;
    double maxRangeNm() const;

private:
    std::array<TReceptionSector, kSectors> m_sectors{};
    // Per sector the cosine of the greatest central angle so far: a report that is not farther
    // is counted without working out its distance.
    std::array<double, kSectors> m_cosMax;
    bool m_hasOwn = false;
    double m_ownLon = 0, m_sinOwnLat = 0, m_cosOwnLat = 1;

public:
    TReceptionRange() { m_cosMax.fill(2.0); }
};
