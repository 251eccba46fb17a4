#include "AIS_Messages.h"

#include "AIS_Fields.h"
#include "AIS_Texts.h"
#include "NumberText.h"

TMsg18 Msg18Decode(std::string_view MsgStr)
{
    const TPayloadBits b(MsgStr);
    return TMsg18{
        .Rep = Decimal(b.get(Msg18Field::Rep)),
        .MMSI = Decimal(b.get(Msg18Field::MMSI)),
        .Sp1 = Decimal(b.get(Msg18Field::Sp1)),
        .SOG = SpeedText(b.get(Msg18Field::SOG)),
        .PA = Decimal(b.get(Msg18Field::PA)),
        .Lon = LonText(b.get(Msg18Field::Lon)),
        .Lat = LatText(b.get(Msg18Field::Lat)),
        .COG = CourseText(b.get(Msg18Field::COG)),
        .TH = HeadingText(b.get(Msg18Field::TH)),
        .TimeStamp = Decimal(b.get(Msg18Field::TimeStamp)),
        .Sp2 = Decimal(b.get(Msg18Field::Sp2)),
        .CB_Unit = Decimal(b.get(Msg18Field::CB_Unit)),
        .CB_Disp = Decimal(b.get(Msg18Field::CB_Disp)),
        .CB_DSC = Decimal(b.get(Msg18Field::CB_DSC)),
        .CB_Band = Decimal(b.get(Msg18Field::CB_Band)),
        .CB_M22 = Decimal(b.get(Msg18Field::CB_M22)),
        .Mode = std::string(b.get(Msg18Field::Mode) ? "assigned" : "autonomous"),
        .RAIM = Decimal(b.get(Msg18Field::RAIM)),
        .Comm_Flag = Decimal(b.get(Msg18Field::Comm_Flag)),
        .Comm_State = Decimal(b.get(Msg18Field::Comm_State)),
    };
}

TMsg24A Msg24ADecode(std::string_view MsgStr)
{
    const TPayloadBits b(MsgStr);
    return TMsg24A{
        .Rep = Decimal(b.get(Msg24Field::Rep)),
        .MMSI = Decimal(b.get(Msg24Field::MMSI)),
        .PN = std::string(b.get(Msg24Field::PartNo) == 0 ? "A" : "B"),
        .Name = SixBitText(b, Msg24Field::ShipName.start, TextChars(Msg24Field::ShipName), TTextRule::T2),
    };
}

TMsg24B Msg24BDecode(std::string_view MsgStr)
{
    const TPayloadBits b(MsgStr);
    return TMsg24B{
        .Rep = Decimal(b.get(Msg24Field::Rep)),
        .MMSI = Decimal(b.get(Msg24Field::MMSI)),
        .PN = std::string(b.get(Msg24Field::PartNo) == 0 ? "A" : "B"),
        .ShipType = GetTypeOfShip(static_cast<int>(b.get(Msg24Field::ShipType))),
        .VendorID = SixBitText(b, Msg24Field::VendorID.start, TextChars(Msg24Field::VendorID), TTextRule::T2),
        .CallSign = SixBitText(b, Msg24Field::CallSign.start, TextChars(Msg24Field::CallSign), TTextRule::T2),
        .Dimension = {
            .A = Decimal(b.get(Msg24Field::ToBow)),
            .B = Decimal(b.get(Msg24Field::ToStern)),
            .C = Decimal(b.get(Msg24Field::ToPort)),
            .D = Decimal(b.get(Msg24Field::ToStarboard)),
        },
        .Sp = Decimal(b.get(Msg24Field::Spare)),
    };
}

TMsg5 DecodeMsg5(std::string_view MsgStr, const TMsg5Variant& variant)
{
    const TPayloadBits b(MsgStr);
    const TTextRule textRule = variant.analysisTexts ? TTextRule::T3 : TTextRule::T2;
    const TTextRule destRule = variant.analysisTexts ? TTextRule::T3 : TTextRule::T1;
    const uint32_t mmsi = b.get(Msg5Field::MMSI);
    const uint32_t imo = b.get(Msg5Field::IMO);
    // Built in one go: each text is made in its place instead of assigned into an empty record.
    return TMsg5{
        .MMSI = mmsi == 0 ? std::string(variant.zeroMMSI) : Decimal(mmsi),
        .Num_Stat = 0,
        .Num_Dyn = 0,
        .IMO = imo == 0 ? std::string(variant.zeroIMO) : Decimal(imo),
        .CallSign = SixBitText(b, Msg5Field::CallSign.start, TextChars(Msg5Field::CallSign), TTextRule::T1),
        .ShipName = SixBitText(b, Msg5Field::ShipName.start, TextChars(Msg5Field::ShipName), textRule),
        .ShipsType = GetTypeOfShip(static_cast<int>(b.get(Msg5Field::ShipType))),
        .Dimension = {
            .Laenge = DimensionSum(b.get(Msg5Field::ToBow), b.get(Msg5Field::ToStern)),
            .Breite = DimensionSum(b.get(Msg5Field::ToPort), b.get(Msg5Field::ToStarboard)),
        },
        .GNSS = GetTypeOfGNSS(static_cast<int>(b.get(Msg5Field::EPFD))),
        .ETA = EtaText(b.get(Msg5Field::EtaMonth), b.get(Msg5Field::EtaDay), b.get(Msg5Field::EtaHour), b.get(Msg5Field::EtaMinute)),
        .Draught = DraughtText(b.get(Msg5Field::Draught)),
        .Destination = SixBitText(b, Msg5Field::Destination.start, TextChars(Msg5Field::Destination), destRule),
    };
}

std::string ShipNameOf24A(const std::string& Name)
{
    std::string s = Name;
    CutShipNameOf24A(s);
    return s;
}

void CutShipNameOf24A(std::string& Name)
{
    if (Name.size() >= 15 && Name[14] == ':')
        Name.resize(14);
}

std::string DimensionTextSum(const std::string& a, const std::string& b)
{
    int64_t x = 0, y = 0;
    ParseInt(a, x);
    ParseInt(b, y);
    return IntText(x + y);
}
