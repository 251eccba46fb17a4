/*
 * Turns one line of text into a T_NMEA_VD. The text from the first "!" up to a CR is split into
 * non-empty fields, and their number alone picks the road: six fields are a single sentence, seven
 * may be half of a message 5. A single sentence is finished in one call. A message 5 takes two
 * calls with the same TMsg5_setup, the first of which stores its payload and returns false. Output
 * fields may already be changed when the result is false, so read them only on true.
 */
#include "NMEA_VD.h"

#include "AIS_Payload.h"

#include <array>

TMsg5_setup Msg5_Setup;

namespace {

// Seven is the longest accepted form: head, total, number, identifier, channel, payload, fill bits
// with checksum.
constexpr std::size_t kMaxFields = 7;

// Splits at commas and line feeds; blanks, CRs and LFs at the start of a field are skipped and
// empty fields are dropped. Returns the number of fields, or kMaxFields + 1 when there are more.
std::size_t SplitFields(std::string_view s, std::array<std::string_view, kMaxFields>& out)
{
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\r' || s[i] == '\n'))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ',' && s[i] != '\n')
            ++i;
        if (i > start) {
            if (n == kMaxFields)
                return kMaxFields + 1;
            out[n++] = s.substr(start, i - start);
        }
        // Only the comma is stepped over here; a line feed is skipped as leading blank of the next
        // field. Of ",," the second comma yields no field, so "!AIVDM,1,1,,A,x,0*hh" gives six.
        if (i < s.size() && s[i] == ',')
            ++i;
    }
    return n;
}

// An unknown head gives false and leaves `source` as it was.
bool SourceOf(std::string_view head, T_AI_VD& source)
{
    if (head == "!AIVDM")
        source = T_AI_VD::VDM;
    else if (head == "!AIVDO")
        source = T_AI_VD::VDO;
    else
        return false;
    return true;
}

bool ChannelOf(std::string_view field, T_AI_Chan& channel)
{
    if (field == "A")
        channel = T_AI_Chan::A;
    else if (field == "B")
        channel = T_AI_Chan::B;
    else
        return false;
    return true;
}

// Message identifier of a single-sentence payload by its first character; 0 = not accepted.
int SingleSentenceMsgID(std::string_view payload)
{
    struct Entry { char first; int id; };
    static constexpr std::array<Entry, 11> kIds{{
        {'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'>', 14}, {'?', 15},
        {'B', 18}, {'C', 19}, {'D', 20}, {'F', 22}, {'G', 23},
    }};
    if (payload.empty())
        return 0;
    // "H" alone does not settle the identifier, so the payload itself is asked for its part.
    if (payload[0] == 'H')
        return Msg24PartID(payload);
    for (const auto& e : kIds)
        if (e.first == payload[0])
            return e.id;
    return 0;
}

// Works on the slot: a first fragment is stored, a second one with the same identifier is put
// behind it. A total other than "2" leaves the slot untouched, while a sentence that fits neither
// step ends the wait.
bool TwoSentenceForm(const std::array<std::string_view, kMaxFields>& f, T_NMEA_VD& vd, TMsg5_setup& setup)
{
    if (f[1] != "2")
        return false;
    SourceOf(f[0], vd.Source);
    ChannelOf(f[4], vd.Channel);
    vd.MsgStr.assign(f[5]);
    if (setup.Step != "1" && !vd.MsgStr.empty() && vd.MsgStr[0] == '5' && f[2] == "1") {
        vd.MsgID = 5;
        setup.Step = std::string("1");
        setup.Nummer.assign(f[3]);
        setup.Inhalt.assign(f[5]);
        return false;
    }
    if (setup.Step == "1" && f[2] == "2" && f[3] == setup.Nummer) {
        // The slot is freed before the joined payload is tested, so a bad pair does not keep it
        // waiting.
        setup.Step = std::string("0");
        vd.MsgStr.insert(0, setup.Inhalt);
        vd.MsgID = 5;
        return IsArmouredPayload(vd.MsgStr);
    }
    setup.Step = std::string("0");
    return false;
}

} // namespace

bool Eval_NMEA_Sentence(std::string_view Sentence, T_NMEA_VD& NMEA_VD, TMsg5_setup& setup)
{
    const std::size_t bang = Sentence.find('!');
    if (bang == std::string_view::npos)
        return false;
    std::string_view s = Sentence.substr(bang);
    const std::size_t cr = s.find('\r');
    if (cr != std::string_view::npos)
        s = s.substr(0, cr);

    std::array<std::string_view, kMaxFields> f;
    const std::size_t n = SplitFields(s, f);
    if (n == 7)
        return TwoSentenceForm(f, NMEA_VD, setup);
    // This also catches kMaxFields + 1, the answer for too many fields.
    if (n != 6)
        return false;

    bool result = SourceOf(f[0], NMEA_VD.Source);
    // ChannelOf stands first so that it runs, and sets the channel, even when the head was not
    // accepted.
    result = ChannelOf(f[3], NMEA_VD.Channel) && result;
    NMEA_VD.MsgStr.assign(f[4]);
    const int id = SingleSentenceMsgID(f[4]);
    if (id == 0 || !IsArmouredPayload(f[4]))
        return false;
    NMEA_VD.MsgID = id;
    return result;
}

bool Eval_NMEA_Sentence(std::string_view Sentence, T_NMEA_VD& NMEA_VD)
{
    return Eval_NMEA_Sentence(Sentence, NMEA_VD, Msg5_Setup);
}
