/*
 * Moves the own vessel over a locally flat earth and writes its state as GPS sentence bodies.
 * movedBy and distanceNm share one scale, 60 nautical miles to a degree, with longitude shrunk by
 * the cosine of the latitude. For the GPS output, selectionFor turns a numeric setting into a
 * Selection, and secondOutput uses that and the fix flag to choose and order the sentences.
 */
#include "OwnVessel.h"

#include <QtMath>
#include <cmath>

namespace {

constexpr double NmPerDegree = 60.0;

QByteArray fixed(double v, int decimals) { return QByteArray::number(v, 'f', decimals); }

// Nine characters keep hundredths of a second, cut and not rounded: 12:34:56.789 becomes
// "123456.78".
QByteArray hhmmss(const QDateTime& utc)
{
    return utc.toString(QStringLiteral("HHmmss.zzz")).left(9).toLatin1();
}

QByteArray ddmmyy(const QDateTime& utc) { return utc.toString(QStringLiteral("ddMMyy")).toLatin1(); }

// The constellation in view: PRN, elevation, azimuth, signal-to-noise.
struct Satellite {
    int prn, elevation, azimuth, snr;
};

constexpr Satellite Constellation[] = {
    {3, 67, 112, 44}, {6, 41, 291, 40}, {11, 23, 47, 36}, {14, 55, 203, 42},
    {17, 12, 331, 30}, {19, 34, 168, 39}, {22, 78, 20, 46}, {28, 8, 252, 26},
    {32, 29, 76, 35},
};
// Must agree with the GSA sentence in secondOutput, which lists eight of the nine satellites above
// and leaves out PRN 17.
constexpr int SatellitesUsed = 8;

} // namespace

GeoPosition movedBy(GeoPosition from, double bearingDeg, double distanceNm)
{
    const double b = qDegreesToRadians(bearingDeg);
    GeoPosition to;
    to.lat = from.lat + distanceNm * std::cos(b) / NmPerDegree;
    // The lower limit keeps the division below finite near the poles. At 60 degrees the cosine is
    // 0.5, so one mile east adds 1/30 of a degree.
    const double cosLat = std::max(0.01, std::cos(qDegreesToRadians(from.lat)));
    to.lon = from.lon + distanceNm * std::sin(b) / (NmPerDegree * cosLat);
    // Brings the longitude back into range after crossing the date line: 180.01 becomes -179.99.
    // One correction is enough for steps shorter than a full turn.
    if (to.lon > 180)
        to.lon -= 360;
    if (to.lon < -180)
        to.lon += 360;
    return to;
}

double distanceNm(GeoPosition a, GeoPosition b)
{
    const double dy = (b.lat - a.lat) * NmPerDegree;
    // The scale is taken at the latitude of a, so swapping the arguments can change the result
    // slightly.
    const double dx = (b.lon - a.lon) * NmPerDegree * std::cos(qDegreesToRadians(a.lat));
    return std::hypot(dx, dy);
}

void OwnVessel::advance(double seconds)
{
    // Knots times seconds over 3600 gives nautical miles: 6 knots for 10 s is about 0.017. The
    // step uses the course from before the turn below.
    m_pos = movedBy(m_pos, m_cog, m_sog * seconds / 3600.0);
    // A full circle in an hour keeps the vessel (and the traffic around it) in one area.
    m_cog = std::fmod(m_cog + seconds * 0.1, 360.0);
}

namespace GpsSentences {

Selection selectionFor(int gpsConfValue)
{
    if (gpsConfValue == 0)
        return Selection::None;
    if (gpsConfValue == 1 || gpsConfValue == 2)
        return Selection::RmcOnly;
    return Selection::All;
}

QByteArray latitudeFields(double lat)
{
    // The sign goes only into the hemisphere letter. For -5.5 this leaves 5 degrees and 30
    // minutes, giving "0530.0000,S"; zero counts as north.
    const double a = std::fabs(lat);
    const int deg = int(a);
    const double min = (a - deg) * 60.0;
    return QByteArray::number(deg).rightJustified(2, '0') + fixed(min, 4).rightJustified(7, '0') + ','
        + (lat < 0 ? 'S' : 'N');
}

// Works like latitudeFields but with three degree digits, so 8.25 becomes "00815.0000,E".
QByteArray longitudeFields(double lon)
{
    const double a = std::fabs(lon);
    const int deg = int(a);
    const double min = (a - deg) * 60.0;
    return QByteArray::number(deg).rightJustified(3, '0') + fixed(min, 4).rightJustified(7, '0') + ','
        + (lon < 0 ? 'W' : 'E');
}

QByteArray rmc(const QDateTime& utc, const OwnVessel& v, bool fix)
{
    // 13 fields with the mode indicator: A autonomous, N not valid.
    if (!fix)
        return "GPRMC," + hhmmss(utc) + ",V,,,,,,," + ddmmyy(utc) + ",,,N";
    return "GPRMC," + hhmmss(utc) + ",A," + latitudeFields(v.position().lat) + ','
        + longitudeFields(v.position().lon) + ',' + fixed(v.sog(), 1) + ',' + fixed(v.cog(), 1) + ','
        + ddmmyy(utc) + ",,,A";
}

QByteArray gga(const QDateTime& utc, const OwnVessel& v, bool fix)
{
    if (!fix)
        return "GPGGA," + hhmmss(utc) + ",,,,,0,00,99.99,,,,,,";
    return "GPGGA," + hhmmss(utc) + ',' + latitudeFields(v.position().lat) + ','
        + longitudeFields(v.position().lon) + ",1," + QByteArray::number(SatellitesUsed).rightJustified(2, '0')
        + ",1.02,12.3,M,41.5,M,,";
}

QByteArrayList gsv(bool fix)
{
    const int inView = fix ? int(std::size(Constellation)) : 0;
    // Rounds up to four satellites per sentence: nine give (9 + 3) / 4 = 3. Without a fix the
    // minimum of one still sends a sentence, reporting 00 in view.
    const int total = std::max(1, (inView + 3) / 4);
    QByteArrayList out;
    for (int n = 0; n < total; ++n) {
        QByteArray s = "GPGSV," + QByteArray::number(total) + ',' + QByteArray::number(n + 1) + ','
            + QByteArray::number(inView).rightJustified(2, '0');
        // The last sentence carries only what is left; with nine satellites the third one holds
        // just index 8.
        for (int i = n * 4; i < std::min(inView, n * 4 + 4); ++i) {
            const Satellite& sat = Constellation[i];
            s += ',' + QByteArray::number(sat.prn).rightJustified(2, '0') + ','
                + QByteArray::number(sat.elevation).rightJustified(2, '0') + ','
                + QByteArray::number(sat.azimuth).rightJustified(3, '0') + ','
                + QByteArray::number(sat.snr).rightJustified(2, '0');
        }
        out << s;
    }
    return out;
}

QByteArrayList secondOutput(const QDateTime& utc, const OwnVessel& v, bool fix, Selection selection)
{
    QByteArrayList out;
    if (selection == Selection::None)
        return out;
    out << rmc(utc, v, fix);
    if (selection == Selection::RmcOnly)
        return out;
    out << gga(utc, v, fix);
    out << gsv(fix);
    if (fix) {
        // Speed goes out twice, in knots and, times 1.852, in kilometres per hour: 10.0 knots is
        // 18.5.
        out << "GPVTG," + fixed(v.cog(), 1) + ",T,,M," + fixed(v.sog(), 1) + ",N,"
                + fixed(v.sog() * 1.852, 1) + ",K,A";
        out << "GPGLL," + latitudeFields(v.position().lat) + ',' + longitudeFields(v.position().lon) + ','
                + hhmmss(utc) + ",A,A";
        // Eight of the twelve satellite slots are filled and four stay empty. The count and the
        // 1.02 must match what gga reports.
        out << "GPGSA,A,3,03,06,11,14,19,22,28,32,,,,,1.84,1.02,1.53";
    } else {
        out << "GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99";
    }
    return out;
}

} // namespace GpsSentences
