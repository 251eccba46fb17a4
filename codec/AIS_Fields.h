#pragma once
// Field texts shared by the message decoders: every number already scaled and formatted, every
// unavailable value already "n.a.". Internal to the codec.
#include "AIS_Payload.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class TTextRule {
    T1, // first character as decoded, later "@" -> blank; "@" + blanks -> "n.a."
    T2, // T1, and later "&" -> "_"
    T3, // every "@", "<", ">" -> blank and "&" -> "_"; never "n.a."
};

// Six-bit text of `chars` characters as read (TAisText::raw), cleaned by `rule`; characters
// missing from the read text count as "@", as bits past a message's end read as zeros.
std::string SixBitText(std::string_view sent, int chars, TTextRule rule);

// The raw bits of a two's complement field read as a signed number (TAisBits::s).
constexpr uint32_t RawField(int32_t value, TBitField field)
{
    return static_cast<uint32_t>(value) & static_cast<uint32_t>((uint64_t{1} << field.width) - 1);
}

std::string EtaText(uint32_t month, uint32_t day, uint32_t hour, uint32_t minute);
std::string DraughtText(uint32_t raw); // decimetres
std::string DimensionSum(uint32_t a, uint32_t b); // 0 -> "n.a."

// The per-report field texts below are inline: a report has a dozen of them, and each is built
// in a buffer on the stack and becomes its record's text in one step, with no call in between.
namespace FieldText {

// Decimal digits of v written backwards, two at a time, ending just before `end`; returns the
// first digit.
inline char* DigitsBefore(char* end, uint64_t v)
{
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    while (v >= 100) {
        const auto pair = static_cast<std::size_t>(v % 100) * 2;
        v /= 100;
        end -= 2;
        end[0] = kPairs[pair];
        end[1] = kPairs[pair + 1];
    }
    if (v >= 10) {
        const auto pair = static_cast<std::size_t>(v) * 2;
        end -= 2;
        end[0] = kPairs[pair];
        end[1] = kPairs[pair + 1];
    } else {
        *--end = static_cast<char>('0' + v);
    }
    return end;
}

// Signed coordinate field in 1/10000 minute as fixed(9, 6) degrees, or "n.a.". Above the limit
// the field is a two's-complement negative number. The digits are those of FixedText: the value
// raw/600000 is rounded half up at the sixth decimal, and a tie there cannot occur.
inline std::string CoordinateText(uint32_t raw, uint32_t mask, uint32_t limit)
{
    const bool negative = raw > limit;
    const uint64_t magnitude = negative ? static_cast<uint64_t>((raw ^ mask) + 1) : raw;
    if (magnitude > limit)
        return "n.a.";
    const uint64_t micro = (magnitude * 10 + 3) / 6; // degrees * 1e6, rounded half up
    char buf[24];
    char* const end = buf + sizeof buf;
    char* p = end - 7;
    DigitsBefore(end, 1000000 + micro % 1000000); // "1dddddd": the leading 1 becomes the point
    *p = '.';
    p = DigitsBefore(p, micro / 1000000);
    if (negative && micro != 0)
        *--p = '-';
    return std::string(p, end);
}

} // namespace FieldText

// Always inlined: a report has up to seventeen of these, and with the constant field widths of
// the decoders most of the digit loop folds away.
[[gnu::always_inline]] inline std::string Decimal(uint32_t value)
{
    if (value < 10) // flags and small codes: most fields of a report
        return std::string(1, static_cast<char>('0' + value));
    char buf[12];
    char* const end = buf + sizeof buf;
    return std::string(FieldText::DigitsBefore(end, value), end);
}

// Tenths rounded to whole units, halves up (the values are never negative).
inline std::string SpeedText(uint32_t raw) // tenths of a knot, 1023 = n.a.
{
    return raw < 1023 ? Decimal((raw + 5) / 10) : "n.a.";
}
inline std::string CourseText(uint32_t raw) // tenths of a degree, 3600 = n.a.
{
    return raw < 3600 ? Decimal((raw + 5) / 10) : "n.a.";
}
inline std::string HeadingText(uint32_t raw) // degrees, 511 = n.a.
{
    return raw < 360 ? Decimal(raw) : "n.a.";
}
inline std::string LonText(uint32_t raw) // 28-bit signed field
{
    return FieldText::CoordinateText(raw, 0xFFFFFFF, 180u * 600000u);
}
inline std::string LatText(uint32_t raw) // 27-bit signed field
{
    return FieldText::CoordinateText(raw, 0x7FFFFFF, 90u * 600000u);
}

// Whether CoordinateText of the field is a position: neither "n.a." (beyond the limit) nor
// "0.000000" (which only the raw value 0 gives).
inline bool CoordinateShown(uint32_t raw, uint32_t mask, uint32_t limit)
{
    const uint64_t magnitude = raw > limit ? static_cast<uint64_t>((raw ^ mask) + 1) : raw;
    return raw != 0 && magnitude <= limit;
}
inline bool LonShown(uint32_t raw) { return CoordinateShown(raw, 0xFFFFFFF, 180u * 600000u); }
inline bool LatShown(uint32_t raw) { return CoordinateShown(raw, 0x7FFFFFF, 90u * 600000u); }
