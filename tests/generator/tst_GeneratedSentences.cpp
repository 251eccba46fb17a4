// The generated sentences read back through the codec as what the vessel record says: the
// simulator, the benchmarks and the fixtures rely on that.
#include "AIS_Analysis.h"
#include "AIS_ConfigTool.h"
#include "GeneratedSentences.h"
#include "GeneratorRandom.h"
#include "LogLine.h"
#include "NMEA_VD.h"

#include <gtest/gtest.h>

using namespace NmeaGen;

namespace {

// The tests below compare these values with literal text, so a change here needs the expected
// strings changed too. A southern latitude and an eastern longitude cover both signs.
Vessel Sample()
{
    Vessel v;
    v.mmsi = 211000042;
    v.imo = 9123456;
    v.name = "NORDIC STAR";
    v.callSign = "DA1234";
    v.destination = "KIEL";
    v.vendorId = "SIMRX01";
    v.shipType = 70;
    v.dimA = 100, v.dimB = 30, v.dimC = 10, v.dimD = 8;
    v.navStatus = 0;
    v.lat = -53.5;
    v.lon = 8.25;
    // Speed and course are in tenths: 125 is 12.5 knots and decodes to "13", 900 decodes to "90".
    v.sog = 125;
    v.cog = 900;
    v.heading = 91;
    return v;
}

// The payload of a sentence (or of two fragments) as the configuration tool's split gives it.
T_NMEA_VD Split(const Lines& lines)
{
    // Declared outside the loop because it carries the first fragment over to the call with the
    // second.
    TMsg5_setup pending;
    T_NMEA_VD vd;
    bool complete = false;
    // Only the answer to the last line counts; the first of two fragments leaves the message
    // incomplete.
    for (const std::string& line : lines)
        complete = Eval_NMEA_Sentence(line, vd, pending);
    EXPECT_TRUE(complete) << lines.front();
    return vd;
}

} // namespace

TEST(GeneratedSentences, EveryLineCarriesItsChecksumAndNoLineEnd)
{
    const Vessel v = Sample();
    // Rmc and Zda give a single sentence, so braces turn each into a list of one line.
    const Lines all[] = {ClassAPosition(v), ClassBPosition(v), ClassAStatic(v), ClassBName(v), ClassBData(v),
                         SafetyText(v, "SART ACTIVE"), {Rmc({})}, {Zda({})}};
    for (const Lines& lines : all)
        for (const std::string& line : lines)
            EXPECT_TRUE(CheckNMEAChecksum(line)) << line;
}

TEST(GeneratedSentences, PositionReportsDecodeToTheVessel)
{
    const Vessel v = Sample();
    const T_NMEA_VD a = Split(ClassAPosition(v, 60, {.source = AisEncoder::Source::VDO, .channel = 'B'}, 3));
    EXPECT_EQ(a.MsgID, 3);
    EXPECT_EQ(a.Source, T_AI_VD::VDO);
    EXPECT_EQ(a.Channel, T_AI_Chan::B);
    const AnalysisCodec::TMsg1 m1 = AnalysisCodec::Msg1Decode(a.MsgStr);
    EXPECT_EQ(m1.MMSI, "211000042");
    EXPECT_EQ(m1.Lat, "-53.500000");
    EXPECT_EQ(m1.Lon, "8.250000");
    EXPECT_EQ(m1.Speed, "13");
    EXPECT_EQ(m1.COG, "90");
    EXPECT_EQ(m1.TH, "91");
    const TMsg18 m18 = Msg18Decode(Split(ClassBPosition(v, 7)).MsgStr);
    EXPECT_EQ(m18.MMSI, "211000042");
    EXPECT_EQ(m18.Lat, "-53.500000");
    EXPECT_EQ(m18.TimeStamp, "7");
}

TEST(GeneratedSentences, StaticReportsDecodeToTheVessel)
{
    const Vessel v = Sample();
    const Lines fragments = ClassAStatic(v, {.seqId = 4});
    // Stops the test here if the message was not split, since the checks below rely on both
    // fragments.
    ASSERT_EQ(fragments.size(), 2u);
    const TMsg5 m5 = ConfigCodec::Msg5Decode(Split(fragments).MsgStr);
    // Text comes back padded with spaces to the field's full width: 20 characters for the name, 7
    // for the call sign.
    EXPECT_EQ(m5.ShipName, "NORDIC STAR         ");
    EXPECT_EQ(m5.CallSign, "DA1234 ");
    EXPECT_EQ(m5.IMO, "9123456");
    // The length is dimA + dimB, 100 + 30.
    EXPECT_EQ(m5.Dimension.Laenge, "130");
    EXPECT_EQ(Msg24ADecode(Split(ClassBName(v)).MsgStr).Name, "NORDIC STAR         ");
    const TMsg24B b = Msg24BDecode(Split(ClassBData(v)).MsgStr);
    EXPECT_EQ(b.VendorID, "SIMRX01");
    EXPECT_EQ(b.Dimension.D, "8");
    EXPECT_EQ(AnalysisCodec::Msg14Decode(Split(SafetyText(v, "SART ACTIVE")).MsgStr).Text, "SART ACTIVE     ");
}

struct PositionCase {
    double lat, lon;
    const char* fields;
};

class LatLonFieldsTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(LatLonFieldsTest, DegreesAndMinutesWithHemisphere)
{
    EXPECT_EQ(LatLonFields(GetParam().lat, GetParam().lon), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(Positions, LatLonFieldsTest, ::testing::Values(
    PositionCase{53.5, 8.0, "5330.0000,N,00800.0000,E"},
    PositionCase{-53.502057, -8.258333, "5330.1234,S,00815.5000,W"},
    PositionCase{59.999999999, 179.999999999, "6000.0000,N,18000.0000,E"},
    PositionCase{0.0, 0.0, "0000.0000,N,00000.0000,E"}));

TEST(GeneratedSentences, TimeSentencesGiveTheLogClock)
{
    Fix fix;
    // One-digit month, minute and second show that the fields are padded with zeros.
    fix.time = {2009, 6, 12, 14, 3, 7};
    TFieldList f;
    // Fills f, which the time functions then read, so a wrong classification has to end the test.
    ASSERT_EQ(ClassifyLogLine(Rmc(fix), f), LogLineRMC);
    EXPECT_EQ(RMC_ISOTime(f), "2009-06-12T14:03:07Z");
    ASSERT_EQ(ClassifyLogLine(Zda(fix.time, "EC"), f), LogLineZDA);
    EXPECT_EQ(ZDA_ISOTime(f), "2009-06-12T14:03:07Z");
    // Status V still classifies as RMC, but the sentence must no longer give a time.
    fix.status = 'V';
    ASSERT_EQ(ClassifyLogLine(Rmc(fix), f), LogLineRMC);
    EXPECT_EQ(RMC_ISOTime(f), "");
}

TEST(GeneratorRandom, SameSeedSameNumbers)
{
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        // Once a difference is found, the short circuit stops drawing from c; a and b go on in
        // step.
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
    // The bound itself is excluded: below(10) gives 0 to 9.
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(a.below(10), 10u);
}
