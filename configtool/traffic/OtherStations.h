#pragma once
// Stations that are not vessels, for the target plot: base stations (message 4), aids to
// navigation (message 21, with the name extension and the virtual flag) and SAR aircraft
// (message 9, with their altitude). The received-targets list lists vessels only; these are kept
// beside it, one entry per MMSI, the last report of each.

#include "LiveReplies.h"

#include "AIS_Decode.h"
#include "AIS_Fragments.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct OtherStation {
    enum class Kind { BaseStation, AidToNavigation, SarAircraft };
    Kind kind = Kind::BaseStation;
    QString mmsi;
    QString name;             // aids to navigation
    bool virtualAid = false;  // an aid shown where no physical mark stands
    std::optional<int> altitudeM; // SAR aircraft; none when not available
    bool altitudeHigher = false;  // 4094 m or more
    std::optional<double> sog, cog; // SAR aircraft, knots and degrees
    // From the own position when the report came; none without a valid fix or position.
    std::optional<double> rangeNm, bearingDeg;
    double lastReport = 0; // days
};

class OtherStations {
public:
    // Takes one received line; true when it completed a report of one of these stations.
    bool add(const QString& line, const TGeoCoor& own, bool validFix, double now);
    const std::vector<OtherStation>& list() const { return m_list; }

private:
    OtherStation& entry(uint32_t mmsi, OtherStation::Kind kind);

    TVdmSentence m_sentence;
    TAisFragments m_fragments;
    TAisMessage m_message;
    std::vector<OtherStation> m_list;
};
