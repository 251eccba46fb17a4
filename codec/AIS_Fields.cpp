#include "AIS_Fields.h"

#include "NumberText.h"

#include <array>
#include <charconv>
#include <cstring>

namespace {

// Text character of each six-bit value after a rule's replacements: [rule][first?][value].
struct TextTables {
    char chars[3][2][64];
    constexpr TextTables() : chars()
    {
        for (int rule = 0; rule < 3; ++rule) {
            for (int first = 0; first < 2; ++first) {
                for (int v = 0; v < 64; ++v) {
                    char c = static_cast<char>(Bit6_to_ASCII(v));
                    if (rule == 2) { // T3: every character
                        if (c == '@' || c == '<' || c == '>')
                            c = ' ';
                        else if (c == '&')
                            c = '_';
                    } else if (!first) { // T1/T2: every character but the first
                        if (c == '@')
                            c = ' ';
                        else if (c == '&' && rule == 1)
                            c = '_';
                    }
                    chars[rule][first][v] = c;
                }
            }
        }
    }
};
constexpr TextTables kText;

} // namespace

std::string SixBitText(const TPayloadBits& bits, int start, int chars, TTextRule rule)
{
    const int r = static_cast<int>(rule);
    std::string s(static_cast<std::size_t>(chars), ' ');
    const auto first = static_cast<std::size_t>(start / 6);
    const int offset = start % 6;
    const bool fromCache = first + static_cast<std::size_t>(chars) < TPayloadBits::kCached;
    const uint8_t* six = bits.cached();
    for (int i = 0; i < chars; ++i) {
        unsigned v;
        if (fromCache) { // a character spans at most two payload characters
            const std::size_t k = first + static_cast<std::size_t>(i);
            v = ((static_cast<unsigned>(six[k]) << 6 | six[k + 1]) >> (6 - offset)) & 63u;
        } else {
            v = bits.get(start + 6 * i, 6);
        }
        s[static_cast<std::size_t>(i)] = kText.chars[r][i == 0][v];
    }
    // "@" followed by blanks only.
    const bool onlyPadding = s[0] == '@' && s.find_first_not_of(' ', 1) == std::string::npos;
    if (rule != TTextRule::T3 && onlyPadding)
        return "n.a.";
    return s;
}

std::string Decimal(uint32_t value)
{
    if (value < 10) // flags and small codes: most fields of a report
        return std::string(1, static_cast<char>('0' + value));
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, static_cast<std::size_t>(r.ptr - buf));
}

// The decoders' numbers are integers divided by 10 or 600000, so their fixed() texts are built
// from the integers directly: the same digits as FixedText (half away from zero on the exact
// decimal value; a tie at the seventh decimal of raw/600000 cannot occur), without the cost of
// a floating-point conversion per field.
namespace {

// Integer part `whole` and `decimals` digits of `frac`, with a leading "-" when asked.
std::string FixedFromParts(bool negative, uint64_t whole, uint64_t frac, int decimals)
{
    char buf[48];
    std::size_t len = 0;
    if (negative)
        buf[len++] = '-';
    len = static_cast<std::size_t>(std::to_chars(buf + len, buf + 24, whole).ptr - buf);
    if (decimals > 0) {
        buf[len++] = '.';
        char digits[16];
        for (int i = decimals - 1; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        std::memcpy(buf + len, digits, static_cast<std::size_t>(decimals));
        len += static_cast<std::size_t>(decimals);
    }
    return std::string(buf, len);
}

// Tenths rounded to whole units, halves up (the values are never negative).
std::string TenthsRounded(uint32_t tenths) { return FixedFromParts(false, (tenths + 5) / 10, 0, 0); }

// Signed coordinate field in 1/10000 minute as fixed(9, 6) degrees, or "n.a.".
std::string CoordinateText(uint32_t raw, uint32_t mask, uint32_t limit)
{
    // Above the limit the field is a two's-complement negative number.
    const bool negative = raw > limit;
    const uint64_t magnitude = negative ? static_cast<uint64_t>((raw ^ mask) + 1) : raw;
    if (magnitude > limit)
        return "n.a.";
    const uint64_t micro = (magnitude * 10 + 3) / 6; // degrees * 1e6, rounded half up
    return FixedFromParts(negative && micro != 0, micro / 1000000, micro % 1000000, 6);
}

} // namespace

std::string SpeedText(uint32_t raw)
{
    return raw < 1023 ? TenthsRounded(raw) : "n.a.";
}

std::string CourseText(uint32_t raw)
{
    return raw < 3600 ? TenthsRounded(raw) : "n.a.";
}

std::string HeadingText(uint32_t raw)
{
    return raw < 360 ? Decimal(raw) : "n.a.";
}

std::string LonText(uint32_t raw) { return CoordinateText(raw, 0xFFFFFFF, 180u * 600000u); }
std::string LatText(uint32_t raw) { return CoordinateText(raw, 0x7FFFFFF, 90u * 600000u); }

std::string EtaText(uint32_t month, uint32_t day, uint32_t hour, uint32_t minute)
{
    static constexpr std::array<std::string_view, 12> kMonths{
        "Jan. ", "Feb. ", "Mar. ", "Apr. ", "May  ", "Jun. ",
        "Jul. ", "Aug. ", "Sep. ", "Oct. ", "Nov. ", "Dec. "};
    std::string s;
    s.reserve(24);
    if (day >= 1 && day <= 31) {
        AppendInt(s, day);
        s += ". ";
    } else {
        s += "-. ";
    }
    if (month >= 1 && month <= 12)
        s += kMonths[month - 1];
    else
        s += "- ";
    if (hour <= 23) {
        AppendInt(s, hour);
        s += ':';
    } else {
        s += "-:";
    }
    if (minute <= 9) {
        s += '0';
        AppendInt(s, minute);
        s += " UTC";
    } else if (minute <= 59) {
        AppendInt(s, minute);
        s += " UTC";
    } else {
        s += "- UTC";
    }
    return s;
}

std::string DraughtText(uint32_t raw)
{
    if (raw == 0)
        return "n.a.";
    if (raw == 255)
        return "> 25 m";
    return FixedFromParts(false, raw / 10, raw % 10, 1); // at most 25.4: three digits suffice
}

std::string DimensionSum(uint32_t a, uint32_t b)
{
    return a + b == 0 ? "n.a." : IntText(a + b);
}
