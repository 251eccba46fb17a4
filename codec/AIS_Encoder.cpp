/*
 * Message structs are turned into bit strings, armoured as six-bit characters and split into NMEA
 * sentences. Each Encode overload puts its fields into a BitWriter one after another, so the order
 * and widths of the put calls are the wire layout itself. Finish then takes the armoured text
 * together with its fill bit count, and Sentences needs both to cut the payload into fragments.
 * Values are not range checked: put drops the bits above a field's width.
 */
#include "AIS_Encoder.h"

#include "AIS_Payload.h"
#include "NMEAChecksum.h"

#include <cmath>

namespace AisEncoder {

// Needs a width of at most 64, since the value is shifted by up to width - 1. A width of 0 writes
// nothing.
void BitWriter::put(uint64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        // A new byte starts zeroed, so only one bits have to be set afterwards.
        if (m_count % 8 == 0)
            m_bytes.push_back(0);
        if ((value >> i) & 1u)
            m_bytes.back() |= static_cast<uint8_t>(0x80u >> (m_count % 8));
        ++m_count;
    }
}

void BitWriter::putText(std::string_view text, int chars)
{
    // Text longer than `chars` is cut; shorter text is padded with zeros, the six-bit "@", so the
    // fields after it keep their positions.
    for (int i = 0; i < chars; ++i)
        put(i < static_cast<int>(text.size()) ? TextSixBits(text[static_cast<std::size_t>(i)]) : 0u, 6);
}

std::string BitWriter::armoured(int& fillBits) const
{
    const std::size_t n = static_cast<std::size_t>(m_count);
    // Rounds up to whole characters: 160 bits give 27 characters and 2 fill bits, 168 give 28 and
    // none.
    const std::size_t chars = (n + 5) / 6;
    fillBits = static_cast<int>(chars * 6 - n);
    std::string out;
    out.reserve(chars);
    for (std::size_t c = 0; c < chars; ++c) {
        unsigned v = 0;
        for (std::size_t b = 0; b < 6; ++b) {
            const std::size_t i = c * 6 + b;
            // Fill positions can lie past the last stored byte, so the bound is tested before the
            // byte is read.
            const bool bit = i < n && ((m_bytes[i / 8] >> (7 - i % 8)) & 1u);
            v = (v << 1) | (bit ? 1u : 0u);
        }
        out += ArmourChar(v);
    }
    return out;
}

char ArmourChar(unsigned sixBits)
{
    sixBits &= 63u;
    // The jump skips codes 88 to 95: 39 becomes 87 ("W") and 40 becomes 96 ("`").
    return static_cast<char>(sixBits < 40 ? sixBits + 48 : sixBits + 56);
}

unsigned TextSixBits(char c)
{
    unsigned u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        u -= 32;
    // The low six bits are the alphabet value: "A" (65) gives 1, a blank (32) stays 32.
    return IsSixBitTextChar(static_cast<int>(u)) ? u & 63u : 0u; // else "@"
}

int32_t DegreesToRaw(double degrees)
{
    return static_cast<int32_t>(std::lround(degrees * 600000.0));
}

namespace {

Payload Finish(const BitWriter& w)
{
    Payload p;
    p.text = w.armoured(p.fillBits);
    return p;
}

uint64_t Signed(int64_t v, int width)
{
    // Two's complement cut to the field: -128 in 8 bits becomes 128. The width must stay below 64
    // for the shift to be defined.
    return static_cast<uint64_t>(v) & ((uint64_t{1} << width) - 1);
}

} // namespace

Payload Encode(const Msg1& m)
{
    BitWriter w;
    // The type comes from the message because 1, 2 and 3 share this layout of 168 bits.
    w.put(m.MsgID, 6);
    w.put(m.Repeat, 2);
    w.put(m.MMSI, 30);
    w.put(m.NavStatus, 4);
    w.put(Signed(m.ROT, 8), 8);
    w.put(m.SOG, 10);
    w.put(m.PA, 1);
    w.put(Signed(m.Lon, 28), 28);
    w.put(Signed(m.Lat, 27), 27);
    w.put(m.COG, 12);
    w.put(m.TH, 9);
    w.put(m.TimeStamp, 6);
    w.put(m.Maneuver, 2);
    w.put(m.Spare, 3);
    w.put(m.RAIM, 1);
    w.put(m.RadioStatus, 19);
    return Finish(w);
}

Payload Encode(const Msg5& m)
{
    BitWriter w;
    w.put(5, 6);
    w.put(m.Repeat, 2);
    w.put(m.MMSI, 30);
    w.put(m.AisVersion, 2);
    w.put(m.IMO, 30);
    w.putText(m.CallSign, 7);
    w.putText(m.ShipName, 20);
    w.put(m.ShipType, 8);
    w.put(m.DimA, 9);
    w.put(m.DimB, 9);
    w.put(m.DimC, 6);
    w.put(m.DimD, 6);
    w.put(m.EPFD, 4);
    w.put(m.EtaMonth, 4);
    w.put(m.EtaDay, 5);
    w.put(m.EtaHour, 5);
    w.put(m.EtaMinute, 6);
    w.put(m.Draught, 8);
    w.putText(m.Destination, 20);
    w.put(m.DTE, 1);
    w.put(m.Spare, 1);
    return Finish(w);
}

Payload Encode(const Msg14& m)
{
    BitWriter w;
    w.put(14, 6);
    w.put(m.Repeat, 2);
    w.put(m.MMSI, 30);
    w.put(m.Spare, 2);
    // The text is not padded, so the payload length follows it: 40 bits when empty, 1006 at 161
    // characters.
    const int chars = m.Text.size() > 161 ? 161 : static_cast<int>(m.Text.size());
    w.putText(m.Text, chars);
    return Finish(w);
}

Payload Encode(const Msg18& m)
{
    BitWriter w;
    w.put(18, 6);
    w.put(m.Repeat, 2);
    w.put(m.MMSI, 30);
    w.put(m.Reserved, 8);
    w.put(m.SOG, 10);
    w.put(m.PA, 1);
    w.put(Signed(m.Lon, 28), 28);
    w.put(Signed(m.Lat, 27), 27);
    w.put(m.COG, 12);
    w.put(m.TH, 9);
    w.put(m.TimeStamp, 6);
    w.put(m.Reserved2, 2);
    w.put(m.CsUnit, 1);
    w.put(m.Display, 1);
    w.put(m.DSC, 1);
    w.put(m.Band, 1);
    w.put(m.Msg22, 1);
    w.put(m.Assigned, 1);
    w.put(m.RAIM, 1);
    w.put(m.CommFlag, 1);
    w.put(m.CommState, 19);
    return Finish(w);
}

Payload Encode(const Msg24A& m)
{
    BitWriter w;
    w.put(24, 6);
    w.put(m.Repeat, 2);
    w.put(m.MMSI, 30);
    w.put(m.PartNumber, 2);
    w.putText(m.Name, 20);
    return Finish(w); // 160 bits
}

Payload Encode(const Msg24B& m)
{
    BitWriter w;
    w.put(24, 6);
    w.put(m.Repeat, 2);
    w.put(m.MMSI, 30);
    w.put(m.PartNumber, 2);
    w.put(m.ShipType, 8);
    w.putText(m.VendorID, 7);
    w.putText(m.CallSign, 7);
    w.put(m.DimA, 9);
    w.put(m.DimB, 9);
    w.put(m.DimC, 6);
    w.put(m.DimD, 6);
    w.put(m.Spare, 6);
    return Finish(w); // 168 bits
}

std::vector<std::string> Sentences(const Payload& payload, Source source, char channel, int seqId, std::size_t maxChars)
{
    // Zero would divide by zero in the count below.
    if (maxChars == 0)
        maxChars = 60;
    const std::size_t total = payload.text.size();
    // An empty payload still gives one sentence; 71 characters at 60 each give two, of 60 and 11.
    const std::size_t count = total == 0 ? 1 : (total + maxChars - 1) / maxChars;
    const char* head = source == Source::VDO ? "AIVDO," : "AIVDM,";
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string body = head;
        body += std::to_string(count);
        body += ',';
        body += std::to_string(i + 1);
        body += ',';
        // A single sentence leaves this field empty but keeps its comma.
        if (count > 1)
            body += std::to_string(seqId % 10);
        body += ',';
        body += channel;
        body += ',';
        body.append(payload.text, i * maxChars, maxChars);
        body += ',';
        // Only the last fragment can end in a partly filled character, so the others report 0.
        body += std::to_string(i + 1 == count ? payload.fillBits : 0);
        lines.push_back(NMEAFrame(body, '!', "")); // the sender adds the line end
    }
    return lines;
}

} // namespace AisEncoder
