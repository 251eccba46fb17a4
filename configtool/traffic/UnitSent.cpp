/*
 * Decodes the own transmissions into replies for display and notes when each kind last came.
 * VDO_Packet also writes the position into the TGeoCoor passed by reference at construction, so
 * that object must outlive this one. Update_Time_Stamp turns the noted times into ages, but gives
 * none until Init_Time_Stamp has run.
 */
#include "UnitSent.h"

#include "ShipList.h"

#include "AIS_Messages.h"
#include "AIS_Texts.h"
#include "NMEA_VD.h"


namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

QString channel(const T_NMEA_VD& vd) { return vd.Channel == T_AI_Chan::A ? QStringLiteral("A") : QStringLiteral("B"); }

QString age(double since, double now)
{
    const AgeParts a = ageParts(now - since);
    return QString::number(a.minutes) + QStringLiteral(" minutes, ") + a.seconds + QStringLiteral(" seconds");
}

} // namespace

std::vector<DeviceReply> UnitSent::VDO_Packet(const QString& Data, bool suppressed, double now)
{
    std::vector<DeviceReply> out;
    if (suppressed || Data.isEmpty())
        return out;
    T_NMEA_VD vd;
    if (!EvalAisLine(Data, vd))
        return out;
    // Sent before the type is looked at, so a message of any other type still yields this one
    // reply, without TransmitterOk.
    out.emplace_back(Reply::OwnReportLine{text(vd.MsgStr)});
    const QString fresh = QStringLiteral("0 minutes 0 seconds");
    if (vd.MsgID == 18) {
        const TMsg18 m = Msg18Decode(vd.MsgStr);
        // The shared position keeps the decoded text as it is, while the reply gets the converted
        // form.
        m_own.Lon = text(m.Lon);
        m_own.Lat = text(m.Lat);
        // The transponder's own fix is always reported as low accuracy.
        out.emplace_back(Reply::OwnPosition{channel(vd), text(m.MMSI), text(m.SOG) + QStringLiteral(" knots"),
            QStringLiteral("Low ( > 10 m )"), text(Lat2DegMin(m.Lat)), text(Lon2DegMin(m.Lon)),
            text(m.COG) + QStringLiteral(" degrees T"), QStringLiteral("0 minutes, 0 seconds")});
        TimeStamp_old.Msg18 = now;
    } else if (vd.MsgID == 240) {
        const TMsg24A m = Msg24ADecode(vd.MsgStr);
        Reply::OwnStatic s;
        s.channel = channel(vd);
        s.mmsi = text(m.MMSI);
        s.time = fresh;
        s.name = text(m.Name);
        out.emplace_back(std::move(s));
        TimeStamp_old.Msg24A = now;
    } else if (vd.MsgID == 241) {
        const TMsg24B m = Msg24BDecode(vd.MsgStr);
        // Part B carries no name, so that field is left unset here, just as part A leaves type,
        // call sign and dimensions unset.
        Reply::OwnStatic s;
        s.channel = channel(vd);
        s.mmsi = text(m.MMSI);
        s.time = fresh;
        const QString metres = QStringLiteral(" meters");
        s.type = text(m.ShipType);
        s.vendorId = text(m.VendorID);
        s.callSign = text(m.CallSign);
        s.a = text(m.Dimension.A) + metres;
        s.b = text(m.Dimension.B) + metres;
        s.c = text(m.Dimension.C) + metres;
        s.d = text(m.Dimension.D) + metres;
        out.emplace_back(std::move(s));
        TimeStamp_old.Msg24B = now;
    } else {
        return out;
    }
    out.emplace_back(Reply::TransmitterOk{});
    return out;
}

void UnitSent::Init_Time_Stamp(double now)
{
    // Ages count from this moment until a first report arrives; from the default 0 they would
    // reach back to 1899.
    TimeStamp_old = {now, now, now};
    TimeStamp_enable = true;
}

std::optional<Reply::OwnReportAges> UnitSent::Update_Time_Stamp(double now) const
{
    if (!TimeStamp_enable)
        return std::nullopt;
    return Reply::OwnReportAges{age(TimeStamp_old.Msg18, now), age(TimeStamp_old.Msg24B, now)};
}
