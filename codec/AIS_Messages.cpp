/*
 * Turns numeric message records into records of ready text. A Decode function wraps the payload in
 * TPayloadFields, reads the header, runs the numeric decoder and formats the result; the Text
 * functions enter at that last step with a record already decoded, so both ways share the same
 * formatting. The message type in the header is not compared with the decoder called, and bits
 * past a short payload's end read as zeros, so the caller must pick the right decoder first.
 */
#include "AIS_Messages.h"

#include "AIS_Fields.h"
#include "AIS_Texts.h"
#include "NumberText.h"

// Inlined into the decoder, so that the fields the record does not show are never read.
[[gnu::always_inline]] static inline TMsg18 MakeMsg18(const TAisHeader& h, const TAisPositionB& m)
{
    const auto flag = [](bool f) { return std::string(1, f ? '1' : '0'); };
    // LonText and LatText expect the unsigned field, so RawField undoes the sign extension: a
    // longitude of -1 becomes 0xFFFFFFF and shows as "-0.000002". The 20 radio bits hold Comm_Flag
    // on top of the 19 bits of Comm_State, so 0x80005 gives flag 1 and state 5.
    return TMsg18{
        .Rep = Decimal(h.repeat),
        .MMSI = Decimal(h.mmsi),
        .Sp1 = Decimal(m.reserved),
        .SOG = SpeedText(m.speed),
        .PA = flag(m.accuracy),
        .Lon = LonText(RawField(m.lon, Msg18Field::Lon)),
        .Lat = LatText(RawField(m.lat, Msg18Field::Lat)),
        .COG = CourseText(m.course),
        .TH = HeadingText(m.heading),
        .TimeStamp = Decimal(m.second),
        .Sp2 = Decimal(m.regional),
        .CB_Unit = flag(m.cs),
        .CB_Disp = flag(m.display),
        .CB_DSC = flag(m.dsc),
        .CB_Band = flag(m.band),
        .CB_M22 = flag(m.msg22),
        .Mode = std::string(m.assigned ? "assigned" : "autonomous"),
        .RAIM = flag(m.raim),
        .Comm_Flag = Decimal(m.radio >> Msg18Field::Comm_State.width),
        .Comm_State = Decimal(m.radio & ((uint32_t{1} << Msg18Field::Comm_State.width) - 1)),
    };
}

TMsg18 Msg18Text(const TAisHeader& h, const TAisPositionB& m)
{
    return MakeMsg18(h, m);
}

TMsg24A Msg24AText(const TAisHeader& h, const TAisStaticReport& m)
{
    return TMsg24A{
        .Rep = Decimal(h.repeat),
        .MMSI = Decimal(h.mmsi),
        .PN = std::string(m.part == 0 ? "A" : "B"),
        .Name = SixBitText(m.shipName.raw(), TextChars(Msg24Field::ShipName), TTextRule::T2),
    };
}

TMsg24B Msg24BText(const TAisHeader& h, const TAisStaticReport& m)
{
    // An auxiliary craft's record holds its mother ship's MMSI where the dimensions lie; the
    // shown record keeps those bits as dimensions.
    const bool mothership = m.mothershipMmsi != 0;
    // Cuts a dimension out of the 30-bit MMSI by its distance from the field's end at bit 162:
    // ToBow shifts by 162 - 132 - 9 = 21, ToStern by 12, ToPort by 6 and ToStarboard by 0. An
    // auxiliary craft sending MMSI 0 takes the plain branch, where DecodeStaticReportB has left
    // the dimensions at 0, so the text is the same.
    const auto dimension = [&](uint32_t value, TBitField field) {
        if (!mothership)
            return Decimal(value);
        const int shift = Msg24Field::Mothership.start + Msg24Field::Mothership.width - field.start - field.width;
        return Decimal((m.mothershipMmsi >> shift) & ((uint32_t{1} << field.width) - 1));
    };
    return TMsg24B{
        .Rep = Decimal(h.repeat),
        .MMSI = Decimal(h.mmsi),
        .PN = std::string(m.part == 0 ? "A" : "B"),
        .ShipType = GetTypeOfShip(static_cast<int>(m.shipType)),
        .VendorID = SixBitText(m.vendorId.raw(), TextChars(Msg24Field::VendorID), TTextRule::T2),
        .CallSign = SixBitText(m.callSign.raw(), TextChars(Msg24Field::CallSign), TTextRule::T2),
        .Dimension = {
            .A = dimension(m.toBow, Msg24Field::ToBow),
            .B = dimension(m.toStern, Msg24Field::ToStern),
            .C = dimension(m.toPort, Msg24Field::ToPort),
            .D = dimension(m.toStarboard, Msg24Field::ToStarboard),
        },
        .Sp = Decimal(m.spare),
    };
}

// Inlined into the decoder, so that the fields the record does not show are never read.
[[gnu::always_inline]] static inline TMsg5 MakeMsg5(const TAisHeader& h, const TAisStaticVoyage& m, const TMsg5Variant& variant)
{
    // The variant changes the rule for name and destination only; the call sign keeps T1 in both
    // programs. Under T3 an empty name comes out as blanks, not "n.a.".
    const TTextRule textRule = variant.analysisTexts ? TTextRule::T3 : TTextRule::T2;
    const TTextRule destRule = variant.analysisTexts ? TTextRule::T3 : TTextRule::T1;
    // Built in one go: each text is made in its place instead of assigned into an empty record.
    return TMsg5{
        .MMSI = h.mmsi == 0 ? std::string(variant.zeroMMSI) : Decimal(h.mmsi),
        .Num_Stat = 0,
        .Num_Dyn = 0,
        .IMO = m.imo == 0 ? std::string(variant.zeroIMO) : Decimal(m.imo),
        .CallSign = SixBitText(m.callSign.raw(), TextChars(Msg5Field::CallSign), TTextRule::T1),
        .ShipName = SixBitText(m.shipName.raw(), TextChars(Msg5Field::ShipName), textRule),
        .ShipsType = GetTypeOfShip(static_cast<int>(m.shipType)),
        .Dimension = {
            .Laenge = DimensionSum(m.toBow, m.toStern),
            .Breite = DimensionSum(m.toPort, m.toStarboard),
        },
        .GNSS = GetTypeOfGNSS(static_cast<int>(m.epfd)),
        .ETA = EtaText(m.month, m.day, m.hour, m.minute),
        .Draught = DraughtText(m.draught),
        .Destination = SixBitText(m.destination.raw(), TextChars(Msg5Field::Destination), destRule),
    };
}

TMsg5 Msg5Text(const TAisHeader& h, const TAisStaticVoyage& m, const TMsg5Variant& variant)
{
    return MakeMsg5(h, m, variant);
}

TMsg18 Msg18Decode(std::string_view MsgStr)
{
    const TPayloadFields b(MsgStr);
    const TAisHeader h = AisHeader(b);
    return MakeMsg18(h, DecodePositionB(b));
}

// Reads the part A layout whatever the part number says; PN still shows the number found.
TMsg24A Msg24ADecode(std::string_view MsgStr)
{
    const TPayloadFields b(MsgStr);
    const TAisHeader h = AisHeader(b);
    return Msg24AText(h, DecodeStaticReportA(b));
}

TMsg24B Msg24BDecode(std::string_view MsgStr)
{
    const TPayloadFields b(MsgStr);
    const TAisHeader h = AisHeader(b);
    // The header must be read first, because its MMSI decides how bits 132 to 161 are read:
    // 981234567 / 10000000 = 98 means a mother ship's MMSI, anything else four dimensions.
    return Msg24BText(h, DecodeStaticReportB(b, h.mmsi));
}

TMsg5 DecodeMsg5(std::string_view MsgStr, const TMsg5Variant& variant)
{
    const TPayloadFields b(MsgStr);
    const TAisHeader h = AisHeader(b);
    return MakeMsg5(h, DecodeStaticVoyage(b), variant);
}

std::string ShipNameOf24A(const std::string& Name)
{
    std::string s = Name;
    CutShipNameOf24A(s);
    return s;
}

void CutShipNameOf24A(std::string& Name)
{
    // The size test comes first because place 14 exists only from 15 characters on.
    // "ABCDEFGHIJKLMN:X" becomes "ABCDEFGHIJKLMN"; a colon elsewhere is kept.
    if (Name.size() >= 15 && Name[14] == ':')
        Name.resize(14);
}

std::string DimensionTextSum(const std::string& a, const std::string& b)
{
    // "12" and "30" give "42". Unlike DimensionSum, a zero sum is written as a number, not "n.a.".
    int64_t x = 0, y = 0;
    ParseInt(a, x);
    ParseInt(b, y);
    return IntText(x + y);
}
