/*
 * Routes one received line by message type, so that position reports update a vessel's dynamic
 * data and static reports its static data in the grid.
 */
#include "UnitReceive.h"

#include "NMEA_VD.h"

using namespace ConfigCodec;

bool VDM_Packet(const QString& Data, bool suppressed, ShipGrid& grid, const TGeoCoor& own, bool validFix, double now)
{
    if (suppressed || Data.isEmpty())
        return false;
    T_NMEA_VD vd;
    if (!EvalAisLine(Data, vd))
        return false;
    switch (vd.MsgID) {
    case 1:
    case 2:
    case 3:
        grid.AddDynamic(Msg1_To_Dyn(Msg1Decode(vd.MsgStr)), own, validFix, now);
        break;
    case 5:
        grid.AddStatic(Msg5_To_Stat(Msg5Decode(vd.MsgStr)), now);
        break;
    case 18:
        grid.AddDynamic(Msg18_To_Dyn(Msg18Decode(vd.MsgStr)), own, validFix, now);
        break;
    // Message 24 comes in two parts, which MsgID tells apart as 240 for A and 241 for B.
    case 240:
        grid.AddStatic(Msg24A_To_Stat(Msg24ADecode(vd.MsgStr)), now);
        break;
    case 241:
        grid.AddStatic(Msg24B_To_Stat(Msg24BDecode(vd.MsgStr)), now);
        break;
    default:
        break;
    }
    return true;
}
