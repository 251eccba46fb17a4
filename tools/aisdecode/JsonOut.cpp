/*
 * Builds JSON by appending straight to the string the JsonObject was given. A value call goes
 * through key(), which places the comma and the quoted name, and then adds the value. One flag,
 * m_first, decides about commas at every nesting depth, so calls must come in output order and
 * each beginObject needs its endObject. The WriteFields overloads add a record's members in a
 * fixed order and leave closing the outer object to their caller.
 */
#include "JsonOut.h"

#include <charconv>

namespace {

// Bytes from 0x80 up pass through unchanged, so the output keeps the encoding the value came in.
void AppendEscaped(std::string& out, std::string_view s)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (char c : s) {
        // Where char is signed, a byte such as 0xE4 would be negative, count as below 0x20 and
        // index kHex out of range.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') { // both are letters of the AIS six-bit alphabet
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            // Two digits suffice below 0x20: 0x1f gives 1 and 15, written as 1f after the zeros.
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
}

} // namespace

// The name is copied without escaping, so it must hold no quote, backslash or control character.
void JsonObject::key(std::string_view key)
{
    if (!m_first)
        m_out += ',';
    m_first = false;
    m_out += '"';
    m_out += key;
    m_out += "\":";
}

void JsonObject::text(std::string_view k, std::string_view value)
{
    key(k);
    m_out += '"';
    AppendEscaped(m_out, value);
    m_out += '"';
}

void JsonObject::number(std::string_view k, int64_t value)
{
    key(k);
    // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room. to_chars writes no terminator; r.ptr marks the end.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    m_out.append(buf, r.ptr);
}

void JsonObject::beginObject(std::string_view k)
{
    key(k);
    m_out += '{';
    m_first = true;
}

void JsonObject::endObject()
{
    m_out += '}';
    // The object just closed was itself a member of the outer one, so the next key needs a comma
    // even if nothing was written inside.
    m_first = false;
}

void WriteFields(JsonObject& o, const ConfigCodec::TMsg1& m)
{
    o.text("MMSI", m.MMSI);
    o.text("NavStatus", m.NavStatus);
    o.text("Speed", m.Speed);
    o.text("Lon", m.Lon);
    o.text("Lat", m.Lat);
    o.text("COG", m.COG);
    o.text("TH", m.TH);
}

void WriteFields(JsonObject& o, const AnalysisCodec::TMsg1& m)
{
    o.text("MsgID", m.MsgID);
    o.text("RI", m.RI);
    o.text("MMSI", m.MMSI);
    o.text("NavStatus", m.NavStatus);
    o.text("ROT", m.ROT);
    o.text("Speed", m.Speed);
    o.text("PA", m.PA);
    o.text("Lon", m.Lon);
    o.text("Lat", m.Lat);
    o.text("COG", m.COG);
    o.text("TH", m.TH);
    o.text("TimeStamp", m.TimeStamp);
    o.text("SpMan", m.SpMan);
    o.text("Spare", m.Spare);
    o.text("RAIM", m.RAIM);
    o.text("SyncState", m.SyncState);
    o.text("SlotTO", m.SlotTO);
    o.text("RxStat", m.RxStat);
    o.text("SlotNo", m.SlotNo);
    o.text("UTC_h_min", m.UTC_h_min);
    o.text("SlotIncr", m.SlotIncr);
}

void WriteFields(JsonObject& o, const AnalysisCodec::TMsg14& m)
{
    o.text("Rep", m.Rep);
    o.text("MMSI", m.MMSI);
    o.text("Text", m.Text);
    o.text("Spare", m.Spare);
}

void WriteFields(JsonObject& o, const TMsg5& m)
{
    o.text("MMSI", m.MMSI);
    // These two go out as bare JSON numbers, not as quoted strings.
    o.number("Num_Stat", m.Num_Stat);
    o.number("Num_Dyn", m.Num_Dyn);
    o.text("IMO", m.IMO);
    o.text("CallSign", m.CallSign);
    o.text("ShipName", m.ShipName);
    o.text("ShipsType", m.ShipsType);
    o.beginObject("Dimension");
    o.text("Laenge", m.Dimension.Laenge);
    o.text("Breite", m.Dimension.Breite);
    o.endObject();
    o.text("GNSS", m.GNSS);
    o.text("ETA", m.ETA);
    o.text("Draught", m.Draught);
    o.text("Destination", m.Destination);
}

void WriteFields(JsonObject& o, const TMsg18& m)
{
    o.text("Rep", m.Rep);
    o.text("MMSI", m.MMSI);
    o.text("Sp1", m.Sp1);
    o.text("SOG", m.SOG);
    o.text("PA", m.PA);
    o.text("Lon", m.Lon);
    o.text("Lat", m.Lat);
    o.text("COG", m.COG);
    o.text("TH", m.TH);
    o.text("TimeStamp", m.TimeStamp);
    o.text("Sp2", m.Sp2);
    o.text("CB_Unit", m.CB_Unit);
    o.text("CB_Disp", m.CB_Disp);
    o.text("CB_DSC", m.CB_DSC);
    o.text("CB_Band", m.CB_Band);
    o.text("CB_M22", m.CB_M22);
    o.text("Mode", m.Mode);
    o.text("RAIM", m.RAIM);
    o.text("Comm_Flag", m.Comm_Flag);
    o.text("Comm_State", m.Comm_State);
}

void WriteFields(JsonObject& o, const TMsg24A& m)
{
    o.text("Rep", m.Rep);
    o.text("MMSI", m.MMSI);
    o.text("PN", m.PN);
    o.text("Name", m.Name);
}

void WriteFields(JsonObject& o, const TMsg24B& m)
{
    o.text("Rep", m.Rep);
    o.text("MMSI", m.MMSI);
    o.text("PN", m.PN);
    o.text("ShipType", m.ShipType);
    o.text("VendorID", m.VendorID);
    o.text("CallSign", m.CallSign);
    o.beginObject("Dimension");
    o.text("A", m.Dimension.A);
    o.text("B", m.Dimension.B);
    o.text("C", m.Dimension.C);
    o.text("D", m.Dimension.D);
    o.endObject();
    o.text("Sp", m.Sp);
}
