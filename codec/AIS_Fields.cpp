#include "AIS_Fields.h"

#include "NumberText.h"

#include <array>

std::string SixBitText(const TPayloadBits& bits, int start, int chars, TTextRule rule)
{
    std::string s(static_cast<std::size_t>(chars), ' ');
    bool onlyPadding = true;
    for (int i = 0; i < chars; ++i) {
        char c = bits.textChar(start + 6 * i);
        if (rule == TTextRule::T3) {
            if (c == '@' || c == '<' || c == '>')
                c = ' ';
            else if (c == '&')
                c = '_';
        } else if (i > 0) {
            if (c == '@')
                c = ' ';
            else if (c == '&' && rule == TTextRule::T2)
                c = '_';
        }
        if (i == 0 ? c != '@' : c != ' ')
            onlyPadding = false;
        s[static_cast<std::size_t>(i)] = c;
    }
    if (rule != TTextRule::T3 && onlyPadding)
        return "n.a.";
    return s;
}

std::string Decimal(uint32_t value) { return IntText(value); }

std::string SpeedText(uint32_t raw)
{
    const double v = raw / 10.0;
    return v < 102.3 ? FixedText(v, 4, 0) : "n.a.";
}

std::string CourseText(uint32_t raw)
{
    const double v = raw / 10.0;
    return v < 360.0 ? FixedText(v, 4, 0) : "n.a.";
}

std::string HeadingText(uint32_t raw)
{
    return raw < 360 ? FixedText(raw, 4, 0) : "n.a.";
}

std::string LonText(uint32_t raw)
{
    bool valid = false;
    const double v = LonDegrees(raw, valid);
    return valid ? FixedText(v, 9, 6) : "n.a.";
}

std::string LatText(uint32_t raw)
{
    bool valid = false;
    const double v = LatDegrees(raw, valid);
    return valid ? FixedText(v, 9, 6) : "n.a.";
}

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
    return FixedText(raw / 10.0, 3, 1);
}

std::string DimensionSum(uint32_t a, uint32_t b)
{
    return a + b == 0 ? "n.a." : IntText(a + b);
}
