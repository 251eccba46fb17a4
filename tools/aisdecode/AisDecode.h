#pragma once
// The line-by-line logic of aisdecode: one NMEA line in, zero or one JSON line out.
//
// ConfigToolPath: the configuration tool's road (sentence split with its message 5 assembly,
// then the decoder of the identifier). AnalysisPath: the analysis program's road (log-line
// classifier, so wrong checksums are dropped; its fragment rules; then its decoders). Gpsd: every
// message type, fragments joined per channel and sequential identifier, printed as gpsd's AIS JSON.
#include <string>
#include <string_view>

#include "AIS_Decode.h"
#include "AIS_Fragments.h"
#include "GpsdJson.h"
#include "LogFragments.h"
#include "LogLine.h"
#include "NMEA_VD.h"

class AisDecode {
public:
    enum class Path { ConfigTool, Analysis, Gpsd };
    explicit AisDecode(Path path) : m_path(path) {}

    // Appends the JSON object of `line` (with its newline) to `out` when the line completes a
    // message; returns whether it did.
    bool decodeLine(std::string_view line, std::string& out);

private:
    bool configToolLine(std::string_view line, std::string& out);
    bool analysisLine(std::string_view line, std::string& out);
    bool gpsdLine(std::string_view line, std::string& out);

    Path m_path;
    TMsg5_setup m_msg5Setup;        // configuration tool: the pending first fragment
    TLogFragments m_fragments;      // analysis: the stored first fragment
    T_NMEA_VD m_vd;
    TFieldViews m_fields;
    TVdmSentence m_sentence;        // gpsd: the sentence, its fragments, the message
    TAisFragments m_joined;
    TAisMessage m_message;
    TGpsdJson m_gpsd;
};
