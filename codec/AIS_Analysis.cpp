#include "AIS_Analysis.h"

#include "AIS_Fields.h"
#include "AIS_Texts.h"

#include <utility>

namespace AnalysisCodec {

std::string GetNavStatus(int code) { return NavStatusText(code, "not specified"); }

TMsg1 Msg1Decode(std::string_view MsgStr)
{
    const TPayloadBits b(MsgStr);
    return TMsg1{
        .MsgID = Decimal(b.get(0, 6)),
        .RI = Decimal(b.get(6, 2)),
        .MMSI = Decimal(b.get(8, 30)),
        .NavStatus = GetNavStatus(static_cast<int>(b.get(38, 4))),
        .ROT = Decimal(b.get(42, 8)), // raw 0..255, deliberately not sign-converted
        .Speed = SpeedText(b.get(50, 10)),
        .PA = Decimal(b.get(60, 1)),
        .Lon = LonText(b.get(61, 28)),
        .Lat = LatText(b.get(89, 27)),
        .COG = CourseText(b.get(116, 12)),
        .TH = HeadingText(b.get(128, 9)),
        // The rest of the record stays empty.
        .TimeStamp = {}, .SpMan = {}, .Spare = {}, .RAIM = {}, .SyncState = {},
        .SlotTO = {}, .RxStat = {}, .SlotNo = {}, .UTC_h_min = {}, .SlotIncr = {},
    };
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

// Bits [start, start + width) of the message from a run that begins at character `first`.
uint32_t RunBits(uint64_t run, std::size_t first, int start, int width)
{
    const int shift = 60 - (start - 6 * static_cast<int>(first)) - width;
    return static_cast<uint32_t>((run >> shift) & ((uint64_t{1} << width) - 1));
}

} // namespace

TReportHead Msg1Head(std::string_view MsgStr)
{
    const uint64_t head = SixBitRun(MsgStr, 0), position = SixBitRun(MsgStr, 10);
    const uint32_t lon = RunBits(position, 10, 61, 28), lat = RunBits(position, 10, 89, 27);
    return {RunBits(head, 0, 8, 30), LonShown(lon) && LatShown(lat), lon, lat};
}

TReportHead Msg18Head(std::string_view MsgStr)
{
    const uint64_t head = SixBitRun(MsgStr, 0), position = SixBitRun(MsgStr, 9);
    const uint32_t lon = RunBits(position, 9, 57, 28), lat = RunBits(position, 9, 85, 27);
    return {RunBits(head, 0, 8, 30), LonShown(lon) && LatShown(lat), lon, lat};
}

uint32_t MsgMMSI(std::string_view MsgStr) { return RunBits(SixBitRun(MsgStr, 0), 0, 8, 30); }

TMsg5 Msg5Decode(std::string_view MsgStr)
{
    static constexpr TMsg5Variant kAnalysis{"000000000", "0", true};
    return DecodeMsg5(MsgStr, kAnalysis);
}

TMsg14 Msg14Decode(std::string_view MsgStr)
{
    const TPayloadBits b(MsgStr);
    return TMsg14{
        .Rep = Decimal(b.get(6, 2)),
        .MMSI = Decimal(b.get(8, 30)),
        .Text = SixBitText(b, 40, 16, TTextRule::T3), // only the first 16 characters are shown
        .Spare = Decimal(b.get(38, 2)),
    };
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
