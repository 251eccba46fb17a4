/*
 * Turns the date and time texts of a log line into a day number and a second of that day, and
 * prints date-time values back as text. ScanLineTime picks the sentence reader by the line's start
 * and hands its two texts to LogStampFromTexts, which splits, checks and encodes them. A failure
 * at any of these steps yields no stamp, so a caller need only test the optional.
 */
#include "LogTime.h"

#include "LogLine.h"

#include <cmath>
#include <cstdio>

namespace {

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

// Splits "a<sep>b<sep>c" into exactly three parts.
bool splitThree(std::string_view s, char sep, std::string_view& a, std::string_view& b, std::string_view& c)
{
    const size_t p1 = s.find(sep);
    if (p1 == std::string_view::npos)
        return false;
    const size_t p2 = s.find(sep, p1 + 1);
    // A third separator is refused here; empty parts pass and are turned down later by
    // smallNumber.
    if (p2 == std::string_view::npos || s.find(sep, p2 + 1) != std::string_view::npos)
        return false;
    a = s.substr(0, p1);
    b = s.substr(p1 + 1, p2 - p1 - 1);
    c = s.substr(p2 + 1);
    return true;
}

} // namespace

int ExpandTwoDigitYear(int yy, int currentYear)
{
    const int windowStart = currentYear - 50;
    // With currentYear 2024 the window starts at 1974: 80 gives 1980 and stays, 11 gives 1911 and
    // moves up to 2011.
    int y = yy + 100 * (windowStart / 100);
    if (y < windowStart)
        y += 100;
    return y;
}

std::optional<LogStamp> LogStampFromTexts(std::string_view dateText, std::string_view timeText, int currentYear)
{
    std::string_view d, m, y, hh, mm, ss;
    if (!splitThree(dateText, '.', d, m, y) || !splitThree(timeText, ':', hh, mm, ss))
        return std::nullopt;
    const int day = smallNumber(d), month = smallNumber(m), yy = smallNumber(y);
    const int h = smallNumber(hh), mi = smallNumber(mm), s = smallNumber(ss);
    if (day < 0 || month < 0 || yy < 0 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    double value = 0;
    if (!EncodeDateTimeValue(ExpandTwoDigitYear(yy, currentYear), month, day, h, mi, s, value))
        return std::nullopt;
    // The second is computed from the whole numbers, not from the fraction of value, so
    // floating-point rounding cannot shift it.
    return LogStamp{static_cast<int32_t>(std::floor(value)), h * 3600 + mi * 60 + s};
}

std::optional<LogStamp> ScanLineTime(std::string_view line, int currentYear)
{
    // Both texts fit in a string's own buffer: no allocation per probe.
    std::string date, time;
    if (SameStart(line, "$GPRMC")) {
        if (!RMC_DateTime(line, date, time))
            return std::nullopt;
    } else if (SameStart(line, "$ECZDA")) {
        if (!ZDA_DateTime(line, date, time))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return LogStampFromTexts(date, time, currentYear);
}

std::string FormatLogDateTime(double value)
{
    const TDateTimeParts p = DecodeDateTimeValue(value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d.%d.%d %d:%02d:%02d", p.day, p.month, p.year, p.hour, p.minute, p.second);
    return buf;
}
