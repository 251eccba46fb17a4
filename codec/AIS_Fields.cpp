#include "AIS_Fields.h"

#include "NumberText.h"

#include <array>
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

std::string SixBitText(std::string_view sent, int chars, TTextRule rule)
{
    const int r = static_cast<int>(rule);
    char s[64]; // the longest text is 20 characters
    const auto n = static_cast<std::size_t>(chars < 64 ? chars : 64);
    const std::size_t have = sent.size() < n ? sent.size() : n;
    const auto& table = kText.chars[r];
    // A text character's six-bit value is its code's low six bits ("@" 0, "_" 31, " " 32).
    for (std::size_t i = 0; i < have; ++i)
        s[i] = table[0][static_cast<unsigned char>(sent[i]) & 63u];
    for (std::size_t i = have; i < n; ++i)
        s[i] = table[0][0];
    if (n > 0) // the first character has its own rule
        s[0] = table[1][have > 0 ? static_cast<unsigned char>(sent[0]) & 63u : 0u];
    if (rule != TTextRule::T3 && n > 0 && s[0] == '@') {
        // "@" followed by blanks only.
        std::size_t i = 1;
        while (i < n && s[i] == ' ')
            ++i;
        if (i == n)
            return "n.a.";
    }
    return std::string(s, n);
}

// Tenths as fixed(P, 1) from the integer directly (the values are never negative).
static std::string TenthsText(uint32_t tenths)
{
    char buf[16];
    char* const end = buf + sizeof buf;
    end[-1] = static_cast<char>('0' + tenths % 10);
    end[-2] = '.';
    return std::string(FieldText::DigitsBefore(end - 2, tenths / 10), end);
}

std::string EtaText(uint32_t month, uint32_t day, uint32_t hour, uint32_t minute)
{
    static constexpr std::array<std::string_view, 12> kMonths{
        "Jan. ", "Feb. ", "Mar. ", "Apr. ", "May  ", "Jun. ",
        "Jul. ", "Aug. ", "Sep. ", "Oct. ", "Nov. ", "Dec. "};
    // Built on the stack, one piece after the other; the longest is "31. Dec. 23:59 UTC".
    char buf[32];
    char* p = buf;
    const auto put = [&p](std::string_view piece) {
        std::memcpy(p, piece.data(), piece.size());
        p += piece.size();
    };
    const auto number = [&put](uint32_t v) { // at most two digits here
        char digits[4];
        const char* first = FieldText::DigitsBefore(digits + 4, v);
        put(std::string_view(first, static_cast<std::size_t>(digits + 4 - first)));
    };
    if (day >= 1 && day <= 31) {
        number(day);
        put(". ");
    } else {
        put("-. ");
    }
    put(month >= 1 && month <= 12 ? kMonths[month - 1] : "- ");
    if (hour <= 23) {
        number(hour);
        put(":");
    } else {
        put("-:");
    }
    if (minute <= 9) {
        put("0");
        number(minute);
        put(" UTC");
    } else if (minute <= 59) {
        number(minute);
        put(" UTC");
    } else {
        put("- UTC");
    }
    return std::string(buf, p);
}

std::string DraughtText(uint32_t raw)
{
    if (raw == 0)
        return "n.a.";
    if (raw == 255)
        return "> 25 m";
    return TenthsText(raw);
}

std::string DimensionSum(uint32_t a, uint32_t b)
{
    return a + b == 0 ? "n.a." : IntText(a + b);
}
