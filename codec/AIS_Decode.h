#pragma once
// Numeric decode of every AIS message type (1 to 27): raw field values, no texts, no rounding.
// The program's text records and the JSON outputs are made from these values.
//
// A message is read from its bits: the armoured payload less the fill bits of its last
// sentence. Bits past the message end read as zeros, except that the communication state of a
// class A report cut short by its fill bits keeps the bits it has (see TAisBits::tail). Each type accepts the message lengths receivers send for it
// (AisLengthAccepted); a message outside them is not decoded.
#include "AIS_Payload.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <variant>

// The bits of one message, packed eight to a byte, most significant first.
class TAisBits {
public:
    static constexpr int kMaxBits = 1104; // 184 armoured characters; longer payloads are refused

    // False (and no bits) when the payload is longer than kMaxBits or fill is not 0..5.
    bool assign(std::string_view payload, int fillBits);
    int size() const { return m_bits; }

    // Unsigned field of `width` (1..32) bits from message bit `start`; bits past the message
    // end read as zeros.
    uint32_t u(int start, int width) const
    {
        if (start >= m_bits)
            return 0;
        // Eight bytes from the field's first, most significant first: one load and a swap.
        uint64_t v;
        std::memcpy(&v, m_bytes.data() + (start >> 3), sizeof v);
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        v = __builtin_bswap64(v);
#endif
        return static_cast<uint32_t>((v << (start & 7)) >> (64 - width));
    }
    // Two's complement field.
    int32_t s(int start, int width) const
    {
        const uint32_t v = u(start, width);
        const uint32_t sign = uint32_t{1} << (width - 1);
        return static_cast<int32_t>(v ^ sign) - static_cast<int32_t>(sign);
    }
    // The bits from `start` to the message end, at most `width` of them, as a number: a last
    // field that a short message cuts keeps the bits it has.
    uint32_t tail(int start, int width) const
    {
        if (start >= m_bits)
            return 0;
        return u(start, m_bits - start < width ? m_bits - start : width);
    }
    bool flag(int start) const { return u(start, 1) != 0; }
    // The same by a field of a message's field table (AIS_Messages.h).
    uint32_t u(TBitField f) const { return u(f.start, f.width); }
    int32_t s(TBitField f) const { return s(f.start, f.width); }
    bool flag(TBitField f) const { return u(f.start, 1) != 0; }
    const uint8_t* bytes() const { return m_bytes.data(); }

private:
    // Eight spare zero bytes so that a field read never needs a bounds test.
    std::array<uint8_t, kMaxBits / 8 + 8> m_bytes{};
    int m_bits = 0;
};

// Six-bit text as sent, "@" padding included: N characters at most.
template <int N>
struct TAisText {
    std::array<char, N> c{};
    uint8_t n = 0;
    std::string_view raw() const { return {c.data(), n}; }
    // Up to the first "@", trailing blanks removed: what a text field shows.
    std::string_view shown() const
    {
        std::size_t k = 0;
        while (k < n && c[k] != '@')
            ++k;
        while (k > 0 && c[k - 1] == ' ')
            --k;
        return {c.data(), k};
    }
};

// Reads `chars` six-bit characters from bit `start` (fewer when the message ends before).
template <int N>
void ReadAisText(const TAisBits& b, int start, int chars, TAisText<N>& t);

// Binary payload of a message: its first bit and number of bits.
struct TAisData {
    int start = 0;
    int bits = 0;
};

// 1, 2, 3: class A position report. Speed in 1/10 knot (1023 not available, 1022 >= 102.2),
// coordinates in 1/10000 minute (181 / 91 degrees not available), course in 1/10 degree.
struct TAisPositionA {
    uint32_t status, speed, course, heading, second, maneuver, radio;
    int32_t turn, lon, lat;
    bool accuracy, raim;
};
// 4, 11: base station report, UTC and date response.
struct TAisBaseStation {
    uint32_t year, month, day, hour, minute, second, epfd, radio;
    int32_t lon, lat;
    bool accuracy, raim;
};
// 5: static and voyage related data. Draught in 1/10 m.
struct TAisStaticVoyage {
    uint32_t aisVersion, imo, shipType, toBow, toStern, toPort, toStarboard, epfd;
    uint32_t month, day, hour, minute, draught;
    TAisText<7> callSign;
    TAisText<20> shipName;
    TAisText<20> destination;
    bool dte;
};
// 6: addressed binary message.
struct TAisBinaryAddressed {
    uint32_t seqno, destMmsi, dac, fid;
    bool retransmit;
    TAisData data;
};
// 7, 13: acknowledgement of up to four stations (0 where absent).
struct TAisAcknowledge {
    std::array<uint32_t, 4> mmsi, seqno;
};
// 8: broadcast binary message.
struct TAisBinaryBroadcast {
    uint32_t dac, fid;
    TAisData data;
};
// 9: SAR aircraft position report. Altitude in m (4095 not available, 4094 higher), speed in
// knots (1023 not available, 1022 higher).
struct TAisSarAircraft {
    uint32_t alt, speed, course, second, regional, radio;
    int32_t lon, lat;
    bool accuracy, dte, assigned, raim;
};
// 10: UTC and date enquiry.
struct TAisUtcEnquiry {
    uint32_t destMmsi;
};
// 12: addressed safety related message.
struct TAisSafetyAddressed {
    uint32_t seqno, destMmsi;
    bool retransmit;
    TAisText<156> text;
};
// 14: safety related broadcast message.
struct TAisSafetyBroadcast {
    uint32_t spare;
    TAisText<161> text;
};
// 15: interrogation.
struct TAisInterrogation {
    uint32_t mmsi1, type1_1, offset1_1, type1_2, offset1_2, mmsi2, type2_1, offset2_1;
};
// 16: assignment mode command.
struct TAisAssignment {
    uint32_t mmsi1, offset1, increment1, mmsi2, offset2, increment2;
};
// 17: DGNSS broadcast binary message; coordinates in 1/10 minute.
struct TAisDgnss {
    int32_t lon, lat;
    TAisData data;
};
// 18: standard class B position report.
struct TAisPositionB {
    uint32_t reserved, speed, course, heading, second, regional, radio;
    int32_t lon, lat;
    bool accuracy, cs, display, dsc, band, msg22, assigned, raim;
};
// 19: extended class B position report.
struct TAisPositionBExtended {
    uint32_t reserved, speed, course, heading, second, regional;
    uint32_t shipType, toBow, toStern, toPort, toStarboard, epfd;
    int32_t lon, lat;
    TAisText<20> shipName;
    bool accuracy, raim, dte, assigned;
};
// 20: data link management, four reservations (0 where absent).
struct TAisDataLink {
    struct Block {
        uint32_t offset, number, timeout, increment;
    };
    std::array<Block, 4> block;
};
// 21: aid to navigation report; the name with its extension (up to 16 characters more).
struct TAisAidToNavigation {
    uint32_t aidType, toBow, toStern, toPort, toStarboard, epfd, second, regional;
    int32_t lon, lat;
    TAisText<36> name;
    bool accuracy, offPosition, raim, virtualAid, assigned;
};
// 22: channel management; an area in 1/10 minute or two addressed stations.
struct TAisChannelManagement {
    uint32_t channelA, channelB, txrx, zoneSize, dest1, dest2;
    int32_t neLon, neLat, swLon, swLat;
    bool power, addressed, bandA, bandB;
};
// 23: group assignment command; area in 1/10 minute.
struct TAisGroupAssignment {
    int32_t neLon, neLat, swLon, swLat;
    uint32_t stationType, shipType, txrx, interval, quiet;
};
// 24: static data report, part A (name) or part B (the rest).
struct TAisStaticReport {
    uint32_t part, shipType, model, serial, toBow, toStern, toPort, toStarboard, mothershipMmsi;
    uint32_t spare; // part B's last six bits
    TAisText<20> shipName;
    TAisText<7> vendorId; // the whole vendor field as text, model and serial included
    TAisText<7> callSign;
};
// 25, 26: single and multiple slot binary message.
struct TAisSlotBinary {
    uint32_t destMmsi, appId, radio;
    bool addressed, structured;
    TAisData data;
};
// 27: long range position report; coordinates in 1/10 minute, speed in knots, course in degrees.
struct TAisLongRange {
    uint32_t status, speed, course;
    int32_t lon, lat;
    bool accuracy, raim, gnss;
};

using TAisBody = std::variant<std::monostate, TAisPositionA, TAisBaseStation, TAisStaticVoyage,
                              TAisBinaryAddressed, TAisAcknowledge, TAisBinaryBroadcast,
                              TAisSarAircraft, TAisUtcEnquiry, TAisSafetyAddressed,
                              TAisSafetyBroadcast, TAisInterrogation, TAisAssignment, TAisDgnss,
                              TAisPositionB, TAisPositionBExtended, TAisDataLink,
                              TAisAidToNavigation, TAisChannelManagement, TAisGroupAssignment,
                              TAisStaticReport, TAisSlotBinary, TAisLongRange>;

struct TAisMessage {
    TAisBits bits;
    uint32_t type = 0;
    uint32_t repeat = 0;
    uint32_t mmsi = 0;
    TAisBody body;
};

// Whether a message of `type` with `bits` bits is one to decode.
bool AisLengthAccepted(uint32_t type, int bits);

// Decodes one complete message into `m`. False (m.body empty) for an unknown type, a refused
// length or payload.
bool DecodeAis(std::string_view payload, int fillBits, TAisMessage& m);
