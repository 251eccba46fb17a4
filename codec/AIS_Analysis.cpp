#include "AIS_Analysis.h"

#include "AIS_Fields.h"
#include "AIS_Texts.h"

#include <utility>

namespace AnalysisCodec {

std::string GetNavStatus(int code) { return NavStatusText(code, "not specified"); }

// Inlined into the decoder, so that the fields the record does not show are never read.
[[gnu::always_inline]] static inline TMsg1 MakeMsg1(const TAisHeader& h, const TAisPositionA& m)
{
    return TMsg1{
        .MsgID = Decimal(h.type),
        .RI = Decimal(h.repeat),
        .MMSI = Decimal(h.mmsi),
        .NavStatus = GetNavStatus(static_cast<int>(m.status)),
        // The raw field 0..255, deliberately not sign-converted.
        .ROT = Decimal(RawField(m.turn, Msg1Field::ROT)),
        .Speed = SpeedText(m.speed),
        .PA = Decimal(m.accuracy ? 1 : 0),
        .Lon = LonText(RawField(m.lon, Msg1Field::Lon)),
        .Lat = LatText(RawField(m.lat, Msg1Field::Lat)),
        .COG = CourseText(m.course),
        .TH = HeadingText(m.heading),
        // The rest of the record stays empty.
        .TimeStamp = {}, .SpMan = {}, .Spare = {}, .RAIM = {}, .SyncState = {},
        .SlotTO = {}, .RxStat = {}, .SlotNo = {}, .UTC_h_min = {}, .SlotIncr = {},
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

namespace {

// Six-bit values of the ten payload characters from `first` on as one 60-bit number, zeros past
// the payload's end as TPayloadBits reads them. A report's head needs two such runs only, so
// no whole payload is converted.
uint64_t SixBitRun(std::string_view payload, std::size_t first)
{
    uint64_t run = 0;
    for (std::size_t k = first; k < first + 10; ++k)
        run = run << 6 | (k < payload.size() ? static_cast<uint64_t>(ASCII_to_6Bit(static_cast<unsigned char>(payload[k]))) : 0u);
    return run;
}

// A field of the message from a run that begins at character `first`.
constexpr uint32_t RunBits(uint64_t run, int first, TBitField field)
{
    const int shift = 60 - (field.start - 6 * first) - field.width;
    return static_cast<uint32_t>((run >> shift) & ((uint64_t{1} << field.width) - 1));
}

// Both coordinates of a position report lie in the ten characters from the longitude's first on.
constexpr bool InOneRun(TBitField lon, TBitField lat)
{
    return lat.start + lat.width <= (lon.start / 6 + 10) * 6;
}
static_assert(InOneRun(Msg1Field::Lon, Msg1Field::Lat) && InOneRun(Msg18Field::Lon, Msg18Field::Lat));

TReportHead ReportHead(std::string_view MsgStr, TBitField lon, TBitField lat)
{
    const int first = lon.start / 6;
    const uint64_t position = SixBitRun(MsgStr, static_cast<std::size_t>(first));
    const uint32_t lonRaw = RunBits(position, first, lon), latRaw = RunBits(position, first, lat);
    return {MsgMMSI(MsgStr), LonShown(lonRaw) && LatShown(latRaw), lonRaw, latRaw};
}

} // namespace

// The MMSI lies at the same place in every message.
uint32_t MsgMMSI(std::string_view MsgStr) { return RunBits(SixBitRun(MsgStr, 0), 0, Msg1Field::MMSI); }

TReportHead Msg1Head(std::string_view MsgStr) { return ReportHead(MsgStr, Msg1Field::Lon, Msg1Field::Lat); }

TReportHead Msg18Head(std::string_view MsgStr) { return ReportHead(MsgStr, Msg18Field::Lon, Msg18Field::Lat); }

TMsg5 Msg5Decode(std::string_view MsgStr)
{
    static constexpr TMsg5Variant kAnalysis{"000000000", "0", true};
    return DecodeMsg5(MsgStr, kAnalysis);
}

TMsg14 Msg14Text(const TAisHeader& h, const TAisSafetyBroadcast& m)
{
    return TMsg14{
        .Rep = Decimal(h.repeat),
        .MMSI = Decimal(h.mmsi),
        .Text = SixBitText(m.text.raw(), 16, TTextRule::T3), // only the first 16 characters are shown
        .Spare = Decimal(m.spare),
    };
}

TMsg14 Msg14Decode(std::string_view MsgStr)
{
    const TPayloadFields b(MsgStr);
    const TAisHeader h = AisHeader(b);
    return Msg14Text(h, DecodeSafetyBroadcast(b));
}

// The target records are built from moved texts in one go (move construction), not default-built
// and then assigned: a report arrives several times a second per vessel.
TDynamic Msg1_To_Dyn(TMsg1 msg)
{
    return TDynamic{
        .MMSI = std::move(msg.MMSI),
        .NavStatus = std::move(msg.NavStatus),
        .Speed = std::move(msg.Speed),
        .Lon = std::move(msg.Lon),
        .Lat = std::move(msg.Lat),
        .COG = std::move(msg.COG),
        .TH = std::move(msg.TH),
        .TimeStampStr = {},
        .TimeStampDT = 0,
    };
}

TDynamic Msg18_To_Dyn(TMsg18 msg)
{
    return TDynamic{
        .MMSI = std::move(msg.MMSI),
        .NavStatus = {},
        .Speed = std::move(msg.SOG),
        .Lon = std::move(msg.Lon),
        .Lat = std::move(msg.Lat),
        .COG = std::move(msg.COG),
        .TH = std::move(msg.TH),
        .TimeStampStr = std::move(msg.TimeStamp),
        .TimeStampDT = 0,
    };
}

TStatic Msg5_To_Stat(TMsg5 msg)
{
    const bool sart = IsSartMMSI(msg.MMSI);
    return TStatic{
        .MMSI = std::move(msg.MMSI),
        .AISclass = std::string(sart ? "SART" : "A"),
        .Num_Msg5 = 0,
        .Num_Msg14 = 0,
        .IMO = std::move(msg.IMO),
        .CallSign = std::move(msg.CallSign),
        .ShipName = std::move(msg.ShipName),
        .ShipsType = std::move(msg.ShipsType),
        .Dimension = std::move(msg.Dimension),
        .GNSS = std::move(msg.GNSS),
        .ETA = std::move(msg.ETA),
        .Draught = std::move(msg.Draught),
        .Destination = std::move(msg.Destination),
        .VendorID = {},
        .NavStatus = {},
        .LastReport = 0,
        .aPlot = {},
    };
}

TStatic Msg14_To_Stat(TMsg14 msg)
{
    TStatic s;
    s.MMSI = std::move(msg.MMSI);
    s.AISclass = std::string("SART");
    return s;
}

TStatic Msg24A_To_Stat(TMsg24A msg)
{
    TStatic s;
    s.MMSI = std::move(msg.MMSI);
    s.AISclass = std::string("B");
    s.ShipName = std::move(msg.Name);
    CutShipNameOf24A(s.ShipName);
    return s;
}

TStatic Msg24B_To_Stat(TMsg24B msg)
{
    TStatic s;
    s.MMSI = std::move(msg.MMSI);
    s.AISclass = std::string("B");
    s.CallSign = std::move(msg.CallSign);
    s.ShipsType = std::move(msg.ShipType);
    s.Dimension.Laenge = DimensionTextSum(msg.Dimension.A, msg.Dimension.B);
    s.Dimension.Breite = DimensionTextSum(msg.Dimension.C, msg.Dimension.D);
    return s;
}

} // namespace AnalysisCodec
