#include "AIS_ConfigTool.h"

#include "AIS_Fields.h"
#include "AIS_Texts.h"

namespace ConfigCodec {

std::string GetNavStatus(int code) { return NavStatusText(code, "not defined"); }

TMsg1 Msg1Decode(std::string_view MsgStr)
{
    const TPayloadBits b(MsgStr);
    TMsg1 m;
    m.MMSI = Decimal(b.get(8, 30));
    m.NavStatus = GetNavStatus(static_cast<int>(b.get(38, 4)));
    m.Speed = SpeedText(b.get(50, 10));
    m.Lon = LonText(b.get(61, 28));
    m.Lat = LatText(b.get(89, 27));
    m.COG = CourseText(b.get(116, 12));
    m.TH = HeadingText(b.get(128, 9));
    return m;
}

TMsg5 Msg5Decode(std::string_view MsgStr)
{
    static constexpr TMsg5Variant kConfigTool{"n.a.", "n.a.", false};
    return DecodeMsg5(MsgStr, kConfigTool);
}

TDynamic Msg1_To_Dyn(const TMsg1& msg)
{
    TDynamic d;
    d.AISclass = std::string("A");
    d.MMSI = msg.MMSI;
    d.NavStatus = msg.NavStatus;
    d.Speed = msg.Speed;
    d.Lon = msg.Lon;
    d.Lat = msg.Lat;
    d.COG = msg.COG;
    d.TH = msg.TH;
    return d;
}

TDynamic Msg18_To_Dyn(const TMsg18& msg)
{
    TDynamic d;
    d.AISclass = std::string("B");
    d.MMSI = msg.MMSI;
    d.Speed = msg.SOG;
    d.Lon = msg.Lon;
    d.Lat = msg.Lat;
    d.COG = msg.COG;
    d.TH = msg.TH;
    d.TimeStamp = msg.TimeStamp;
    return d;
}

TStatic Msg5_To_Stat(const TMsg5& msg)
{
    TStatic s;
    s.MMSI = msg.MMSI;
    s.IMO = msg.IMO;
    s.CallSign = msg.CallSign;
    s.ShipName = msg.ShipName;
    s.ShipsType = msg.ShipsType;
    s.Dimension = msg.Dimension;
    s.GNSS = msg.GNSS;
    s.ETA = msg.ETA;
    s.Draught = msg.Draught;
    s.Destination = msg.Destination;
    return s;
}

TStatic Msg24A_To_Stat(const TMsg24A& msg)
{
    TStatic s;
    s.MMSI = msg.MMSI;
    s.ShipName = ShipNameOf24A(msg.Name);
    return s;
}

TStatic Msg24B_To_Stat(const TMsg24B& msg)
{
    TStatic s;
    s.MMSI = msg.MMSI;
    s.CallSign = msg.CallSign;
    s.ShipsType = msg.ShipType;
    s.VendorID = msg.VendorID;
    s.Dimension.Laenge = DimensionTextSum(msg.Dimension.A, msg.Dimension.B);
    s.Dimension.Breite = DimensionTextSum(msg.Dimension.C, msg.Dimension.D);
    return s;
}

} // namespace ConfigCodec
