/*
 * Turns one line of AIS input into at most one JSON line, along the road chosen when the object
 * was built. A road accepts or drops the sentence, waits until its message is complete, then
 * decodes it and writes the object. Unfinished messages live in members between calls, so the
 * lines of a stream must come in their received order, and two streams through one object would
 * mix their fragments.
 */
#include "AisDecode.h"

#include "AIS_Analysis.h"
#include "AIS_ConfigTool.h"
#include "AIS_Payload.h"
#include "JsonOut.h"
#include "LogLine.h"

namespace {

template <class Msg>
void WithFields(JsonObject& o, const Msg& m)
{
    // The type of m selects the WriteFields to call, so the switches below only have to pick a
    // decoder.
    o.beginObject("fields");
    WriteFields(o, m);
    o.endObject();
}

} // namespace

bool AisDecode::decodeLine(std::string_view line, std::string& out)
{
    switch (m_path) {
    case Path::ConfigTool: return configToolLine(line, out);
    case Path::Analysis: return analysisLine(line, out);
    case Path::Gpsd: return gpsdLine(line, out);
    }
    return false;
}

bool AisDecode::gpsdLine(std::string_view line, std::string& out)
{
    std::string_view payload;
    int fillBits = 0;
    // The order of the two tests matters: add works on the sentence that the parse has just
    // filled. An unfinished message stops here.
    if (!ParseVdmSentence(line, m_sentence) || !m_joined.add(m_sentence, payload, fillBits))
        return false;
    // A decoded message can still give no line: write holds back part A of message 24 until its
    // part B comes.
    return DecodeAis(payload, fillBits, m_message) && m_gpsd.write(m_message, out);
}

bool AisDecode::configToolLine(std::string_view line, std::string& out)
{
    // The record is fresh for every sentence, as the configuration tool's callers pass it.
    m_vd.Source = T_AI_VD::VDM;
    m_vd.Channel = T_AI_Chan::A;
    m_vd.MsgID = 0;
    if (!Eval_NMEA_Sentence(line, m_vd, m_msg5Setup))
        return false;
    // Built only once the sentence is accepted, so a rejected line leaves out untouched.
    JsonObject o(out);
    o.number("msgid", m_vd.MsgID);
    o.text("source", m_vd.Source == T_AI_VD::VDO ? "VDO" : "VDM");
    o.text("channel", m_vd.Channel == T_AI_Chan::B ? "B" : "A");
    const std::string_view p = m_vd.MsgStr;
    switch (m_vd.MsgID) {
    case 1: case 2: case 3: WithFields(o, ConfigCodec::Msg1Decode(p)); break;
    case 5: WithFields(o, ConfigCodec::Msg5Decode(p)); break;
    case 18: WithFields(o, Msg18Decode(p)); break;
    case kMsgID24A: WithFields(o, Msg24ADecode(p)); break;
    case kMsgID24B: WithFields(o, Msg24BDecode(p)); break;
    default: break; // no decoder: the identification keys only
    }
    o.end();
    return true;
}

bool AisDecode::analysisLine(std::string_view line, std::string& out)
{
    // Log files are read as lines without their line end.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    TFieldViews& f = m_fields;
    const int kind = ClassifyLogLine(line, f);
    if (kind != LogLineVDM && kind != LogLineVDO)
        return false;
    std::string_view payload;
    if (!m_fragments.take(f, payload))
        return false;
    const int id = GetMsgID(payload);
    JsonObject o(out);
    o.number("msgid", id);
    o.text("source", kind == LogLineVDO ? "VDO" : "VDM");
    switch (id) {
    case 1: case 2: case 3: WithFields(o, AnalysisCodec::Msg1Decode(payload)); break;
    case 5: WithFields(o, AnalysisCodec::Msg5Decode(payload)); break;
    case 14: WithFields(o, AnalysisCodec::Msg14Decode(payload)); break;
    case 18: WithFields(o, Msg18Decode(payload)); break;
    case kMsgID24A: WithFields(o, Msg24ADecode(payload)); break;
    case kMsgID24B: WithFields(o, Msg24BDecode(payload)); break;
    // Other identifiers still give an object, with msgid and source but no fields.
    default: break;
    }
    o.end();
    return true;
}
