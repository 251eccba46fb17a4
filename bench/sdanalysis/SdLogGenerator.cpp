#include "SdLogGenerator.h"

#include "LogTime.h"
#include "AIS_Encoder.h"
#include "LogLine.h"

#include <cstdio>
#include <sys/resource.h>
#include <random>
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

struct VesselLines {
    std::vector<std::string> positions;
    std::vector<std::string> statics; // one report is one or two lines, joined by CR LF
};

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += (out.empty() ? "" : "\r\n") + l;
    return out;
}

std::vector<VesselLines> encodeTraffic(int vessels, std::mt19937& rng)
{
    std::vector<VesselLines> traffic(static_cast<size_t>(vessels));
    for (int v = 0; v < vessels; ++v) {
        VesselLines& out = traffic[size_t(v)];
        const bool sart = v % 500 == 499;
        const bool classB = !sart && v % 3 == 2;
        const uint32_t mmsi = sart ? 970000000u + uint32_t(v) : 211000000u + uint32_t(v) * 37u;
        double lat = 53.0 + double(rng() % 100000) / 100000.0, lon = 7.5 + double(rng() % 200000) / 100000.0;
        for (int k = 0; k < kTrack; ++k, lat += 0.0003, lon += 0.0005) {
            if (classB) {
                AisEncoder::Msg18 m;
                m.MMSI = mmsi;
                m.SOG = 60 + rng() % 40;
                m.Lat = AisEncoder::DegreesToRaw(lat);
                m.Lon = AisEncoder::DegreesToRaw(lon);
                m.COG = rng() % 3600;
                out.positions.push_back(AisEncoder::EncodeSentences(m)[0]);
            } else {
                AisEncoder::Msg1 m;
                m.MMSI = mmsi;
                m.NavStatus = sart ? 14 : 0;
                m.SOG = 80 + rng() % 100;
                m.Lat = AisEncoder::DegreesToRaw(lat);
                m.Lon = AisEncoder::DegreesToRaw(lon);
                m.COG = rng() % 3600;
                m.TH = rng() % 360;
                out.positions.push_back(AisEncoder::EncodeSentences(m, AisEncoder::Source::VDM, 'A')[0]);
            }
        }
        const std::string name = "VESSEL " + std::to_string(v);
        if (sart) {
            AisEncoder::Msg14 m;
            m.MMSI = mmsi;
            m.Text = "SART ACTIVE";
            out.statics.push_back(AisEncoder::EncodeSentences(m)[0]);
        } else if (classB) {
            AisEncoder::Msg24A a;
            a.MMSI = mmsi;
            a.Name = name;
            AisEncoder::Msg24B b;
            b.MMSI = mmsi;
            b.ShipType = 37;
            b.CallSign = "DB" + std::to_string(v % 10000);
            b.DimA = 6;
            b.DimB = 4;
            b.DimC = 2;
            b.DimD = 2;
            out.statics.push_back(AisEncoder::EncodeSentences(a)[0]);
            out.statics.push_back(AisEncoder::EncodeSentences(b)[0]);
        } else {
            AisEncoder::Msg5 m;
            m.MMSI = mmsi;
            m.IMO = 9000000 + uint32_t(v);
            m.CallSign = "DA" + std::to_string(v % 10000);
            m.ShipName = name;
            m.ShipType = 70;
            m.DimA = 100;
            m.DimB = 30;
            m.DimC = 10;
            m.DimD = 10;
            m.Draught = 75;
            m.Destination = "HAMBURG";
            out.statics.push_back(joined(AisEncoder::EncodeSentences(m, AisEncoder::Source::VDM, 'B', v % 10)));
        }
    }
    return traffic;
}

std::string sealed(const std::string& body) { return "$" + body + "*" + AisEncoder::Checksum(body); }

// One day of traffic: a fix per second of log time, a ZDA per minute, otherwise a report of a
// random vessel (one in fifty a static report).
void writeTrafficDay(std::FILE* f, const SdLogSpec& spec, int y, int m, int day,
                     const std::vector<VesselLines>& traffic, std::mt19937& rng, std::vector<char>& buffer,
                     int64_t& total)
{
    char text[128];
    for (int64_t i = 0; i < spec.linesPerDay; ++i) {
        const int64_t sec = i / spec.linesPerSecond;
        std::string line;
        if (i % spec.linesPerSecond == 0) {
            std::snprintf(text, sizeof text, "GPRMC,%02d%02d%02d.00,A,53%02d.%04d,N,008%02d.%04d,E,5.2,87.0,%02d%02d%02d,,,A",
                          int(sec / 3600 % 24), int(sec / 60 % 60), int(sec % 60), int(sec / 600 % 60), int(sec % 10000),
                          int(sec / 300 % 60), int(sec * 7 % 10000), day, m, y % 100);
            line = sealed(text);
        } else if (i % (int64_t(spec.linesPerSecond) * 60) == 1) {
            std::snprintf(text, sizeof text, "ECZDA,%02d%02d%02d.00,%02d,%02d,%04d,00,00", int(sec / 3600 % 24),
                          int(sec / 60 % 60), int(sec % 60), day, m, y);
            line = sealed(text);
        } else {
            const VesselLines& v = traffic[rng() % traffic.size()];
            line = rng() % 50 == 0 ? v.statics[rng() % v.statics.size()] : v.positions[size_t(sec / 4 % kTrack)];
        }
        line += "\r\n";
        buffer.insert(buffer.end(), line.begin(), line.end());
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
    std::mt19937 rng(7);
    int64_t total = 0;
    const int32_t firstDay = DayNumber(spec.startYear, spec.startMonth, spec.startDay);
    const std::vector<VesselLines> traffic = encodeTraffic(spec.vessels, rng);
    std::vector<char> buffer;
    buffer.reserve(1 << 22);
    char line[128];
    for (int d = 0; d < spec.days; ++d) {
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
                n = std::snprintf(line, sizeof line, "%s\r\n", kAis[rng() % 5]);
            buffer.insert(buffer.end(), line, line + n);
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
    return usage.ru_maxrss;
}
