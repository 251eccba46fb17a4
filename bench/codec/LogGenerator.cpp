/*
 * Builds a log of NMEA lines in memory. A fleet with random start data is set up once; then every
 * turn picks a ship, moves it a little and lets one draw out of 100 decide which sentence goes out
 * for it, for its companion or for the own ship. All draws come from one generator passed by
 * reference, so adding, dropping or reordering a draw changes the log from there on.
 */
#include "LogGenerator.h"

#include "GeneratedSentences.h"
#include "GeneratorRandom.h"

#include <array>
#include <cstdint>
#include <vector>

using namespace NmeaGen;

namespace {

constexpr std::array<const char*, 8> kNames{
    "NORDSTERN", "MARIA B", "SEA FALCON", "HAVILAND", "KAPITAN & SOHN", "WESTWIND", "AURORA", "LOTSE 3"};

// Each entry is a class A ship; its class B companion sends with the MMSI one above.
std::vector<Vessel> Fleet(Random& r)
{
    std::vector<Vessel> fleet(400);
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        auto& v = fleet[i];
        // The step of 997 leaves room for the companion's number: ship 1 is 211000997 and its
        // class B craft 211000998, while the last ship, 211397803, stays below the own ship's
        // 211999999.
        v.mmsi = 211000000 + static_cast<uint32_t>(i) * 997;
        v.imo = 9000000 + v.mmsi % 999999;
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the chained "+" here.
        v.name = kNames[i % kNames.size()];
        v.name += ' ';
        v.name += std::to_string(i);
        v.callSign = 'D';
        v.callSign += std::to_string(1000 + i);
        v.shipType = 70;
        v.dimA = 80, v.dimB = 20, v.dimC = 8, v.dimD = 8;
        v.epfd = 1;
        v.draught = 64;
        v.destination = "HAMBURG";
        v.navStatus = 0;
        v.lon = 7.0 + r.below(20000) / 10000.0;
        v.lat = 53.5 + r.below(10000) / 10000.0;
        v.sog = r.below(250);
        v.cog = r.below(3600);
        v.heading = v.cog / 10;
    }
    return fleet;
}

// The class B craft that travels with a class A ship of the fleet.
Vessel Companion(const Vessel& v)
{
    Vessel b = v;
    b.mmsi = v.mmsi + 1;
    b.shipType = 37;
    b.vendorId = "KSV";
    b.dimA = 8, b.dimB = 4, b.dimC = 2, b.dimD = 2;
    b.heading = 511;
    return b;
}

std::string RmcAt(unsigned second)
{
    Fix fix;
    fix.time = {2009, 6, 12, static_cast<int>(second / 3600 % 24), static_cast<int>(second / 60 % 60),
                static_cast<int>(second % 60)};
    fix.position = "5330.1234,N,00815.5000,E";
    fix.sog = "5.2";
    fix.cog = "87.0";
    return Rmc(fix);
}

Lines PositionA(const Vessel& v, uint32_t pick, unsigned second)
{
    auto lines = ClassAPosition(v, second % 60, {.channel = pick % 2 ? 'A' : 'B'}, pick % 2 ? 1 : 3);
    // The character is changed after the checksum was computed, so the two no longer agree.
    // Swapping '5' for '6' and all else for '5' guarantees a real change.
    if (pick >= 99) // now and then a broken checksum
        lines[0][20] = lines[0][20] == '5' ? '6' : '5';
    return lines;
}

Lines StaticB(const Vessel& v, bool partB)
{
    const Vessel b = Companion(v);
    return partB ? ClassBData(b) : ClassBName(b);
}

Lines Sart(const Vessel& v)
{
    Vessel sart;
    // 997 and 100000 share no factor, so the last five digits differ for every ship: ship 150,
    // 211149550, becomes 970049550.
    sart.mmsi = 970000000 + v.mmsi % 100000;
    return SafetyText(sart, "SART ACTIVE");
}

} // namespace

std::string GenerateLog(std::size_t lines)
{
    Random r;
    auto fleet = Fleet(r);
    Vessel own;
    own.mmsi = 211999999;
    own.lon = 8.2583;
    own.lat = 53.502;
    own.sog = 52;
    own.cog = 870;
    std::string out;
    out.reserve(lines * 64);
    std::size_t n = 0;
    // Log time moves on only when a fix is written, so reports between two fixes carry the same
    // second.
    unsigned second = 0;
    int seq = 0;
    while (n < lines) {
        auto& v = fleet[r.below(static_cast<uint32_t>(fleet.size()))];
        // A step is at most 100/600000 degree, a hundredth of a minute, either way. The cast comes
        // before the subtraction so that draws under 100 turn negative.
        v.lon += (static_cast<int>(r.below(201)) - 100) / 600000.0;
        v.lat += (static_cast<int>(r.below(201)) - 100) / 600000.0;
        // Out of 100: 41 class A positions (one with a bad checksum), 8 message 5, 22 class B
        // positions, 5 + 5 message 24, 1 message 14, 8 own reports, 10 RMC fixes.
        const uint32_t pick = r.below(100);
        Lines batch;
        if (pick < 40 || pick >= 99)
            batch = PositionA(v, pick, second);
        else if (pick < 48)
            batch = ClassAStatic(v, {.seqId = seq++ % 10});
        else if (pick < 70)
            batch = ClassBPosition(Companion(v), second % 60, {.channel = 'B'});
        else if (pick < 80)
            batch = StaticB(v, pick >= 75);
        else if (pick < 81)
            batch = Sart(v);
        else if (pick < 89)
            batch = ClassBPosition(own, second % 60, {.source = AisEncoder::Source::VDO});
        else
            batch = {RmcAt(second++)};
        for (const auto& l : batch) {
            out += l;
            out += "\r\n";
        }
        n += batch.size();
    }
    return out;
}
