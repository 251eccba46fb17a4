/*
 * Writes one log file per day by gathering lines in a byte buffer that goes to disk whenever it
 * reaches about 4 MiB, so memory does not grow with the number of days. With vessels in the spec,
 * each ship's sentences are encoded once beforehand and a day's reports are picked from these
 * ready strings; without, fixed AIS lines and printed time sentences fill the file. One generator
 * with a fixed seed serves the encoding and then the days in order.
 */
#include "SdLogGenerator.h"

#include "GeneratedSentences.h"
#include "GeneratorRandom.h"
#include "LogTime.h"
#include "LogLine.h"

#include <cstdio>
#include <sys/resource.h>
#include <string>
#include <vector>

namespace {

// A few real-looking AIS payloads; the index never decodes them.
const char* const kAis[] = {
    "!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26",
    "!AIVDM,1,1,,B,13aGra0P00PHid>NK9<2FOw`R61p,0*50",
    "!AIVDM,1,1,,A,33aI:?@P00PHq;fNL0@P0?w`2311,0*14",
    "!AIVDM,1,1,,B,B3aEOK000>fdwc5kE5@Q3wQUoP06,0*6D",
    "!AIVDO,1,1,,A,B3aEOK000>fdwc5kE5@Q3wQUoP06,0*6E",
};

// The sentences of one vessel, encoded once: a track of kTrack position reports and its static
// reports; the day's lines cycle through them.
constexpr int kTrack = 16;

// positions holds kTrack entries and statics at least one for each kind of ship; writeTrafficDay
// indexes both without checking.
struct VesselLines {
    std::vector<std::string> positions;
    std::vector<std::string> statics; // one report is one or two lines, joined by CR LF
};

// No CR LF follows the last line, since the writer adds one to each entry.
std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += (out.empty() ? "" : "\r\n") + l;
    return out;
}

// Every 500th vessel is an AIS-SART, every third of the rest a class B craft.
enum class Kind { ClassA, ClassB, Sart };
// The SART test has to come first: 1499 leaves 2 when divided by 3 as well, but is a SART.
Kind kindOf(int v) { return v % 500 == 499 ? Kind::Sart : v % 3 == 2 ? Kind::ClassB : Kind::ClassA; }

NmeaGen::Vessel makeVessel(int v, NmeaGen::Random& rng)
{
    const bool sart = kindOf(v) == Kind::Sart;
    const bool classB = kindOf(v) == Kind::ClassB;
    NmeaGen::Vessel ship;
    ship.mmsi = sart ? 970000000u + uint32_t(v) : 211000000u + uint32_t(v) * 37u;
    ship.lat = 53.0 + double(rng.below(100000)) / 100000.0;
    ship.lon = 7.5 + double(rng.below(200000)) / 100000.0;
    ship.name = "VESSEL " + std::to_string(v);
    ship.callSign = (classB ? "DB" : "DA") + std::to_string(v % 10000);
    ship.navStatus = sart ? 14 : 0;
    if (classB) {
        ship.shipType = 37;
        ship.dimA = 6, ship.dimB = 4, ship.dimC = 2, ship.dimD = 2;
    } else {
        ship.imo = 9000000 + uint32_t(v);
        ship.shipType = 70;
        ship.dimA = 100, ship.dimB = 30, ship.dimC = 10, ship.dimD = 10;
        ship.draught = 75;
        ship.destination = "HAMBURG";
    }
    return ship;
}

std::vector<VesselLines> encodeTraffic(int vessels, NmeaGen::Random& rng)
{
    std::vector<VesselLines> traffic(static_cast<size_t>(vessels));
    for (int v = 0; v < vessels; ++v) {
        VesselLines& out = traffic[size_t(v)];
        NmeaGen::Vessel ship = makeVessel(v, rng);
        const bool sart = kindOf(v) == Kind::Sart, classB = kindOf(v) == Kind::ClassB;
        // The ship moves after each report, so the first is at its start and the sixteenth 0.0045
        // degrees north and 0.0075 east of it.
        for (int k = 0; k < kTrack; ++k, ship.lat += 0.0003, ship.lon += 0.0005) {
            ship.cog = rng.below(3600);
            if (classB) {
                ship.sog = 60 + rng.below(40);
                out.positions.push_back(NmeaGen::ClassBPosition(ship)[0]);
            } else {
                ship.sog = 80 + rng.below(100);
                ship.heading = rng.below(360);
                out.positions.push_back(NmeaGen::ClassAPosition(ship)[0]);
            }
        }
        if (sart) {
            out.statics.push_back(NmeaGen::SafetyText(ship, "SART ACTIVE")[0]);
        } else if (classB) {
            out.statics.push_back(NmeaGen::ClassBName(ship)[0]);
            out.statics.push_back(NmeaGen::ClassBData(ship)[0]);
        } else {
            // Message 5 takes two fragments. Stored as one entry they stay next to each other in
            // the log, where random picks would otherwise separate them.
            out.statics.push_back(joined(NmeaGen::ClassAStatic(ship, {.channel = 'B', .seqId = v % 10})));
        }
    }
    return traffic;
}

// One day of traffic: a fix per second of log time, a ZDA per minute, otherwise a report of a
// random vessel (one in fifty a static report).
void writeTrafficDay(std::FILE* f, const SdLogSpec& spec, int y, int m, int day,
                     const std::vector<VesselLines>& traffic, NmeaGen::Random& rng, std::vector<char>& buffer,
                     int64_t& total)
{
    char text[128];
    for (int64_t i = 0; i < spec.linesPerDay; ++i) {
        const int64_t sec = i / spec.linesPerSecond;
        std::string line;
        const NmeaGen::UtcTime at{y, m, day, int(sec / 3600 % 24), int(sec / 60 % 60), int(sec % 60)};
        if (i % spec.linesPerSecond == 0) {
            NmeaGen::Fix fix;
            fix.time = at;
            // The remainders keep minutes below 60 and fractions at four digits: second 4000 gives
            // 5306.4000,N,00813.8000,E.
            std::snprintf(text, sizeof text, "53%02d.%04d,N,008%02d.%04d,E", int(sec / 600 % 60), int(sec % 10000),
                          int(sec / 300 % 60), int(sec * 7 % 10000));
            fix.position = text;
            fix.sog = "5.2";
            fix.cog = "87.0";
            line = NmeaGen::Rmc(fix);
        } else if (i % (int64_t(spec.linesPerSecond) * 60) == 1) {
            line = NmeaGen::Zda(at, "EC");
        } else {
            const VesselLines& v = traffic[rng.below(uint32_t(traffic.size()))];
            // All ships share one track index that advances every 4 seconds and starts over after
            // 64: second 70 gives 17 % 16 = 1.
            line = rng.below(50) == 0 ? v.statics[rng.below(uint32_t(v.statics.size()))] : v.positions[size_t(sec / 4 % kTrack)];
        }
        line += "\r\n";
        buffer.insert(buffer.end(), line.begin(), line.end());
        // What is left below the limit stays in the buffer for the caller, which writes it and
        // clears the buffer before the next day.
        if (buffer.size() > (1 << 22)) {
            std::fwrite(buffer.data(), 1, buffer.size(), f);
            total += int64_t(buffer.size());
            buffer.clear();
        }
    }
}

} // namespace

int64_t WriteSdLogDirectory(const std::string& dir, const SdLogSpec& spec)
{
    // More days leave the earlier files as they were, since the days draw one after another; a
    // different vessel count shifts the draws of them all.
    NmeaGen::Random rng(7);
    int64_t total = 0;
    const int32_t firstDay = DayNumber(spec.startYear, spec.startMonth, spec.startDay);
    const std::vector<VesselLines> traffic = encodeTraffic(spec.vessels, rng);
    std::vector<char> buffer;
    buffer.reserve(1 << 22);
    char line[128];
    for (int d = 0; d < spec.days; ++d) {
        // Counting in day numbers carries over month ends: 31 days after 1 March 2024 the file is
        // 240401.LOG.
        const TDateTimeParts date = DecodeDateTimeValue(firstDay + d);
        const int y = date.year, m = date.month, day = date.day;
        char name[32];
        std::snprintf(name, sizeof name, "/%02d%02d%02d.LOG", y % 100, m, day);
        std::FILE* f = std::fopen((dir + name).c_str(), "wb");
        if (!f)
            return -1;
        if (!traffic.empty()) {
            writeTrafficDay(f, spec, y, m, day, traffic, rng, buffer, total);
            std::fwrite(buffer.data(), 1, buffer.size(), f);
            total += int64_t(buffer.size());
            buffer.clear();
            std::fclose(f);
            continue;
        }
        // Adding 1 keeps the divisor above 0 and the clock within the day: 1,000,000 lines give 12
        // per second and end at 23:08:53.
        const int64_t linesPerSecond = spec.linesPerDay / 86400 + 1;
        for (int64_t i = 0; i < spec.linesPerDay; ++i) {
            const int64_t sec = i / linesPerSecond;
            int n;
            if (i % linesPerSecond == 0)
                n = std::snprintf(line, sizeof line, "$GPRMC,%02d%02d%02d.00,A,5330.1234,N,00815.5000,E,0.1,12.0,%02d%02d%02d,,,A*00\r\n",
                                  int(sec / 3600), int(sec / 60 % 60), int(sec % 60), day, m, y % 100);
            else if (i % (linesPerSecond * 60) == 1)
                n = std::snprintf(line, sizeof line, "$ECZDA,%02d%02d%02d.00,%02d,%02d,%04d,00,00*00\r\n", int(sec / 3600),
                                  int(sec / 60 % 60), int(sec % 60), day, m, y);
            else
                n = std::snprintf(line, sizeof line, "%s\r\n", kAis[rng.below(5)]);
            buffer.insert(buffer.end(), line, line + n);
            // The margin of 256 exceeds the 127 characters that fit in line, so the reserved
            // capacity is not outgrown here.
            if (buffer.size() > (1 << 22) - 256) {
                std::fwrite(buffer.data(), 1, buffer.size(), f);
                total += int64_t(buffer.size());
                buffer.clear();
            }
        }
        std::fwrite(buffer.data(), 1, buffer.size(), f);
        total += int64_t(buffer.size());
        buffer.clear();
        std::fclose(f);
    }
    return total;
}

long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kB, so the value needs no conversion.
    return usage.ru_maxrss;
}
