/*
 * Stateless answers about a vessel, a point or the database, drawn from text fields in which
 * several spellings mean a missing value.
 */
#include "TrackPoints.h"

#include <algorithm>

using namespace AnalysisCodec;

std::string TrackDisplayName(const TStatic& ship)
{
    if (!ship.ShipName.empty())
        return ship.ShipName;
    if (IsSartMMSI(ship.MMSI))
        return "SART " + ship.MMSI;
    return ship.MMSI;
}

bool HasPlotPosition(const TDynamic& p)
{
    const auto usable = [](const std::string& v) { return !v.empty() && v != "n.a." && v != "0.000000"; };
    return usable(p.Lat) && usable(p.Lon);
}

bool HasTrack(const TStatic& ship) { return ship.MMSI != "0" && ship.MMSI != "n.a." && !ship.aPlot.empty(); }

int LastTrackEntry(const TShipDatabase& db, bool ownTrackOnly)
{
    const int count = int(db.size());
    // An empty database gives -1, so a loop from 0 up to this entry does nothing; otherwise own
    // track gives 0.
    return ownTrackOnly ? std::min(0, count - 1) : count - 1;
}
