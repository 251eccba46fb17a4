// aisdecode --format gpsd: every message type decoded numerically and printed as gpsd's AIS JSON.
// The expected output is gpsd's own for its all-types sample, and Debian's gpsdecode (run here)
// for real logs and for generated messages of every type.
#include "AIS_Decode.h"
#include "AIS_Fragments.h"
#include "AisDecode.h"
#include "CodecTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// Feeds all lines to one decoder, because joining fragments and pairing the two parts of a message
// 24 need state that lasts from line to line. Each call starts with a fresh decoder, so nothing
// carries over between test rows. The result holds one string per printed object, without its
// newline.
std::vector<std::string> DecodeGpsd(const std::vector<std::string>& lines)
{
    AisDecode decoder(AisDecode::Path::Gpsd);
    std::string out;
    for (const auto& l : lines)
        decoder.decodeLine(l, out);
    std::vector<std::string> objects;
    std::size_t from = 0, nl;
    // Cuts the output at each newline. Text after the last newline is not returned, so an object
    // counts as printed once its line is ended.
    while ((nl = out.find('\n', from)) != std::string::npos) {
        objects.push_back(out.substr(from, nl - from));
        from = nl + 1;
    }
    return objects;
}

// Wraps the bits of one message in a single-fragment AIVDM sentence with a correct checksum. The
// sequential identifier stays empty, as the message has no other fragments to be joined with.
std::string Sentence(const AisEncoder::BitWriter& w, char channel = 'A')
{
    int fill = 0;
    // armoured() also sets fill, the number of padding bits in the last payload character, so it
    // has to run before the sentence text is put together.
    const std::string p = w.armoured(fill);
    return WithChecksum('!', std::string("AIVDM,1,1,,") + channel + "," + p + "," + std::to_string(fill));
}

// gpsd decodes some binary applications (by DAC and FID) into fields of their own; for those
// only the message header is compared.
bool DecodedApplication(const Json& gpsd)
{
    const int type = gpsd["type"];
    // gpsd prints the payload of an application it does not decode as "data". A message 6 or 8
    // without that key therefore has fields of its own.
    return (type == 6 || type == 8) && !gpsd.contains("data");
}

const std::vector<std::string> kHeader{"class", "type", "repeat", "mmsi", "scaled", "seqno",
                                       "dest_mmsi", "retransmit", "dac", "fid"};

// Copies the header keys that are present, in the order of kHeader. ordered_json compares objects
// as sequences, so the fixed order makes two headers equal whatever order they were printed in,
// while a key that one side lacks still shows as a difference.
Json HeaderOf(const Json& o)
{
    Json h;
    for (const auto& k : kHeader)
        if (o.contains(k))
            h[k] = o[k];
    return h;
}

// What Debian's gpsdecode 3.22 prints differently from the newer gpsd that this output follows:
// "nan" for "n/a", six decimals for coordinates, message 27 positions to one decimal and its
// status as text only, the turn rate as an unsigned whole number, unnamed EPFD codes, one
// spelling. Brings a 3.22 object into the newer form where the value is the same.
Json FromGpsd322(Json o, const Json& ours)
{
    // The loop works on the by-value copy o, so the caller's object stays as parsed. Where a rule
    // below finds that the values differ, it leaves o alone and the caller's comparison reports
    // the difference.
    for (auto& [key, value] : o.items())
        if (value == "nan")
            value = "n/a";
    // The status is replaced just when it is a text. A numeric status is left for the normal
    // comparison.
    if (o["type"] == 27 && o["status"].is_string() && ours.contains("status")) {
        o["status"] = ours["status"];
        o["status_text"] = ours["status_text"];
    }
    // contains() comes first because operator[] on a missing key of the mutable o would insert a
    // null member, and the comparison would then fail on a key that gpsdecode never printed.
    if (o.contains("status_text") && o["status_text"] == "Restricted manoeuverability")
        o["status_text"] = "Restricted maneuverability";
    // The new text is built from gpsdecode's own number, not copied from ours, so the text is
    // still tested: epfd 15 becomes "Reserved (15)".
    if (o.contains("epfd_text") && o["epfd_text"] == "INVALID EPFD")
        o["epfd_text"] = "Reserved (" + std::to_string(o["epfd"].get<int>()) + ")";
    if (o.contains("turn") && o["turn"].is_number() && ours["turn"].is_string()) {
        // The old form has neither sign nor decimals, so ours is reduced to the same form before
        // comparing: "-4.46" becomes 4.46 and then 4, which matches a printed 4. A text such as
        // "fastleft" makes stod throw, which also fails the test.
        const double rate = std::stod(ours["turn"].get<std::string>());
        if (std::lround(std::fabs(rate)) == o["turn"].get<long>())
            o["turn"] = ours["turn"];
    }
    // Message 26: the bits that fill the payload's last byte are not the same in every case
    // (gpsd's own sample has the message bits that follow; some addressed messages have zeros).
    if (o["type"] == 26 && o["data"].is_string() && ours["data"].is_string()) {
        const std::string a = o["data"], b = ours["data"];
        // The text starts with the decimal bit count, and stoi stops at the first character that
        // is not a digit.
        const int bits = std::stoi(a);
        // Number of bits in the last byte that belong to the message, 1 to 8. A count that divides
        // by 8 means a full byte, not an empty one.
        const int used = bits % 8 == 0 ? 8 : bits % 8;
        // Keeps the leading used bits of a byte. With 43 bits, used is 3, 0xFF00 >> 3 is 0x1FE0,
        // and its low byte 0xE0 selects the top three bits. With used at 8 the mask is 0xFF.
        const unsigned mask = (0xFF00u >> used) & 0xFFu;
        // Everything up to the last two hex digits, the bit count included, must be identical. The
        // last byte is compared under the mask, so a difference in a message bit is still found
        // and just the filling is forgiven.
        if (a.size() == b.size() && a.size() >= 2 && a.compare(0, a.size() - 2, b, 0, b.size() - 2) == 0
            && (std::stoul(a.substr(a.size() - 2), nullptr, 16) & mask) == (std::stoul(b.substr(b.size() - 2), nullptr, 16) & mask))
            o["data"] = ours["data"];
    }
    // Coordinates: the same value at the precision 3.22 prints.
    const double tolerance = o["type"] == 27 ? 0.05 : 0.0000005;
    // The tolerance is half a unit of the last place that 3.22 prints: 0.05 for one decimal,
    // 0.0000005 for six. Within it ours replaces theirs, since the exact comparison afterwards
    // would reject the shorter number.
    for (const char* key : {"lon", "lat"})
        if (o.contains(key) && ours.contains(key) && o[key].is_number() && ours[key].is_number()
            && std::fabs(o[key].get<double>() - ours[key].get<double>()) <= tolerance)
            o[key] = ours[key];
    return o;
}

// Runs the installed gpsdecode on the input and returns its AIS objects, one per line. If the
// command cannot be started the list is empty, which the caller reports as a failure.
std::vector<std::string> RunGpsdecode(const std::string& input)
{
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("tst_gpsdjson_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto in = dir / "in.nmea";
    {
        // The inner block ends the stream's life here, which flushes and closes the file before
        // the shell opens it for gpsdecode.
        std::ofstream f(in, std::ios::binary);
        f << input;
    }
    std::vector<std::string> lines;
    const std::string cmd = "gpsdecode -j < '" + in.string() + "'";
    if (std::FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[1 << 16];
        std::string all;
        std::size_t n;
        // Reads to the end of the output before splitting it, since a block can end in the middle
        // of a line.
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            all.append(buf, n);
        // pclose waits for the command and returns its exit status, so a missing program, which
        // the shell reports with a non-zero status, fails here with a hint on how to install it.
        EXPECT_EQ(::pclose(p), 0) << "gpsdecode failed (gpsd-clients is installed by scripts/setup.sh)";
        std::size_t from = 0, nl;
        // gpsdecode prints GPS fixes and satellites too; aisdecode only AIS messages.
        while ((nl = all.find('\n', from)) != std::string::npos) {
            // The prefix is 14 characters long, the length given to compare. Its closing quote
            // keeps out any class whose name merely begins with AIS.
            if (all.compare(from, 14, R"j({"class":"AIS")j") == 0)
                lines.push_back(all.substr(from, nl - from));
            from = nl + 1;
        }
    }
    std::filesystem::remove_all(dir);
    return lines;
}

// Every object of ours against gpsdecode's, in order.
void ExpectSameAsGpsdecode(const std::vector<std::string>& input)
{
    std::string text;
    // Each line gets its newline back, because gpsdecode reads a stream while our decoder takes
    // single lines.
    for (const auto& l : input)
        text += l + "\n";
    const auto theirs = RunGpsdecode(text);
    const auto ours = DecodeGpsd(input);
    ASSERT_FALSE(theirs.empty()) << "gpsdecode printed nothing (is gpsd-clients installed?)";
    // Objects are paired by position. One missing or additional object would shift all later
    // pairs, so unequal counts end the comparison before the loop.
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t k = 0; k < ours.size(); ++k) {
        const Json o = Json::parse(ours[k]);
        Json t = Json::parse(theirs[k]);
        // gpsdecode names its input in "device". Our output has no such key.
        t.erase("device");
        if (DecodedApplication(t))
            EXPECT_EQ(HeaderOf(o), HeaderOf(t)) << "message " << k;
        else
            // Key order is held byte for byte by the sample test; 3.22 adds a key of 27 last.
            EXPECT_EQ(nlohmann::json::parse(o.dump()), nlohmann::json::parse(FromGpsd322(t, o).dump())) << "message " << k << "\nours:   " << ours[k] << "\ngpsd:   " << theirs[k];
    }
}

// --- gpsd's own expected output for its sample of every type ---

TEST(GpsdJson, AllTypesSampleAsGpsdPrintsIt)
{
    const auto input = ReadLines(FixturePath("gpsd-all-types/sample.aivdm"));
    const auto expected = ReadLines(FixturePath("gpsd-all-types/sample.aivdm.js.chk"));
    const auto ours = DecodeGpsd(input);
    // The fixed count catches a fixture that was cut short, which would otherwise pass with fewer
    // comparisons.
    ASSERT_EQ(expected.size(), 97u);
    ASSERT_EQ(ours.size(), expected.size());
    int compared = 0;
    for (std::size_t k = 0; k < ours.size(); ++k) {
        Json e = Json::parse(expected[k]);
        e.erase("device");
        if (DecodedApplication(e)) {
            EXPECT_EQ(HeaderOf(Json::parse(ours[k])), HeaderOf(e)) << "message " << k;
            continue;
        }
        // Byte for byte: key order, number format, escapes.
        std::string line = expected[k];
        // The key is cut out of the raw text. Parsing and printing again would lose what is tested
        // here: 181.0000000 would come back as 181.0.
        const std::string device = R"j("device":"stdin",)j";
        line.erase(line.find(device), device.size());
        // Tolerates expected lines that end in CR LF, as our objects carry no CR.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        EXPECT_EQ(ours[k], line) << "message " << k;
        ++compared;
    }
    // 76 of the 97 objects are compared byte for byte and the other 21 by header. The fixed number
    // keeps more objects from slipping into the weaker comparison unnoticed.
    EXPECT_EQ(compared, 76);
}

// --- Debian's gpsdecode as the oracle ---

TEST(GpsdJson, RealLogsAsGpsdecodePrintsThem)
{
    for (const char* log : {"ais-nmea.log", "nais300-merrimac.log", "saab-r4.log"}) {
        // Adds the log's name to any failure inside the helper, which itself reports just the
        // message index.
        SCOPED_TRACE(log);
        ExpectSameAsGpsdecode(ReadLines(FixturePath(std::string("nmea-samples/") + log)));
    }
}

// Random field values in every message type at every accepted length, a few split into
// fragments on both channels.
std::vector<std::string> GeneratedLog()
{
    // The fixed seed gives the same log on every run, so a reported message index can be looked up
    // again. Adding or removing a draw changes all messages after it.
    std::mt19937 rng(20261218);
    // Gives n random bits for n up to 32, the width of one draw. The mask is built in 64 bits,
    // because shifting a 32-bit one by 32 would be undefined.
    auto bits = [&](int n) { return static_cast<uint64_t>(rng()) & ((uint64_t{1} << n) - 1); };
    std::vector<std::string> lines;
    for (int type = 1; type <= 27; ++type) {
        for (int round = 0; round < 60; ++round) {
            // The length used by the types that the switch does not name. Message 24 also starts
            // with it, but its parts set their own length below.
            int length = 168;
            switch (type) {
            case 5: length = 424; break;
            case 6: case 8: case 12: case 14: length = 100 + 6 * static_cast<int>(rng() % 100); break;
            case 7: case 13: length = 72 + 32 * static_cast<int>(rng() % 4); break;
            case 15: length = round % 2 ? 88 : 160; break;
            case 16: length = round % 2 ? 96 : 144; break;
            case 17: length = 80 + 8 * static_cast<int>(rng() % 80); break;
            case 19: length = 312; break;
            case 20: length = 72 + 30 * static_cast<int>(rng() % 4); break;
            case 21: length = 272 + 6 * static_cast<int>(rng() % 15); break;
            case 25: length = 40 + static_cast<int>(rng() % 128); break;
            case 26: length = 60 + static_cast<int>(rng() % 900); break;
            case 27: length = 96; break;
            case 1: length = 163 + static_cast<int>(rng() % 6); break;
            default: break;
            }
            // Drawn once outside the lambda, so that both parts of a message 24 carry the same
            // station and can be paired.
            const uint32_t mmsi = static_cast<uint32_t>(bits(30));
            auto message = [&](unsigned part) {
                AisEncoder::BitWriter w;
                w.put(static_cast<unsigned>(type), 6);
                w.put(bits(2), 2);
                w.put(mmsi, 30);
                // The position after type (6), repeat (2) and MMSI (30). Whatever follows is
                // filled with random bits from here up to length.
                int at = 38;
                if (type == 24) {
                    w.put(part, 2);
                    at += 2;
                    // Part A has 160 bits and part B 168. The lambda captures by reference, so
                    // this also replaces the outer length for the rest of the round.
                    length = part == 0 ? 160 : 168;
                }
                if (type == 8) { // a DAC that gpsd does not decode into fields
                    w.put(bits(2), 2);
                    w.put(100, 10);
                    at += 12;
                }
                if (type == 6) {
                    w.put(bits(32), 32);
                    w.put(100, 10);
                    at += 44;
                }
                // Fills in steps of 32 because one draw gives no more, and the remainder follows
                // in a shorter put. For message 27, 38 grows to 70, another step would pass 96,
                // and 26 bits are left.
                for (; at + 32 <= length; at += 32)
                    w.put(bits(32), 32);
                if (length > at)
                    w.put(bits(length - at), length - at);
                return w;
            };
            if (type == 24) {
                // Part A has to come right before part B here: a part B that arrives first prints
                // nothing, as the static report test below shows.
                lines.push_back(Sentence(message(0)));
                lines.push_back(Sentence(message(1)));
                continue;
            }
            const AisEncoder::BitWriter w = message(0);
            int fill = 0;
            const std::string payload = w.armoured(fill);
            // Every third round of a payload longer than 60 characters, that is more than 360
            // bits, goes through the sentence splitter. The others stay in one sentence even when
            // long.
            if (payload.size() > 60 && round % 3 == 0) {
                AisEncoder::Payload p{payload, fill};
                // Even rounds use channel A and odd ones B, and the last digit of the round serves
                // as the sequential identifier, so joining is tested under changing keys.
                for (const auto& s : AisEncoder::Sentences(p, AisEncoder::Source::VDM, round % 2 ? 'B' : 'A', round % 10))
                    lines.push_back(s);
            } else {
                lines.push_back(Sentence(w, round % 2 ? 'B' : 'A'));
            }
        }
    }
    return lines;
}

TEST(GpsdJson, GeneratedMessagesOfEveryTypeAsGpsdecodePrintsThem)
{
    ExpectSameAsGpsdecode(GeneratedLog());
}

// --- edge values, one message per row ---

struct EdgeCase {
    const char* name;
    std::vector<std::pair<uint64_t, int>> fields; // value, width; texts as six-bit values
    std::string expected;                         // a run of the printed object
};

TEST(GpsdJson, EdgeValues)
{
    // Turns a text into six-bit fields of exactly chars characters. Shorter texts are padded with
    // 0, the code of '@', which ends a text in AIS.
    auto text6 = [](std::string_view s, int chars) {
        std::vector<std::pair<uint64_t, int>> f;
        for (int k = 0; k < chars; ++k)
            f.emplace_back(k < static_cast<int>(s.size()) ? AisEncoder::TextSixBits(s[static_cast<std::size_t>(k)]) : 0, 6);
        return f;
    };
    auto cat = [](std::vector<std::pair<uint64_t, int>> a, const std::vector<std::pair<uint64_t, int>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Positions are sent in 1/10000 minute, so a degree is 600000 units. 181 and 91 degrees lie
    // just outside the valid range and stand for "not available".
    const uint64_t lonNa = 181 * 600000, latNa = 91 * 600000;
    // Negative numbers are written as two's complement of the field's width: (1 << 27) - 1 is -1
    // in 27 bits, and -1/600000 prints as -0.0000017. Message 27 uses 1/600 degree, so its -1
    // prints as -0.0017. The turn rate 0xF6 is -10, and (10 / 4.733)² gives 4.46 with the sign put
    // back. In the last row 163 bits leave 14 of the radio state's 19; they are read as the number
    // 1076, without shifting up for the lost ones.
    const std::vector<EdgeCase> cases{
        {"class A: not available, largest MMSI",
         {{1, 6}, {3, 2}, {999999999, 30}, {15, 4}, {0x80, 8}, {1023, 10}, {0, 1}, {lonNa, 28}, {latNa, 27}, {3600, 12}, {511, 9}, {60, 6}, {0, 2}, {0, 3}, {0, 1}, {0, 19}},
         R"j("repeat":3,"mmsi":999999999,"scaled":true,"status":15,"status_text":"Not defined","turn":"n/a","speed":"n/a","accuracy":false,"lon":181.0000000,"lat":91.0000000,"course":360.0,"heading":511,"second":60)j"},
        {"class A: negative coordinates, fast turns",
         {{1, 6}, {0, 2}, {1, 30}, {0, 4}, {0x81, 8}, {1022, 10}, {1, 1}, {(1ull << 28) - 600000 * 180, 28}, {(1ull << 27) - 1, 27}, {0, 12}, {0, 9}, {0, 6}, {0, 2}, {0, 3}, {1, 1}, {0, 19}},
         R"j("turn":"fastleft","speed":"fast","accuracy":true,"lon":-180.0000000,"lat":-0.0000017,)j"},
        {"class A: turn rate with its sign",
         {{1, 6}, {0, 2}, {1, 30}, {0, 4}, {0xF6, 8}, {0, 10}, {0, 108}},
         R"j("turn":"-4.46")j"},
        {"SAR aircraft: altitude and speed markers",
         {{9, 6}, {0, 2}, {111000001, 30}, {4094, 12}, {1022, 10}, {0, 1}, {lonNa, 28}, {latNa, 27}, {3600, 12}, {0, 6}, {0, 8}, {0, 1}, {0, 3}, {0, 1}, {0, 1}, {0, 20}},
         R"j("alt":"high","speed":"fast")j"},
        {"SAR aircraft: not available",
         {{9, 6}, {0, 2}, {111000001, 30}, {4095, 12}, {1023, 10}, {0, 1}, {0, 28}, {0, 27}, {0, 12}, {0, 6}, {0, 8}, {0, 1}, {0, 3}, {0, 1}, {0, 1}, {0, 20}},
         R"j("alt":"n/a","speed":"n/a","accuracy":false,"lon":0.0000000,"lat":0.0000000,)j"},
        {"static data: @ padding ends the text, trailing blanks go, quotes escaped",
         cat(cat(cat({{5, 6}, {0, 2}, {1, 30}, {0, 2}, {0, 30}}, text6("A\"B", 7)), text6("NAME  @X", 20)),
             {{255, 8}, {511, 9}, {511, 9}, {63, 6}, {63, 6}, {15, 4}, {12, 4}, {31, 5}, {24, 5}, {60, 6}, {255, 8}, {0, 120}, {1, 1}, {0, 1}}),
         R"j("callsign":"A\"B","shipname":"NAME","shiptype":255,"shiptype_text":"INVALID SHIP TYPE","to_bow":511,"to_stern":511,"to_port":63,"to_starboard":63,"epfd":15,"epfd_text":"Reserved (15)","eta":"12-31T24:60Z","draught":25.5,"destination":"","dte":1)j"},
        {"safety broadcast: text up to the first @",
         cat({{14, 6}, {0, 2}, {1, 30}, {0, 2}}, text6("SECURITE\\ @ REST", 16)),
         R"j("text":"SECURITE\\")j"},
        {"long range: negative coordinates to four places",
         {{27, 6}, {0, 2}, {1, 30}, {1, 1}, {0, 1}, {3, 4}, {(1u << 18) - 1, 18}, {(1u << 17) - 600 * 90, 17}, {63, 6}, {511, 9}, {1, 1}, {0, 1}},
         R"j("status":3,"status_text":"Restricted maneuverability","accuracy":true,"lon":-0.0017,"lat":-90.0000,"speed":63,"course":511,"raim":false,"gnss":true)j"},
        {"channel management: area corners as texts",
         {{22, 6}, {0, 2}, {1, 30}, {0, 2}, {4095, 12}, {0, 12}, {15, 4}, {1, 1}, {(1u << 18) - 1, 18}, {600 * 90, 17}, {108000, 18}, {(1u << 17) - 1, 17}, {0, 1}, {0, 1}, {1, 1}, {7, 3}, {0, 23}},
         R"j("channel_a":4095,"channel_b":0,"txrx":15,"power":true,"ne_lon":"-0.001667","ne_lat":"90.000000","sw_lon":"180.000000","sw_lat":"-0.001667","addressed":false,"band_a":false,"band_b":true,"zonesize":7)j"},
        {"aid to navigation: name extension continues the name",
         cat(cat(cat({{21, 6}, {0, 2}, {1, 30}, {30, 5}}, text6("12345678901234567890", 20)),
                     {{0, 1}, {0, 28}, {0, 27}, {0, 30}, {15, 4}, {61, 6}, {1, 1}, {255, 8}, {0, 1}, {1, 1}, {0, 1}, {0, 1}}),
             text6("ABCDEFGHIJKLMNOP", 16)),
         R"j("name":"12345678901234567890ABCDEFGHIJKLMNOP")j"},
        {"class A cut by fill bits keeps the leading bits of its radio state",
         {{1, 6}, {0, 2}, {1, 30}, {0, 107}, {0, 3}, {0, 1}, {0b10000110100, 14}},
         R"j("radio":1076})j"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AisEncoder::BitWriter w;
        for (const auto& [value, width] : c.fields)
            w.put(value, width);
        const auto out = DecodeGpsd({Sentence(w)});
        ASSERT_EQ(out.size(), 1u);
        // The expected text is one contiguous run of the object, so a match also fixes key order,
        // number format and escapes within it.
        EXPECT_NE(out[0].find(c.expected), std::string::npos) << out[0];
    }
}

// --- lengths and fragments ---

TEST(GpsdJson, MessageLengthsOutsideEachTypesRangeAreNotDecoded)
{
    struct Row {
        int type, bits;
        bool decoded;
    };
    // Most rows stand in pairs on either side of a limit, such as 162 and 163 bits for type 1.
    // Types 0 and 28 lie outside the defined range of 1 to 27 and fail at a length that suits many
    // types.
    const std::vector<Row> rows{
        {1, 162, false}, {1, 163, true}, {1, 1104, true}, {4, 167, false}, {4, 168, true},
        {5, 419, false}, {5, 420, true}, {6, 87, false}, {6, 1008, true}, {6, 1009, false},
        {7, 71, false}, {7, 72, true}, {7, 169, false}, {14, 39, false}, {14, 40, true},
        {17, 79, false}, {17, 816, true}, {17, 817, false}, {20, 186, true}, {20, 187, false},
        {21, 271, false}, {21, 368, true}, {21, 369, false}, {26, 59, false}, {26, 1004, true},
        {25, 39, false}, {25, 40, true}, {26, 59, false}, {26, 60, true}, {27, 96, true}, {27, 97, false}, {27, 168, true}, {28, 168, false}, {0, 168, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << ", " << r.bits << " bits");
        // The length rule is tested directly and then through the decoder, so that the two cannot
        // drift apart.
        EXPECT_EQ(AisLengthAccepted(static_cast<uint32_t>(r.type), r.bits), r.decoded);
        AisEncoder::BitWriter w;
        w.put(static_cast<unsigned>(r.type), 6);
        w.put(0, 2);
        w.put(12345, 30);
        // Zero bits are added singly to reach any length. The shortest row has 39 bits, so the 38
        // header bits always fit.
        for (int at = 38; at < r.bits; ++at)
            w.put(0, 1);
        TAisMessage m;
        // The decoder needs the fill count to know the true length: 419 and 420 bits both take 70
        // characters, and just the fill of 1 or 0 tells the rejected message from the accepted
        // one.
        int fill = 0;
        const std::string p = w.armoured(fill);
        EXPECT_EQ(DecodeAis(p, fill, m), r.decoded);
    }
}

TEST(GpsdJson, FragmentsJoinPerChannelAndSequentialIdentifier)
{
    // A message 5 in two fragments, as gpsd's sample sends it.
    const std::string a1 = "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C";
    const std::string a2 = "!AIVDM,2,2,1,A,88888888880,2*25";
    // Moves a fragment to another channel and identifier. Both are single characters at fixed
    // positions, 13 and 11, in these sentences. The checksum is computed anew, since a fragment
    // with a wrong one is dropped.
    auto on = [](std::string s, char channel, char seq) {
        s[11] = seq;
        s[13] = channel;
        const std::size_t star = s.find('*');
        return WithChecksum('!', s.substr(1, star - 1));
    };
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        std::size_t messages;
    };
    // Counts the messages each sequence yields. A first fragment waits under its channel and
    // identifier, a newer one takes its place, and joining uses it up, so a repeated second
    // fragment gives nothing more.
    const std::vector<Row> rows{
        {"in order", {a1, a2}, 1},
        {"interleaved with another identifier on the same channel",
         {a1, on(a1, 'A', '2'), a2, on(a2, 'A', '2')}, 2},
        {"interleaved with the other channel", {a1, on(a1, 'B', '1'), on(a2, 'B', '1'), a2}, 2},
        {"second fragment alone", {a2}, 0},
        {"second fragment on the other channel", {a1, on(a2, 'B', '1')}, 0},
        {"first fragment repeated: the later one counts", {a1, a1, a2}, 1},
        {"second fragment repeated", {a1, a2, a2}, 1},
        {"wrong checksum drops the fragment", {a1, a2.substr(0, a2.size() - 2) + "00"}, 0},
        {"comment line quoting a sentence", {"# " + a1, a2}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto out = DecodeGpsd(r.lines);
        ASSERT_EQ(out.size(), r.messages);
        // Channel and identifier are not part of the payload, so every joined message in the table
        // must show the same ship.
        for (const auto& o : out)
            EXPECT_NE(o.find(R"j("mmsi":351759000,"scaled":true,"imo":9134270)j"), std::string::npos) << o;
    }
}

TEST(GpsdJson, StaticReportPrintedWhenBothPartsHaveCome)
{
    // Builds one half of a static report: part A has 40 + 120 = 160 bits, part B 168. The name is
    // ignored for part B.
    auto part = [](uint32_t mmsi, unsigned partNo, const char* name) {
        AisEncoder::BitWriter w;
        w.put(24, 6);
        w.put(0, 2);
        w.put(mmsi, 30);
        w.put(partNo, 2);
        if (partNo == 0) {
            w.putText(name, 20);
        } else {
            w.put(37, 8);
            w.putText("ABC", 3);
            // The expected vendorid is "ABCD" because its text runs on into the bits after the
            // three letters: the four bits 0001 and the next two zero bits form the six-bit value
            // 4, which is D. The zeros after that read as '@' and end the text.
            w.put(1, 4);
            w.put(5, 20);
            w.putText("CALL", 7);
            // These 30 bits have two readings. An MMSI beginning with 98, an auxiliary craft,
            // gives them as the mother ship's MMSI, other stations as the ship's dimensions.
            w.put(123456789, 30);
            w.put(0, 6);
        }
        return Sentence(w);
    };
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> expected;
    };
    // A part A is held per MMSI until its part B comes, which triggers the printing. A part B
    // without a waiting part A is not kept for later. Interleaved stations are therefore printed
    // in the order of their B parts, 7777 before 6666.
    const std::vector<Row> rows{
        {"A then B", {part(1111, 0, "ONE"), part(1111, 1, "")},
         {R"j("shipname":"ONE","shiptype":37,"shiptype_text":"Pleasure Craft","vendorid":"ABCD","model":1,"serial":5,"callsign":"CALL","to_bow":)j"}},
        {"B alone", {part(2222, 1, "")}, {}},
        {"B before A", {part(3333, 1, ""), part(3333, 0, "LATE")}, {}},
        {"first A kept", {part(4444, 0, "X"), part(4444, 0, "Y"), part(4444, 1, "")}, {R"j("shipname":"X")j"}},
        {"A used once", {part(5555, 0, "Z"), part(5555, 1, ""), part(5555, 1, "")}, {R"j("shipname":"Z")j"}},
        {"stations interleaved", {part(6666, 0, "P"), part(7777, 0, "Q"), part(7777, 1, ""), part(6666, 1, "")},
         {R"j("mmsi":7777,"scaled":true,"shipname":"Q")j", R"j("mmsi":6666,"scaled":true,"shipname":"P")j"}},
        {"auxiliary craft name their mother ship", {part(981234567, 0, "AUX"), part(981234567, 1, "")},
         {R"j("callsign":"CALL","mothership_mmsi":123456789})j"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto out = DecodeGpsd(r.lines);
        // Rows with an empty expected list test that nothing is printed. The equal sizes also make
        // the indexing below valid.
        ASSERT_EQ(out.size(), r.expected.size());
        for (std::size_t k = 0; k < out.size(); ++k)
            EXPECT_NE(out[k].find(r.expected[k]), std::string::npos) << out[k];
    }
}

} // namespace
