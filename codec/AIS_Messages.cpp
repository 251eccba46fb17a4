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
        .Rep = Decimal(b.get(6, 2)),
        .MMSI = Decimal(b.get(8, 30)),
        .PN = std::string(b.get(38, 2) == 0 ? "A" : "B"),
        .Name = SixBitText(b, 40, 20, TTextRule::T2),
    };
}

TMsg24B Msg24BDecode(std::string_view MsgStr)
{
    const TPayloadBits b(MsgStr);
    return TMsg24B{
        .Rep = Decimal(b.get(6, 2)),
        .MMSI = Decimal(b.get(8, 30)),
        .PN = std::string(b.get(38, 2) == 0 ? "A" : "B"),
        .ShipType = GetTypeOfShip(static_cast<int>(b.get(40, 8))),
        .VendorID = SixBitText(b, 48, 7, TTextRule::T2),
        .CallSign = SixBitText(b, 90, 7, TTextRule::T2),
        .Dimension = {
            .A = Decimal(b.get(132, 9)),
            .B = Decimal(b.get(141, 9)),
            .C = Decimal(b.get(150, 6)),
            .D = Decimal(b.get(156, 6)),
        },
        .Sp = Decimal(b.get(162, 6)),
    };
}

TMsg5 DecodeMsg5(std::string_view MsgStr, const TMsg5Variant& variant)
{
    const TPayloadBits b(MsgStr);
    const TTextRule textRule = variant.analysisTexts ? TTextRule::T3 : TTextRule::T2;
    const TTextRule destRule = variant.analysisTexts ? TTextRule::T3 : TTextRule::T1;
    const uint32_t mmsi = b.get(8, 30);
    const uint32_t imo = b.get(40, 30);
    // Built in one go: each text is made in its place instead of assigned into an empty record.
    return TMsg5{
        .MMSI = mmsi == 0 ? std::string(variant.zeroMMSI) : Decimal(mmsi),
        .Num_Stat = 0,
        .Num_Dyn = 0,
        .IMO = imo == 0 ? std::string(variant.zeroIMO) : Decimal(imo),
        .CallSign = SixBitText(b, 70, 7, TTextRule::T1),
        .ShipName = SixBitText(b, 112, 20, textRule),
        .ShipsType = GetTypeOfShip(static_cast<int>(b.get(232, 8))),
        .Dimension = {
            .Laenge = DimensionSum(b.get(240, 9), b.get(249, 9)),
            .Breite = DimensionSum(b.get(258, 6), b.get(264, 6)),
        },
        .GNSS = GetTypeOfGNSS(static_cast<int>(b.get(270, 4))),
        .ETA = EtaText(b.get(274, 4), b.get(278, 5), b.get(283, 5), b.get(288, 6)),
        .Draught = DraughtText(b.get(294, 8)),
        .Destination = SixBitText(b, 302, 20, destRule),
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
