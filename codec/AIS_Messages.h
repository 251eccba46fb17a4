#pragma once
// Message records and decoders that are the same in the configuration tool and the analysis
// program. Every field is a ready-to-show text. The per-program records (message 1, the target
// records) live in AIS_ConfigTool.h and AIS_Analysis.h.
#include "AIS_Decode.h"
#include "AIS_Payload.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

struct TDimension {
    std::string Laenge; // overall length, metres
    std::string Breite; // overall beam, metres
};

// Distances from the position reference point to bow, stern, port and starboard, metres.
struct TGPS_Pos {
    std::string A, B, C, D;
};

struct TMsg5 {
    std::string MMSI;
    int32_t Num_Stat = 0;
    int32_t Num_Dyn = 0;
    std::string IMO;
    std::string CallSign;
    std::string ShipName;
    std::string ShipsType;
    TDimension Dimension;
    std::string GNSS;
    std::string ETA;
    std::string Draught;
    std::string Destination;
};

struct TMsg18 {
    std::string Rep, MMSI, Sp1, SOG, PA, Lon, Lat, COG, TH, TimeStamp, Sp2;
    std::string CB_Unit, CB_Disp, CB_DSC, CB_Band, CB_M22, Mode, RAIM, Comm_Flag, Comm_State;
};

struct TMsg24A {
    std::string Rep, MMSI, PN, Name;
};

struct TMsg24B {
    std::string Rep, MMSI, PN, ShipType, VendorID, CallSign;
    TGPS_Pos Dimension;
    std::string Sp;
};

// Messages 1, 2, 3: where each field lies. Both programs' decoders and the analysis program's
// look at a report's head read these; each decoder takes the fields its record has.
namespace Msg1Field {
constexpr TBitField MsgID{0, 6};
constexpr TBitField RI{6, 2};
constexpr TBitField MMSI{8, 30};
constexpr TBitField NavStatus{38, 4};
constexpr TBitField ROT{42, 8};
constexpr TBitField Speed{50, 10};
constexpr TBitField PA{60, 1};
constexpr TBitField Lon{61, 28};
constexpr TBitField Lat{89, 27};
constexpr TBitField COG{116, 12};
constexpr TBitField TH{128, 9};
constexpr TBitField TimeStamp{137, 6};
constexpr TBitField Maneuver{143, 2};
constexpr TBitField RAIM{148, 1};
constexpr TBitField Radio{149, 19};
} // namespace Msg1Field

// Message 18: where each field lies (the decoder and the look at a report's head).
namespace Msg18Field {
constexpr TBitField Rep{6, 2};
constexpr TBitField MMSI{8, 30};
constexpr TBitField Sp1{38, 8};
constexpr TBitField SOG{46, 10};
constexpr TBitField PA{56, 1};
constexpr TBitField Lon{57, 28};
constexpr TBitField Lat{85, 27};
constexpr TBitField COG{112, 12};
constexpr TBitField TH{124, 9};
constexpr TBitField TimeStamp{133, 6};
constexpr TBitField Sp2{139, 2};
constexpr TBitField CB_Unit{141, 1};
constexpr TBitField CB_Disp{142, 1};
constexpr TBitField CB_DSC{143, 1};
constexpr TBitField CB_Band{144, 1};
constexpr TBitField CB_M22{145, 1};
constexpr TBitField Mode{146, 1};
constexpr TBitField RAIM{147, 1};
constexpr TBitField Comm_Flag{148, 1};
constexpr TBitField Comm_State{149, 19};
constexpr TBitField Radio{148, 20}; // Comm_Flag and Comm_State as one number
} // namespace Msg18Field

// Message 5: where each field lies (texts: first bit, six bits per character).
namespace Msg5Field {
constexpr TBitField MMSI{8, 30};
constexpr TBitField AisVersion{38, 2};
constexpr TBitField IMO{40, 30};
constexpr TBitField CallSign{70, 42};
constexpr TBitField ShipName{112, 120};
constexpr TBitField ShipType{232, 8};
constexpr TBitField ToBow{240, 9};
constexpr TBitField ToStern{249, 9};
constexpr TBitField ToPort{258, 6};
constexpr TBitField ToStarboard{264, 6};
constexpr TBitField EPFD{270, 4};
constexpr TBitField EtaMonth{274, 4};
constexpr TBitField EtaDay{278, 5};
constexpr TBitField EtaHour{283, 5};
constexpr TBitField EtaMinute{288, 6};
constexpr TBitField Draught{294, 8};
constexpr TBitField Destination{302, 120};
constexpr TBitField DTE{422, 1};
} // namespace Msg5Field

// Message 24, both parts: where each field lies.
namespace Msg24Field {
constexpr TBitField Rep{6, 2};
constexpr TBitField MMSI{8, 30};
constexpr TBitField PartNo{38, 2};
constexpr TBitField ShipName{40, 120};  // part A
constexpr TBitField ShipType{40, 8};    // part B from here
constexpr TBitField VendorID{48, 42};   // as text; holds Model and Serial in its last 24 bits
constexpr TBitField Model{66, 4};
constexpr TBitField Serial{70, 20};
constexpr TBitField CallSign{90, 42};
constexpr TBitField ToBow{132, 9};
constexpr TBitField ToStern{141, 9};
constexpr TBitField ToPort{150, 6};
constexpr TBitField ToStarboard{156, 6};
constexpr TBitField Mothership{132, 30}; // auxiliary craft, in place of the dimensions
constexpr TBitField Spare{162, 6};
} // namespace Msg24Field

// Characters of a six-bit text field.
constexpr int TextChars(TBitField field)
{
    return field.width / 6;
}

// The bits of a payload as the numeric decoders read them (the interface of TAisBits), for the
// text records' decoders: a payload of any length, no fill bits, bits past its end zeros. Inline
// with the constant fields of the decoders below, a read is a few shifts of cached values, and
// what a record does not show is never read.
class TPayloadFields {
public:
    explicit TPayloadFields(std::string_view payload)
        : m_bits(payload), m_size(static_cast<int>(payload.size()) * 6)
    {
    }
    int size() const { return m_size; }
    uint32_t u(int start, int width) const { return m_bits.get(start, width); }
    uint32_t u(TBitField f) const { return m_bits.get(f); }
    int32_t s(TBitField f) const
    {
        const uint32_t v = u(f);
        const uint32_t sign = uint32_t{1} << (f.width - 1);
        return static_cast<int32_t>(v ^ sign) - static_cast<int32_t>(sign);
    }
    bool flag(TBitField f) const { return u(f.start, 1) != 0; }
    uint32_t tail(int start, int width) const
    {
        if (start >= m_size)
            return 0;
        return u(start, m_size - start < width ? m_size - start : width);
    }
    const TPayloadBits& bits() const { return m_bits; }

private:
    TPayloadBits m_bits;
    int m_size;
};

template <int N>
[[gnu::always_inline]] inline void ReadAisText(const TPayloadFields& b, int start, int chars, TAisText<N>& t)
{
    if (chars > N)
        chars = N;
    t.n = static_cast<uint8_t>(chars < 0 ? 0 : chars);
    const auto first = static_cast<std::size_t>(start / 6);
    const int shift = 6 - start % 6;
    const uint8_t* six = b.bits().cached() + first;
    if (first + t.n < TPayloadBits::kCached) {
        // From the cached values, a character from at most two of them; without a branch, so
        // the loop runs several characters at a time. Bit6_to_ASCII: below 32 plus 64.
        for (int k = 0; k < t.n; ++k) {
            const uint32_t v = ((static_cast<uint32_t>(six[k]) << 6 | six[k + 1]) >> shift) & 63u;
            t.c[static_cast<std::size_t>(k)] = static_cast<char>(v | ((~v & 32u) << 1));
        }
        return;
    }
    for (int k = 0; k < t.n; ++k)
        t.c[static_cast<std::size_t>(k)] = static_cast<char>(Bit6_to_ASCII(static_cast<int>(b.u(start + 6 * k, 6))));
}

// The decoders of the types the text records show, over TAisBits (DecodeAis) and TPayloadFields
// (the text records); each reads like its message's field table. Always inlined, so that a text
// record's decoder reads only the fields its record shows.
template <class Bits>
[[gnu::always_inline]] inline TAisPositionA DecodePositionA(const Bits& b)
{
    TAisPositionA m;
    m.status = b.u(Msg1Field::NavStatus);
    m.turn = b.s(Msg1Field::ROT);
    m.speed = b.u(Msg1Field::Speed);
    m.accuracy = b.flag(Msg1Field::PA);
    m.lon = b.s(Msg1Field::Lon);
    m.lat = b.s(Msg1Field::Lat);
    m.course = b.u(Msg1Field::COG);
    m.heading = b.u(Msg1Field::TH);
    m.second = b.u(Msg1Field::TimeStamp);
    m.maneuver = b.u(Msg1Field::Maneuver);
    m.raim = b.flag(Msg1Field::RAIM);
    m.radio = b.tail(Msg1Field::Radio.start, Msg1Field::Radio.width);
    return m;
}

template <class Bits>
[[gnu::always_inline]] inline TAisStaticVoyage DecodeStaticVoyage(const Bits& b)
{
    TAisStaticVoyage m;
    m.aisVersion = b.u(Msg5Field::AisVersion);
    m.imo = b.u(Msg5Field::IMO);
    ReadAisText(b, Msg5Field::CallSign.start, TextChars(Msg5Field::CallSign), m.callSign);
    ReadAisText(b, Msg5Field::ShipName.start, TextChars(Msg5Field::ShipName), m.shipName);
    m.shipType = b.u(Msg5Field::ShipType);
    m.toBow = b.u(Msg5Field::ToBow);
    m.toStern = b.u(Msg5Field::ToStern);
    m.toPort = b.u(Msg5Field::ToPort);
    m.toStarboard = b.u(Msg5Field::ToStarboard);
    m.epfd = b.u(Msg5Field::EPFD);
    m.month = b.u(Msg5Field::EtaMonth);
    m.day = b.u(Msg5Field::EtaDay);
    m.hour = b.u(Msg5Field::EtaHour);
    m.minute = b.u(Msg5Field::EtaMinute);
    m.draught = b.u(Msg5Field::Draught);
    ReadAisText(b, Msg5Field::Destination.start, TextChars(Msg5Field::Destination), m.destination);
    m.dte = b.flag(Msg5Field::DTE);
    return m;
}

template <class Bits>
[[gnu::always_inline]] inline TAisSafetyBroadcast DecodeSafetyBroadcast(const Bits& b)
{
    TAisSafetyBroadcast m;
    m.spare = b.u(38, 2);
    ReadAisText(b, 40, (b.size() - 40) / 6, m.text);
    return m;
}

template <class Bits>
[[gnu::always_inline]] inline TAisPositionB DecodePositionB(const Bits& b)
{
    TAisPositionB m;
    m.reserved = b.u(Msg18Field::Sp1);
    m.speed = b.u(Msg18Field::SOG);
    m.accuracy = b.flag(Msg18Field::PA);
    m.lon = b.s(Msg18Field::Lon);
    m.lat = b.s(Msg18Field::Lat);
    m.course = b.u(Msg18Field::COG);
    m.heading = b.u(Msg18Field::TH);
    m.second = b.u(Msg18Field::TimeStamp);
    m.regional = b.u(Msg18Field::Sp2);
    m.cs = b.flag(Msg18Field::CB_Unit);
    m.display = b.flag(Msg18Field::CB_Disp);
    m.dsc = b.flag(Msg18Field::CB_DSC);
    m.band = b.flag(Msg18Field::CB_Band);
    m.msg22 = b.flag(Msg18Field::CB_M22);
    m.assigned = b.flag(Msg18Field::Mode);
    m.raim = b.flag(Msg18Field::RAIM);
    m.radio = b.u(Msg18Field::Radio);
    return m;
}

// Auxiliary craft (MMSI 98XXXYYYY) send their mother ship's MMSI where others send dimensions.
inline bool IsAuxiliaryCraft(uint32_t mmsi)
{
    return mmsi / 10000000 == 98;
}

template <class Bits>
[[gnu::always_inline]] inline TAisStaticReport DecodeStaticReportA(const Bits& b)
{
    TAisStaticReport m{};
    m.part = b.u(Msg24Field::PartNo);
    ReadAisText(b, Msg24Field::ShipName.start, TextChars(Msg24Field::ShipName), m.shipName);
    return m;
}

template <class Bits>
[[gnu::always_inline]] inline TAisStaticReport DecodeStaticReportB(const Bits& b, uint32_t mmsi)
{
    TAisStaticReport m{};
    m.part = b.u(Msg24Field::PartNo);
    m.shipType = b.u(Msg24Field::ShipType);
    ReadAisText(b, Msg24Field::VendorID.start, TextChars(Msg24Field::VendorID), m.vendorId);
    m.model = b.u(Msg24Field::Model);
    m.serial = b.u(Msg24Field::Serial);
    ReadAisText(b, Msg24Field::CallSign.start, TextChars(Msg24Field::CallSign), m.callSign);
    if (IsAuxiliaryCraft(mmsi)) {
        m.mothershipMmsi = b.u(Msg24Field::Mothership);
    } else {
        m.toBow = b.u(Msg24Field::ToBow);
        m.toStern = b.u(Msg24Field::ToStern);
        m.toPort = b.u(Msg24Field::ToPort);
        m.toStarboard = b.u(Msg24Field::ToStarboard);
    }
    m.spare = b.u(Msg24Field::Spare);
    return m;
}

// Part A or B by the part number.
template <class Bits>
TAisStaticReport DecodeStaticReport(const Bits& b, uint32_t mmsi)
{
    return b.u(Msg24Field::PartNo) == 0 ? DecodeStaticReportA(b) : DecodeStaticReportB(b, mmsi);
}

TMsg18 Msg18Decode(std::string_view MsgStr);
TMsg24A Msg24ADecode(std::string_view MsgStr);
TMsg24B Msg24BDecode(std::string_view MsgStr);

// Message 5 with the two programs' differences as switches (the per-program Msg5Decode picks them).
struct TMsg5Variant {
    const char* zeroMMSI; // text of MMSI 0
    const char* zeroIMO;  // text of IMO 0
    bool analysisTexts;   // name and destination by the analysis program's rule
};
TMsg5 DecodeMsg5(std::string_view MsgStr, const TMsg5Variant& variant);

// The text records are made from the numeric decode (AIS_Decode.h), so a field's bits are read
// in one place. The text decoders take a payload alone (TPayloadFields).
struct TAisHeader {
    uint32_t type, repeat, mmsi;
};
inline TAisHeader AisHeader(const TPayloadFields& b)
{
    return {b.u(Msg1Field::MsgID), b.u(Msg1Field::RI), b.u(Msg1Field::MMSI)};
}

// Numeric record -> text record: every scaling, "n.a." and text rule of the shown records.
TMsg18 Msg18Text(const TAisHeader& h, const TAisPositionB& m);
TMsg24A Msg24AText(const TAisHeader& h, const TAisStaticReport& m);
TMsg24B Msg24BText(const TAisHeader& h, const TAisStaticReport& m);
TMsg5 Msg5Text(const TAisHeader& h, const TAisStaticVoyage& m, const TMsg5Variant& variant);

// A message 24 part A name cut before a ":" in its 15th place (a suffix some units append).
std::string ShipNameOf24A(const std::string& Name);
// The same cut made in place, for a name that is moved into its record rather than copied.
void CutShipNameOf24A(std::string& Name);
// Sum of two decimal dimension texts written back as decimal (0 stays 0).
std::string DimensionTextSum(const std::string& a, const std::string& b);

// Moves the message-5 texts into a static target record; both programs' layouts name them alike.
template <class TStaticRecord>
void MoveMsg5Texts(TMsg5& msg, TStaticRecord& s)
{
    s.MMSI = std::move(msg.MMSI);
    s.IMO = std::move(msg.IMO);
    s.CallSign = std::move(msg.CallSign);
    s.ShipName = std::move(msg.ShipName);
    s.ShipsType = std::move(msg.ShipsType);
    s.Dimension = std::move(msg.Dimension);
    s.GNSS = std::move(msg.GNSS);
    s.ETA = std::move(msg.ETA);
    s.Draught = std::move(msg.Draught);
    s.Destination = std::move(msg.Destination);
}
