#pragma once
// The configuration tool's layout of the message-1 record and the target records, its decoders
// where they differ from the analysis program's, and the conversions into its target records.
// A file of configtool says `using namespace ConfigCodec;` once and then uses the plain names.
#include "AIS_Messages.h"

#include <string>
#include <string_view>
#include <vector>

namespace ConfigCodec {

struct TMsg1 {
    std::string MMSI, NavStatus, Speed, Lon, Lat, COG, TH;
};

struct TDynamic {
    std::string AISclass; // "A" or "B"
    std::string MMSI, NavStatus, Speed, Lon, Lat, COG, TH, TimeStamp;
};

struct TStatic {
    std::string MMSI;
    int32_t Num_Stat = 0; // not used by the configuration tool
    int32_t Num_Dyn = 0;
    std::string IMO, CallSign, ShipName, ShipsType;
    TDimension Dimension;
    std::string GNSS, ETA, Draught, Destination, VendorID;
    double LastReport = 0; // days since 1899-12-30, UTC
    std::vector<TDynamic> aPlot; // kept empty here
};

std::string GetNavStatus(int code); // 15: "not defined"

TMsg1 Msg1Decode(std::string_view MsgStr);
TMsg5 Msg5Decode(std::string_view MsgStr); // MMSI 0 and IMO 0: "n.a."
// The record from the numeric decode (AIS_Messages.h: AisHeader).
TMsg1 Msg1Text(const TAisHeader& h, const TAisPositionA& m);

TDynamic Msg1_To_Dyn(TMsg1 msg);
TDynamic Msg18_To_Dyn(TMsg18 msg);
TStatic Msg5_To_Stat(TMsg5 msg);
TStatic Msg24A_To_Stat(TMsg24A msg);
TStatic Msg24B_To_Stat(TMsg24B msg);
// The conversions take the message by value: pass a temporary (or std::move) and its texts
// are moved into the target record instead of copied.

} // namespace ConfigCodec
