#pragma once
// The simulated own vessel: a position moving on a slowly turning course, and the GPS
// sentences the transponder's receiver puts out for it once a second.

#include <QByteArrayList>
#include <QDateTime>

struct GeoPosition {
    double lat = 0;   // degrees, north positive
    double lon = 0;   // degrees, east positive
};

class OwnVessel {
public:
    OwnVessel(GeoPosition start, double sogKnots, double cogDegrees)
        : m_pos(start), m_sog(sogKnots), m_cog(cogDegrees) {}

    // Moves on by the given seconds; the course turns a little so the vessel stays in its area.
    void advance(double seconds);

    GeoPosition position() const { return m_pos; }
    double sog() const { return m_sog; }
    double cog() const { return m_cog; }

private:
    GeoPosition m_pos;
    double m_sog;
    double m_cog;
};

// Moves a position by a distance (nautical miles) on a true bearing, on the local plane.
GeoPosition movedBy(GeoPosition from, double bearingDeg, double distanceNm);
// Distance in nautical miles on the local plane (good enough over the tens of miles of AIS).
double distanceNm(GeoPosition a, GeoPosition b);

namespace GpsSentences {

// Which GPS sentences go out: 0 none, 1 or 2 RMC only, anything else the full set.
enum class Selection { None, RmcOnly, All };
Selection selectionFor(int gpsConfValue);

// Bodies (without "$" and checksum) of one second's GPS output.
QByteArrayList secondOutput(const QDateTime& utc, const OwnVessel& vessel, bool fix, Selection selection);

QByteArray rmc(const QDateTime& utc, const OwnVessel& vessel, bool fix);
QByteArray gga(const QDateTime& utc, const OwnVessel& vessel, bool fix);
QByteArrayList gsv(bool fix);

// "ddmm.mmmm,N" and "dddmm.mmmm,E".
QByteArray latitudeFields(double lat);
QByteArray longitudeFields(double lon);

} // namespace GpsSentences
