#include "LogGenerator.h"

#include "AIS_Encoder.h"

#include <array>
#include <cstdint>
#include <vector>

using namespace AisEncoder;

namespace {

// xorshift64*: tiny, fast and the same everywhere (std distributions are not).
struct Random {
    uint64_t s = 0x9E3779B97F4A7C15ull;
    uint32_t next()
    {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return static_cast<uint32_t>((s * 0x2545F4914F6CDD1Dull) >> 32);
    }
    uint32_t below(uint32_t n) { return next() % n; }
};

struct Vessel {
    uint32_t mmsi;
    std::string name, callSign;
    int32_t lon, lat;
    unsigned sog, cog;
};

constexpr std::array<const char*, 8> kNames{
    "NORDSTERN", "MARIA B", "SEA FALCON", "HAVILAND", "KAPITAN & SOHN", "WESTWIND", "AURORA", "LOTSE 3"};

std::vector<Vessel> Fleet(Random& r)
{
    std::vector<Vessel> fleet(400);
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        auto& v = fleet[i];
        v.mmsi = 211000000 + static_cast<uint32_t>(i) * 997;
        v.name = std::string(kNames[i % kNames.size()]) + " " + std::to_string(i);
        v.callSign = "D" + std::to_string(1000 + i);
        v.lon = DegreesToRaw(7.0 + r.below(20000) / 10000.0);
        v.lat = DegreesToRaw(53.5 + r.below(10000) / 10000.0);
        v.sog = r.below(250);
        v.cog = r.below(3600);
    }
    return fleet;
}

void AppendLine(std::string& out, const std::string& line)
{
    out += line;
    out += "\r\n";
}

std::string Rmc(unsigned second)
{
    const unsigned h = (second / 3600) % 24, m = (second / 60) % 60, s = second % 60;
    char body[96];
    std::snprintf(body, sizeof body, "GPRMC,%02u%02u%02u.00,A,5330.1234,N,00815.5000,E,5.2,87.0,120609,,,A", h, m, s);
    return "$" + std::string(body) + "*" + Checksum(body);
}

std::vector<std::string> PositionA(const Vessel& v, uint32_t pick, unsigned second)
{
    Msg1 m;
    m.MsgID = pick % 2 ? 1 : 3;
    m.MMSI = v.mmsi;
    m.NavStatus = 0;
    m.SOG = v.sog;
    m.Lon = v.lon;
    m.Lat = v.lat;
    m.COG = v.cog;
    m.TH = v.cog / 10;
    m.TimeStamp = second % 60;
    auto lines = EncodeSentences(m, Source::VDM, pick % 2 ? 'A' : 'B');
    if (pick >= 99) // now and then a broken checksum
        lines[0][20] = lines[0][20] == '5' ? '6' : '5';
    return lines;
}

std::vector<std::string> StaticA(const Vessel& v, int seqId)
{
    Msg5 m;
    m.MMSI = v.mmsi;
    m.IMO = 9000000 + v.mmsi % 999999;
    m.CallSign = v.callSign;
    m.ShipName = v.name;
    m.ShipType = 70;
    m.DimA = 80;
    m.DimB = 20;
    m.DimC = 8;
    m.DimD = 8;
    m.EPFD = 1;
    m.EtaMonth = 6;
    m.EtaDay = 14;
    m.EtaHour = 8;
    m.EtaMinute = 30;
    m.Draught = 64;
    m.Destination = "HAMBURG";
    return EncodeSentences(m, Source::VDM, 'A', seqId);
}

std::vector<std::string> PositionB(uint32_t mmsi, const Vessel& v, unsigned second, Source source)
{
    Msg18 m;
    m.MMSI = mmsi;
    m.SOG = v.sog;
    m.Lon = v.lon;
    m.Lat = v.lat;
    m.COG = v.cog;
    m.TimeStamp = second % 60;
    return EncodeSentences(m, source, source == Source::VDO ? 'A' : 'B');
}

std::vector<std::string> StaticB(const Vessel& v, bool partB)
{
    if (!partB) {
        Msg24A m;
        m.MMSI = v.mmsi + 1;
        m.Name = v.name;
        return EncodeSentences(m);
    }
    Msg24B m;
    m.MMSI = v.mmsi + 1;
    m.ShipType = 37;
    m.VendorID = "KSV";
    m.CallSign = v.callSign;
    m.DimA = 8;
    m.DimB = 4;
    m.DimC = 2;
    m.DimD = 2;
    return EncodeSentences(m);
}

std::vector<std::string> Safety(const Vessel& v)
{
    Msg14 m;
    m.MMSI = 970000000 + v.mmsi % 100000;
    m.Text = "SART ACTIVE";
    return EncodeSentences(m);
}

} // namespace

std::string GenerateLog(std::size_t lines)
{
    Random r;
    auto fleet = Fleet(r);
    Vessel own{211999999, "OWN", "OWN", DegreesToRaw(8.2583), DegreesToRaw(53.502), 52, 870};
    std::string out;
    out.reserve(lines * 64);
    std::size_t n = 0;
    unsigned second = 0;
    int seq = 0;
    while (n < lines) {
        auto& v = fleet[r.below(static_cast<uint32_t>(fleet.size()))];
        v.lon += static_cast<int32_t>(r.below(201)) - 100;
        v.lat += static_cast<int32_t>(r.below(201)) - 100;
        // Out of 100: 41 class A positions (one with a bad checksum), 8 message 5, 22 class B
        // positions, 5 + 5 message 24, 1 message 14, 8 own reports, 10 RMC fixes.
        const uint32_t pick = r.below(100);
        std::vector<std::string> batch;
        if (pick < 40 || pick >= 99)
            batch = PositionA(v, pick, second);
        else if (pick < 48)
            batch = StaticA(v, seq++ % 10);
        else if (pick < 70)
            batch = PositionB(v.mmsi + 1, v, second, Source::VDM);
        else if (pick < 80)
            batch = StaticB(v, pick >= 75);
        else if (pick < 81)
            batch = Safety(v);
        else if (pick < 89)
            batch = PositionB(own.mmsi, own, second, Source::VDO);
        else
            batch = {Rmc(second++)};
        for (const auto& l : batch)
            AppendLine(out, l);
        n += batch.size();
    }
    return out;
}
