// Tracks stored as numbers: every point reads back as exactly the record the decoders and the
// conversions make (over a sweep of report fields, edge values included), records that do not
// fit the numeric form read back unchanged, and time texts that are not the ISO text of their
// time are kept.

#include "AIS_Codec.h"
#include "AIS_Encoder.h"
#include "AIS_Plot.h"

#include <gtest/gtest.h>

#include <random>

using namespace AnalysisCodec;

namespace {

void ExpectSame(const TDynamic& got, const TDynamic& want)
{
    EXPECT_EQ(got.MMSI, want.MMSI);
    EXPECT_EQ(got.NavStatus, want.NavStatus);
    EXPECT_EQ(got.Speed, want.Speed);
    EXPECT_EQ(got.Lon, want.Lon);
    EXPECT_EQ(got.Lat, want.Lat);
    EXPECT_EQ(got.COG, want.COG);
    EXPECT_EQ(got.TH, want.TH);
    EXPECT_EQ(got.TimeStampStr, want.TimeStampStr);
    EXPECT_EQ(got.TimeStampDT, want.TimeStampDT);
}

// 5 February 2011 08:00:00 plus `s` seconds.
double At(int s) { return 40579.0 + (8 * 3600 + s) / 86400.0; }

struct Fields {
    uint32_t mmsi;
    unsigned nav, sog, cog, th;
    int32_t lat, lon;
};

} // namespace

TEST(Plot, PointIsSmall) { EXPECT_LE(sizeof(TPlotPoint), 48u); }

// The compact path of the log evaluation against the full decode, for class A and B reports.
TEST(Plot, ReportPointsReadBackAsTheDecodersMakeThem)
{
    std::mt19937 rng(7);
    std::vector<Fields> cases{
        {1, 0, 0, 0, 0, 1, 1},
        {999999998, 15, 1023, 3600, 511, -54000000, -108000000},
        {244000001, 8, 1022, 3599, 359, 54000000, 108000000},
        {244000002, 3, 125, 3595, 360, -1, -1},
        {970000001, 14, 5, 5, 0, 32100000, 4800000},
    };
    for (int i = 0; i < 2000; ++i)
        cases.push_back({uint32_t(rng() % 999999999 + 1), unsigned(rng() % 16), unsigned(rng() % 1024),
                         unsigned(rng() % 3601), unsigned(rng() % 512), int32_t(rng() % 108000001) - 54000000,
                         int32_t(rng() % 216000001) - 108000000});
    TPlot plot;
    std::vector<TDynamic> want;
    for (const Fields& f : cases) {
        AisEncoder::Msg1 m1;
        m1.MMSI = f.mmsi, m1.NavStatus = f.nav, m1.SOG = f.sog, m1.COG = f.cog, m1.TH = f.th, m1.Lat = f.lat, m1.Lon = f.lon;
        AisEncoder::Msg18 m18;
        m18.MMSI = f.mmsi, m18.SOG = f.sog, m18.COG = f.cog, m18.TH = f.th, m18.Lat = f.lat, m18.Lon = f.lon;
        const std::string p1 = AisEncoder::Encode(m1).text, p18 = AisEncoder::Encode(m18).text;
        for (const bool classB : {false, true}) {
            TDynamic d = classB ? Msg18_To_Dyn(Msg18Decode(p18)) : Msg1_To_Dyn(Msg1Decode(p1));
            d.TimeStampDT = At(int(want.size()));
            d.TimeStampStr = ISOTimeText(d.TimeStampDT);
            TPlotPoint point = classB ? Msg18Point(p18) : Msg1Point(p1);
            point.Time = d.TimeStampDT;
            plot.append(point, d.TimeStampStr, true);
            want.push_back(d);
        }
    }
    ASSERT_EQ(plot.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        ExpectSame(plot[i], want[i]);
    EXPECT_LE(plot.memoryBytes(), want.size() * 40); // no record kept, at most a quarter unused
}

struct RecordCase {
    const char* name;
    TDynamic record;
    bool numeric; // fits the numeric form
};

class PlotRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(PlotRecords, ReadBackUnchanged)
{
    const RecordCase& c = GetParam();
    TPlot plot{c.record, c.record};
    ASSERT_EQ(plot.size(), 2u);
    ExpectSame(plot[1], c.record);
    EXPECT_EQ(plot.point(1).Flags & TPlotPoint::kRecord, c.numeric ? 0 : TPlotPoint::kRecord);
    ExpectSame(*plot.begin(), c.record);
}

INSTANTIATE_TEST_SUITE_P(
    Records, PlotRecords,
    testing::Values(
        RecordCase{"class_a", {"244000001", "moored", "12", "8.000000", "53.500000", "87", "90", "2011-02-05T08:00:00Z", At(0)}, true},
        RecordCase{"class_b", {"244000002", "", "n.a.", "-8.000000", "-53.500000", "n.a.", "n.a.", "2011-02-05T08:00:01Z", At(1)}, true},
        // An unpadded ZDA day: the text is kept beside the numbers.
        RecordCase{"zda_text", {"244000003", "moored", "0", "8.000000", "53.500000", "0", "0", "2011-02-5T08:00:00Z", At(0)}, true},
        // A point from a GPS fix: speed and course as the sentence has them.
        RecordCase{"gps_fix", {"111111111", "", "3.5", "8.258333", "53.502057", "87.0", "", "2011-02-05T08:00:30Z", At(30)}, false},
        RecordCase{"fix_on_zero", {"111111111", "", "", "-0.000000", "0.000000", "", "", "2011-02-05T08:00:30Z", At(30)}, false},
        RecordCase{"empty", {}, false},
        RecordCase{"mmsi_text", {"n.a.", "moored", "12", "8.000000", "53.500000", "87", "90", "x", 0}, false},
        RecordCase{"leading_zero_speed", {"244000001", "moored", "012", "8.000000", "53.500000", "87", "90", "2011-02-05T08:00:00Z", At(0)}, false}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(Plot, ResizeAndAssignFromRecords)
{
    TPlot plot;
    plot.resize(3);
    EXPECT_EQ(plot.size(), 3u);
    ExpectSame(plot.back(), TDynamic{});
    const std::vector<TDynamic> records{{"244000001", "", "1", "1.000000", "1.000000", "1", "1", "t", 1.5}};
    plot = records;
    ASSERT_EQ(plot.size(), 1u);
    ExpectSame(plot.at(0), records[0]);
    EXPECT_THROW(plot.at(1), std::out_of_range);
}
