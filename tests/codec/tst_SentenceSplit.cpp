/*
 * Checks the way from a received AIS sentence to a payload ready for decoding: the six-bit
 * conversion of characters, the split into source, channel and message number, and the joining of
 * message 5 from two sentences. A TMsg5_setup carries the waiting first fragment from one
 * Eval_NMEA_Sentence call to the next, so sentence order matters and tests that need a clean start
 * create their own. Expected payloads and fragments come mostly from AisEncoder, which makes
 * encoder and decoder check each other. The last test feeds the same lines to the log analysis
 * path as well and expects the same verdicts.
 */
#include "AIS_Encoder.h"
#include "AIS_Payload.h"
#include "CodecTestSupport.h"
#include "LogFragments.h"
#include "NMEA_VD.h"

#include <gtest/gtest.h>

namespace {

// 28 characters, or 168 bits. The first character alone carries the message number, so rows
// further down swap it and keep the rest with substr(1).
const std::string kMsg1Payload = "15RTgt0PAso;90TKcjM8h6g208CQ";

// A payload of `n` characters whose 7th character carries the six-bit value `c7` (message 24).
std::string Msg24Payload(unsigned c7)
{
    // H has the value 24, the message number. Six characters stand before the inserted one, so it
    // covers bits 36 to 41, and the part number sits in bits 38 and 39.
    std::string p = "H42O55" + std::string(1, AisEncoder::ArmourChar(c7)) + "8tMET00000000000000";
    return p;
}

// The message content is the same on each call, so two results with the same channel differ only
// in their sequential identifier. That lets the assembly rows mix fragments and test the
// identifier alone.
std::vector<std::string> Msg5Fragments(int seqId, char channel = 'A')
{
    AisEncoder::Msg5 m;
    m.MMSI = 211234560;
    m.ShipName = "FRAGMENTED";
    return AisEncoder::EncodeSentences(m, AisEncoder::Source::VDM, channel, seqId);
}

// The source, channel and msgID columns count only where result is true; rows that expect a
// refusal fill them with {} and 0.
struct SplitCase {
    const char* name;
    std::string sentence;
    bool result;
    T_AI_VD source;
    T_AI_Chan channel;
    int msgID;
};

} // namespace

TEST(SixBit, ValuesOfTheArmouringAlphabet)
{
    // W is code 87 and gives 87 - 48 = 39; the backquote is code 96 and gives 96 - 56 = 40. X,
    // outside the armouring alphabet, also gives 40, so the value alone does not tell whether a
    // character was valid.
    const std::pair<char, int> cases[] = {
        {'0', 0}, {'W', 39}, {'`', 40}, {'w', 63}, {'X', 40}, {',', 60}, {'H', 24}, {'>', 14}};
    for (auto [c, v] : cases)
        EXPECT_EQ(ASCII_to_6Bit(c), v) << c;
    // Every code yields a six-bit value.
    for (int c = 0; c < 256; ++c) {
        EXPECT_GE(ASCII_to_6Bit(c), 0);
        EXPECT_LE(ASCII_to_6Bit(c), 63);
    }
    // Values 0 to 31 map to codes 64 to 95, while 32 to 63 keep their own number as the code.
    // These four checks are the ends of both halves.
    EXPECT_EQ(Bit6_to_ASCII(0), '@');
    EXPECT_EQ(Bit6_to_ASCII(31), '_');
    EXPECT_EQ(Bit6_to_ASCII(32), ' ');
    EXPECT_EQ(Bit6_to_ASCII(63), '?');
    // The encoder's armouring is the inverse.
    for (unsigned v = 0; v < 64; ++v)
        EXPECT_EQ(ASCII_to_6Bit(AisEncoder::ArmourChar(v)), static_cast<int>(v));
}

// The text alphabet is exactly what Bit6_to_ASCII yields, and the encoder's text characters
// outside it become "@".
TEST(SixBit, TextAlphabetIsWhatTheDecoderCanYield)
{
    for (int c = 0; c < 256; ++c) {
        bool yielded = false;
        for (int v = 0; v < 64; ++v)
            yielded = yielded || Bit6_to_ASCII(v) == c;
        EXPECT_EQ(IsSixBitTextChar(c), yielded) << c;
    }
    // Lower-case letters fold to capitals: a gives 1, the value that reads back as A. The
    // backquote and the brace lie just outside a to z and become 0, that is @.
    const std::pair<char, unsigned> encoded[] = {{' ', 32}, {'?', 63}, {'@', 0}, {'_', 31}, {'a', 1}, {'z', 26},
                                                 {'`', 0}, {'{', 0}, {'\x1F', 0}, {'\xC4', 0}};
    for (auto [c, v] : encoded)
        EXPECT_EQ(AisEncoder::TextSixBits(c), v) << int(static_cast<unsigned char>(c));
}

TEST(SixBit, BitFieldsAcrossCharactersAndPastTheEnd)
{
    // "w0" = 111111 000000
    const TPayloadBits b("w0");
    EXPECT_EQ(b.get(0, 6), 63u);
    // The arguments are start bit and length, with bit 0 the highest bit of the first character.
    // Bits 4 to 7 are the last two ones of w and the first two zeros of 0, hence 1100.
    EXPECT_EQ(b.get(4, 4), 0b1100u);
    EXPECT_EQ(b.get(5, 2), 0b10u);
    // Missing characters count as zero bits.
    EXPECT_EQ(b.get(4, 30), 0b11u << 28);
    EXPECT_EQ(b.get(400, 30), 0u);
    EXPECT_EQ(TPayloadBits("").get(0, 30), 0u);
}

TEST(SixBit, CachedValuesMatchTheCharacterRuleForEveryByteAndLength)
{
    // The cached values are converted sixteen at a time; every byte value in every place and every
    // payload length up to past the cache must give what ASCII_to_6Bit gives, and zeros after it.
    std::string text(90, '0');
    for (int c = 0; c < 256; ++c) {
        // The lengths sit on both sides of 16, the conversion block, and of 72, and include 0 and
        // a length well past it.
        for (std::size_t len : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16},
                                std::size_t{17}, std::size_t{28}, std::size_t{71}, std::size_t{72},
                                std::size_t{73}, std::size_t{90}}) {
            // The step of 37 gives neighbouring places different bytes, so a value stored in the
            // wrong place is noticed. As c runs from 0 to 255, each place takes every byte value
            // once.
            for (std::size_t k = 0; k < len; ++k)
                text[k] = static_cast<char>((c + static_cast<int>(k) * 37) & 0xFF);
            // The view ends at len, but the buffer keeps characters from earlier rounds behind it.
            // Reading too far would therefore pick up old values where zeros are expected.
            const TPayloadBits b(std::string_view(text.data(), len));
            for (int k = 0; k < 90; ++k) {
                const uint32_t expected = static_cast<std::size_t>(k) < len
                    ? static_cast<uint32_t>(ASCII_to_6Bit(static_cast<unsigned char>(text[static_cast<std::size_t>(k)])))
                    : 0u;
                ASSERT_EQ(b.sixBits(k), expected) << "byte " << c << " length " << len << " place " << k;
            }
        }
    }
}

class EvalTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(EvalTest, SingleSentenceForms)
{
    const auto& c = GetParam();
    // A fresh setup for each row, so no fragment left by another row can influence the result.
    TMsg5_setup setup;
    T_NMEA_VD vd;
    EXPECT_EQ(Eval_NMEA_Sentence(c.sentence, vd, setup), c.result) << c.sentence;
    if (c.result) {
        EXPECT_EQ(vd.Source, c.source);
        EXPECT_EQ(vd.Channel, c.channel);
        EXPECT_EQ(vd.MsgID, c.msgID);
    }
}

// Message 24 is reported as 240 for part A and 241 for part B. In part24Short the seventh
// character is absent and counts as zero, hence 240. Message 5 in a single sentence is refused,
// and so is a single sentence that carries a sequential identifier.
INSTANTIATE_TEST_SUITE_P(Sentences, EvalTest, ::testing::Values(
    SplitCase{"vdmA", "!AIVDM,1,1,,A," + kMsg1Payload + ",0*4A", true, T_AI_VD::VDM, T_AI_Chan::A, 1},
    SplitCase{"vdoB", "!AIVDO,1,1,,B," + kMsg1Payload + ",0*00", true, T_AI_VD::VDO, T_AI_Chan::B, 1},
    SplitCase{"leadingAndTrailingText", "xx $GP!AIVDM,1,1,,A," + kMsg1Payload + ",0*4A\r\n!AIVDM,junk", true, T_AI_VD::VDM, T_AI_Chan::A, 1},
    SplitCase{"blanksBeforeFields", "!AIVDM, 1, 1,, B, " + kMsg1Payload + ", 0*4A", true, T_AI_VD::VDM, T_AI_Chan::B, 1},
    SplitCase{"withSequentialIdentifier", "!AIVDM,1,1,3,A," + kMsg1Payload + ",0*4A", false, {}, {}, 0},
    SplitCase{"emptyChannel", "!AIVDM,1,1,,," + kMsg1Payload + ",0*4A", false, {}, {}, 0},
    SplitCase{"noBang", "$AIVDM,1,1,,A," + kMsg1Payload + ",0*4A", false, {}, {}, 0},
    SplitCase{"otherTalker", "!BSVDM,1,1,,A," + kMsg1Payload + ",0*4A", false, {}, {}, 0},
    SplitCase{"channelC", "!AIVDM,1,1,,C," + kMsg1Payload + ",0*4A", false, {}, {}, 0},
    SplitCase{"message5Single", "!AIVDM,1,1,,A,55NOvQP1u>QIL,0*00", false, {}, {}, 0},
    SplitCase{"unknownFirstCharacter", "!AIVDM,1,1,,A,Z5NOvQP1u,0*00", false, {}, {}, 0},
    SplitCase{"message2", "!AIVDM,1,1,,A,2" + kMsg1Payload.substr(1) + ",0*00", true, T_AI_VD::VDM, T_AI_Chan::A, 2},
    SplitCase{"message3", "!AIVDM,1,1,,A,3" + kMsg1Payload.substr(1) + ",0*00", true, T_AI_VD::VDM, T_AI_Chan::A, 3},
    SplitCase{"message4", "!AIVDM,1,1,,A,4" + kMsg1Payload.substr(1) + ",0*00", true, T_AI_VD::VDM, T_AI_Chan::A, 4},
    SplitCase{"message14", "!AIVDM,1,1,,A,>5RTgt0P,0*00", true, T_AI_VD::VDM, T_AI_Chan::A, 14},
    SplitCase{"message15", "!AIVDM,1,1,,A,?5RTgt0P,0*00", true, T_AI_VD::VDM, T_AI_Chan::A, 15},
    SplitCase{"message18", "!AIVDM,1,1,,A,B5RTgt0P,0*00", true, T_AI_VD::VDM, T_AI_Chan::A, 18},
    SplitCase{"message19", "!AIVDM,1,1,,A,C5RTgt0P,0*00", true, T_AI_VD::VDM, T_AI_Chan::A, 19},
    SplitCase{"message20", "!AIVDM,1,1,,A,D5RTgt0P,0*00", true, T_AI_VD::VDM, T_AI_Chan::A, 20},
    SplitCase{"message22", "!AIVDM,1,1,,A,F5RTgt0P,0*00", true, T_AI_VD::VDM, T_AI_Chan::A, 22},
    SplitCase{"message23", "!AIVDM,1,1,,A,G5RTgt0P,0*00", true, T_AI_VD::VDM, T_AI_Chan::A, 23},
    SplitCase{"part24A", "!AIVDM,1,1,,A," + Msg24Payload(3) + ",2*00", true, T_AI_VD::VDM, T_AI_Chan::A, 240},
    SplitCase{"part24B", "!AIVDM,1,1,,A," + Msg24Payload(4) + ",2*00", true, T_AI_VD::VDM, T_AI_Chan::A, 241},
    SplitCase{"part24Short", "!AIVDM,1,1,,A,H42O,2*00", true, T_AI_VD::VDM, T_AI_Chan::A, 240},
    SplitCase{"eightFields", "!AIVDM,1,1,,A," + kMsg1Payload + ",0*4A,x", false, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Eval_NMEA_Sentence, KeepsThePayloadUnchanged)
{
    TMsg5_setup setup;
    T_NMEA_VD vd;
    ASSERT_TRUE(Eval_NMEA_Sentence("!AIVDM,1,1,,A," + kMsg1Payload + ",0*4A\r", vd, setup));
    EXPECT_EQ(vd.MsgStr, kMsg1Payload);
}

TEST(Eval_NMEA_Sentence, Message24PartByTheSeventhCharacter)
{
    for (unsigned c7 = 0; c7 < 64; ++c7) {
        TMsg5_setup setup;
        T_NMEA_VD vd;
        ASSERT_TRUE(Eval_NMEA_Sentence("!AIVDM,1,1,,A," + Msg24Payload(c7) + ",2*00", vd, setup));
        // Only the bit of value 4 decides: 3 gives 240, while 4 and 12 give 241.
        EXPECT_EQ(vd.MsgID, (c7 & 4) ? 241 : 240) << c7;
        EXPECT_EQ(GetMsgID(Msg24Payload(c7)), vd.MsgID);
    }
}

TEST(Message5Assembly, MatchingPairJoinsThePayloads)
{
    const auto frags = Msg5Fragments(7, 'B');
    ASSERT_EQ(frags.size(), 2u);
    TMsg5_setup setup;
    T_NMEA_VD vd;
    EXPECT_FALSE(Eval_NMEA_Sentence(frags[0], vd, setup));
    // The first fragment yields no message yet; the setup now waits in step 1 and remembers the
    // identifier as text, to be compared with that of the second.
    EXPECT_EQ(setup.Step, "1");
    EXPECT_EQ(setup.Nummer, "7");
    EXPECT_TRUE(Eval_NMEA_Sentence(frags[1], vd, setup));
    EXPECT_EQ(vd.MsgID, 5);
    EXPECT_EQ(vd.Channel, T_AI_Chan::B);
    AisEncoder::Msg5 m;
    m.MMSI = 211234560;
    m.ShipName = "FRAGMENTED";
    // The joined payload must equal the unsplit encoding, so nothing is lost or doubled at the
    // seam. Step then returns to 0, and a repeated second fragment finds nothing to join.
    EXPECT_EQ(vd.MsgStr, AisEncoder::Encode(m).text);
    EXPECT_EQ(setup.Step, "0");
}

// One scripted sequence per row: which sentences arrive, what each call returns.
struct AssemblyCase {
    const char* name;
    std::vector<std::string> sentences;
    // Needs one entry per sentence, since the loop indexes it by the position of the sentence.
    std::vector<bool> results;
};

class AssemblyTest : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(AssemblyTest, Sequence)
{
    // One setup lives through the whole row, which is what makes the sequence matter; vd is new
    // for each sentence.
    TMsg5_setup setup;
    const auto& c = GetParam();
    for (std::size_t i = 0; i < c.sentences.size(); ++i) {
        T_NMEA_VD vd;
        EXPECT_EQ(Eval_NMEA_Sentence(c.sentences[i], vd, setup), c.results[i]) << "sentence " << i;
    }
}

namespace {
const auto kPair1 = Msg5Fragments(1);
const auto kPair2 = Msg5Fragments(2);
const std::string kThreeFragments = "!AIVDM,3,1,5,A,55NOvQP1u>QIL,0*00";
// Two fragments like message 5, but the payload starts with 1, so it cannot be the awaited one.
const std::string kTwoFragmentMsg1 = "!AIVDM,2,1,4,A,15RTgt0PAso;90TK,0*00";
}

// A two-fragment sentence that does not fit drops the waiting fragment: after first 1 and second
// 2, second 1 fails as well. A new first fragment while one waits drops both, and only the next
// first starts afresh. Single sentences and three-fragment messages leave the waiting one alone.
// Without an identifier, a first fragment is treated like a single sentence: message 1 passes,
// message 5 does not.
INSTANTIATE_TEST_SUITE_P(Fragments, AssemblyTest, ::testing::Values(
    AssemblyCase{"pair", {kPair1[0], kPair1[1]}, {false, true}},
    AssemblyCase{"mismatchingIdentifiers", {kPair1[0], kPair2[1]}, {false, false}},
    AssemblyCase{"mismatchDiscardsTheWaitingFragment", {kPair1[0], kPair2[1], kPair1[1]}, {false, false, false}},
    AssemblyCase{"newFirstWhileWaiting", {kPair1[0], kPair2[0], kPair2[1]}, {false, false, false}},
    AssemblyCase{"caughtAgainFromTheNextFirst", {kPair1[0], kPair2[0], kPair2[1], kPair1[0], kPair1[1]}, {false, false, false, false, true}},
    AssemblyCase{"secondWithoutFirst", {kPair1[1]}, {false}},
    AssemblyCase{"repeatedSecond", {kPair1[0], kPair1[1], kPair1[1]}, {false, true, false}},
    AssemblyCase{"threeFragmentsLeaveTheWaitingOne", {kPair1[0], kThreeFragments, kPair1[1]}, {false, false, true}},
    AssemblyCase{"otherTwoFragmentMessageDiscards", {kPair1[0], kTwoFragmentMsg1, kPair1[1]}, {false, false, false}},
    AssemblyCase{"otherTwoFragmentMessageAlone", {kTwoFragmentMsg1}, {false}},
    AssemblyCase{"singleSentenceInBetween", {kPair1[0], "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A", kPair1[1]}, {false, true, true}},
    AssemblyCase{"fragmentWithoutIdentifier", {"!AIVDM,2,1,,A,15RTgt0PAso;90TK,0*00", "!AIVDM,2,1,,A,55NOvQP1u>QIL,0*00"}, {true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Message5Assembly, ReceivedAndOwnSentencesShareTheProgramWideSlot)
{
    // The two-argument call uses the program-wide Msg5_Setup, so the test clears it before and
    // after to stay independent of test order.
    Msg5_Setup = TMsg5_setup{};
    AisEncoder::Msg5 m;
    m.MMSI = 211000001;
    const auto vdm = AisEncoder::EncodeSentences(m, AisEncoder::Source::VDM, 'A', 3);
    const auto vdo = AisEncoder::EncodeSentences(m, AisEncoder::Source::VDO, 'A', 3);
    T_NMEA_VD vd;
    EXPECT_FALSE(Eval_NMEA_Sentence(vdm[0], vd));
    EXPECT_TRUE(Eval_NMEA_Sentence(vdo[1], vd));
    // A VDM first and a VDO second fragment join when their identifiers agree, and the source
    // comes from the sentence that completes the pair.
    EXPECT_EQ(vd.Source, T_AI_VD::VDO);
    Msg5_Setup = TMsg5_setup{};
}

TEST(GetMsgID, EveryNumberPassesThrough)
{
    EXPECT_EQ(GetMsgID(""), 0);
    EXPECT_EQ(GetMsgID("1"), 1);
    EXPECT_EQ(GetMsgID("5"), 5);
    EXPECT_EQ(GetMsgID(">"), 14);
    EXPECT_EQ(GetMsgID("`"), 40);
    EXPECT_EQ(GetMsgID("w"), 63);
    // With no seventh character, message 24 counts as part A.
    EXPECT_EQ(GetMsgID("H"), 240);
}

// The armouring alphabet is exactly the characters the encoder writes for some six-bit value.
TEST(ArmouringAlphabet, IsWhatTheEncoderWrites)
{
    // A round trip finds the foreign characters: X becomes 40, which is written back as a
    // backquote, so X is not in the alphabet.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(IsArmouringChar(c), AisEncoder::ArmourChar(unsigned(ASCII_to_6Bit(c))) == char(c)) << c;
}

// A payload character outside the armouring alphabet (a NUL leaves the XOR checksum as it is, and
// was read as some six-bit value: a vessel that never sent) makes the sentence invalid on both
// decoding paths, in a single sentence and in either fragment; the good messages still decode.
TEST(ArmouringAlphabet, ForeignCharactersInvalidateTheSentenceOnBothPaths)
{
    const std::vector<std::string> lines = ReadLines(FixturePath("robustness/bad-payload.log"));
    // One entry per line of the fixture; only the first and seventh lines yield a message. Both
    // decoders keep their state across the lines, so the order of the file is part of the test.
    const std::vector<bool> decoded{true, false, false, false, false, false, true, false, false, false, false};
    ASSERT_EQ(lines.size(), decoded.size());
    TMsg5_setup setup;
    TLogFragments fragments;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        T_NMEA_VD vd;
        EXPECT_EQ(Eval_NMEA_Sentence(lines[i], vd, setup), decoded[i]) << "configuration tool, line " << i + 1;
        const std::string_view line = std::string_view(lines[i]).substr(0, lines[i].find('\r'));
        TFieldViews fields;
        // A foreign character does not change the class of the line; the refusal comes only when
        // take looks at the fragment.
        ASSERT_EQ(ClassifyLogLine(line, fields), LogLineVDM) << "line " << i + 1;
        std::string_view payload;
        EXPECT_EQ(fragments.take(fields, payload), decoded[i]) << "log analysis, line " << i + 1;
    }
}
