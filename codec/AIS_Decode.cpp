/*
 * Turns the six-bit payload of an AIS message into numbers. DecodeAis lets TAisBits::assign unpack
 * the characters into bytes, reads type, repeat and MMSI, checks the length for that type and
 * stores the struct of the matching decoder in m.body. The decoders here keep raw field values
 * without scaling or range checks, and rely on the length check before them and on bits past the
 * end reading as zeros. Binary payloads are kept as a bit range within m.bits, not as a copy, so
 * they hold only until the same object is decoded into again.
 */
#include "AIS_Decode.h"

#include "AIS_Messages.h"
#include "AIS_Payload.h"

#include <cstring>

namespace {

// Smallest and largest length in bits a receiver sends for each type; 0 = unknown type.
struct TLengths {
    int min, max;
};
// The index is the message type, so the rows must stay in order from 0 to 27. Types 1 to 3 pass
// from 163 bits on: 28 characters are 168 bits, less up to 5 fill bits.
constexpr std::array<TLengths, 28> kLengths{{
    {0, 0},
    {163, TAisBits::kMaxBits}, {163, TAisBits::kMaxBits}, {163, TAisBits::kMaxBits}, // 1-3
    {168, TAisBits::kMaxBits}, // 4
    {420, TAisBits::kMaxBits}, // 5
    {88, 1008},                // 6
    {72, 168},                 // 7
    {56, 1008},                // 8
    {168, TAisBits::kMaxBits}, // 9
    {72, TAisBits::kMaxBits},  // 10
    {168, TAisBits::kMaxBits}, // 11
    {72, 1008},                // 12
    {72, 168},                 // 13
    {40, 1008},                // 14
    {88, 168},                 // 15
    {96, 168},                 // 16
    {80, 816},                 // 17
    {168, TAisBits::kMaxBits}, // 18
    {312, TAisBits::kMaxBits}, // 19
    {72, 186},                 // 20
    {272, 368},                // 21
    {168, TAisBits::kMaxBits}, // 22
    {160, TAisBits::kMaxBits}, // 23
    {160, TAisBits::kMaxBits}, // 24 (part A 160..168, part B from 168: see DecodeStaticReport)
    {40, 168},                 // 25
    {60, 1004},                // 26
    {96, 168},                 // 27 (96 or 168: see AisLengthAccepted)
}};

// An end at or before start gives length 0, so a message 8 of the minimum 56 bits has an empty
// payload.
TAisData DataFrom(int start, int end)
{
    return end > start ? TAisData{start, end - start} : TAisData{start, 0};
}

// Every decoder below reads like the message's field table: field, first bit, width. Messages
// 1/2/3, 5, 18 and 24 read the field tables of AIS_Messages.h, which the text records' decoders
// read too, so each position is written once.


TAisBaseStation DecodeBaseStation(const TAisBits& b)
{
    // Serves messages 4 and 11. Date and time are stored as sent, so a month of 0 or an hour of 24
    // reaches the caller unchanged.
    TAisBaseStation m;
    m.year = b.u(38, 14);
    m.month = b.u(52, 4);
    m.day = b.u(56, 5);
    m.hour = b.u(61, 5);
    m.minute = b.u(66, 6);
    m.second = b.u(72, 6);
    m.accuracy = b.flag(78);
    m.lon = b.s(79, 28);
    m.lat = b.s(107, 27);
    m.epfd = b.u(134, 4);
    m.raim = b.flag(148);
    m.radio = b.u(149, 19);
    return m;
}


TAisBinaryAddressed DecodeBinaryAddressed(const TAisBits& b)
{
    TAisBinaryAddressed m;
    m.seqno = b.u(38, 2);
    m.destMmsi = b.u(40, 30);
    m.retransmit = b.flag(70);
    m.dac = b.u(72, 10);
    m.fid = b.u(82, 6);
    m.data = DataFrom(88, b.size());
    return m;
}

TAisAcknowledge DecodeAcknowledge(const TAisBits& b)
{
    TAisAcknowledge m;
    for (int k = 0; k < 4; ++k) {
        // The slots start at bits 40, 72, 104 and 136. A 72-bit message fills only the first; the
        // others lie past the end and come out as 0.
        m.mmsi[static_cast<std::size_t>(k)] = b.u(40 + 32 * k, 30);
        m.seqno[static_cast<std::size_t>(k)] = b.u(70 + 32 * k, 2);
    }
    return m;
}

TAisBinaryBroadcast DecodeBinaryBroadcast(const TAisBits& b)
{
    TAisBinaryBroadcast m;
    m.dac = b.u(40, 10);
    m.fid = b.u(50, 6);
    m.data = DataFrom(56, b.size());
    return m;
}

TAisSarAircraft DecodeSarAircraft(const TAisBits& b)
{
    TAisSarAircraft m;
    m.alt = b.u(38, 12);
    m.speed = b.u(50, 10);
    m.accuracy = b.flag(60);
    m.lon = b.s(61, 28);
    m.lat = b.s(89, 27);
    m.course = b.u(116, 12);
    m.second = b.u(128, 6);
    m.regional = b.u(134, 8);
    m.dte = b.flag(142);
    m.assigned = b.flag(146);
    m.raim = b.flag(147);
    m.radio = b.u(148, 20);
    return m;
}

TAisSafetyAddressed DecodeSafetyAddressed(const TAisBits& b)
{
    TAisSafetyAddressed m;
    m.seqno = b.u(38, 2);
    m.destMmsi = b.u(40, 30);
    m.retransmit = b.flag(70);
    // The text is what follows the 72 header bits, in whole characters: 1008 bits give (1008 - 72)
    // / 6 = 156.
    ReadAisText(b, 72, (b.size() - 72) / 6, m.text);
    return m;
}


// An 88-bit message ends after offset1_1; the second request and the second station then read as
// zeros.
TAisInterrogation DecodeInterrogation(const TAisBits& b)
{
    TAisInterrogation m;
    m.mmsi1 = b.u(40, 30);
    m.type1_1 = b.u(70, 6);
    m.offset1_1 = b.u(76, 12);
    m.type1_2 = b.u(90, 6);
    m.offset1_2 = b.u(96, 12);
    m.mmsi2 = b.u(110, 30);
    m.type2_1 = b.u(140, 6);
    m.offset2_1 = b.u(146, 12);
    return m;
}

TAisAssignment DecodeAssignment(const TAisBits& b)
{
    TAisAssignment m;
    m.mmsi1 = b.u(40, 30);
    m.offset1 = b.u(70, 12);
    m.increment1 = b.u(82, 10);
    // The second station only in the long form (144 bits); the short one ends in spare bits.
    const bool second = b.size() >= 144;
    // Without the test, the spare bits 92 to 95 of a 96-bit message would become the top four bits
    // of mmsi2.
    m.mmsi2 = second ? b.u(92, 30) : 0;
    m.offset2 = second ? b.u(122, 12) : 0;
    m.increment2 = second ? b.u(134, 10) : 0;
    return m;
}

// The position has 18 and 17 bits instead of 28 and 27 and a coarser unit, so it must not be
// scaled like that of a position report.
TAisDgnss DecodeDgnss(const TAisBits& b)
{
    TAisDgnss m;
    m.lon = b.s(40, 18);
    m.lat = b.s(58, 17);
    m.data = DataFrom(80, b.size());
    return m;
}


TAisPositionBExtended DecodePositionBExtended(const TAisBits& b)
{
    TAisPositionBExtended m;
    m.reserved = b.u(38, 8);
    m.speed = b.u(46, 10);
    m.accuracy = b.flag(56);
    m.lon = b.s(57, 28);
    m.lat = b.s(85, 27);
    m.course = b.u(112, 12);
    m.heading = b.u(124, 9);
    m.second = b.u(133, 6);
    m.regional = b.u(139, 4);
    ReadAisText(b, 143, 20, m.shipName);
    m.shipType = b.u(263, 8);
    m.toBow = b.u(271, 9);
    m.toStern = b.u(280, 9);
    m.toPort = b.u(289, 6);
    m.toStarboard = b.u(295, 6);
    m.epfd = b.u(301, 4);
    m.raim = b.flag(305);
    m.dte = b.flag(306);
    m.assigned = b.flag(307);
    return m;
}

TAisDataLink DecodeDataLink(const TAisBits& b)
{
    TAisDataLink m;
    for (int k = 0; k < 4; ++k) {
        // The blocks start at 40, 70, 100 and 130.
        const int at = 40 + 30 * k;
        m.block[static_cast<std::size_t>(k)] = {b.u(at, 12), b.u(at + 12, 4), b.u(at + 16, 3), b.u(at + 19, 11)};
    }
    return m;
}

TAisAidToNavigation DecodeAidToNavigation(const TAisBits& b)
{
    TAisAidToNavigation m;
    m.aidType = b.u(38, 5);
    ReadAisText(b, 43, 20, m.name);
    m.accuracy = b.flag(163);
    m.lon = b.s(164, 28);
    m.lat = b.s(192, 27);
    m.toBow = b.u(219, 9);
    m.toStern = b.u(228, 9);
    m.toPort = b.u(237, 6);
    m.toStarboard = b.u(243, 6);
    m.epfd = b.u(249, 4);
    m.second = b.u(253, 6);
    m.offPosition = b.flag(259);
    m.regional = b.u(260, 8);
    m.raim = b.flag(268);
    m.virtualAid = b.flag(269);
    m.assigned = b.flag(270);
    // The name extension follows the fixed part and continues the name.
    TAisText<16> extension;
    ReadAisText(b, 272, (b.size() - 272) / 6, extension);
    // ReadAisText has set n to 20, padding included, so the extension lands from index 20 on. The
    // limit of 368 bits for this type allows (368 - 272) / 6 = 16 more characters, 36 in all; at
    // 272 bits there are none.
    for (uint8_t k = 0; k < extension.n; ++k)
        m.name.c[m.name.n++] = extension.c[k];
    return m;
}

TAisChannelManagement DecodeChannelManagement(const TAisBits& b)
{
    TAisChannelManagement m{};
    m.channelA = b.u(40, 12);
    m.channelB = b.u(52, 12);
    m.txrx = b.u(64, 4);
    m.power = b.flag(68);
    // Bits 69 to 138 hold either two station MMSIs or the corners of an area. The flag that
    // decides lies behind them and must be read first.
    m.addressed = b.flag(139);
    if (m.addressed) {
        m.dest1 = b.u(69, 30);
        m.dest2 = b.u(104, 30);
    } else {
        m.neLon = b.s(69, 18);
        m.neLat = b.s(87, 17);
        m.swLon = b.s(104, 18);
        m.swLat = b.s(122, 17);
    }
    m.bandA = b.flag(140);
    m.bandB = b.flag(141);
    m.zoneSize = b.u(142, 3);
    return m;
}

TAisGroupAssignment DecodeGroupAssignment(const TAisBits& b)
{
    TAisGroupAssignment m;
    m.neLon = b.s(40, 18);
    m.neLat = b.s(58, 17);
    m.swLon = b.s(75, 18);
    m.swLat = b.s(93, 17);
    m.stationType = b.u(110, 4);
    m.shipType = b.u(114, 8);
    m.txrx = b.u(144, 2);
    m.interval = b.u(146, 4);
    m.quiet = b.u(150, 4);
    return m;
}



// The header length depends on two flags: 40 bits, plus 30 for a destination, plus 16 for an
// application id. The 20 radio bits of type 26 are taken off the end before the payload is
// measured. With 60 bits and neither flag set, at and end are both 40 and the payload is empty;
// with the addressed flag set, at is 70, beyond end, and the length becomes -1.
TAisSlotBinary DecodeSlotBinary(const TAisBits& b, bool withRadio)
{
    TAisSlotBinary m{};
    m.addressed = b.flag(38);
    m.structured = b.flag(39);
    int at = 40;
    if (m.addressed) {
        m.destMmsi = b.u(at, 30);
        at += 30;
    }
    if (m.structured) {
        m.appId = b.u(at, 16);
        at += 16;
    }
    int end = b.size();
    if (withRadio) {
        end -= 20;
        m.radio = end >= at ? b.u(end, 20) : 0;
    }
    // A header longer than the message leaves a payload of -1 bits: refused by DecodeAis.
    m.data = end >= at ? DataFrom(at, end) : TAisData{at, -1};
    return m;
}

// The fields end at bit 94, so the 96-bit and 168-bit forms decode alike. Position, speed and
// course are coarser than in messages 1 to 3 and need their own scaling.
TAisLongRange DecodeLongRange(const TAisBits& b)
{
    TAisLongRange m;
    m.accuracy = b.flag(38);
    m.raim = b.flag(39);
    m.status = b.u(40, 4);
    m.lon = b.s(44, 18);
    m.lat = b.s(62, 17);
    m.speed = b.u(79, 6);
    m.course = b.u(85, 9);
    m.gnss = b.flag(94);
    return m;
}

} // namespace

// A count above N is cut to N; zero or less leaves the text empty. Padding characters are stored
// too, so n is the number read, not the length of the visible text. The body is not in the header,
// so each N in use needs its own instantiation below.
template <int N>
void ReadAisText(const TAisBits& b, int start, int chars, TAisText<N>& t)
{
    if (chars > N)
        chars = N;
    t.n = 0;
    for (int k = 0; k < chars; ++k)
        t.c[t.n++] = static_cast<char>(Bit6_to_ASCII(static_cast<int>(b.u(start + 6 * k, 6))));
}
template void ReadAisText(const TAisBits&, int, int, TAisText<7>&);
template void ReadAisText(const TAisBits&, int, int, TAisText<20>&);
template void ReadAisText(const TAisBits&, int, int, TAisText<36>&);
template void ReadAisText(const TAisBits&, int, int, TAisText<16>&);
template void ReadAisText(const TAisBits&, int, int, TAisText<156>&);
template void ReadAisText(const TAisBits&, int, int, TAisText<161>&);

// Refuses a fill count outside 0 to 5, a payload above kMaxBits, and one with fewer bits than the
// fill count; m_bits is then left at 0. An empty payload with no fill bits passes here, but
// DecodeAis refuses it as type 0.
bool TAisBits::assign(std::string_view payload, int fillBits)
{
    m_bits = 0;
    const int total = static_cast<int>(payload.size()) * 6;
    if (fillBits < 0 || fillBits > 5 || payload.size() > static_cast<std::size_t>(kMaxBits / 6) || total < fillBits)
        return false;
    // Six bits at a time into a 32-bit accumulator, four characters = three bytes.
    std::size_t out = 0;
    std::size_t k = 0;
    const std::size_t n = payload.size();
    for (; k + 4 <= n; k += 4) {
        const uint32_t v = (static_cast<uint32_t>(ASCII_to_6Bit(static_cast<unsigned char>(payload[k]))) << 18)
            | (static_cast<uint32_t>(ASCII_to_6Bit(static_cast<unsigned char>(payload[k + 1]))) << 12)
            | (static_cast<uint32_t>(ASCII_to_6Bit(static_cast<unsigned char>(payload[k + 2]))) << 6)
            | static_cast<uint32_t>(ASCII_to_6Bit(static_cast<unsigned char>(payload[k + 3])));
        m_bytes[out++] = static_cast<uint8_t>(v >> 16);
        m_bytes[out++] = static_cast<uint8_t>(v >> 8);
        m_bytes[out++] = static_cast<uint8_t>(v);
    }
    uint32_t v = 0;
    int have = 0;
    for (; k < n; ++k) {
        v = (v << 6) | static_cast<uint32_t>(ASCII_to_6Bit(static_cast<unsigned char>(payload[k])));
        have += 6;
        while (have >= 8) {
            have -= 8;
            m_bytes[out++] = static_cast<uint8_t>(v >> have);
        }
    }
    // Left-over bits move to the top of their byte: three remaining characters are 18 bits, so two
    // full bytes, then 2 bits shifted left by 6.
    if (have > 0)
        m_bytes[out++] = static_cast<uint8_t>(v << (8 - have));
    // The object may still hold a longer, earlier message, whose bytes would otherwise show up in
    // reads past the new end.
    std::memset(m_bytes.data() + out, 0, m_bytes.size() - out);
    m_bits = total - fillBits;
    // The fill bits read as zeros, as the bits past the end do.
    if (m_bits & 7)
        m_bytes[static_cast<std::size_t>(m_bits >> 3)] &= static_cast<uint8_t>(0xFF00u >> (m_bits & 7));
    // The mask clears fill bits within the last byte in use, this loop a whole byte written beyond
    // it. With 71 characters and 2 fill bits, 424 bits need 53 bytes but 54 were written, so byte
    // 53 is cleared here.
    for (std::size_t z = static_cast<std::size_t>((m_bits + 7) >> 3); z < out; ++z)
        m_bytes[z] = 0;
    return true;
}

// The type is checked before it serves as table index. Type 27 is compared exactly, since a range
// from 96 to 168 would also admit 120 bits.
bool AisLengthAccepted(uint32_t type, int bits)
{
    if (type >= kLengths.size() || type == 0)
        return false;
    if (type == 27)
        return bits == 96 || bits == 168;
    return bits >= kLengths[type].min && bits <= kLengths[type].max;
}

// Whenever this returns false, m.body is monostate. If the payload could not be unpacked, type,
// repeat and mmsi keep their former values; after a later refusal they are those of the new
// message.
bool DecodeAis(std::string_view payload, int fillBits, TAisMessage& m)
{
    if (!m.bits.assign(payload, fillBits)) {
        m.body = std::monostate{};
        return false;
    }
    const TAisBits& b = m.bits;
    m.type = b.u(0, 6);
    m.repeat = b.u(6, 2);
    m.mmsi = b.u(8, 30);
    if (!AisLengthAccepted(m.type, b.size())) {
        m.body = std::monostate{};
        return false;
    }
    switch (m.type) {
    case 1: case 2: case 3: m.body = DecodePositionA(b); break;
    case 4: case 11: m.body = DecodeBaseStation(b); break;
    case 5: m.body = DecodeStaticVoyage(b); break;
    case 6: m.body = DecodeBinaryAddressed(b); break;
    case 7: case 13: m.body = DecodeAcknowledge(b); break;
    case 8: m.body = DecodeBinaryBroadcast(b); break;
    case 9: m.body = DecodeSarAircraft(b); break;
    case 10: m.body = TAisUtcEnquiry{b.u(40, 30)}; break;
    case 12: m.body = DecodeSafetyAddressed(b); break;
    case 14: m.body = DecodeSafetyBroadcast(b); break;
    case 15: m.body = DecodeInterrogation(b); break;
    case 16: m.body = DecodeAssignment(b); break;
    case 17: m.body = DecodeDgnss(b); break;
    case 18: m.body = DecodePositionB(b); break;
    case 19: m.body = DecodePositionBExtended(b); break;
    case 20: m.body = DecodeDataLink(b); break;
    case 21: m.body = DecodeAidToNavigation(b); break;
    case 22: m.body = DecodeChannelManagement(b); break;
    case 23: m.body = DecodeGroupAssignment(b); break;
    case 24: {
        // The part number is known only after decoding, so the table's wider range for type 24 is
        // narrowed here.
        const TAisStaticReport r = DecodeStaticReport(b, m.mmsi);
        // Part A is 160 to 168 bits long, part B at least 168.
        if ((r.part == 0 && b.size() > 168) || (r.part != 0 && b.size() < 168)) {
            m.body = std::monostate{};
            return false;
        }
        m.body = r;
        break;
    }
    case 25: case 26: {
        const TAisSlotBinary r = DecodeSlotBinary(b, m.type == 26);
        // Shorter than the header its flags announce.
        if (r.data.bits < 0) {
            m.body = std::monostate{};
            return false;
        }
        m.body = r;
        break;
    }
    case 27: m.body = DecodeLongRange(b); break;
    default: m.body = std::monostate{}; return false;
    }
    return true;
}
