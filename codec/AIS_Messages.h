#pragma once
// Message records and decoders that are the same in the configuration tool and the analysis
// program. Every field is a ready-to-show text. The per-program records (message 1, the target
// records) live in AIS_ConfigTool.h and AIS_Analysis.h.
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
