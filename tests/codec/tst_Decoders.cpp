/*
 * Checks the payload decoders of both programs against messages made by the encoder, without any
 * sentence framing. A test fills a raw message struct, encodes it to payload text, decodes it and
 * compares the resulting texts; the conversion tests carry the decoded record on into a dynamic or
 * static target record. Tables run the same payload through Cfg and Ana, so that agreement and
 * intended difference stand side by side. The later tests compare two routes to one result:
 * integer formatting with fixed(), the quick report head with the full decode, and two sources of
 * bits. Random inputs come from generators with constant seeds, so a failure repeats on the next
 * run.
 */
#include "AIS_Analysis.h"
#include "AIS_ConfigTool.h"
#include "AIS_Encoder.h"
#include "AIS_Fields.h"
#include "AIS_Payload.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <random>
#include <type_traits>
#include <vector>

namespace Cfg = ConfigCodec;
namespace Ana = AnalysisCodec;
using namespace AisEncoder;

namespace {

// Turns degrees into the message unit of 1/600000 degree. The cast cuts towards zero, so half a
// unit is added away from zero first: -123.3953833 gives -74037229.98, then -74037230.48, and is
// stored as -74037230; without the half it would be one unit off.
constexpr int32_t Deg(double d) { return static_cast<int32_t>(d * 600000.0 + (d < 0 ? -0.5 : 0.5)); }

// Gives the payload characters alone, which is what the decoders take.
std::string Payload1(const Msg1& m) { return Encode(m).text; }

// A message with a usable value in every field, from which a case changes what it needs. Its
// lengths are chosen to be told apart after adding: 100 + 100 = 200 for the length and 10 + 12 =
// 22 for the beam. Several table rows expect these values unchanged, so an edit here has to be
// carried over to them.
Msg5 BaseMsg5()
{
    Msg5 m;
    m.MMSI = 244123456;
    m.IMO = 9123456;
    m.CallSign = "PD1234";
    m.ShipName = "NORDSTERN";
    m.ShipType = 70;
    m.DimA = 100;
    m.DimB = 100;
    m.DimC = 10;
    m.DimD = 12;
    m.EPFD = 1;
    m.EtaMonth = 12;
    m.EtaDay = 24;
    m.EtaHour = 13;
    m.EtaMinute = 5;
    m.Draught = 52;
    m.Destination = "ROTTERDAM";
    return m;
}

} // namespace

// Position fields of messages 1/2/3, as both programs write them.
struct PositionCase {
    const char* name;
    // Raw message units: tenths of a knot, 1/600000 degree, tenths of a degree for the course and
    // whole degrees for the heading.
    unsigned sog;
    int32_t lon, lat;
    unsigned cog, th;
    const char *speed, *lonText, *latText, *cogText, *thText;
};

class PositionTest : public ::testing::TestWithParam<PositionCase> {};

// The configuration decoder is compared with the table and the analysis decoder with the
// configuration one, so a row holds a single set of texts for both. The same raw values then go
// through message 18, where a wrong bit position would show although message 1 passes.
TEST_P(PositionTest, Message1Fields)
{
    const auto& c = GetParam();
    Msg1 m;
    m.MMSI = 211000000;
    m.SOG = c.sog;
    m.Lon = c.lon;
    m.Lat = c.lat;
    m.COG = c.cog;
    m.TH = c.th;
    const auto p = Payload1(m);
    const auto cfg = Cfg::Msg1Decode(p);
    const auto ana = Ana::Msg1Decode(p);
    // Speed is the one text here that is checked against the table for both programs directly.
    for (const auto* r : {&cfg.Speed, &ana.Speed})
        EXPECT_EQ(*r, c.speed);
    EXPECT_EQ(cfg.Lon, c.lonText);
    EXPECT_EQ(cfg.Lat, c.latText);
    EXPECT_EQ(cfg.COG, c.cogText);
    EXPECT_EQ(cfg.TH, c.thText);
    EXPECT_EQ(ana.Lon, cfg.Lon);
    EXPECT_EQ(ana.Lat, cfg.Lat);
    EXPECT_EQ(ana.COG, cfg.COG);
    EXPECT_EQ(ana.TH, cfg.TH);

    // Message 18 carries the same fields at other positions.
    Msg18 b;
    b.MMSI = 211000000;
    b.SOG = c.sog;
    b.Lon = c.lon;
    b.Lat = c.lat;
    b.COG = c.cog;
    b.TH = c.th;
    const auto m18 = Msg18Decode(Encode(b).text);
    EXPECT_EQ(m18.SOG, c.speed);
    EXPECT_EQ(m18.Lon, c.lonText);
    EXPECT_EQ(m18.Lat, c.latText);
    EXPECT_EQ(m18.COG, c.cogText);
    EXPECT_EQ(m18.TH, c.thText);
}

INSTANTIATE_TEST_SUITE_P(Values, PositionTest, ::testing::Values(
    PositionCase{"allNotAvailable", 1023, kLonNotAvailable, kLatNotAvailable, 3600, 511, "n.a.", "n.a.", "n.a.", "n.a.", "n.a."},
    PositionCase{"zero", 0, 0, 0, 0, 0, "0", "0.000000", "0.000000", "0", "0"},
    PositionCase{"halfKnotRoundsUp", 125, Deg(8.25), Deg(53.5), 2245, 359, "13", "8.250000", "53.500000", "225", "359"},
    PositionCase{"justBelowLimits", 1022, Deg(180), Deg(90), 3599, 359, "102", "180.000000", "90.000000", "360", "359"},
    PositionCase{"negativeLimits", 1, Deg(-180), Deg(-90), 1, 0, "0", "-180.000000", "-90.000000", "0", "0"},
    PositionCase{"headingAndCourseOutOfRange", 1023, Deg(-123.3953833), Deg(48.3816333), 3601, 360, "n.a.", "-123.395383", "48.381633", "n.a.", "n.a."},
    PositionCase{"smallestNegative", 5, -1, -1, 100, 10, "1", "-0.000002", "-0.000002", "10", "10"},
    PositionCase{"beyondLimits", 10, Deg(180) + 1, Deg(90) + 1, 100, 10, "1", "n.a.", "n.a.", "10", "10"},
    PositionCase{"mostNegativeField", 10, -(1 << 27), -(1 << 26), 100, 10, "1", "n.a.", "n.a.", "10", "10"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Msg1Decode, OtherFieldsPerProgram)
{
    Msg1 m;
    m.MsgID = 3;
    m.Repeat = 2;
    m.MMSI = 0;
    m.NavStatus = 15;
    // In eight bits of two's complement -127 is 256 - 127 = 129, which is the text expected below.
    m.ROT = -127;
    m.PA = 1;
    const auto p = Payload1(m);
    const auto cfg = Cfg::Msg1Decode(p);
    EXPECT_EQ(cfg.MMSI, "0");
    EXPECT_EQ(cfg.NavStatus, "not defined");
    const auto ana = Ana::Msg1Decode(p);
    EXPECT_EQ(ana.MsgID, "3");
    EXPECT_EQ(ana.RI, "2");
    EXPECT_EQ(ana.MMSI, "0");
    EXPECT_EQ(ana.NavStatus, "not specified");
    EXPECT_EQ(ana.ROT, "129"); // raw 8 bits, not sign-converted
    EXPECT_EQ(ana.PA, "1");
    // The analysis record has these ten members, but its decoder does not fill them. They must
    // stay empty, as they appear in the output in that form.
    for (const auto* s : {&ana.TimeStamp, &ana.SpMan, &ana.Spare, &ana.RAIM, &ana.SyncState, &ana.SlotTO,
                          &ana.RxStat, &ana.SlotNo, &ana.UTC_h_min, &ana.SlotIncr})
        EXPECT_TRUE(s->empty());
    m.NavStatus = 7;
    m.MMSI = 999999999;
    EXPECT_EQ(Cfg::Msg1Decode(Payload1(m)).NavStatus, "engaged in fishing");
    EXPECT_EQ(Ana::Msg1Decode(Payload1(m)).MMSI, "999999999");
}

// Wide fields are filled with ones (63, 3, 0x7FFFF) and flags are mixed with zeros, so that a read
// shifted by a bit meets a different neighbour. CommFlag 0 beside a CommState of 19 ones, 524287,
// is such a pair.
TEST(Msg18Decode, AllFields)
{
    Msg18 m;
    m.Repeat = 1;
    m.MMSI = 244000123;
    m.Reserved = 200;
    m.PA = 1;
    m.TimeStamp = 63;
    m.Reserved2 = 3;
    m.CsUnit = 1;
    m.Display = 0;
    m.DSC = 1;
    m.Band = 0;
    m.Msg22 = 1;
    m.Assigned = 1;
    m.RAIM = 1;
    m.CommFlag = 0;
    m.CommState = 0x7FFFF;
    const auto d = Msg18Decode(Encode(m).text);
    EXPECT_EQ(d.Rep, "1");
    EXPECT_EQ(d.MMSI, "244000123");
    EXPECT_EQ(d.Sp1, "200");
    EXPECT_EQ(d.PA, "1");
    EXPECT_EQ(d.TimeStamp, "63");
    EXPECT_EQ(d.Sp2, "3");
    EXPECT_EQ(d.CB_Unit, "1");
    EXPECT_EQ(d.CB_Disp, "0");
    EXPECT_EQ(d.CB_DSC, "1");
    EXPECT_EQ(d.CB_Band, "0");
    EXPECT_EQ(d.CB_M22, "1");
    EXPECT_EQ(d.Mode, "assigned");
    EXPECT_EQ(d.RAIM, "1");
    EXPECT_EQ(d.Comm_Flag, "0");
    EXPECT_EQ(d.Comm_State, "524287");
    m.Assigned = 0;
    EXPECT_EQ(Msg18Decode(Encode(m).text).Mode, "autonomous");
}

// Message 5 texts, the two programs side by side.
struct Msg5Case {
    const char* name;
    // Applied to a fresh base message. A plain function pointer is enough because the lambdas in
    // the table capture nothing.
    void (*change)(Msg5&);
    // Must be one of the names that FieldOf knows.
    const char* field;
    const char *cfg, *ana;
};

class Msg5Test : public ::testing::TestWithParam<Msg5Case> {};

namespace {
// Looks a text up by the name used in the table. Any name not listed falls through to Destination,
// so a misspelt one compares the wrong field instead of failing by itself. The result refers into
// m; a temporary record lives until the end of the full expression, so it may be used inside one
// EXPECT but not kept.
const std::string& FieldOf(const TMsg5& m, std::string_view f)
{
    if (f == "MMSI") return m.MMSI;
    if (f == "IMO") return m.IMO;
    if (f == "CallSign") return m.CallSign;
    if (f == "ShipName") return m.ShipName;
    if (f == "ShipsType") return m.ShipsType;
    if (f == "Laenge") return m.Dimension.Laenge;
    if (f == "Breite") return m.Dimension.Breite;
    if (f == "GNSS") return m.GNSS;
    if (f == "ETA") return m.ETA;
    if (f == "Draught") return m.Draught;
    return m.Destination;
}
} // namespace

// Both programs decode the same payload, with one aspect of the base message changed. For example,
// draught 255 shows "> 25 m" while 254 is still written as 25.4.
TEST_P(Msg5Test, Field)
{
    const auto& c = GetParam();
    Msg5 m = BaseMsg5();
    c.change(m);
    const std::string p = Encode(m).text;
    // Message 5 has 424 bits; divided by six and rounded up, that is 71 characters.
    ASSERT_EQ(p.size(), 71u);
    EXPECT_EQ(FieldOf(Cfg::Msg5Decode(p), c.field), c.cfg);
    EXPECT_EQ(FieldOf(Ana::Msg5Decode(p), c.field), c.ana);
}

// Where the last two columns differ, the programs differ. Zero MMSI and IMO are n.a. for the
// configuration tool only. In the name, both turn an inner & into _, but just the analysis clears
// angle brackets and treats the first character like the rest; in the destination the
// configuration tool keeps the &. An empty name is n.a. there and 20 spaces in the analysis. ETA
// parts out of range become a dash one by one, as in hour 31 with minute 9: "-:09". May has no
// dot, so a second space follows it.
INSTANTIATE_TEST_SUITE_P(Fields, Msg5Test, ::testing::Values(
    Msg5Case{"mmsi", [](Msg5&) {}, "MMSI", "244123456", "244123456"},
    Msg5Case{"mmsiZero", [](Msg5& m) { m.MMSI = 0; }, "MMSI", "n.a.", "000000000"},
    Msg5Case{"imoZero", [](Msg5& m) { m.IMO = 0; }, "IMO", "n.a.", "0"},
    Msg5Case{"imoLargest", [](Msg5& m) { m.IMO = 0x3FFFFFFF; }, "IMO", "1073741823", "1073741823"},
    Msg5Case{"callSignPadded", [](Msg5& m) { m.CallSign = "PD1"; }, "CallSign", "PD1    ", "PD1    "},
    Msg5Case{"callSignEmpty", [](Msg5& m) { m.CallSign = ""; }, "CallSign", "n.a.", "n.a."},
    Msg5Case{"callSignAtFirst", [](Msg5& m) { m.CallSign = "@D1"; }, "CallSign", "@D1    ", "@D1    "},
    Msg5Case{"name", [](Msg5&) {}, "ShipName", "NORDSTERN           ", "NORDSTERN           "},
    Msg5Case{"nameEmpty", [](Msg5& m) { m.ShipName = ""; }, "ShipName", "n.a.", "                    "},
    Msg5Case{"nameAmpersand", [](Msg5& m) { m.ShipName = "A&B"; }, "ShipName", "A_B                 ", "A_B                 "},
    Msg5Case{"nameAngles", [](Msg5& m) { m.ShipName = "A<B>C"; }, "ShipName", "A<B>C               ", "A B C               "},
    Msg5Case{"nameAtFirst", [](Msg5& m) { m.ShipName = "@ABC"; }, "ShipName", "@ABC                ", " ABC                "},
    Msg5Case{"nameAmpersandFirst", [](Msg5& m) { m.ShipName = "&AB"; }, "ShipName", "&AB                 ", "_AB                 "},
    Msg5Case{"nameAtInside", [](Msg5& m) { m.ShipName = "AB@CD"; }, "ShipName", "AB CD               ", "AB CD               "},
    Msg5Case{"destinationKeepsAmpersand", [](Msg5& m) { m.Destination = "A&B"; }, "Destination", "A&B                 ", "A_B                 "},
    Msg5Case{"destinationEmpty", [](Msg5& m) { m.Destination = ""; }, "Destination", "n.a.", "                    "},
    Msg5Case{"shipType", [](Msg5&) {}, "ShipsType", "Cargo Ship", "Cargo Ship"},
    Msg5Case{"length", [](Msg5&) {}, "Laenge", "200", "200"},
    Msg5Case{"beam", [](Msg5&) {}, "Breite", "22", "22"},
    Msg5Case{"dimensionsLargest", [](Msg5& m) { m.DimA = 511; m.DimB = 511; }, "Laenge", "1022", "1022"},
    Msg5Case{"lengthZero", [](Msg5& m) { m.DimA = 0; m.DimB = 0; }, "Laenge", "n.a.", "n.a."},
    Msg5Case{"beamZero", [](Msg5& m) { m.DimC = 0; m.DimD = 0; }, "Breite", "n.a.", "n.a."},
    Msg5Case{"beamOneSide", [](Msg5& m) { m.DimC = 63; m.DimD = 0; }, "Breite", "63", "63"},
    Msg5Case{"gnss", [](Msg5&) {}, "GNSS", "GPS", "GPS"},
    Msg5Case{"gnss15", [](Msg5& m) { m.EPFD = 15; }, "GNSS", "n.a.", "n.a."},
    Msg5Case{"eta", [](Msg5&) {}, "ETA", "24. Dec. 13:05 UTC", "24. Dec. 13:05 UTC"},
    Msg5Case{"etaNotAvailable", [](Msg5& m) { m.EtaMonth = 0; m.EtaDay = 0; m.EtaHour = 24; m.EtaMinute = 60; }, "ETA", "-. - -:- UTC", "-. - -:- UTC"},
    Msg5Case{"etaMay", [](Msg5& m) { m.EtaMonth = 5; m.EtaDay = 1; m.EtaHour = 0; m.EtaMinute = 0; }, "ETA", "1. May  0:00 UTC", "1. May  0:00 UTC"},
    Msg5Case{"etaOutOfRange", [](Msg5& m) { m.EtaMonth = 13; m.EtaDay = 31; m.EtaHour = 23; m.EtaMinute = 59; }, "ETA", "31. - 23:59 UTC", "31. - 23:59 UTC"},
    Msg5Case{"etaMinuteTen", [](Msg5& m) { m.EtaMonth = 1; m.EtaDay = 9; m.EtaHour = 9; m.EtaMinute = 10; }, "ETA", "9. Jan. 9:10 UTC", "9. Jan. 9:10 UTC"},
    Msg5Case{"etaMinuteNine", [](Msg5& m) { m.EtaMinute = 9; m.EtaHour = 31; }, "ETA", "24. Dec. -:09 UTC", "24. Dec. -:09 UTC"},
    Msg5Case{"etaMinute63", [](Msg5& m) { m.EtaMinute = 63; }, "ETA", "24. Dec. 13:- UTC", "24. Dec. 13:- UTC"},
    Msg5Case{"draught", [](Msg5&) {}, "Draught", "5.2", "5.2"},
    Msg5Case{"draughtSmallest", [](Msg5& m) { m.Draught = 1; }, "Draught", "0.1", "0.1"},
    Msg5Case{"draughtLargest", [](Msg5& m) { m.Draught = 254; }, "Draught", "25.4", "25.4"},
    Msg5Case{"draughtOver25", [](Msg5& m) { m.Draught = 255; }, "Draught", "> 25 m", "> 25 m"},
    Msg5Case{"draughtZero", [](Msg5& m) { m.Draught = 0; }, "Draught", "n.a.", "n.a."}),
    [](const auto& info) { return std::string(info.param.name); });

// Both programs share these decoders, so there is one expected text per field. An empty name gives
// n.a. here, unlike the spaces of the analysis rule for message 5.
TEST(Msg24Decode, PartsAAndB)
{
    Msg24A a;
    a.Repeat = 3;
    a.MMSI = 211555000;
    a.Name = "SEESTERN&CO";
    const auto da = Msg24ADecode(Encode(a).text);
    EXPECT_EQ(da.Rep, "3");
    EXPECT_EQ(da.MMSI, "211555000");
    EXPECT_EQ(da.PN, "A");
    EXPECT_EQ(da.Name, "SEESTERN_CO         ");
    a.Name = "";
    EXPECT_EQ(Msg24ADecode(Encode(a).text).Name, "n.a.");

    Msg24B b;
    b.MMSI = 211555000;
    b.ShipType = 37;
    b.VendorID = "KSV&1";
    b.CallSign = "DJ2@";
    // 511 and 63 are the largest values of nine and six bits, each next to a small one, so a bit
    // taken from the neighbour changes both numbers.
    b.DimA = 511;
    b.DimB = 3;
    b.DimC = 63;
    b.DimD = 1;
    b.Spare = 5;
    const auto db = Msg24BDecode(Encode(b).text);
    EXPECT_EQ(db.PN, "B");
    EXPECT_EQ(db.ShipType, "Pleasure Craft");
    EXPECT_EQ(db.VendorID, "KSV_1  ");
    EXPECT_EQ(db.CallSign, "DJ2    ");
    // The four distances are kept apart in this record; they are added up only on conversion to a
    // static record.
    EXPECT_EQ(db.Dimension.A, "511");
    EXPECT_EQ(db.Dimension.B, "3");
    EXPECT_EQ(db.Dimension.C, "63");
    EXPECT_EQ(db.Dimension.D, "1");
    EXPECT_EQ(db.Sp, "5");
    // Seven @ characters are a field of zero bits and count as an empty text, whereas a single @
    // after other characters was shown as a space above.
    b.CallSign = "@@@@@@@";
    b.VendorID = "";
    EXPECT_EQ(Msg24BDecode(Encode(b).text).CallSign, "n.a.");
    EXPECT_EQ(Msg24BDecode(Encode(b).text).VendorID, "n.a.");
}

TEST(Msg14Decode, FirstSixteenCharactersByTheAnalysisRule)
{
    Msg14 m;
    m.MMSI = 970012345;
    m.Spare = 2;
    m.Text = "SART ACTIVE <TEST> & MORE TEXT";
    const auto d = Ana::Msg14Decode(Encode(m).text);
    EXPECT_EQ(d.MMSI, "970012345");
    EXPECT_EQ(d.Spare, "2");
    // Sixteen characters end inside the word TEST. The angle bracket at the thirteenth place
    // becomes a space, which makes two in a row.
    EXPECT_EQ(d.Text, "SART ACTIVE  TES");
    m.Text = "";
    // An empty text stays sixteen spaces and does not become n.a.
    EXPECT_EQ(Ana::Msg14Decode(Encode(m).text).Text, std::string(16, ' '));
}

TEST(Decoders, ShortPayloadReadsZeroBitsAndNothingBeyond)
{
    // Decoding a prefix gives what the prefix padded with zero characters gives.
    std::mt19937 rng(7);
    // The same message 5 text goes to the decoders of other types as well: they are called
    // directly and read their bits whatever the type field says.
    const std::string full = Encode(BaseMsg5()).text;
    for (std::size_t n = 0; n <= full.size(); ++n) {
        const std::string prefix = full.substr(0, n);
        // '0' stands for six zero bits. With 80 of them, even the empty prefix is longer than the
        // 71 characters of the full message.
        const std::string padded = prefix + std::string(80, '0');
        EXPECT_EQ(Cfg::Msg5Decode(prefix).Destination, Cfg::Msg5Decode(padded).Destination) << n;
        EXPECT_EQ(Ana::Msg5Decode(prefix).ETA, Ana::Msg5Decode(padded).ETA) << n;
        EXPECT_EQ(Cfg::Msg1Decode(prefix).Lat, Cfg::Msg1Decode(padded).Lat) << n;
        EXPECT_EQ(Msg18Decode(prefix).Comm_State, Msg18Decode(padded).Comm_State) << n;
        EXPECT_EQ(Msg24BDecode(prefix).Sp, Msg24BDecode(padded).Sp) << n;
    }
    // Zero bits are not the not-available marker of a coordinate, so an empty payload reads as
    // position 0.000000, while a name of zero bits is n.a.
    const auto empty = Cfg::Msg1Decode("");
    EXPECT_EQ(empty.MMSI, "0");
    EXPECT_EQ(empty.Lon, "0.000000");
    EXPECT_EQ(Cfg::Msg5Decode("").ShipName, "n.a.");
}

TEST(Decoders, RandomRoundTripOfNumbers)
{
    std::mt19937 rng(42);
    for (int i = 0; i < 2000; ++i) {
        Msg18 m;
        // The masks keep each value within its field width, here 30 bits; a wider one could not
        // come back unchanged.
        m.MMSI = rng() & 0x3FFFFFFF;
        m.TimeStamp = rng() & 63;
        m.CommState = rng() & 0x7FFFF;
        // 180 * 600000 + 1 possible values cover -90 to +90 degrees with both ends. The cast comes
        // before the subtraction, because the generator's result is unsigned and would wrap around
        // instead of turning negative.
        m.Lat = static_cast<int32_t>(rng() % (180 * 600000 + 1)) - 90 * 600000;
        const auto d = Msg18Decode(Encode(m).text);
        ASSERT_EQ(d.MMSI, std::to_string(m.MMSI));
        ASSERT_EQ(d.TimeStamp, std::to_string(m.TimeStamp));
        ASSERT_EQ(d.Comm_State, std::to_string(m.CommState));
        // The text has six decimals, so it may be off by half of the last one; the small addend
        // leaves room for floating-point error.
        ASSERT_NEAR(std::stod(d.Lat), m.Lat / 600000.0, 0.5e-6 + 1e-12);
    }
}

// Follows message records into the configuration tool's target records. What the source message
// does not carry stays an empty text, which is different from n.a., the text for a field that was
// sent without a value.
TEST(Conversions, ConfigToolTargetRecords)
{
    Msg1 p1;
    p1.MMSI = 211000001;
    p1.NavStatus = 5;
    p1.SOG = 100;
    const auto m1 = Cfg::Msg1Decode(Payload1(p1));
    const auto d1 = Cfg::Msg1_To_Dyn(m1);
    EXPECT_EQ(d1.AISclass, "A");
    EXPECT_EQ(d1.MMSI, "211000001");
    EXPECT_EQ(d1.NavStatus, "moored");
    EXPECT_EQ(d1.Speed, "10");
    EXPECT_EQ(d1.Lon, "n.a.");
    // This program's message 1 record has no time stamp to hand on; the message 18 record below
    // has one.
    EXPECT_EQ(d1.TimeStamp, "");

    Msg18 p18;
    p18.MMSI = 211000002;
    p18.SOG = 55;
    p18.TimeStamp = 17;
    const auto d18 = Cfg::Msg18_To_Dyn(Msg18Decode(Encode(p18).text));
    EXPECT_EQ(d18.AISclass, "B");
    EXPECT_EQ(d18.NavStatus, "");
    EXPECT_EQ(d18.Speed, "6");
    EXPECT_EQ(d18.TimeStamp, "17");

    const auto m5 = Cfg::Msg5Decode(Encode(BaseMsg5()).text);
    const auto s5 = Cfg::Msg5_To_Stat(m5);
    EXPECT_EQ(s5.MMSI, m5.MMSI);
    EXPECT_EQ(s5.ShipName, m5.ShipName);
    EXPECT_EQ(s5.Dimension.Laenge, "200");
    EXPECT_EQ(s5.Destination, m5.Destination);
    EXPECT_EQ(s5.VendorID, "");
    EXPECT_EQ(s5.Num_Stat, 0);
    EXPECT_TRUE(s5.aPlot.empty());

    Msg24A a;
    a.MMSI = 211000003;
    // The name is cut at the colon and loses its padding with it. Without a colon, as in the next
    // case, the padding to 20 characters stays.
    a.Name = "LONGNAMEOFSHIP:XY";
    EXPECT_EQ(Cfg::Msg24A_To_Stat(Msg24ADecode(Encode(a).text)).ShipName, "LONGNAMEOFSHIP");
    a.Name = "SHORT";
    EXPECT_EQ(Cfg::Msg24A_To_Stat(Msg24ADecode(Encode(a).text)).ShipName, "SHORT               ");
    a.Name = "";
    const auto sa = Cfg::Msg24A_To_Stat(Msg24ADecode(Encode(a).text));
    EXPECT_EQ(sa.ShipName, "n.a.");
    EXPECT_EQ(sa.CallSign, "");
    EXPECT_EQ(sa.IMO, "");

    Msg24B b;
    b.MMSI = 211000003;
    b.VendorID = "VEND";
    b.CallSign = "DA1234";
    const auto sb = Cfg::Msg24B_To_Stat(Msg24BDecode(Encode(b).text));
    // Sums of zero give "0" for message 24, where message 5 gives n.a. for the same dimensions.
    EXPECT_EQ(sb.Dimension.Laenge, "0");
    EXPECT_EQ(sb.Dimension.Breite, "0");
    EXPECT_EQ(sb.VendorID, "VEND   ");
    EXPECT_EQ(sb.CallSign, "DA1234 ");
    EXPECT_EQ(sb.ShipsType, "Vessel");
    EXPECT_EQ(sb.ShipName, "");
    b.DimA = 20;
    b.DimB = 5;
    b.DimC = 3;
    b.DimD = 4;
    const auto sb2 = Cfg::Msg24B_To_Stat(Msg24BDecode(Encode(b).text));
    // Length is A + B = 20 + 5 and beam is C + D = 3 + 4.
    EXPECT_EQ(sb2.Dimension.Laenge, "25");
    EXPECT_EQ(sb2.Dimension.Breite, "7");
}

TEST(Conversions, AnalysisTargetRecords)
{
    Msg18 p18;
    p18.MMSI = 211000002;
    p18.TimeStamp = 17;
    const auto d18 = Ana::Msg18_To_Dyn(Msg18Decode(Encode(p18).text));
    EXPECT_EQ(d18.TimeStampStr, "17");
    // The conversion hands on the second of the report as text and leaves the numeric time at
    // zero.
    EXPECT_EQ(d18.TimeStampDT, 0.0);
    Msg1 p1;
    p1.MMSI = 5;
    EXPECT_EQ(Ana::Msg1_To_Dyn(Ana::Msg1Decode(Payload1(p1))).TimeStampStr, "");

    Msg5 m = BaseMsg5();
    EXPECT_EQ(Ana::Msg5_To_Stat(Ana::Msg5Decode(Encode(m).text)).AISclass, "A");
    // An MMSI that begins with 970 changes the class from A to SART, although the message is the
    // same type. MMSI 0, tested below, stays in class A.
    m.MMSI = 970123456;
    const auto sart = Ana::Msg5_To_Stat(Ana::Msg5Decode(Encode(m).text));
    EXPECT_EQ(sart.AISclass, "SART");
    EXPECT_EQ(sart.NavStatus, "");
    EXPECT_EQ(sart.Num_Msg5, 0);
    m.MMSI = 0;
    EXPECT_EQ(Ana::Msg5_To_Stat(Ana::Msg5Decode(Encode(m).text)).AISclass, "A");

    Msg14 t;
    t.MMSI = 970000001;
    const auto s14 = Ana::Msg14_To_Stat(Ana::Msg14Decode(Encode(t).text));
    EXPECT_EQ(s14.AISclass, "SART");
    EXPECT_EQ(s14.MMSI, "970000001");
    EXPECT_EQ(s14.ShipName, "");

    Msg24A a;
    a.MMSI = 211000003;
    a.Name = "LONGNAMEOFSHIP:XY";
    const auto sa = Ana::Msg24A_To_Stat(Msg24ADecode(Encode(a).text));
    EXPECT_EQ(sa.AISclass, "B");
    EXPECT_EQ(sa.ShipName, "LONGNAMEOFSHIP");

    Msg24B b;
    b.MMSI = 211000003;
    b.VendorID = "VEND";
    b.DimA = 1;
    const auto sb = Ana::Msg24B_To_Stat(Msg24BDecode(Encode(b).text));
    EXPECT_EQ(sb.AISclass, "B");
    EXPECT_EQ(sb.VendorID, ""); // the analysis program does not keep the vendor
    EXPECT_EQ(sb.Dimension.Laenge, "1");
    EXPECT_EQ(sb.Dimension.Breite, "0");
}

// The decoders write their numbers from the raw integers; the general fixed() on the scaled
// value must give the same texts.
TEST(FieldTexts, IntegerFormattingAgreesWithFixed)
{
    // The ranges stop short of the values with a text of their own: 1023 for speed, 3600 for
    // course, and both 0 and 255 for draught.
    for (uint32_t raw = 0; raw < 1023; ++raw)
        ASSERT_EQ(SpeedText(raw), FixedText(raw / 10.0, 4, 0)) << raw;
    for (uint32_t raw = 0; raw < 3600; ++raw)
        ASSERT_EQ(CourseText(raw), FixedText(raw / 10.0, 4, 0)) << raw;
    for (uint32_t raw = 1; raw < 255; ++raw)
        ASSERT_EQ(DraughtText(raw), FixedText(raw / 10.0, 3, 1)) << raw;
    std::mt19937 rng(3);
    // Raw longitudes are 28 bits in two's complement, so 0xFFFFFFF is -1 and 0x8000000 the most
    // negative value. 108000000 is 180 degrees. 0xFFFFFFF - 107999999 is exactly -180 degrees, and
    // 0xFFFFFFF - 108000000 lies one unit beyond it. 54000000 and 54000001 do the same for the 90
    // degrees of latitude.
    std::vector<uint32_t> raws = {0, 1, 2, 3, 108000000, 108000001, 0xFFFFFFF, 0xFFFFFFE, 0x8000000,
                                  0xFFFFFFF - 108000000, 0xFFFFFFF - 107999999, 54000000, 54000001};
    for (int i = 0; i < 50000; ++i)
        raws.push_back(rng() & 0xFFFFFFF);
    for (uint32_t raw : raws) {
        bool valid = false;
        const double lon = LonDegrees(raw, valid);
        ASSERT_EQ(LonText(raw), valid ? FixedText(lon, 9, 6) : "n.a.") << raw;
        // Latitude has 27 bits. Dropping the top bit keeps small negative numbers intact:
        // 0xFFFFFFF becomes 0x7FFFFFF, which is -1 again.
        const uint32_t raw27 = raw & 0x7FFFFFF;
        const double lat = LatDegrees(raw27, valid);
        ASSERT_EQ(LatText(raw27), valid ? FixedText(lat, 9, 6) : "n.a.") << raw27;
    }
}

// The evaluation's quick look at a report must agree with the texts of the full decode, for
// every kind of coordinate: zero, tiny, the limits, beyond them, negative, the markers.
TEST(ReportHead, AgreesWithFullDecode)
{
    std::mt19937 rng(11);
    // 181 and 91 degrees are the not-available markers of longitude and latitude.
    const int32_t special[] = {0, 1, -1, 180 * 600000, -180 * 600000, 181 * 600000, 91 * 600000, 90 * 600000,
                               -90 * 600000, 90 * 600000 + 1, 0x7FFFFFF, 0x4000000};
    // Indexes below 12 take the special values, the others a random one between -200000000 and
    // 199999999, which also goes past the coordinate limits. With i % 40 for longitude and i / 40
    // for latitude, 2000 rounds bring every special longitude together with every special
    // latitude. A new entry in the array needs the 12 changed too.
    const auto pick = [&](int i) { return i < 12 ? special[i] : int32_t(rng() % 400000000) - 200000000; };
    // Defines what counts as a position: a zero coordinate does not, but a raw 1 does, since it is
    // written as 0.000002.
    const auto shown = [](const std::string& t) { return !t.empty() && t != "n.a." && t != "0.000000"; };
    for (int i = 0; i < 2000; ++i) {
        Msg1 m1;
        m1.MMSI = rng() % 1073741824u;
        m1.Lon = pick(i % 40);
        m1.Lat = pick((i / 40) % 40);
        const std::string p1 = Encode(m1).text;
        const Ana::TDynamic d1 = Ana::Msg1_To_Dyn(Ana::Msg1Decode(p1));
        EXPECT_EQ(Ana::Msg1Head(p1).HasPosition, shown(d1.Lon) && shown(d1.Lat)) << d1.Lon << " " << d1.Lat;
        EXPECT_EQ(Ana::Msg1Head(p1).MMSI, m1.MMSI);
        EXPECT_EQ(Ana::MsgMMSI(p1), m1.MMSI);
        // A cut payload reads zero bits past its end, in the head as in the full decode.
        const std::string cut = p1.substr(0, size_t(i % 22));
        const Ana::TDynamic dc = Ana::Msg1_To_Dyn(Ana::Msg1Decode(cut));
        EXPECT_EQ(Ana::Msg1Head(cut).HasPosition, shown(dc.Lon) && shown(dc.Lat)) << cut;
        EXPECT_EQ(std::to_string(Ana::Msg1Head(cut).MMSI), dc.MMSI) << cut;
        Msg18 m18;
        m18.MMSI = m1.MMSI;
        m18.Lon = m1.Lon;
        m18.Lat = m1.Lat;
        const std::string p18 = Encode(m18).text;
        const Ana::TDynamic d18 = Ana::Msg18_To_Dyn(Msg18Decode(p18));
        EXPECT_EQ(Ana::Msg18Head(p18).HasPosition, shown(d18.Lon) && shown(d18.Lat));
        EXPECT_EQ(Ana::Msg18Head(p18).MMSI, m18.MMSI);
    }
}

namespace {

using TBits = std::vector<int>;

// One int per bit, with the most significant bit of the first character in front, so that fields
// can be set by their bit number in the message.
TBits RandomBits(std::mt19937& rng, std::size_t chars)
{
    TBits bits(chars * 6);
    for (auto& b : bits)
        b = static_cast<int>(rng() & 1u);
    return bits;
}

// Writes the highest bit first: 24 in six bits becomes 0 1 1 0 0 0. The field must lie within
// bits, since the index is not checked.
void SetField(TBits& bits, int start, int width, uint32_t value)
{
    for (int k = 0; k < width; ++k)
        bits[static_cast<std::size_t>(start + k)] = static_cast<int>((value >> (width - 1 - k)) & 1u);
}

// Packs six bits into a character: 0 to 39 become codes 48 to 87, 40 to 63 become 96 to 119, which
// skips the eight codes between. The value 24 gives 72, the letter H. Fewer than six bits left at
// the end are not written.
std::string Armour(const TBits& bits)
{
    std::string text;
    for (std::size_t c = 0; c + 6 <= bits.size(); c += 6) {
        int v = 0;
        for (std::size_t k = 0; k < 6; ++k)
            v = v << 1 | bits[c + k];
        text += static_cast<char>(v < 40 ? v + 48 : v + 56);
    }
    return text;
}

// A random payload of `chars` characters of message `type` from `mmsi`.
std::string RandomPayload(std::mt19937& rng, uint32_t type, uint32_t mmsi, std::size_t chars)
{
    // The fixed fields go in after the random filling, or it would overwrite them. They reach to
    // bit 37, so chars has to be at least 7. The repeat bits 6 and 7 remain random.
    TBits bits = RandomBits(rng, chars);
    SetField(bits, 0, 6, type);
    SetField(bits, 8, 30, mmsi);
    return Armour(bits);
}

// Flattens a record into a list, so that two records compare in one EXPECT and a difference prints
// all texts. The branch is chosen at compile time; the last one serves TMsg24A. For the analysis
// message 1 only the members its decoder fills are listed.
template <class Record>
std::vector<std::string> Texts(const Record& r)
{
    if constexpr (std::is_same_v<Record, TMsg18>)
        return {r.Rep, r.MMSI, r.Sp1, r.SOG, r.PA, r.Lon, r.Lat, r.COG, r.TH, r.TimeStamp, r.Sp2, r.CB_Unit,
                r.CB_Disp, r.CB_DSC, r.CB_Band, r.CB_M22, r.Mode, r.RAIM, r.Comm_Flag, r.Comm_State};
    else if constexpr (std::is_same_v<Record, TMsg24B>)
        return {r.Rep, r.MMSI, r.PN, r.ShipType, r.VendorID, r.CallSign, r.Dimension.A, r.Dimension.B,
                r.Dimension.C, r.Dimension.D, r.Sp};
    else if constexpr (std::is_same_v<Record, TMsg5>)
        return {r.MMSI, r.IMO, r.CallSign, r.ShipName, r.ShipsType, r.Dimension.Laenge, r.Dimension.Breite,
                r.GNSS, r.ETA, r.Draught, r.Destination};
    else if constexpr (std::is_same_v<Record, Ana::TMsg1>)
        return {r.MsgID, r.RI, r.MMSI, r.NavStatus, r.ROT, r.Speed, r.PA, r.Lon, r.Lat, r.COG, r.TH};
    else if constexpr (std::is_same_v<Record, Cfg::TMsg1>)
        return {r.MMSI, r.NavStatus, r.Speed, r.Lon, r.Lat, r.COG, r.TH};
    else if constexpr (std::is_same_v<Record, Ana::TMsg14>)
        return {r.Rep, r.MMSI, r.Text, r.Spare};
    else
        return {r.Rep, r.MMSI, r.PN, r.Name};
}

} // namespace

// The text decoders read a payload through TPayloadFields; DecodeAis reads the same decoders
// through TAisBits. Both sources give the same numeric record and so the same texts.
TEST(TextRecords, SameFromEitherBitSource)
{
    std::mt19937 rng(30);
    for (int round = 0; round < 200; ++round) {
        // Odd rounds use an MMSI from 980000000 to 989999999, the range of auxiliary craft; even
        // rounds take any nine digits.
        const uint32_t mmsi = round % 2 ? 980000000u + rng() % 10000000u : rng() % 1000000000u;
        const std::size_t len = 20 + rng() % 60; // short ones read zeros past the end
        const std::string p1 = RandomPayload(rng, 1, mmsi, len);
        // Message 5 is longer, so its payloads get 40 to 99 characters, on both sides of the full
        // 71.
        const std::string p5 = RandomPayload(rng, 5, mmsi, len + 20);
        const std::string p14 = RandomPayload(rng, 14, mmsi, len);
        const std::string p18 = RandomPayload(rng, 18, mmsi, len);
        const std::string p24 = RandomPayload(rng, 24, mmsi, len);
        const auto bitsOf = [](const std::string& p) {
            TAisBits b;
            EXPECT_TRUE(b.assign(p, 0));
            return b;
        };
        // Type, repeat indicator and MMSI stand at the same bits in all these messages, so one
        // header reader serves them all.
        const auto head = [](const TAisBits& b) { return TAisHeader{b.u(0, 6), b.u(6, 2), b.u(8, 30)}; };
        // The first two texts are what the analysis program shows for MMSI 0 and IMO 0, as in the
        // table for message 5.
        static constexpr TMsg5Variant kAna{"000000000", "0", true};
        // The part number in p24 is random, yet both part decoders are run on it below; each reads
        // the bits by its own layout.
        const TAisBits b1 = bitsOf(p1), b5 = bitsOf(p5), b14 = bitsOf(p14), b18 = bitsOf(p18), b24 = bitsOf(p24);
        EXPECT_EQ(Texts(Ana::Msg1Decode(p1)), Texts(Ana::Msg1Text(head(b1), DecodePositionA(b1)))) << p1;
        EXPECT_EQ(Texts(Cfg::Msg1Decode(p1)), Texts(Cfg::Msg1Text(head(b1), DecodePositionA(b1)))) << p1;
        EXPECT_EQ(Texts(Ana::Msg5Decode(p5)), Texts(Msg5Text(head(b5), DecodeStaticVoyage(b5), kAna))) << p5;
        EXPECT_EQ(Texts(Ana::Msg14Decode(p14)), Texts(Ana::Msg14Text(head(b14), DecodeSafetyBroadcast(b14)))) << p14;
        EXPECT_EQ(Texts(Msg18Decode(p18)), Texts(Msg18Text(head(b18), DecodePositionB(b18)))) << p18;
        EXPECT_EQ(Texts(Msg24ADecode(p24)), Texts(Msg24AText(head(b24), DecodeStaticReportA(b24)))) << p24;
        // Part B takes the MMSI as well, because it decides whether the dimension bits mean a
        // mother ship. It is the same number that was written into the payload.
        EXPECT_EQ(Texts(Msg24BDecode(p24)), Texts(Msg24BText(head(b24), DecodeStaticReportB(b24, mmsi)))) << p24;
    }
}

// An auxiliary craft (MMSI 98...) sends its mother ship's MMSI in the dimension bits of message
// 24 part B; the shown record keeps those bits as the four dimensions, as for any other craft.
TEST(TextRecords, AuxiliaryCraftDimensionsAreTheBitsSent)
{
    std::mt19937 rng(24);
    for (int round = 0; round < 50; ++round) {
        // 28 characters are the 168 bits of a complete part B.
        TBits bits = RandomBits(rng, 28);
        SetField(bits, 0, 6, 24);
        SetField(bits, 38, 2, 1); // part B
        SetField(bits, 8, 30, 981234567u);
        const auto aux = Msg24BDecode(Armour(bits));
        // Just the MMSI is replaced; the dimension bits stay the same in both payloads, so any
        // difference in the texts comes from the kind of craft.
        SetField(bits, 8, 30, 244123456u);
        const auto other = Msg24BDecode(Armour(bits));
        // The extra parentheses are needed: the preprocessor would otherwise split the braced
        // lists at their commas into more macro arguments.
        EXPECT_EQ((std::vector{aux.Dimension.A, aux.Dimension.B, aux.Dimension.C, aux.Dimension.D}),
                  (std::vector{other.Dimension.A, other.Dimension.B, other.Dimension.C, other.Dimension.D}))
            << round;
    }
}
