#pragma once
// The transponder's own alarms: the CPA alarm (a received vessel will pass closer than the set
// distance within the set time) and the anchor alarm (the vessel left the circle around the
// position where the alarm was armed). Raised alarms light the alarm lamp and are reported as
// ALR sentences.

#include "DeviceSettings.h"
#include "OwnVessel.h"
#include "TrafficGenerator.h"

#include <QByteArrayList>
#include <QDateTime>
#include <optional>
#include <vector>

// Closest point of approach of a target to the own vessel on their present courses.
struct Approach {
    double cpaNm = 0;
    double tcpaMinutes = 0;   // negative: the closest point is behind
};
Approach closestApproach(GeoPosition own, double ownSog, double ownCog, GeoPosition target, double sog, double cog);

class AlarmMonitor {
public:
    // Re-evaluates both alarms for this second.
    void update(const DeviceSettings& s, bool anchorArmedBySwitch, const OwnVessel& own,
                const std::vector<TrafficGenerator::Vessel>& targets);

    bool active() const { return m_cpaTarget != 0 || m_anchorAlarm; }
    // ALR bodies for this second: an alarm when it is raised and every 30 s while it lasts,
    // and once more when it clears.
    QByteArrayList sentences(const QDateTime& utc);

private:
    quint32 m_cpaTarget = 0;                 // MMSI of the vessel that raised the CPA alarm
    bool m_anchorAlarm = false;
    std::optional<GeoPosition> m_anchorPosition;
    bool m_wasCpa = false, m_wasAnchor = false;
    int m_secondsSinceRepeat = 0;
};
