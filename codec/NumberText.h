#pragma once
// Number <-> text conversions of the codec. Every text uses "." as decimal separator and never
// depends on the process locale, so a German desktop shows the same numbers as an English one.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised where a field that must hold a number holds none (NMEA coordinates, RMC/ZDA date-time
// values). The caller decides what a bad line means; the codec does not guess.
struct EConvertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// fixed(P, D): value rounded at the coarser of P significant digits and D decimals (half away
// from zero on the value's shortest decimal form, so 12.5 gives 13 and 0.15 gives 0.2), then
// written with exactly D decimals, a leading "-" when negative, no thousands separator.
std::string FixedText(double value, int P, int D);
void AppendFixed(std::string& out, double value, int P, int D);

// Decimal integer without leading zeros.
std::string IntText(int64_t value);
void AppendInt(std::string& out, int64_t value);

// Strict parsers: optional sign and digits (integers) or a plain decimal with "." (floats), the
// whole text and nothing else. They return false instead of throwing.
bool ParseInt(std::string_view text, int64_t& value);
bool ParseFloat(std::string_view text, double& value);

// The throwing forms for the places where a conversion error is the defined outcome.
int64_t StrToInt(std::string_view text);
double StrToFloat(std::string_view text);

// Characters pos..pos+count-1 of a text counted from 1, clipped to the text (so a short field
// gives a shorter or empty piece, never a read past its end).
std::string_view CopyChars(std::string_view text, std::size_t pos, std::size_t count);
