#pragma once
// Log lines with correct checksums for the evaluation tests: GPS fixes, time sentences and AIS
// reports encoded from field values.

#include "AIS_Encoder.h"

#include <QString>
#include <QStringList>

namespace AisFixture {

inline QString sealed(char start, const QString& body)
{
    const std::string b = body.toStdString();
    return QLatin1Char(start) + body + QLatin1Char('*') + QString::fromStdString(AisEncoder::Checksum(b));
}

inline QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// $GPRMC of 5 February 2011 (or the given day) at h:m:s.
inline QString fix(int h, int m, int s, const char* status = "A", const char* lat = "5330.0000,N",
                   const char* lon = "00800.0000,E", int day = 5)
{
    return sealed('$', QStringLiteral("GPRMC,%1%2%3.00,%4,%5,%6,3.5,87.0,")
                           .arg(two(h), two(m), two(s), QString::fromLatin1(status), QString::fromLatin1(lat),
                                QString::fromLatin1(lon))
                           + two(day) + QStringLiteral("0211,,,A"));
}

inline QString zda(int h, int m, int s, int day = 5)
{
    return sealed('$', QStringLiteral("GPZDA,%1%2%3.00,%4,02,2011,00,00").arg(two(h), two(m), two(s), two(day)));
}

inline QStringList lines(const std::vector<std::string>& sentences)
{
    QStringList out;
    for (const std::string& s : sentences)
        out << QString::fromStdString(s);
    return out;
}

// Message 1 (or 18 for class B) at the given position in degrees.
inline QString position(uint32_t mmsi, double lat = 53.5, double lon = 8.0, bool own = false, bool classB = false)
{
    const auto source = own ? AisEncoder::Source::VDO : AisEncoder::Source::VDM;
    if (classB) {
        AisEncoder::Msg18 m;
        m.MMSI = mmsi;
        m.Lat = AisEncoder::DegreesToRaw(lat);
        m.Lon = AisEncoder::DegreesToRaw(lon);
        m.SOG = 52;
        return lines(AisEncoder::EncodeSentences(m, source)).first();
    }
    AisEncoder::Msg1 m;
    m.MMSI = mmsi;
    m.NavStatus = 0;
    m.Lat = AisEncoder::DegreesToRaw(lat);
    m.Lon = AisEncoder::DegreesToRaw(lon);
    m.SOG = 104;
    return lines(AisEncoder::EncodeSentences(m, source)).first();
}

// Message 5 as its two fragments.
inline QStringList voyage(uint32_t mmsi, const char* name, int seqId = 1, bool own = false)
{
    AisEncoder::Msg5 m;
    m.MMSI = mmsi;
    m.IMO = 9123456;
    m.CallSign = "PD1234";
    m.ShipName = name;
    m.ShipType = 70;
    m.DimA = 100;
    m.DimB = 20;
    m.DimC = 10;
    m.DimD = 8;
    m.Destination = "HAMBURG";
    return lines(AisEncoder::EncodeSentences(m, own ? AisEncoder::Source::VDO : AisEncoder::Source::VDM, 'A', seqId));
}

inline QString partA(uint32_t mmsi, const char* name)
{
    AisEncoder::Msg24A m;
    m.MMSI = mmsi;
    m.Name = name;
    return lines(AisEncoder::EncodeSentences(m)).first();
}

inline QString partB(uint32_t mmsi, const char* callSign)
{
    AisEncoder::Msg24B m;
    m.MMSI = mmsi;
    m.CallSign = callSign;
    m.ShipType = 37;
    m.DimA = 5;
    m.DimB = 7;
    m.DimC = 2;
    m.DimD = 2;
    return lines(AisEncoder::EncodeSentences(m)).first();
}

inline QString safety(uint32_t mmsi)
{
    AisEncoder::Msg14 m;
    m.MMSI = mmsi;
    m.Text = "SART ACTIVE";
    return lines(AisEncoder::EncodeSentences(m)).first();
}

} // namespace AisFixture
