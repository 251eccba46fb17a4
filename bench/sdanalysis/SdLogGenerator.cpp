#include "SdLogGenerator.h"

#include "index/LogTime.h"
#include "LogLine.h"

#include <cstdio>
#include <random>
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

} // namespace

int64_t WriteSdLogDirectory(const std::string& dir, const SdLogSpec& spec)
{
    std::mt19937 rng(7);
    int64_t total = 0;
    const int32_t firstDay = DayNumber(spec.startYear, spec.startMonth, spec.startDay);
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
