/*
 * Splits log lines into fields at commas and asterisks, tells the sentence kind from the
 * six-character head, and reads times and coordinates from the fields. A line gets a known kind
 * only when its checksum agrees; otherwise it counts as other, though its fields stay filled. The
 * time readers take a field list, the caller's or a short one on the stack, and test its field
 * count and key fields, not its head. Time values count days from 30 December 1899 with the time
 * of day as the fraction, and encoding and decoding share one day count.
 */
#include "LogLine.h"

#include "NMEAChecksum.h"
#include "NumberText.h"

#include <array>
#include <cmath>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

struct KindOfHead {
    std::string_view head;
    int kind;
};
constexpr std::array<KindOfHead, 6> kHeads{{
    {"!AIVDM", LogLineVDM},
    {"!BSVDM", LogLineVDM},
    {"!AIVDO", LogLineVDO},
    {"$GPRMC", LogLineRMC},
    {"$GPZDA", LogLineZDA},
    {"$ECZDA", LogLineZDA},
}};

// Upper case only, so a checksum written with lower-case letters does not match.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The line needs at least two characters. A sum of 0x4A matches a line ending in "4A".
bool ChecksumMatches(std::string_view line, unsigned sum)
{
    return line[line.size() - 2] == kHexDigits[(sum >> 4) & 0xF] && line[line.size() - 1] == kHexDigits[sum & 0xF];
}

// The six characters of a head as one number, so that a head is found by integer compares.
constexpr uint64_t HeadKey(std::string_view h)
{
    // Reads exactly six characters, so KindOf checks the length first. The first character lands
    // in the lowest byte and the top two bytes stay zero.
    uint64_t k = 0;
    for (std::size_t i = 0; i < 6; ++i)
        k |= static_cast<uint64_t>(static_cast<unsigned char>(h[i])) << (8 * i);
    return k;
}

int KindOf(std::string_view head)
{
    if (head.size() != 6)
        return LogLineOther;
    const uint64_t key = HeadKey(head);
    for (const auto& h : kHeads)
        if (key == HeadKey(h.head))
            return h.kind;
    return LogLineOther;
}

#ifdef __SSE2__
__m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Bit 0 stands for the first character: a block starting with ",A*" sets bits 0 and 2.
unsigned SeparatorMask(__m128i v)
{
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(',')), _mm_cmpeq_epi8(v, _mm_set1_epi8('*')))));
}
#endif

// Appends the fields ended by "," or "*" in s[0..end); returns where the unfinished field starts.
template <class List>
std::size_t SplitFields(const char* s, std::size_t end, List& fields)
{
    // The fields are made from pointers into s, so a list of views is valid only as long as the
    // line itself.
    std::size_t start = 0;
    std::size_t i = 0;
#ifdef __SSE2__
    // Shorter lines take the plain loop below, because the last step here loads sixteen characters
    // ending at end and would otherwise read before the line.
    if (end >= 16) {
        // Sixteen characters at a time: one compare finds every separator among them; the rest
        // is the last sixteen characters with those already seen shifted out.
        for (;; i += 16) {
            unsigned mask;
            std::size_t base = i;
            if (i + 16 <= end) {
                mask = SeparatorMask(Load(s + i));
            } else if (i < end) {
                // With end = 20 and i = 16 the load starts at 4, and the shift by 12 moves
                // character 16 to bit 0. Base then goes back to i, so the positions come out
                // right.
                base = end - 16;
                mask = SeparatorMask(Load(s + base)) >> (i - base);
                base = i;
            } else {
                break;
            }
            while (mask) {
                // The lowest set bit is the leftmost separator, so fields are added in line order;
                // the last step of the loop clears that bit.
                const std::size_t pos = base + static_cast<std::size_t>(__builtin_ctz(mask));
                fields.emplace_back(s + start, pos - start);
                start = pos + 1;
                mask &= mask - 1;
            }
        }
        return start;
    }
#endif
    for (; i < end; ++i) {
        if (s[i] == ',' || s[i] == '*') {
            fields.emplace_back(s + start, i - start);
            start = i + 1;
        }
    }
    return start;
}

template <class List>
int Classify(std::string_view line, List& fields)
{
    // The fields are filled whatever kind is returned. A line "!AIVDM,1,1,,A,payload,0*hh" gives
    // seven: the empty one counts, and the checksum digits after the asterisk are dropped as an
    // unfinished field.
    fields.clear();
    const std::size_t n = line.size();
    if (n < 2)
        return LogLineOther;
    // The last character is never part of a field, and what follows the last separator is none.
    SplitFields(line.data(), n - 1, fields);
    if (fields.empty())
        return LogLineOther;
    const int kind = KindOf(std::string_view(fields[0]));
    // The checksum is computed only for a known head, which spares the work on all other lines.
    if (kind != LogLineOther && !CheckNMEAChecksum(line))
        return LogLineOther;
    return kind;
}

// A field list on the stack for the date-time readers, which only look at lists of 7 or 13
// fields: it keeps the first 16 fields and counts all of them, so no line allocates.
class ShortFieldList {
public:
    void clear() { m_count = 0; }
    void emplace_back(const char* p, std::size_t n)
    {
        // Fields past the sixteenth are counted but not stored, so a line of 20 fields cannot pass
        // for one of 13.
        if (m_count < m_fields.size())
            m_fields[m_count] = std::string_view(p, n);
        ++m_count;
    }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // The index is checked against the array, not against m_count, and clear() leaves old views in
    // place. Compare size() before reading a field.
    std::string_view operator[](std::size_t i) const { return i < m_fields.size() ? m_fields[i] : std::string_view(); }

private:
    std::array<std::string_view, 16> m_fields{};
    std::size_t m_count = 0;
};

template <class List>
std::string_view Field(const List& fields, std::size_t i)
{
    // A missing field reads as empty, so callers need no bounds check of their own.
    return i < fields.size() ? std::string_view(fields[i]) : std::string_view();
}

int TwoDigits(std::string_view field, std::size_t pos)
{
    // Positions count from 1: in "123519" the positions 1, 3 and 5 give 12, 35 and 19.
    return static_cast<int>(StrToInt(CopyChars(field, pos, 2)));
}

template <class List>
bool RmcQualifies(const List& f)
{
    // The head counts as a field, so 13 means twelve data fields. Status "A" marks a valid fix.
    return f.size() == 13 && Field(f, 2) == "A";
}

template <class List>
bool ZdaQualifies(const List& f)
{
    return f.size() == 7 && !Field(f, 1).empty();
}

template <class List>
bool RmcValue(const List& f, double& value)
{
    if (!RmcQualifies(f)) {
        value = 0;
        return false;
    }
    const std::string_view date = Field(f, 9), time = Field(f, 1);
    // The date field is ddmmyy, and its two-digit year is always placed in the 2000s.
    const int year = 2000 + TwoDigits(date, 5), month = TwoDigits(date, 3), day = TwoDigits(date, 1);
    const int h = TwoDigits(time, 1), m = TwoDigits(time, 3), s = TwoDigits(time, 5);
    if (!EncodeDateTimeValue(year, month, day, h, m, s, value)) {
        value = 0;
        return false;
    }
    return true;
}

template <class List>
bool ZdaValue(const List& f, double& value)
{
    if (!ZdaQualifies(f)) {
        value = 0;
        return false;
    }
    const std::string_view time = Field(f, 1);
    const int64_t year = StrToInt(Field(f, 4)), month = StrToInt(Field(f, 3)), day = StrToInt(Field(f, 2));
    const int h = TwoDigits(time, 1), m = TwoDigits(time, 3), s = TwoDigits(time, 5);
    // The ranges are tested while the numbers are still 64 bits wide, as a huge one could turn
    // into a plausible date when cast to int. The days of the month and the time are left to
    // EncodeDateTimeValue.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31
        || !EncodeDateTimeValue(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), h, m, s, value)) {
        value = 0;
        return false;
    }
    return true;
}

void AppendTime(std::string& out, std::string_view time)
{
    // The characters are copied without a check, and anything after the seconds is dropped:
    // "123519.00" gives 12:35:19.
    out += CopyChars(time, 1, 2);
    out += ':';
    out += CopyChars(time, 3, 2);
    out += ':';
    out += CopyChars(time, 5, 2);
}

template <class List>
std::string RmcIso(const List& f)
{
    // Only the shape of the sentence is tested, so a text can come back for a date that RmcValue
    // refuses.
    if (!RmcQualifies(f))
        return {};
    const std::string_view date = Field(f, 9);
    std::string s;
    s.reserve(20);
    s += "20";
    s += CopyChars(date, 5, 2);
    s += '-';
    s += CopyChars(date, 3, 2);
    s += '-';
    s += CopyChars(date, 1, 2);
    s += 'T';
    AppendTime(s, Field(f, 1));
    s += 'Z';
    return s;
}

template <class List>
std::string ZdaIso(const List& f)
{
    if (!ZdaQualifies(f))
        return {};
    std::string s;
    s.reserve(20);
    // Year, month and day are copied as they stand, without padding: a one-digit day stays one
    // digit.
    s += Field(f, 4);
    s += '-';
    s += Field(f, 3);
    s += '-';
    s += Field(f, 2);
    s += 'T';
    AppendTime(s, Field(f, 1));
    s += 'Z';
    return s;
}

std::string NmeaToDeg(std::string_view field, std::size_t degreeDigits)
{
    // The leading digits are whole degrees and the rest is minutes: "5330.0000" with two degree
    // digits gives 53 + 30 / 60 = 53.5. The hemisphere is not known here, so a caller has to apply
    // the sign.
    const double degrees = static_cast<double>(StrToInt(CopyChars(field, 1, degreeDigits)));
    const double minutes = StrToFloat(field.size() > degreeDigits ? field.substr(degreeDigits) : std::string_view());
    return FixedText(degrees + minutes / 60.0, 9, 6);
}

// Days from 0000-03-01 style civil calendar (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    // January and February count to the year before, so a year starts in March and the leap day is
    // its last day.
    y -= m <= 2;
    // Rounds down for negative years too, so yoe stays within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Gives the days before the month, counted from March: 0 for March, 155 / 5 = 31 for April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; the last constant makes 1 January 1970 day 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil.
void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of the day count before dividing, so the last day of a leap year
    // does not fall into the next one.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted to the year before and get their calendar year back here.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

} // namespace

int ClassifyLogLine(std::string_view line, TFieldList& fields) { return Classify(line, fields); }
int ClassifyLogLine(std::string_view line, TFieldViews& fields) { return Classify(line, fields); }

bool CheckNMEAChecksum(std::string_view line)
{
    if (line.size() < 3)
        return false;
    // The body lies between the start character and "*hh"; a three-character line has none.
    return ChecksumMatches(line, line.size() < 4 ? 0u : NMEAChecksum(line.substr(1, line.size() - 4)));
}

int SameStart(std::string_view a, std::string_view b)
{
    // Compares over the shorter length, so it is 1 when either text begins with the other, and
    // also when one of them is empty.
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    return a.substr(0, n) == b.substr(0, n) ? 1 : 0;
}

bool RMC_DateTime(std::string_view line, std::string& date, std::string& time)
{
    ShortFieldList f;
    Classify(line, f);
    // On false both outputs are left untouched. The date comes out as dd.mm.yy.
    if (f.size() != 13 || f[9].empty() || f[1].empty() || f[2] != "A")
        return false;
    date.assign(CopyChars(f[9], 1, 2));
    date += '.';
    date += CopyChars(f[9], 3, 2);
    date += '.';
    date += CopyChars(f[9], 5, 2);
    time.clear();
    AppendTime(time, f[1]);
    return true;
}

bool ZDA_DateTime(std::string_view line, std::string& date, std::string& time)
{
    ShortFieldList f;
    Classify(line, f);
    if (f.size() != 7 || f[1].empty() || f[2].empty())
        return false;
    date.assign(f[2]);
    date += '.';
    date += f[3];
    date += '.';
    // Takes the last two digits of the four-digit year, so the date has the same two-digit year as
    // the one from RMC.
    date += CopyChars(f[4], 3, 2);
    time.clear();
    AppendTime(time, f[1]);
    return true;
}

bool RMC_TimeValue(const TFieldList& fields, double& value) { return RmcValue(fields, value); }
bool RMC_TimeValue(const TFieldViews& fields, double& value) { return RmcValue(fields, value); }
bool ZDA_TimeValue(const TFieldList& fields, double& value) { return ZdaValue(fields, value); }
bool ZDA_TimeValue(const TFieldViews& fields, double& value) { return ZdaValue(fields, value); }
std::string RMC_ISOTime(const TFieldList& fields) { return RmcIso(fields); }
std::string RMC_ISOTime(const TFieldViews& fields) { return RmcIso(fields); }
std::string ZDA_ISOTime(const TFieldList& fields) { return ZdaIso(fields); }
std::string ZDA_ISOTime(const TFieldViews& fields) { return ZdaIso(fields); }

std::string NMEALatToDeg(std::string_view field) { return NmeaToDeg(field, 2); }
std::string NMEALonToDeg(std::string_view field) { return NmeaToDeg(field, 3); }

bool EncodeDateTimeValue(int year, int month, int day, int hour, int minute, int second, double& value)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February gets a 29th day in leap years only: 2000 is one, 1900 is not. On any refusal value
    // keeps what it held.
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    value = DayTimeValue(DayNumber(year, month, day), hour * 3600 + minute * 60 + second);
    return true;
}

int32_t DayNumber(int year, int month, int day)
{
    // 30 December 1899 is day 0, so 1 January 1900 is day 2. The date is not checked here.
    return static_cast<int32_t>(DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30));
}

double DayTimeValue(int64_t day, int64_t secondOfDay)
{
    // Day 2 with 21600 seconds gives 2.25, six in the morning.
    return static_cast<double>(day) + static_cast<double>(secondOfDay) / 86400.0;
}

TDateTimeParts DecodeDateTimeValue(double value)
{
    // Floor, not truncation, keeps the fraction positive before day 0: -0.25 is day -1 with 64800
    // seconds, 18:00.
    double day = std::floor(value);
    int64_t sec = std::llround((value - day) * 86400.0);
    // Rounding can reach a full day: a fraction of 0.999999 is 86399.91 seconds, which becomes
    // 86400 and must turn into 00:00:00 of the next day, not hour 24.
    if (sec >= 86400) {
        day += 1;
        sec -= 86400;
    }
    TDateTimeParts p;
    CivilFromDays(static_cast<int64_t>(day) + DaysFromCivil(1899, 12, 30), p.year, p.month, p.day);
    p.hour = static_cast<int>(sec / 3600);
    p.minute = static_cast<int>(sec / 60 % 60);
    p.second = static_cast<int>(sec % 60);
    return p;
}
