#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace {

// Rounds the decimal digit string `digits` (no point, no sign) whose first digit has the decimal
// exponent `exp10` (value = 0.d1d2d3... * 10^(exp10+1)) so that no digit below 10^-keep remains.
// Returns the rounded digits with possibly a changed exponent. Half away from zero.
void RoundDigits(std::string& digits, int& exp10, int keep)
{
    // Index of the first digit that is dropped: digit i has exponent exp10 - i.
    const int firstDropped = exp10 + keep + 1;
    if (firstDropped >= static_cast<int>(digits.size()))
        return; // nothing below the rounding place
    if (firstDropped < 0) {
        digits.clear(); // everything is below half a unit of the rounding place
        return;
    }
    const bool roundUp = digits[static_cast<std::size_t>(firstDropped)] >= '5';
    digits.resize(static_cast<std::size_t>(firstDropped));
    if (!roundUp)
        return;
    int i = firstDropped - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
    } else {
        digits.insert(digits.begin(), '1');
        ++exp10;
    }
}

} // namespace

void AppendFixed(std::string& out, double value, int P, int D)
{
    if (!std::isfinite(value)) {
        out += "n.a.";
        return;
    }
    // Shortest round-trip scientific form: "d.ddddde+xx" or "de+xx".
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string digits;
    digits.reserve(24);
    for (char c : sci.substr(0, e))
        if (c != '.')
            digits += c;
    int exp10 = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp10);
    if (digits == "0")
        digits.clear();

    // Decimal places kept: the coarser of D decimals and P significant digits.
    int keep = D;
    if (!digits.empty() && P - 1 - exp10 < keep)
        keep = P - 1 - exp10;
    RoundDigits(digits, exp10, keep);
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();

    if (!digits.empty() && value < 0)
        out += '-';
    // Integer part.
    if (digits.empty() || exp10 < 0) {
        out += '0';
    } else {
        for (int i = 0; i <= exp10; ++i)
            out += i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    }
    if (D <= 0)
        return;
    out += '.';
    for (int place = 1; place <= D; ++place) {
        const int idx = exp10 + place; // digit with exponent -place
        out += (idx >= 0 && idx < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(idx)] : '0';
    }
}

std::string FixedText(double value, int P, int D)
{
    std::string s;
    AppendFixed(s, value, P, D);
    return s;
}

void AppendInt(std::string& out, int64_t value)
{
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

std::string IntText(int64_t value)
{
    std::string s;
    AppendInt(s, value);
    return s;
}

bool ParseInt(std::string_view text, int64_t& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

bool ParseFloat(std::string_view text, double& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return res.ec == std::errc() && res.ptr == text.data() + text.size() && std::isfinite(value);
}

int64_t StrToInt(std::string_view text)
{
    int64_t v = 0;
    if (!ParseInt(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

double StrToFloat(std::string_view text)
{
    double v = 0;
    if (!ParseFloat(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

std::string_view CopyChars(std::string_view text, std::size_t pos, std::size_t count)
{
    if (pos < 1 || pos > text.size())
        return {};
    return text.substr(pos - 1, count);
}
