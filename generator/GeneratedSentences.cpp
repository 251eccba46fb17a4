/*
 * Fills one AIS message struct from a Vessel and lets EncodeSentences turn it into sentences, or
 * builds the text of an RMC or ZDA sentence and has NMEAFrame frame it. Message fields that a
 * builder does not set keep the defaults of their struct. Values are passed on without a range
 * check and no state is kept between calls, so the caller picks timestamp, channel and sequence
 * number for each report.
 */
#include "GeneratedSentences.h"

#include "NMEAChecksum.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace NmeaGen {

using namespace AisEncoder;

Lines ClassAPosition(const Vessel& v, unsigned timeStamp, const Send& send, unsigned msgId)
{
    Msg1 m;
    m.MsgID = msgId;
    m.MMSI = v.mmsi;
    m.NavStatus = v.navStatus;
    m.ROT = v.rot;
    m.SOG = v.sog;
    // 91 and 181, the not-available values, go through the same conversion; there is no special
    // case for them.
    m.Lon = DegreesToRaw(v.lon);
    m.Lat = DegreesToRaw(v.lat);
    m.COG = v.cog;
    m.TH = v.heading;
    m.TimeStamp = timeStamp;
    return EncodeSentences(m, send.source, send.channel);
}

Lines ClassBPosition(const Vessel& v, unsigned timeStamp, const Send& send)
{
    Msg18 m;
    m.MMSI = v.mmsi;
    m.SOG = v.sog;
    m.Lon = DegreesToRaw(v.lon);
    m.Lat = DegreesToRaw(v.lat);
    m.COG = v.cog;
    m.TH = v.heading;
    m.TimeStamp = timeStamp;
    return EncodeSentences(m, send.source, send.channel);
}

Lines ClassAStatic(const Vessel& v, const Send& send)
{
    Msg5 m;
    m.MMSI = v.mmsi;
    m.IMO = v.imo;
    m.CallSign = v.callSign;
    m.ShipName = v.name;
    m.ShipType = v.shipType;
    m.DimA = v.dimA;
    m.DimB = v.dimB;
    m.DimC = v.dimC;
    m.DimD = v.dimD;
    m.EPFD = v.epfd;
    m.Draught = v.draught;
    m.Destination = v.destination;
    // Only this builder passes seqId: the two fragments need a shared number so that a receiver
    // can join them.
    return EncodeSentences(m, send.source, send.channel, send.seqId);
}

Lines ClassBName(const Vessel& v, const Send& send)
{
    Msg24A m;
    m.MMSI = v.mmsi;
    m.Name = v.name;
    return EncodeSentences(m, send.source, send.channel);
}

// A receiver matches this part with the one from ClassBName by MMSI, so both calls need the same
// Vessel.
Lines ClassBData(const Vessel& v, const Send& send)
{
    Msg24B m;
    m.MMSI = v.mmsi;
    m.ShipType = v.shipType;
    m.VendorID = v.vendorId;
    m.CallSign = v.callSign;
    m.DimA = v.dimA;
    m.DimB = v.dimB;
    m.DimC = v.dimC;
    m.DimD = v.dimD;
    return EncodeSentences(m, send.source, send.channel);
}

Lines SafetyText(const Vessel& v, std::string_view text, const Send& send)
{
    Msg14 m;
    m.MMSI = v.mmsi;
    m.Text = std::string(text);
    return EncodeSentences(m, send.source, send.channel);
}

namespace {

// "dd" or "ddd" degrees and "mm.mmmm" minutes of |degrees|, then the hemisphere letter.
std::string Angle(double degrees, int degreeDigits, char positive, char negative)
{
    // Rounding comes before the split, so a carry reaches the degrees and the minutes never print
    // as 60.0000. 53.5 becomes 32100000: 53 degrees, 3210 % 60 = 30 minutes, remainder 0, hence
    // "5330.0000,N". The sign is dropped here and returns as the letter.
    const long tenThousandths = std::lround(std::fabs(degrees) * 600000.0); // 1/10000 minute
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld%02ld.%04ld,%c", degreeDigits, tenThousandths / 600000,
                  tenThousandths / 10000 % 60, tenThousandths % 10000, degrees < 0 ? negative : positive);
    return text;
}

std::string TimeOfDay(const UtcTime& t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d.00", t.hour, t.minute, t.second);
    return text;
}

} // namespace

std::string LatLonFields(double lat, double lon)
{
    return Angle(lat, 2, 'N', 'S') + ',' + Angle(lon, 3, 'E', 'W');
}

std::string Rmc(const Fix& fix)
{
    char date[16];
    // RMC has a two-digit year (2024 % 100 = 24); Zda below writes all four digits.
    std::snprintf(date, sizeof date, "%02d%02d%02d", fix.time.day, fix.time.month, fix.time.year % 100);
    const std::string body = "GPRMC," + TimeOfDay(fix.time) + ',' + fix.status + ',' + fix.position + ',' + fix.sog + ','
        + fix.cog + ',' + date + ",,,A";
    return NMEAFrame(body, '$', "");
}

std::string Zda(const UtcTime& time, std::string_view talker)
{
    char date[24];
    std::snprintf(date, sizeof date, ",%02d,%02d,%04d,00,00", time.day, time.month, time.year);
    return NMEAFrame(std::string(talker) + "ZDA," + TimeOfDay(time) + date, '$', "");
}

} // namespace NmeaGen
