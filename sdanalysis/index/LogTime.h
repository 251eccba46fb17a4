#pragma once
// Time stamps of the SD-card log index: the time of a log line as the directory scan reads it,
// and the way the detail memo prints date-time values. Date-time values count days since
// 30.12.1899 with the time of day as fraction; the sentence readers and the day arithmetic are
// the codec's (LogLine.h).

#include "LogLine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One time read from a log line: the calendar day and the second of that day.
struct LogStamp {
    int32_t day = 0;        // days since 30.12.1899
    int32_t secOfDay = 0;   // 0..86399

    double dateValue() const { return double(day); }
    double value() const { return DayTimeValue(day, secOfDay); }
    bool operator==(const LogStamp&) const = default;
};

// A two-digit year in the 100-year window that begins 50 years before `currentYear`.
int ExpandTwoDigitYear(int yy, int currentYear);

// A date text dd.mm.yy and a time text hh:mm:ss as the codec's RMC/ZDA readers give them. Every
// part must be one or two decimal digits and form a real date and time; anything else (day 32,
// month 13, an empty part) is no time at all.
std::optional<LogStamp> LogStampFromTexts(std::string_view dateText, std::string_view timeText, int currentYear);

// The time of one log line as the directory scan reads it: a "$GPRMC" line (13 fields, date and
// time present, status "A") or an "$ECZDA" line (7 fields, time and day present); other lines,
// "$GPZDA" included, carry no time for the scan.
std::optional<LogStamp> ScanLineTime(std::string_view line, int currentYear);

// d.m.yyyy h:nn:ss, e.g. 5.2.2011 8:03:07.
std::string FormatLogDateTime(double value);
