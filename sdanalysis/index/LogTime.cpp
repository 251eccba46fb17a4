#include "LogTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Days from 1970-01-01 of a civil date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

constexpr int64_t kDaysFrom1899To1970 = 25569;

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// One or two decimal digits; -1 otherwise.
int smallNumber(std::string_view s)
{
    if (s.empty() || s.size() > 2)
        return -1;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Characters `from` (1-based) and the one after it, as far as the text reaches.
std::string_view copy2(std::string_view s, size_t from)
{
    return from - 1 < s.size() ? s.substr(from - 1, 2) : std::string_view();
}

// True when the line agrees with `name` over the length of the shorter of the two.
bool sameStart(std::string_view line, std::string_view name)
{
    const size_t n = std::min(line.size(), name.size());
    return line.substr(0, n) == name.substr(0, n);
}

// The fields of a log line: every "," or "*" among all characters but the last ends a field;
// what follows the last separator is no field. Returns false when the count is not `wanted`.
template <size_t N>
bool splitFields(std::string_view line, std::array<std::string_view, N>& fields)
{
    if (line.empty())
        return false;
    const size_t scanned = line.size() - 1;
    size_t count = 0;
    size_t start = 0;
    for (size_t i = 0; i < scanned; ++i) {
        const char c = line[i];
        if (c == ',' || c == '*') {
            if (count == N)
                return false;
            fields[count++] = line.substr(start, i - start);
            start = i + 1;
        }
    }
    return count == N;
}

std::optional<LogStamp> rmcTime(std::string_view line, int currentYear)
{
    std::array<std::string_view, 13> f;
    if (!splitFields(line, f) || f[9].empty() || f[1].empty() || f[2] != "A")
        return std::nullopt;
    return LogStampFromParts(copy2(f[9], 1), copy2(f[9], 3), copy2(f[9], 5), copy2(f[1], 1), copy2(f[1], 3),
                             copy2(f[1], 5), currentYear);
}

std::optional<LogStamp> zdaTime(std::string_view line, int currentYear)
{
    std::array<std::string_view, 7> f;
    if (!splitFields(line, f) || f[1].empty() || f[2].empty())
        return std::nullopt;
    return LogStampFromParts(f[2], f[3], copy2(f[4], 3), copy2(f[1], 1), copy2(f[1], 3), copy2(f[1], 5),
                             currentYear);
}

// Splits "a<sep>b<sep>c" into exactly three parts.
bool splitThree(std::string_view s, char sep, std::string_view& a, std::string_view& b, std::string_view& c)
{
    const size_t p1 = s.find(sep);
    if (p1 == std::string_view::npos)
        return false;
    const size_t p2 = s.find(sep, p1 + 1);
    if (p2 == std::string_view::npos || s.find(sep, p2 + 1) != std::string_view::npos)
        return false;
    a = s.substr(0, p1);
    b = s.substr(p1 + 1, p2 - p1 - 1);
    c = s.substr(p2 + 1);
    return true;
}

} // namespace

int32_t DayNumber(int year, int month, int day)
{
    return static_cast<int32_t>(daysFromCivil(year, unsigned(month), unsigned(day)) + kDaysFrom1899To1970);
}

void CivilFromDayNumber(int32_t dayNumber, int& year, int& month, int& day)
{
    const int64_t z = int64_t(dayNumber) - kDaysFrom1899To1970 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(int64_t(yoe) + era * 400 + (month <= 2));
}

int ExpandTwoDigitYear(int yy, int currentYear)
{
    const int windowStart = currentYear - 50;
    int y = yy + 100 * (windowStart / 100);
    if (y < windowStart)
        y += 100;
    return y;
}

std::optional<LogStamp> LogStampFromParts(std::string_view day, std::string_view month, std::string_view yy,
                                          std::string_view hh, std::string_view mm, std::string_view ss,
                                          int currentYear)
{
    const int d = smallNumber(day), m = smallNumber(month), y2 = smallNumber(yy);
    const int h = smallNumber(hh), mi = smallNumber(mm), s = smallNumber(ss);
    if (d < 1 || m < 1 || m > 12 || y2 < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    const int year = ExpandTwoDigitYear(y2, currentYear);
    if (d > daysInMonth(year, m))
        return std::nullopt;
    return LogStamp{DayNumber(year, m, d), h * 3600 + mi * 60 + s};
}

std::optional<LogStamp> LogStampFromTexts(std::string_view dateText, std::string_view timeText, int currentYear)
{
    std::string_view d, m, y, hh, mm, ss;
    if (!splitThree(dateText, '.', d, m, y) || !splitThree(timeText, ':', hh, mm, ss))
        return std::nullopt;
    return LogStampFromParts(d, m, y, hh, mm, ss, currentYear);
}

std::optional<LogStamp> ScanLineTime(std::string_view line, int currentYear)
{
    if (sameStart(line, "$GPRMC"))
        return rmcTime(line, currentYear);
    if (sameStart(line, "$ECZDA"))
        return zdaTime(line, currentYear);
    return std::nullopt;
}

std::string FormatLogDateTime(double value)
{
    double dayPart = std::floor(value);
    long long ms = std::llround((value - dayPart) * 86400000.0);
    if (ms >= 86400000) {
        dayPart += 1;
        ms -= 86400000;
    }
    int y, mo, d;
    CivilFromDayNumber(static_cast<int32_t>(dayPart), y, mo, d);
    const long long sec = ms / 1000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d.%d.%d %lld:%02lld:%02lld", d, mo, y, sec / 3600, sec / 60 % 60, sec % 60);
    return buf;
}
