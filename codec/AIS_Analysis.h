#pragma once
// The analysis program's layout of the message-1 record and the target records, its extra
// message 14, its decoders where they differ from the configuration tool's, and the conversions
// into its target records. A file of sdanalysis says `using namespace AnalysisCodec;` once.
#include "AIS_Messages.h"
#include "AIS_Plot.h"

#include <string>
#include <string_view>
#include <vector>

namespace AnalysisCodec {

struct TMsg1 {
    std::string MsgID, RI, MMSI, NavStatus, ROT, Speed, PA, Lon, Lat, COG, TH;
    // Present in the record, left empty by the decoder.
    std::string TimeStamp, SpMan, Spare, RAIM, SyncState, SlotTO, RxStat, SlotNo, UTC_h_min, SlotIncr;
};

struct TMsg14 {
    std::string Rep, MMSI, Text, Spare;
};

struct TDynamic {
    std::string MMSI, NavStatus, Speed, Lon, Lat, COG, TH;
    std::string TimeStampStr;
    double TimeStampDT = 0; // days since 1899-12-30; set by the log evaluation
};

struct TStatic {
    std::string MMSI;
    std::string AISclass; // "A", "B" or "SART"
    int32_t Num_Msg5 = 0;
    int32_t Num_Msg14 = 0;
    std::string IMO, CallSign, ShipName, ShipsType;
    TDimension Dimension;
    std::string GNSS, ETA, Draught, Destination, VendorID, NavStatus;
    double LastReport = 0;
    TPlot aPlot; // the track, stored as numbers (AIS_Plot.h)
};

std::string GetNavStatus(int code); // 15: "not specified"

// An AIS-SART transmits an MMSI beginning with 970.
inline bool IsSartMMSI(std::string_view mmsi) { return mmsi.starts_with("970"); }

TMsg1 Msg1Decode(std::string_view MsgStr);
TMsg5 Msg5Decode(std::string_view MsgStr); // MMSI 0: "000000000", IMO 0: "0"
TMsg14 Msg14Decode(std::string_view MsgStr);
// The records from the numeric decode (AIS_Messages.h: AisHeader).
TMsg1 Msg1Text(const TAisHeader& h, const TAisPositionA& m);
TMsg14 Msg14Text(const TAisHeader& h, const TAisSafetyBroadcast& m);

TDynamic Msg1_To_Dyn(TMsg1 msg);
TDynamic Msg18_To_Dyn(TMsg18 msg);
TStatic Msg5_To_Stat(TMsg5 msg);
TStatic Msg14_To_Stat(TMsg14 msg);
TStatic Msg24A_To_Stat(TMsg24A msg);
TStatic Msg24B_To_Stat(TMsg24B msg);
// What the log evaluation needs of a report before it decides to store it, read without
// building any text: the MMSI, and for a position report (messages 1, 2, 3, 18) whether its
// Lat and Lon texts would both be positions (neither "n.a." nor "0.000000"). A report it keeps
// is then decoded in full.
struct TReportHead {
    uint32_t MMSI = 0;
    bool HasPosition = false;
    uint32_t LonRaw = 0, LatRaw = 0; // the raw fields, for LonDegrees / LatDegrees
};
TReportHead Msg1Head(std::string_view MsgStr);
TReportHead Msg18Head(std::string_view MsgStr);
uint32_t MsgMMSI(std::string_view MsgStr); // any message: bits 8..37

// The conversions take the message by value: pass a temporary (or std::move) and its texts
// are moved into the target record instead of copied.

} // namespace AnalysisCodec
