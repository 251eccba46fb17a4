/*
 * Checks the texts shown for coded AIS values and the degree-and-minute form of positions. Code
 * tables are tested at the ends of their ranges and just outside them, because a shifted limit
 * shows there first. Positions pass as text through both the latitude and the longitude formatter.
 */
#include "AIS_Analysis.h"
#include "AIS_ConfigTool.h"
#include "AIS_Texts.h"

#include <gtest/gtest.h>

TEST(GetNavStatus, BoundariesAndTheProgramsDifference)
{
    const std::pair<int, const char*> both[] = {
        {0, "under way using engine"}, {1, "at anchor"}, {4, "constrained by her draught"},
        {8, "under way sailing"}, {9, "not specified"}, {13, "not specified"}, {14, "AIS SART"},
        {16, "n.a."}, {-1, "n.a."}};
    for (auto [code, text] : both) {
        EXPECT_EQ(ConfigCodec::GetNavStatus(code), text) << code;
        EXPECT_EQ(AnalysisCodec::GetNavStatus(code), text) << code;
    }
    // Code 15 is the one tested value on which the two programs disagree, so it stays out of the
    // shared table.
    EXPECT_EQ(ConfigCodec::GetNavStatus(15), "not defined");
    EXPECT_EQ(AnalysisCodec::GetNavStatus(15), "not specified");
}

TEST(GetTypeOfGNSS, Boundaries)
{
    // Codes 0 to 15 fit four bits; unused ones give n.a., while numbers outside that range give an
    // empty text.
    const std::pair<int, const char*> cases[] = {
        {0, "n.a."}, {1, "GPS"}, {3, "GPS/GLONASS"}, {6, "Integr. Nav. System"}, {8, "Galileo"},
        {9, "n.a."}, {15, "n.a."}, {16, ""}, {-1, ""}};
    for (auto [code, text] : cases)
        EXPECT_EQ(GetTypeOfGNSS(code), text) << code;
}

TEST(GetTypeOfShip, Boundaries)
{
    // Most groups span ten codes and are checked at both ends. For cargo ships and tankers the
    // dangerous goods text ends at 74 and 84, and the plain text returns at 75 and 85.
    const std::pair<int, const char*> cases[] = {
        {0, "Vessel"}, {19, "Vessel"}, {20, "Wing in Grand"}, {29, "Wing in Grand"},
        {30, "Vessel Fishing"}, {32, "Vessel Towing > 200m"}, {35, "Vessel in Military Operation"},
        {36, "Sailing Vessel"}, {37, "Pleasure Craft"}, {38, "Vessel"}, {39, "Vessel"},
        {40, "High Speed Craft"}, {49, "High Speed Craft"}, {50, "Pilot Vessel"},
        {54, "Vessel with anti-pollution fac."}, {56, "Local Vessel"}, {57, "Local Vessel"},
        {59, "Ships according RR Resol. No. 18"}, {60, "Passenger Ship"}, {69, "Passenger Ship"},
        {70, "Cargo Ship"}, {71, "Cargo Ship with dangerous goods"}, {74, "Cargo Ship with dangerous goods"},
        {75, "Cargo Ship"}, {79, "Cargo Ship"}, {80, "Tanker"}, {81, "Tanker with dangerous goods"},
        {84, "Tanker with dangerous goods"}, {85, "Tanker"}, {89, "Tanker"},
        {90, "Ship with no information"}, {255, "Ship with no information"}, {256, ""}, {-1, ""}};
    for (auto [code, text] : cases)
        EXPECT_EQ(GetTypeOfShip(code), text) << code;
}

struct DegMinCase {
    const char* in;
    const char* lat;
    const char* lon;
};

class DegMinTest : public ::testing::TestWithParam<DegMinCase> {};

TEST_P(DegMinTest, Format)
{
    const auto& c = GetParam();
    // Both functions get the same input: latitude pads degrees to two digits and uses N or S,
    // longitude pads to three and uses E or W.
    EXPECT_EQ(Lat2DegMin(c.in), c.lat) << c.in;
    EXPECT_EQ(Lon2DegMin(c.in), c.lon) << c.in;
}

// The bytes C2 B0 are the degree sign in UTF-8, and the space after them also ends the hex escape
// before the minutes. The sign survives zero degrees: -0.5 gives 00 degrees 30 minutes S. For
// -48.381633 the minutes are 0.381633 * 60 = 22.89798, cut to 22.8979.
INSTANTIATE_TEST_SUITE_P(Values, DegMinTest, ::testing::Values(
    DegMinCase{"n.a.", "n.a.", "n.a."},
    DegMinCase{"", "n.a.", "n.a."},
    DegMinCase{"abc", "n.a.", "n.a."},
    DegMinCase{"53,5", "n.a.", "n.a."},
    DegMinCase{"55555555555555555555555", "n.a.", "n.a."}, // no integer holds its degrees
    DegMinCase{"0", "00\xC2\xB0 00.0000' N", "000\xC2\xB0 00.0000' E"},
    DegMinCase{"53.5", "53\xC2\xB0 30.0000' N", "053\xC2\xB0 30.0000' E"},
    DegMinCase{"8.25", "08\xC2\xB0 15.0000' N", "008\xC2\xB0 15.0000' E"},
    DegMinCase{"-0.5", "00\xC2\xB0 30.0000' S", "000\xC2\xB0 30.0000' W"},
    DegMinCase{"123.5", "123\xC2\xB0 30.0000' N", "123\xC2\xB0 30.0000' E"},
    DegMinCase{"-180.000000", "180\xC2\xB0 00.0000' S", "180\xC2\xB0 00.0000' W"},
    // 12.34567 minutes: truncated, never rounded.
    DegMinCase{"10.2057611666", "10\xC2\xB0 12.3456' N", "010\xC2\xB0 12.3456' E"},
    DegMinCase{"0.999999", "00\xC2\xB0 59.9999' N", "000\xC2\xB0 59.9999' E"},
    DegMinCase{"-48.381633", "48\xC2\xB0 22.8979' S", "048\xC2\xB0 22.8979' W"}));
