#pragma once
// JSON Lines output of aisdecode: one object per decoded message, the message record's field
// names as keys. Appends to a caller-owned buffer so that nothing is allocated per field.
#include "AIS_Analysis.h"
#include "AIS_ConfigTool.h"

#include <cstdint>
#include <string>
#include <string_view>

class JsonObject {
public:
    explicit JsonObject(std::string& out) : m_out(out) { m_out += '{'; }
    void text(std::string_view key, std::string_view value);
    void number(std::string_view key, int64_t value);
    void beginObject(std::string_view key);
    void endObject();
    void end() { m_out += "}\n"; }

private:
    void key(std::string_view key);
    std::string& m_out;
    bool m_first = true;
};

// The "fields" object of each message record.
void WriteFields(JsonObject& o, const ConfigCodec::TMsg1& m);
void WriteFields(JsonObject& o, const AnalysisCodec::TMsg1& m);
void WriteFields(JsonObject& o, const AnalysisCodec::TMsg14& m);
void WriteFields(JsonObject& o, const TMsg5& m);
void WriteFields(JsonObject& o, const TMsg18& m);
void WriteFields(JsonObject& o, const TMsg24A& m);
void WriteFields(JsonObject& o, const TMsg24B& m);
