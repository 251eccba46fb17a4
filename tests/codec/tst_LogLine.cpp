/*
 * Splits NMEA log lines into fields, sorts them by sentence kind, and tests what is then read from
 * the fields: checksums, dates and times, coordinates and AIS payloads joined from fragments. Most
 * tests are tables of lines that pass through ClassifyLogLine first, as the time readers and the
 * fragment joiner work on its field list. Fixed examples come first, then real logs with known
 * counts and random lines checked against a simple reimplementation of the rules. The fragment
 * joiner is the one object here that keeps state from line to line.
 */
#include "CodecTestSupport.h"
#include "LogFragments.h"
#include "LogLine.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

// The time has a fraction of half a second, which the readers are expected to drop: the results
// below are 14:03:07.
const std::string kRmcBody = "GPRMC,140307.50,A,5330.1234,N,00815.5000,E,0.0,0.0,120609,,,A";
const std::string kZdaBody = "GPZDA,140307.50,12,06,2009,00,00";
const std::string kVdmBody = "AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0";
// 2009-06-12 14:03:07 as days since 1899-12-30.
const double kJune12 = 39976.0 + (14 * 3600 + 3 * 60 + 7) / 86400.0;

struct KindCase {
    const char* name;
    std::string line;
    int kind;
    // The expected number of fields, which is also checked for lines of kind LogLineOther, since
    // splitting does not depend on the head or the checksum.
    std::size_t fields;
};

// Changes one character and leaves the checksum as it was, so that it no longer fits. Position 15
// in the AIVDM line is the second payload character.
std::string Corrupted(std::string line, std::size_t pos, char c)
{
    line[pos] = c;
    return line;
}

std::string Lowercase(std::string line)
{
    // The address comparison restricts the change to the last two characters, the checksum digits.
    // The line must have at least three characters, or the index would wrap around. The row that
    // uses this has the checksum 4B, so there is a letter to change.
    for (auto& c : line)
        if (c >= 'A' && c <= 'F' && &c > &line[line.size() - 3])
            c = static_cast<char>(c - 'A' + 'a');
    return line;
}

} // namespace

class ClassifyTest : public ::testing::TestWithParam<KindCase> {};

// Runs both overloads, the one filling a TFieldList and the one filling TFieldViews, and requires
// the same kind and the same fields from them.
TEST_P(ClassifyTest, KindAndFieldCount)
{
    const auto& c = GetParam();
    TFieldList fields;
    EXPECT_EQ(ClassifyLogLine(c.line, fields), c.kind) << c.line;
    EXPECT_EQ(fields.size(), c.fields) << c.line;
    TFieldViews views;
    EXPECT_EQ(ClassifyLogLine(c.line, views), c.kind);
    ASSERT_EQ(views.size(), fields.size());
    for (std::size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(views[i], fields[i]);
}

// A field is counted when a comma or the asterisk ends it, so the checksum digits are not a field
// and a line without separators has none. A trailing CR leaves the 13 fields of the RMC line
// intact but moves the checksum away from the end, which makes the kind LogLineOther.
INSTANTIATE_TEST_SUITE_P(Lines, ClassifyTest, ::testing::Values(
    KindCase{"vdm", WithChecksum('!', kVdmBody), LogLineVDM, 7},
    KindCase{"vdmPayloadChanged", Corrupted(WithChecksum('!', kVdmBody), 15, 'X'), LogLineOther, 7},
    KindCase{"bsvdm", WithChecksum('!', "BSVDM,1,1,,B,15RTgt0PAso;90TKcjM8h6g208CQ,0"), LogLineVDM, 7},
    KindCase{"vdo", WithChecksum('!', "AIVDO,1,1,,,B5RTgt0PAso;90TKcjM8h6g208CQ,0"), LogLineVDO, 7},
    KindCase{"rmc", WithChecksum('$', kRmcBody), LogLineRMC, 13},
    KindCase{"rmcLowercaseChecksum", Lowercase(WithChecksum('$', "GPRMC,000000,A,,,,,,,,,,A")), LogLineOther, 13},
    KindCase{"rmcTrailingCR", WithChecksum('$', kRmcBody) + "\r", LogLineOther, 13},
    KindCase{"gpzda", WithChecksum('$', kZdaBody), LogLineZDA, 7},
    KindCase{"eczda", WithChecksum('$', "ECZDA,140307,12,06,2009,00,00"), LogLineZDA, 7},
    KindCase{"otherHeadGoodChecksum", WithChecksum('$', "GPGGA,1,2"), LogLineOther, 3},
    KindCase{"headLongerThanKnown", WithChecksum('$', "GPRMCX,1"), LogLineOther, 2},
    KindCase{"empty", "", LogLineOther, 0},
    KindCase{"noSeparators", "HELLO", LogLineOther, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClassifyLogLine, KeepsEmptyFieldsAndNeverLooksAtTheLastCharacter)
{
    TFieldList f;
    ClassifyLogLine(WithChecksum('!', kVdmBody), f);
    EXPECT_EQ(f, (TFieldList{"!AIVDM", "1", "1", "", "A", "15RTgt0PAso;90TKcjM8h6g208CQ", "0"}));
    // The last comma is the last character and is not read, so nothing ends the B and it is left
    // out. The list holds A and the empty field.
    ClassifyLogLine("A,,B,", f);
    EXPECT_EQ(f, (TFieldList{"A", ""}));
    ClassifyLogLine(",*", f);
    EXPECT_EQ(f, (TFieldList{""}));
    // A second call replaces the list.
    ClassifyLogLine("X", f);
    EXPECT_TRUE(f.empty());
}

TEST(CheckNMEAChecksum, Rule)
{
    EXPECT_TRUE(CheckNMEAChecksum("$AIAIQ,VER*3C"));
    EXPECT_TRUE(CheckNMEAChecksum("$AIAIQ,SSD*39"));
    EXPECT_TRUE(CheckNMEAChecksum("$DUAIQ,VSD*25"));
    // The digits are compared as uppercase text, not as a number, so 3c does not count as 3C.
    EXPECT_FALSE(CheckNMEAChecksum("$AIAIQ,VER*3c"));
    // The last two characters are now "C" and the CR, not the digits.
    EXPECT_FALSE(CheckNMEAChecksum("$AIAIQ,VER*3C\r"));
    EXPECT_FALSE(CheckNMEAChecksum("$AIAIQ,VER*3D"));
    EXPECT_FALSE(CheckNMEAChecksum(""));
    EXPECT_FALSE(CheckNMEAChecksum("$"));
}

// Every length around the sixteen-byte blocks, bytes above 0x7F included, against a plain XOR.
TEST(NMEAChecksum, XorOfTheBodyBytesAtEveryLength)
{
    std::string body;
    for (int n = 0; n <= 70; ++n) {
        unsigned expected = 0;
        // Read as unsigned char because a signed one above 0x7F would be sign-extended and set
        // bits above the low byte of the sum.
        for (unsigned char c : body)
            expected ^= c;
        // Compared before the body grows, so the empty body is tested too. The bytes first pass
        // 0x7F at n = 4, where 4 * 37 + 11 is 159. The longest body, 70 bytes, is four blocks of
        // sixteen and a rest of six.
        ASSERT_EQ(NMEAChecksum(body), expected) << "length " << n;
        body.push_back(static_cast<char>((n * 37 + 11) & 0xFF));
    }
    EXPECT_EQ(NMEAChecksum("AIAIQ,VER"), 0x3Cu);
    EXPECT_EQ(NMEAChecksum(""), 0u);
}

struct FrameCase {
    const char* name;
    std::string body;
    char start;
    std::string lineEnd;
    std::string frame;
};

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

// The frame every sender writes; the classifier's checksum test accepts what it builds.
TEST_P(FrameTest, StartBodyChecksumAndLineEnd)
{
    const auto& c = GetParam();
    const std::string frame = NMEAFrame(c.body, c.start, c.lineEnd);
    EXPECT_EQ(frame, c.frame);
    // The line end is taken off first, since the check expects the two digits as the last
    // characters.
    EXPECT_TRUE(CheckNMEAChecksum(frame.substr(0, frame.size() - c.lineEnd.size())));
}

// The start character stays out of the sum: "A" and 0xE4 alone give 0x41 ^ 0xE4 = 0xA5. An empty
// body gives 00, so the digits are written even when there is nothing to add up.
INSTANTIATE_TEST_SUITE_P(Bodies, FrameTest, ::testing::Values(
    FrameCase{"ssdQuery", "AIAIQ,SSD", '$', "\r\n", "$AIAIQ,SSD*39\r\n"},
    FrameCase{"vsdQuery", "DUAIQ,VSD", '$', "\r\n", "$DUAIQ,VSD*25\r\n"},
    FrameCase{"aisStartsWithBang", "AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0", '!', "",
              "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A"},
    FrameCase{"uppercaseDigits", "PKSV,GET,MMSI", '$', "\r\n", "$PKSV,GET,MMSI*52\r\n"},
    FrameCase{"bytesAbove7F", "A\xE4", '$', "", "$A\xE4*A5"},
    FrameCase{"emptyBody", "", '$', "", "$*00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SameStart, ComparesOverTheShorterText)
{
    // With an empty text there is nothing to compare, so it matches any head. A caller that needs
    // a full head has to check the length itself.
    EXPECT_EQ(SameStart("", "$GPRMC"), 1);
    EXPECT_EQ(SameStart("$GPRMC,1,2", "$GPRMC"), 1);
    EXPECT_EQ(SameStart("$GP", "$GPRMC"), 1);
    EXPECT_EQ(SameStart("$GPGGA,1", "$GPRMC"), 0);
}

// The readers of one time sentence: RMC and ZDA give the same date and time by their own rules.
struct TimeSentenceCase {
    const char* name;
    std::string line;
    int kind;
    bool (*dateTime)(std::string_view, std::string&, std::string&);
    // RMC_TimeValue and its like are overloaded for both list types. The member's pointer type
    // selects the overload, which is why the table below names the same function twice.
    bool (*timeValue)(const TFieldList&, double&);
    bool (*timeValueOfViews)(const TFieldViews&, double&);
    std::string (*isoTime)(const TFieldList&);
    std::string (*isoTimeOfViews)(const TFieldViews&);
};

class TimeSentenceTest : public ::testing::TestWithParam<TimeSentenceCase> {};

TEST_P(TimeSentenceTest, TwelfthJune2009)
{
    const auto& c = GetParam();
    std::string date, time;
    // This reader takes the raw line, while the value and ISO readers take the fields that
    // ClassifyLogLine has split.
    ASSERT_TRUE(c.dateTime(c.line, date, time));
    EXPECT_EQ(date, "12.06.09");
    EXPECT_EQ(time, "14:03:07");
    TFieldList f;
    ASSERT_EQ(ClassifyLogLine(c.line, f), c.kind);
    TFieldViews views;
    ASSERT_EQ(ClassifyLogLine(c.line, views), c.kind);
    double value = -1;
    ASSERT_TRUE(c.timeValue(f, value));
    // The values are in days, so 1e-9 is less than a tenth of a millisecond. The dropped half
    // second would be about 5.8e-6 and would fail.
    EXPECT_NEAR(value, kJune12, 1e-9);
    value = -1;
    ASSERT_TRUE(c.timeValueOfViews(views, value));
    EXPECT_NEAR(value, kJune12, 1e-9);
    EXPECT_EQ(c.isoTime(f), "2009-06-12T14:03:07Z");
    EXPECT_EQ(c.isoTimeOfViews(views), "2009-06-12T14:03:07Z");
}

INSTANTIATE_TEST_SUITE_P(Sentences, TimeSentenceTest, ::testing::Values(
    TimeSentenceCase{"rmc", WithChecksum('$', kRmcBody), LogLineRMC, RMC_DateTime, RMC_TimeValue, RMC_TimeValue,
                     RMC_ISOTime, RMC_ISOTime},
    TimeSentenceCase{"zda", WithChecksum('$', kZdaBody), LogLineZDA, ZDA_DateTime, ZDA_TimeValue, ZDA_TimeValue,
                     ZDA_ISOTime, ZDA_ISOTime}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoTimeCase {
    const char* name;
    std::string line;
};

class NoTimeTest : public ::testing::TestWithParam<NoTimeCase> {};

// Sentences that give no time: outputs stay untouched (texts) or become 0 (values).
TEST_P(NoTimeTest, GivesNothing)
{
    // Each line goes through the readers of both kinds, so this also shows that an RMC reader
    // takes nothing from a ZDA sentence and the reverse.
    const std::string& line = GetParam().line;
    std::string date = "keep", time = "keep";
    EXPECT_FALSE(RMC_DateTime(line, date, time));
    EXPECT_FALSE(ZDA_DateTime(line, date, time));
    EXPECT_EQ(date, "keep");
    EXPECT_EQ(time, "keep");
    TFieldList f;
    ClassifyLogLine(line, f);
    // Starts at -1 so that the 0 seen afterwards must have been written by the reader.
    double value = -1;
    EXPECT_FALSE(RMC_TimeValue(f, value));
    EXPECT_EQ(value, 0.0);
    value = -1;
    EXPECT_FALSE(ZDA_TimeValue(f, value));
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(RMC_ISOTime(f), "");
    EXPECT_EQ(ZDA_ISOTime(f), "");
}

INSTANTIATE_TEST_SUITE_P(Lines, NoTimeTest, ::testing::Values(
    NoTimeCase{"rmcStatusV", WithChecksum('$', "GPRMC,140307.50,V,,,,,,,120609,,,N")},
    NoTimeCase{"rmcWithoutModeField", WithChecksum('$', "GPRMC,140307.50,A,5330.1,N,00815.5,E,0.0,0.0,120609,,")},
    NoTimeCase{"zdaEmptyTime", WithChecksum('$', "GPZDA,,12,06,2009,00,00")},
    NoTimeCase{"zdaShort", WithChecksum('$', "GPZDA,140307,12,06,2009")}),
    [](const auto& info) { return std::string(info.param.name); });

// Two kinds of bad input are told apart: numbers that form no valid date or time give false, while
// text that is not a number throws EConvertError. Callers have to handle both.
TEST(TimeSentences, InvalidDatesAndNonNumbers)
{
    TFieldList f;
    double value = -1;
    ClassifyLogLine(WithChecksum('$', "GPRMC,140307,A,,,,,,,310209,,,A"), f); // 31 February
    EXPECT_FALSE(RMC_TimeValue(f, value));
    ClassifyLogLine(WithChecksum('$', "GPRMC,250000,A,,,,,,,120609,,,A"), f); // hour 25
    EXPECT_FALSE(RMC_TimeValue(f, value));
    // 29 February is accepted because 2008 is a leap year, so the check goes by the calendar and
    // not by a fixed month length.
    ClassifyLogLine(WithChecksum('$', "GPZDA,140307,29,02,2008,00,00"), f); // leap day
    EXPECT_TRUE(ZDA_TimeValue(f, value));
    // Status "A" with an empty date: a conversion error for the caller to handle.
    ClassifyLogLine(WithChecksum('$', "GPRMC,140307,A,,,,,,,,,,A"), f);
    EXPECT_THROW(RMC_TimeValue(f, value), EConvertError);
    ClassifyLogLine(WithChecksum('$', "GPZDA,14xx07,12,06,2009,00,00"), f);
    EXPECT_THROW(ZDA_TimeValue(f, value), EConvertError);
}

TEST(NMEACoordinates, ToDecimalDegrees)
{
    // The last two digits before the point belong to the minutes and those before them are
    // degrees: 53 + 30.1234 / 60 = 53.502057. Longitudes have three degree digits, so 00815.5000
    // is 8 + 15.5 / 60 = 8.258333. The hemisphere is not passed in, so the result carries no sign
    // for it.
    EXPECT_EQ(NMEALatToDeg("5330.1234"), "53.502057");
    EXPECT_EQ(NMEALonToDeg("00815.5000"), "8.258333");
    EXPECT_EQ(NMEALatToDeg("0000.0000"), "0.000000");
    EXPECT_EQ(NMEALatToDeg("9000.0000"), "90.000000");
    EXPECT_EQ(NMEALonToDeg("18000.0000"), "180.000000");
    EXPECT_EQ(NMEALonToDeg("00806.879600"), "8.114660");
    EXPECT_THROW(NMEALatToDeg(""), EConvertError);
    // Two digits hold degrees but no minutes, which is an error and not 53 degrees.
    EXPECT_THROW(NMEALatToDeg("53"), EConvertError);
    EXPECT_THROW(NMEALonToDeg("0O815.5"), EConvertError);
}

// Real logs recorded by others. The expected counts come from an independent reading of the
// files (head table and NMEA checksum), with the CR of CR LF files removed as a line reader does.
TEST(ClassifyLogLine, RealLogs)
{
    struct FileCase {
        const char* file;
        // One count for each value that ClassifyLogLine returns, with that value as the index.
        int counts[5];
    };
    const FileCase files[] = {
        {"ais-nmea.log", {183, 0, 164, 0, 1153}},
        {"nais300-merrimac.log", {417, 132, 10, 0, 20}},
        {"saab-r4.log", {2, 12, 12, 12, 89}},
    };
    for (const auto& fc : files) {
        const auto lines = ReadLines(FixturePath(std::string("nmea-samples/") + fc.file));
        ASSERT_FALSE(lines.empty()) << fc.file;
        int counts[5] = {};
        TFieldViews f;
        // A copy of the line, so that the CR can be removed without touching the list. With the CR
        // left on, no checksum would fit and every such line would count as LogLineOther.
        for (std::string line : lines) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const int kind = ClassifyLogLine(line, f);
            // Checked with ASSERT because the kind is used as an index into the five counts right
            // after.
            ASSERT_GE(kind, 0);
            ASSERT_LE(kind, 4);
            ++counts[kind];
            if (kind == LogLineZDA) {
                double v = 0;
                EXPECT_TRUE(ZDA_TimeValue(f, v)) << line;
                EXPECT_EQ(ZDA_ISOTime(f).substr(0, 11), "2011-06-01T") << line;
            }
        }
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(counts[k], fc.counts[k]) << fc.file << " kind " << k;
    }
}

// The log evaluation's fragment rule, one scripted sequence per row: the payload each line gives
// ("" = nothing to decode).
struct FragmentCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> payloads;
};

class FragmentTest : public ::testing::TestWithParam<FragmentCase> {};

TEST_P(FragmentTest, Sequence)
{
    // One joiner serves the whole row, so what an earlier line left behind decides what a later
    // one gives.
    TLogFragments fragments;
    const auto& c = GetParam();
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        TFieldViews f;
        // The returned kind is not used, which is why the rows can carry 00 as a fixed checksum.
        // Just the split fields reach the joiner.
        ClassifyLogLine(c.lines[i], f);
        std::string_view payload;
        const bool decode = fragments.take(f, payload);
        EXPECT_EQ(decode ? std::string(payload) : std::string(), c.payloads[i]) << "line " << i;
    }
}

// The first fragment is kept after joining, so a repeated second one joins it again, F1S1 and then
// F1S2, even on another channel. The identifier has to match, and a new first fragment replaces
// the old. At the start the kept text and identifier act as empty, so a second fragment with an
// empty identifier gives its own payload S1. Messages in three fragments give nothing.
INSTANTIATE_TEST_SUITE_P(Lines, FragmentTest, ::testing::Values(
    FragmentCase{"single", {"!AIVDM,1,1,,A,P1,0*00"}, {"P1"}},
    FragmentCase{"pair", {"!AIVDM,2,1,3,A,F1,0*00", "!AIVDM,2,2,3,A,S1,0*00"}, {"", "F1S1"}},
    FragmentCase{"repeatedSecond", {"!AIVDM,2,1,3,A,F1,0*00", "!AIVDM,2,2,3,A,S1,0*00", "!AIVDM,2,2,3,B,S2,0*00"}, {"", "F1S1", "F1S2"}},
    FragmentCase{"otherIdKeepsTheFirst", {"!AIVDM,2,1,3,A,F1,0*00", "!AIVDM,2,2,4,A,S1,0*00", "!AIVDM,2,2,3,A,S2,0*00"}, {"", "", "F1S2"}},
    FragmentCase{"newFirstReplaces", {"!AIVDM,2,1,3,A,F1,0*00", "!AIVDM,2,1,3,A,F2,0*00", "!AIVDM,2,2,3,A,S1,0*00"}, {"", "", "F2S1"}},
    FragmentCase{"threeFragments", {"!AIVDM,3,1,3,A,F1,0*00", "!AIVDM,3,2,3,A,S1,0*00"}, {"", ""}},
    FragmentCase{"secondWithoutFirstEmptyIds", {"!AIVDM,2,2,,A,S1,0*00"}, {"S1"}},
    FragmentCase{"wrongFieldCount", {"!AIVDM,1,1,A,P1,0*00"}, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The classifier works on blocks of characters; a character-by-character reading of the rules
// must agree on every line length and separator position.
TEST(ClassifyLogLine, AgreesWithAPlainReadingOfTheRules)
{
    // The fixed seed makes a failing line come back on the next run.
    std::mt19937 rng(11);
    const char alphabet[] = ",*AB09$!";
    for (int n = 0; n < 20000; ++n) {
        const std::size_t len = rng() % 90;
        std::string line;
        for (std::size_t i = 0; i < len; ++i)
            line += rng() % 3 ? static_cast<char>('0' + rng() % 40) : alphabet[rng() % 8];
        if (len > 3 && rng() % 2) { // a correct checksum half of the time
            unsigned x = 0;
            // Leaves out the first character and the last three, the place of the asterisk and the
            // two digits. Writing i + 3 < len instead of subtracting from len keeps the unsigned
            // values from wrapping on short lines.
            for (std::size_t i = 1; i + 3 < len; ++i)
                x ^= static_cast<unsigned char>(line[i]);
            // The XOR over a text of one byte is that byte, so this call turns the finished sum x
            // into its two hex digits. The line keeps its length.
            line.replace(len - 2, 2, NMEAChecksumText(std::string(1, static_cast<char>(x))));
        }
        TFieldList expected;
        std::string current;
        // Stops before the last character, as the rule demands. Whatever is still in current
        // afterwards was not ended by a separator and is dropped.
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (line[i] == ',' || line[i] == '*') {
                expected.push_back(current);
                current.clear();
            } else {
                current += line[i];
            }
        }
        unsigned sum = 0;
        for (std::size_t i = 1; i + 3 < line.size(); ++i)
            sum ^= static_cast<unsigned char>(line[i]);
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", sum);
        // Lines shorter than three characters have no valid checksum. The size test comes first
        // because size() - 2 would wrap on an empty line or one of a single character.
        const bool checksum = line.size() >= 3 && line.compare(line.size() - 2, 2, hex) == 0;

        TFieldList fields;
        ClassifyLogLine(line, fields);
        ASSERT_EQ(fields, expected) << line;
        ASSERT_EQ(CheckNMEAChecksum(line), checksum) << line;
    }
}
