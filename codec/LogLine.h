#pragma once
// Log line classification and time stamps of the SD-card log analysis: split a log line into its
// fields, tell its kind, test its checksum, and read the clock of the log from $GPRMC and ZDA
// sentences. All functions are stateless.
#include "NMEAChecksum.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Kind codes returned by ClassifyLogLine.
enum TLogLineKind : int {
    LogLineVDM = 0,   // "!AIVDM" or "!BSVDM": report of another station
    LogLineVDO = 1,   // "!AIVDO": report of the own transponder
    LogLineRMC = 2,   // "$GPRMC"
    LogLineZDA = 3,   // "$GPZDA" or "$ECZDA"
    LogLineOther = 4, // anything else, no fields, or a known head with a wrong checksum
};

using TFieldList = std::vector<std::string>;
using TFieldViews = std::vector<std::string_view>; // fast form: views into the line

// Fills `fields` (cleared first) and returns the kind. Every "," or "*" ends a field, empty
// fields included; what follows the last separator (the checksum digits) is no field, and the
// line's last character is never looked at.
int ClassifyLogLine(std::string_view line, TFieldList& fields);
int ClassifyLogLine(std::string_view line, TFieldViews& fields);

// XOR of the characters between the start character and the final "*hh", compared with the
// last two characters as two uppercase hex digits. A trailing CR therefore fails.
bool CheckNMEAChecksum(std::string_view line);

// 1 when both texts agree over the length of the shorter one (also when one is empty), else 0.
int SameStart(std::string_view a, std::string_view b);

// Date text dd.mm.yy and time text hh:mm:ss of an RMC (status "A") or ZDA line. On false the
// outputs are left unchanged.
bool RMC_DateTime(std::string_view line, std::string& date, std::string& time);
bool ZDA_DateTime(std::string_view line, std::string& date, std::string& time);

// Date-time value (days since 1899-12-30, fraction = time of day) from fields already filled by
// ClassifyLogLine. A list that does not qualify sets 0 and gives false; a qualifying list whose
// pieces are no valid date/time gives false; a piece that is no number throws EConvertError.
bool RMC_TimeValue(const TFieldList& fields, double& value);
bool RMC_TimeValue(const TFieldViews& fields, double& value);
bool ZDA_TimeValue(const TFieldList& fields, double& value);
bool ZDA_TimeValue(const TFieldViews& fields, double& value);

// ISO 8601 time stamp yyyy-mm-ddThh:mm:ssZ, or an empty text when the list does not qualify.
std::string RMC_ISOTime(const TFieldList& fields);
std::string RMC_ISOTime(const TFieldViews& fields);
std::string ZDA_ISOTime(const TFieldList& fields);
std::string ZDA_ISOTime(const TFieldViews& fields);

// NMEA ddmm.mmmm / dddmm.mmmm field to unsigned decimal degrees, six decimals. The hemisphere is
// the caller's business. A field that is no number throws EConvertError.
std::string NMEALatToDeg(std::string_view field);
std::string NMEALonToDeg(std::string_view field);

// Days since 1899-12-30 of a calendar date (the day number of date-time values).
int32_t DayNumber(int year, int month, int day);

// Date-time value of a day number (days since 1899-12-30) and a second of that day. Every
// date-time value of the analysis is made here, the period's bounds as well as the times read
// from the log, so a fix at the very second of a bound compares equal to it to the last bit.
double DayTimeValue(int64_t day, int64_t secondOfDay);

// Date-time value of a calendar date and time of day; false when they form no valid date/time.
bool EncodeDateTimeValue(int year, int month, int day, int hour, int minute, int second, double& value);

// The calendar date and time of day (rounded to the nearest second) of a date-time value.
struct TDateTimeParts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};
TDateTimeParts DecodeDateTimeValue(double value);
