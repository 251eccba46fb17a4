/*
 * Decodes AIS messages 1 and 5 into the configuration tool's text records and turns the text
 * records of messages 1, 5, 18, 24A and 24B into its target records. A position report may start
 * from the payload or from a finished numeric decode; both ways end in MakeMsg1 and so give the
 * same texts. The conversions own their argument and empty it into the result.
 */
#include "AIS_ConfigTool.h"

#include "AIS_Fields.h"
#include "AIS_Texts.h"

#include <utility>

namespace ConfigCodec {

std::string GetNavStatus(int code) { return NavStatusText(code, "not defined"); }

// Inlined into the decoder, so that the fields the record does not show are never read.
[[gnu::always_inline]] static inline TMsg1 MakeMsg1(const TAisHeader& h, const TAisPositionA& m)
{
    // LonText and LatText take the raw bit field, so RawField first turns the decoded coordinate
    // back into it.
    return TMsg1{
        .MMSI = Decimal(h.mmsi),
        .NavStatus = GetNavStatus(static_cast<int>(m.status)),
        .Speed = SpeedText(m.speed),
        .Lon = LonText(RawField(m.lon, Msg1Field::Lon)),
        .Lat = LatText(RawField(m.lat, Msg1Field::Lat)),
        .COG = CourseText(m.course),
        .TH = HeadingText(m.heading),
    };
}

TMsg1 Msg1Text(const TAisHeader& h, const TAisPositionA& m)
{
    return MakeMsg1(h, m);
}

TMsg1 Msg1Decode(std::string_view MsgStr)
{
    const TPayloadFields b(MsgStr);
    const TAisHeader h = AisHeader(b);
    return MakeMsg1(h, DecodePositionA(b));
}

TMsg5 Msg5Decode(std::string_view MsgStr)
{
    static constexpr TMsg5Variant kConfigTool{"n.a.", "n.a.", false};
    return DecodeMsg5(MsgStr, kConfigTool);
}

TDynamic Msg1_To_Dyn(TMsg1 msg)
{
    TDynamic d;
    d.AISclass = std::string("A");
    d.MMSI = std::move(msg.MMSI);
    d.NavStatus = std::move(msg.NavStatus);
    d.Speed = std::move(msg.Speed);
    d.Lon = std::move(msg.Lon);
    d.Lat = std::move(msg.Lat);
    d.COG = std::move(msg.COG);
    d.TH = std::move(msg.TH);
    return d;
}

// NavStatus stays empty for class B, while TimeStamp is filled, which Msg1_To_Dyn leaves empty.
TDynamic Msg18_To_Dyn(TMsg18 msg)
{
    TDynamic d;
    d.AISclass = std::string("B");
    d.MMSI = std::move(msg.MMSI);
    d.Speed = std::move(msg.SOG);
    d.Lon = std::move(msg.Lon);
    d.Lat = std::move(msg.Lat);
    d.COG = std::move(msg.COG);
    d.TH = std::move(msg.TH);
    d.TimeStamp = std::move(msg.TimeStamp);
    return d;
}

TStatic Msg5_To_Stat(TMsg5 msg)
{
    TStatic s;
    MoveMsg5Texts(msg, s);
    return s;
}

// Part A brings only the name; call sign, type and dimensions stay empty and come from
// Msg24B_To_Stat.
TStatic Msg24A_To_Stat(TMsg24A msg)
{
    TStatic s;
    s.MMSI = std::move(msg.MMSI);
    s.ShipName = std::move(msg.Name);
    CutShipNameOf24A(s.ShipName);
    return s;
}

TStatic Msg24B_To_Stat(TMsg24B msg)
{
    TStatic s;
    s.MMSI = std::move(msg.MMSI);
    s.CallSign = std::move(msg.CallSign);
    s.ShipsType = std::move(msg.ShipType);
    s.VendorID = std::move(msg.VendorID);
    // Only the combined values are kept: A with B gives the length, C with D the width.
    s.Dimension.Laenge = DimensionTextSum(msg.Dimension.A, msg.Dimension.B);
    s.Dimension.Breite = DimensionTextSum(msg.Dimension.C, msg.Dimension.D);
    return s;
}

} // namespace ConfigCodec
