/*
 * Turns AIS code numbers into English texts, and decimal-degree texts into degrees and minutes.
 * The code texts are written as ranges and expanded at compile time into one entry per code, so a
 * call needs just a bounds check and an index. Codes beyond an array get their text from the
 * function itself. Both coordinate functions share one formatter and differ only in the width of
 * the degrees and the letters. No state is kept between calls.
 */
#include "AIS_Texts.h"

#include "NumberText.h"

#include <array>
#include <cmath>

namespace {

// Both ends of a range are inclusive. The text views a string literal, so it stays valid for the
// whole run.
struct RangeText {
    int from, to;
    std::string_view text;
};

template <std::size_t N>
constexpr std::string_view Lookup(const std::array<RangeText, N>& table, int code, std::string_view fallback)
{
    // The first matching range wins, and a code in a gap between ranges gets the fallback.
    for (const auto& r : table)
        if (code >= r.from && code <= r.to)
            return r.text;
    return fallback;
}

// Every text of a range table by code 0..Codes-1, looked up once when compiled.
template <int Codes, std::size_t N>
constexpr std::array<std::string_view, Codes> ByCode(const std::array<RangeText, N>& table, std::string_view fallback)
{
    std::array<std::string_view, Codes> texts{};
    for (int code = 0; code < Codes; ++code)
        texts[static_cast<std::size_t>(code)] = Lookup(table, code, fallback);
    return texts;
}

constexpr std::array<RangeText, 11> kNavStatus{{
    {0, 0, "under way using engine"},
    {1, 1, "at anchor"},
    {2, 2, "not under command"},
    {3, 3, "restricted manoeuvrability"},
    {4, 4, "constrained by her draught"},
    {5, 5, "moored"},
    {6, 6, "aground"},
    {7, 7, "engaged in fishing"},
    {8, 8, "under way sailing"},
    {9, 13, "not specified"},
    {14, 14, "AIS SART"},
}};

constexpr std::array<RangeText, 10> kGNSS{{
    {0, 0, "n.a."},
    {1, 1, "GPS"},
    {2, 2, "GLONASS"},
    {3, 3, "GPS/GLONASS"},
    {4, 4, "Loran-C"},
    {5, 5, "Chayka"},
    {6, 6, "Integr. Nav. System"},
    {7, 7, "Supervised"},
    {8, 8, "Galileo"},
    {9, 15, "n.a."},
}};

constexpr std::array<RangeText, 28> kShipType{{
    {0, 19, "Vessel"},
    {20, 29, "Wing in Grand"},
    {30, 30, "Vessel Fishing"},
    {31, 31, "Vessel Towing"},
    {32, 32, "Vessel Towing > 200m"},
    {33, 33, "Vessel in Underwater Operations"},
    {34, 34, "Vessel in Diving Operations"},
    {35, 35, "Vessel in Military Operation"},
    {36, 36, "Sailing Vessel"},
    {37, 37, "Pleasure Craft"},
    {38, 39, "Vessel"},
    {40, 49, "High Speed Craft"},
    {50, 50, "Pilot Vessel"},
    {51, 51, "SAR Vessel"},
    {52, 52, "Tug"},
    {53, 53, "Port Tender"},
    {54, 54, "Vessel with anti-pollution fac."},
    {55, 55, "Law enforcement Vessel"},
    {56, 57, "Local Vessel"},
    {58, 58, "Medical Transport"},
    {59, 59, "Ships according RR Resol. No. 18"},
    {60, 69, "Passenger Ship"},
    {70, 70, "Cargo Ship"},
    {71, 74, "Cargo Ship with dangerous goods"},
    {75, 79, "Cargo Ship"},
    {80, 80, "Tanker"},
    {81, 84, "Tanker with dangerous goods"},
    {85, 89, "Tanker"},
}};

// Code 15 is left out because its text comes from the caller of NavStatusText. The ranges of all
// three tables cover their codes without a gap, so the fallbacks are not reached.
constexpr auto kNavStatusByCode = ByCode<15>(kNavStatus, "n.a.");
constexpr auto kGNSSByCode = ByCode<16>(kGNSS, "");
constexpr auto kShipTypeByCode = ByCode<90>(kShipType, "");

void AppendPadded(std::string& out, int64_t value, std::size_t width)
{
    // A number longer than the width is written in full, not cut: 7 in width 3 gives 007, and 1234
    // stays 1234.
    const std::string digits = IntText(value);
    if (digits.size() < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// The number is split into whole degrees, whole minutes and ten-thousandths, each cut and not
// rounded. As a longitude "-4.25" gives 4 degrees and 15.0 minutes, written 004° 15.0000' W.
std::string DegMin(std::string_view text, std::size_t degreeWidth, char positive, char negative)
{
    double value = 0;
    if (text.empty() || text == "n.a." || !ParseFloat(text, value))
        return "n.a.";
    // Whole degrees are written as an integer; a number too large for one is no coordinate.
    if (!(std::fabs(value) < 1e15))
        return "n.a.";
    // The letter must be chosen before the sign is dropped. Zero counts as positive, so it reads N
    // or E.
    const char letter = value >= 0 ? positive : negative;
    value = std::fabs(value);
    const double d = std::trunc(value);
    const double m = (value - d) * 60.0;
    const double wholeMinutes = std::trunc(m);
    // A hair above zero absorbs binary representation error (30.0 arriving as 29.99999...); it
    // is far below the last written digit, so truncation stays truncation.
    double tenThousandths = std::floor((m - wholeMinutes) * 10000.0 + 1e-6);
    std::string out;
    out.reserve(24);
    AppendPadded(out, static_cast<int64_t>(d), degreeWidth);
    out += "\xC2\xB0 "; // degree sign (UTF-8) and a blank
    // Limited instead of carried, so the text does not run ahead of the value and the fraction
    // keeps four digits: 59.99999999995 minutes reaches 10000 here and is written 59.9999.
    if (tenThousandths >= 10000.0) // only when the hair pushed .9999... over
        tenThousandths = 9999.0;
    AppendPadded(out, static_cast<int64_t>(wholeMinutes), 2);
    out += '.';
    AppendPadded(out, static_cast<int64_t>(tenThousandths), 4);
    out += "' ";
    out += letter;
    return out;
}

} // namespace

std::string NavStatusText(int code, std::string_view text15)
{
    // Compared unsigned: negative codes fall above 15 as well.
    if (static_cast<unsigned>(code) > 15u)
        return "n.a.";
    if (code == 15)
        return std::string(text15);
    return std::string(kNavStatusByCode[static_cast<std::size_t>(code)]);
}

std::string GetTypeOfGNSS(int code)
{
    if (static_cast<unsigned>(code) >= kGNSSByCode.size())
        return "";
    return std::string(kGNSSByCode[static_cast<std::size_t>(code)]);
}

std::string GetTypeOfShip(int code)
{
    // Codes from 90 to 255 share one text and need no table entries; a negative code or one above
    // 255 falls through to the empty text.
    if (code >= 90 && code <= 255)
        return "Ship with no information";
    // As unsigned, a negative code becomes very large, so one comparison covers both ends.
    if (static_cast<unsigned>(code) >= kShipTypeByCode.size())
        return "";
    return std::string(kShipTypeByCode[static_cast<std::size_t>(code)]);
}

// Latitudes reach 90 and longitudes 180, hence two and three degree digits.
std::string Lat2DegMin(std::string_view lat) { return DegMin(lat, 2, 'N', 'S'); }
std::string Lon2DegMin(std::string_view lon) { return DegMin(lon, 3, 'E', 'W'); }
