/*
 * Turns a few field values into finished log lines by filling NmeaGen structures and handing them
 * to its encoders, then converting the results to QString. Nothing is kept between calls, so a
 * test sets the order itself: it puts a fix ahead of the AIS reports that should get its date and
 * time. The default fix and the default vessel position are the same place, 5330.0000,N being 53
 * degrees 30 minutes, or 53.5.
 */
#pragma once
// Log lines with correct checksums for the evaluation tests: GPS fixes, time sentences and AIS
// reports encoded from field values.

#include "GeneratedSentences.h"
#include "NMEAChecksum.h"

#include <QString>
#include <QStringList>

namespace AisFixture {

inline QString sealed(char start, const QString& body)
{
    return QString::fromStdString(NMEAFrame(body.toStdString(), start, ""));
}

// $GPRMC of 5 February 2011 (or the given day) at h:m:s.
inline QString fix(int h, int m, int s, const char* status = "A", const char* lat = "5330.0000,N",
                   const char* lon = "00800.0000,E", int day = 5)
{
    NmeaGen::Fix f;
    f.time = {2011, 2, day, h, m, s};
    f.status = *status;
    // Each argument already holds value and hemisphere, so the joined text fills four fields:
    // 5330.0000,N,00800.0000,E. The std::string is needed because adding a character to a plain
    // char pointer would move the pointer.
    f.position = std::string(lat) + ',' + lon;
    f.sog = "3.5";
    f.cog = "87.0";
    return QString::fromStdString(NmeaGen::Rmc(f));
}

inline QString zda(int h, int m, int s, int day = 5)
{
    return QString::fromStdString(NmeaGen::Zda({2011, 2, day, h, m, s}));
}

inline QStringList lines(const std::vector<std::string>& sentences)
{
    QStringList out;
    for (const std::string& s : sentences)
        out << QString::fromStdString(s);
    return out;
}

inline NmeaGen::Send sentBy(bool own)
{
    // Members not named here keep their defaults; voyage() sets seqId afterwards.
    return {.source = own ? AisEncoder::Source::VDO : AisEncoder::Source::VDM};
}

// Message 1 (or 18 for class B) at the given position in degrees.
inline QString position(uint32_t mmsi, double lat = 53.5, double lon = 8.0, bool own = false, bool classB = false)
{
    NmeaGen::Vessel v;
    v.mmsi = mmsi;
    v.lat = lat;
    v.lon = lon;
    if (classB) {
        v.sog = 52;
        return lines(NmeaGen::ClassBPosition(v, 60, sentBy(own))).first();
    }
    v.navStatus = 0;
    v.sog = 104;
    // first() needs a list that is not empty and drops further sentences, so it suits only
    // messages that fit one sentence.
    return lines(NmeaGen::ClassAPosition(v, 60, sentBy(own))).first();
}

// Message 5 as its two fragments.
inline QStringList voyage(uint32_t mmsi, const char* name, int seqId = 1, bool own = false)
{
    NmeaGen::Vessel v;
    v.mmsi = mmsi;
    v.imo = 9123456;
    v.callSign = "PD1234";
    v.name = name;
    v.shipType = 70;
    v.dimA = 100;
    v.dimB = 20;
    v.dimC = 10;
    v.dimD = 8;
    v.destination = "HAMBURG";
    NmeaGen::Send send = sentBy(own);
    send.seqId = seqId;
    return lines(NmeaGen::ClassAStatic(v, send));
}

inline QString partA(uint32_t mmsi, const char* name)
{
    NmeaGen::Vessel v;
    v.mmsi = mmsi;
    v.name = name;
    return lines(NmeaGen::ClassBName(v)).first();
}

inline QString partB(uint32_t mmsi, const char* callSign)
{
    NmeaGen::Vessel v;
    v.mmsi = mmsi;
    v.callSign = callSign;
    v.shipType = 37;
    v.dimA = 5;
    v.dimB = 7;
    v.dimC = 2;
    v.dimD = 2;
    return lines(NmeaGen::ClassBData(v)).first();
}

inline QString safety(uint32_t mmsi)
{
    NmeaGen::Vessel v;
    v.mmsi = mmsi;
    return lines(NmeaGen::SafetyText(v, "SART ACTIVE")).first();
}

} // namespace AisFixture
