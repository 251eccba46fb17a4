#include "StatusReports.h"

#include "GeneratedSentences.h"
#include "TrafficGenerator.h"

#include <cmath>

namespace StatusReports {

namespace {

QByteArray hex(int value, int digits)
{
    return QByteArray::number(value, 16).rightJustified(digits, '0').toUpper();
}

// Self-test messages a Class B unit reports: alarms by identifier and condition, texts by
// identifier. 'A' alarms are active, 'V' cleared.
struct SelfTestEntry {
    bool alarm;
    const char* id;
    char condition;
    const char* text;
};

constexpr SelfTestEntry SelfTest[] = {
    {false, "21", 0, "External DGNSS in use"},
    {true, "002", 'A', "AIS: Antenna VSWR exceeds limit"},
    {false, "25", 0, "Internal GNSS in use"},
    {true, "002", 'V', "AIS: Antenna VSWR exceeds limit"},
    {true, "026", 'A', "AIS: no sensor position in use"},
    {false, "53", 0, "Channel management parameters changed"},
    {true, "026", 'V', "AIS: no sensor position in use"},
};

} // namespace

QByteArray adc(QRandomGenerator& rng, bool vswrBad)
{
    const int forward = 480 + rng.bounded(40);
    const int reverse = vswrBad ? 300 + rng.bounded(40) : 40 + rng.bounded(20);
    const int idle = 0x4B + rng.bounded(3);     // 12.0 to 12.3 V at 0.16 V a step
    const int tx = 0x48 + rng.bounded(3);
    const int rssi1 = 1040 + rng.bounded(60);   // tenths of a dB below 0 dBm: quiet channel
    const int rssi2 = 1040 + rng.bounded(60);
    return "PKSV,RES,ADC," + hex(forward, 4) + ',' + hex(reverse, 4) + ',' + hex(idle, 2) + ',' + hex(tx, 2) + ','
        + hex(rssi1, 4) + ',' + hex(rssi2, 4);
}

QByteArray txTrials(QRandomGenerator& rng)
{
    // Mostly a free channel at the first attempts, now and then a busy one.
    const int n = rng.bounded(10) < 8 ? 1 + rng.bounded(4) : 5 + rng.bounded(8);
    return "PKSV,RES,TX-TRIALS," + QByteArray::number(n).rightJustified(2, '0');
}

QByteArrayList ownPosition(const DeviceSettings& s, const OwnVessel& v, bool fix, char channel, int utcSecond)
{
    NmeaGen::Vessel own;
    own.mmsi = s.mmsi.toUInt();
    unsigned timeStamp = 60; // no fix: position, course, speed and time stamp not available
    if (fix) {
        own.sog = unsigned(std::lround(v.sog() * 10));
        own.cog = unsigned(std::lround(v.cog() * 10)) % 3600;
        own.lon = v.position().lon;
        own.lat = v.position().lat;
        timeStamp = unsigned(utcSecond);
    }
    return withLineEnds(NmeaGen::ClassBPosition(own, timeStamp, {.source = AisEncoder::Source::VDO, .channel = channel}));
}

namespace {

// The own static data as the transponder sends it in message 24.
NmeaGen::Vessel ownStatic(const DeviceSettings& s)
{
    NmeaGen::Vessel own;
    own.mmsi = s.mmsi.toUInt();
    own.name = s.shipsName.toStdString();
    own.shipType = unsigned(s.shipType);
    own.vendorId = "KSV0210";
    own.callSign = s.callSign.toStdString();
    own.dimA = unsigned(s.dimA);
    own.dimB = unsigned(s.dimB);
    own.dimC = unsigned(s.dimC);
    own.dimD = unsigned(s.dimD);
    return own;
}

} // namespace

QByteArrayList ownStaticA(const DeviceSettings& s, char channel)
{
    return withLineEnds(NmeaGen::ClassBName(ownStatic(s), {.source = AisEncoder::Source::VDO, .channel = channel}));
}

QByteArrayList ownStaticB(const DeviceSettings& s, char channel)
{
    return withLineEnds(NmeaGen::ClassBData(ownStatic(s), {.source = AisEncoder::Source::VDO, .channel = channel}));
}

QByteArray selfTestSentence(int n, const QDateTime& utc)
{
    const SelfTestEntry& e = SelfTest[n % int(std::size(SelfTest))];
    if (!e.alarm)
        return QByteArray("AITXT,01,01,") + e.id + ',' + e.text;
    const QByteArray time = utc.toString(QStringLiteral("HHmmss")).toLatin1() + ".00";
    return "AIALR," + time + ',' + e.id + ',' + e.condition + ",V," + e.text;
}

QByteArrayList garbage(QRandomGenerator& rng)
{
    QByteArray noise;
    for (int i = 0, n = 20 + rng.bounded(60); i < n; ++i) {
        const char c = char(rng.bounded(256));
        noise += c == '\n' ? '?' : c;
    }
    return {noise + "\r\n", "$GPTXT," + QByteArray(1500, 'X') + "\r\n"};
}

} // namespace StatusReports
