/*
 * Decodes AIS sentences at two levels: in process through an AisDecode object, and as the built
 * program started through the shell. The in-process tests encode a message, feed its sentences
 * line by line to one decoder and parse the text it appends, one JSON object per line. The program
 * tests redirect the output into a temporary directory and check exit status and line count. Much
 * of what is pinned here is how the configuration-tool path and the analysis path differ: the
 * record layout, the checksum, the accepted talkers and the handling of fragments.
 */
#include "AisDecode.h"
#include "AIS_Encoder.h"
#include "CodecTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;
using namespace AisEncoder;

namespace {

// The decoder is local, so fragments stored in one call cannot reach the next; a test of fragment
// order must pass its whole sequence in a single call.
std::vector<json> Decode(AisDecode::Path path, const std::vector<std::string>& lines)
{
    AisDecode decoder(path);
    std::string out;
    for (const auto& l : lines)
        decoder.decodeLine(l, out);
    std::vector<json> objects;
    std::size_t start = 0, nl;
    while ((nl = out.find('\n', start)) != std::string::npos) {
        objects.push_back(json::parse(out.substr(start, nl - start)));
        start = nl + 1;
    }
    // The loop drops a tail without a newline. After a complete last line, start has moved just
    // past its newline and equals the size, so this check is what notices a missing line end.
    EXPECT_EQ(start, out.size()) << "every object ends its line";
    return objects;
}

// Message 1 has 168 bits, which is 28 payload characters, so it fits one sentence and element 0 is
// the whole message. The result has no line end; callers add what they need.
std::string Msg1Line(uint32_t mmsi, Source source = Source::VDM, char channel = 'B')
{
    Msg1 m;
    m.MMSI = mmsi;
    m.NavStatus = 15;
    m.SOG = 125;
    return EncodeSentences(m, source, channel)[0];
}

// The long text makes two sentences, joined by seqId. The caller picks another seqId to get a
// fragment that does not belong to the first pair.
std::vector<std::string> Msg5Lines(int seqId, const std::string& name)
{
    Msg5 m;
    m.MMSI = 211000005;
    m.ShipName = name;
    m.DimA = 10;
    return EncodeSentences(m, Source::VDM, 'A', seqId);
}

} // namespace

TEST(AisDecode, ConfigToolPathObject)
{
    // Splitting a CRLF log at LF leaves the CR on the line, so the decoder has to accept it.
    const auto o = Decode(AisDecode::Path::ConfigTool, {Msg1Line(211000001, Source::VDO) + "\r"});
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0]["msgid"], 1);
    EXPECT_EQ(o[0]["source"], "VDO");
    EXPECT_EQ(o[0]["channel"], "B");
    const json& f = o[0]["fields"];
    EXPECT_EQ(f.size(), 7u);
    EXPECT_EQ(f["MMSI"], "211000001");
    EXPECT_EQ(f["NavStatus"], "not defined");
    // SOG is sent in tenths of a knot: 125 is 12.5 knots, shown as 13.
    EXPECT_EQ(f["Speed"], "13");
    EXPECT_EQ(f["TH"], "n.a.");
}

TEST(AisDecode, AnalysisPathObject)
{
    const auto o = Decode(AisDecode::Path::Analysis, {Msg1Line(211000001) + "\r"});
    ASSERT_EQ(o.size(), 1u);
    EXPECT_FALSE(o[0].contains("channel"));
    // Eleven decoded texts plus ten members that the analysis decoder leaves empty, such as
    // SlotIncr; the empty ones are still written.
    EXPECT_EQ(o[0]["fields"].size(), 21u);
    EXPECT_EQ(o[0]["fields"]["NavStatus"], "not specified");
    EXPECT_EQ(o[0]["fields"]["SlotIncr"], "");
}

TEST(AisDecode, ChecksumsOnlyCountOnTheAnalysisPath)
{
    std::string bad = Msg1Line(211000001);
    // Changing the last checksum digit to 0, or to 1 if it was 0, makes sure that it differs.
    bad[bad.size() - 1] = bad[bad.size() - 1] == '0' ? '1' : '0';
    EXPECT_EQ(Decode(AisDecode::Path::ConfigTool, {bad}).size(), 1u);
    EXPECT_EQ(Decode(AisDecode::Path::Analysis, {bad}).size(), 0u);
    std::string bs = Msg1Line(211000001);
    bs.replace(0, 6, "!BSVDM");
    // The new talker changes the checksum, so the sentence is framed again. Minus 4 takes off the
    // start character and the three characters of the star and the two digits.
    bs = WithChecksum('!', bs.substr(1, bs.size() - 4));
    const auto o = Decode(AisDecode::Path::Analysis, {bs});
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0]["source"], "VDM");
    EXPECT_EQ(Decode(AisDecode::Path::ConfigTool, {bs}).size(), 0u);
}

TEST(AisDecode, Message5OnBothPaths)
{
    // A quote and a backslash in the name show that the JSON text is escaped: after parsing, the
    // same five characters must come back, padded to 20.
    const auto pair = Msg5Lines(4, "A\"B\\C");
    for (auto path : {AisDecode::Path::ConfigTool, AisDecode::Path::Analysis}) {
        const auto o = Decode(path, pair);
        ASSERT_EQ(o.size(), 1u);
        EXPECT_EQ(o[0]["msgid"], 5);
        EXPECT_EQ(o[0]["fields"]["Num_Stat"], 0); // integers as numbers
        EXPECT_EQ(o[0]["fields"]["Dimension"]["Laenge"], "10");
        EXPECT_EQ(o[0]["fields"]["Dimension"]["Breite"], "n.a.");
        EXPECT_EQ(o[0]["fields"]["ShipName"], "A\"B\\C               ");
    }
    // A repeated second fragment: decoded again on the analysis path only.
    EXPECT_EQ(Decode(AisDecode::Path::ConfigTool, {pair[0], pair[1], pair[1]}).size(), 1u);
    // The analysis path keeps the first fragment after completing a message, so the repeated
    // second completes it again.
    EXPECT_EQ(Decode(AisDecode::Path::Analysis, {pair[0], pair[1], pair[1]}).size(), 2u);
    // A second fragment of another identifier is dropped; the stored first stays (analysis).
    const auto other = Msg5Lines(5, "X");
    EXPECT_EQ(Decode(AisDecode::Path::Analysis, {pair[0], other[1], pair[1]}).size(), 1u);
    // Here the foreign fragment also costs the stored first one, and pair[1] finds nothing to
    // complete.
    EXPECT_EQ(Decode(AisDecode::Path::ConfigTool, {pair[0], other[1], pair[1]}).size(), 0u);
}

TEST(AisDecode, Message14AndUndecodedTypes)
{
    Msg14 t;
    t.MMSI = 970000001;
    t.Text = "SART TEST";
    const auto line = EncodeSentences(t)[0];
    const auto cfg = Decode(AisDecode::Path::ConfigTool, {line});
    ASSERT_EQ(cfg.size(), 1u);
    EXPECT_EQ(cfg[0]["msgid"], 14);
    EXPECT_FALSE(cfg[0].contains("fields")); // the configuration tool has no decoder for it
    const auto ana = Decode(AisDecode::Path::Analysis, {line});
    ASSERT_EQ(ana.size(), 1u);
    EXPECT_EQ(ana[0]["fields"]["Text"], "SART TEST       ");

    Msg24B b;
    b.MMSI = 211000002;
    const auto o = Decode(AisDecode::Path::ConfigTool, {EncodeSentences(b)[0]});
    ASSERT_EQ(o.size(), 1u);
    // Part B of message 24 goes out under the number 241, not 24.
    EXPECT_EQ(o[0]["msgid"], 241);
    EXPECT_EQ(o[0]["fields"]["Dimension"]["A"], "0");
    const auto m4 = Decode(AisDecode::Path::ConfigTool, {"!AIVDM,1,1,,A,402R3Ui0000Hu,0*00"});
    ASSERT_EQ(m4.size(), 1u);
    EXPECT_EQ(m4[0].size(), 3u);
}

// The program itself: files, standard input, an unreadable file among readable ones.
TEST(AisDecodeProgram, UnreadableFileIsReportedAndTheOthersAreRead)
{
    const auto dir = std::filesystem::temp_directory_path() / ("aisdecode-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    const auto log = dir / "one.log";
    {
        std::FILE* f = std::fopen(log.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // A junk "line" far longer than any sentence is skipped; the last line has no LF.
        const std::string lines = std::string(3 << 20, 'x') + Msg1Line(211000009) + "\n"
            + Msg1Line(211000001) + "\r\n" + Msg1Line(211000002);
        std::fwrite(lines.data(), 1, lines.size(), f);
        std::fclose(f);
    }
    // The missing file is named first, so the objects from the second show that reading goes on
    // after the failure.
    const std::string cmd = std::string(AISDECODE_PATH) + " " + (dir / "missing.log").string() + " " + log.string()
        + " 2>" + (dir / "err.txt").string() + " >" + (dir / "out.txt").string();
    const int rc = std::system(cmd.c_str());
    EXPECT_NE(rc, 0);
    const auto out = ReadLines((dir / "out.txt").string());
    // Three sentences were written, but the first shares its line with 3 MiB of junk and is
    // dropped with it.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(json::parse(out[1])["fields"]["MMSI"], "211000002");
    const auto err = ReadLines((dir / "err.txt").string());
    ASSERT_EQ(err.size(), 1u);
    EXPECT_NE(err[0].find("cannot read"), std::string::npos);
    EXPECT_NE(err[0].find("missing.log"), std::string::npos);

    // A shell pipeline returns the status of its last command, so the check below sees that of
    // aisdecode, not of cat.
    const std::string viaStdin = "cat " + log.string() + " | " + AISDECODE_PATH + " --analysis >" + (dir / "out2.txt").string();
    EXPECT_EQ(std::system(viaStdin.c_str()), 0);
    EXPECT_EQ(ReadLines((dir / "out2.txt").string()).size(), 2u);
    std::filesystem::remove_all(dir);
}

// One line rule with the log analysis: a log written with CR line ends decodes as with LF.
TEST(AisDecodeProgram, CrLineEndsDecodeLikeLf)
{
    const auto dir = std::filesystem::temp_directory_path() / ("aisdecode-cr-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    for (const std::string option : {"", "--analysis "}) {
        std::vector<std::vector<std::string>> outputs;
        for (const char* input : {"aisdecode/input.log", "aisdecode/cr-only.log"}) {
            const auto out = dir / "out.txt";
            const std::string cmd = std::string(AISDECODE_PATH) + " " + option + FixturePath(input) + " >" + out.string();
            EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
            outputs.push_back(ReadLines(out.string()));
        }
        // Two empty outputs would also be equal, so a minimum of lines is asked for first.
        EXPECT_GT(outputs[0].size(), 10u) << option;
        EXPECT_EQ(outputs[1], outputs[0]) << option;
    }
    std::filesystem::remove_all(dir);
}

TEST(AisDecodeProgram, FormatOption)
{
    struct Row {
        const char* args;
        int status;
        std::size_t objects;
    };
    const std::vector<Row> rows{
        {"--format gpsd", 0, 1},
        {"--format=gpsd", 0, 1},
        {"--format json", 2, 0},
        {"--format", 2, 0},
    };
    const auto dir = std::filesystem::temp_directory_path() / ("aisdecode-format-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the program opens it.
        std::ofstream(dir / "in.nmea") << Msg1Line(211000003) << "\n";
    }
    for (const auto& r : rows) {
        SCOPED_TRACE(r.args);
        const std::string cmd = std::string(AISDECODE_PATH) + " " + r.args + " " + (dir / "in.nmea").string()
            + " >" + (dir / "out.txt").string() + " 2>/dev/null";
        const int rc = std::system(cmd.c_str());
        // std::system returns a wait status, from which the exit code has to be extracted before
        // it can be compared with 2.
        EXPECT_EQ(WEXITSTATUS(rc), r.status);
        const auto out = ReadLines((dir / "out.txt").string());
        ASSERT_EQ(out.size(), r.objects);
        if (r.objects) {
            // In this format the MMSI is a number at the top level, not a text under "fields".
            EXPECT_EQ(json::parse(out[0])["mmsi"], 211000003);
        }
    }
    std::filesystem::remove_all(dir);
}
