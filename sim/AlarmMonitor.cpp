/*
 * Decides whether another vessel will pass too close or the own vessel has left its anchor circle,
 * and turns that into ALR texts. update() sets the alarm state and sentences() compares it with
 * what it last reported, so update() comes first. sentences() counts its own calls as seconds and
 * therefore has to run once a second.
 */
#include "AlarmMonitor.h"

#include <QtMath>
#include <cmath>

namespace {

constexpr double MetresPerNm = 1852.0;
constexpr int RepeatSeconds = 30;
const QByteArray CpaId = "070";
const QByteArray AnchorId = "071";

struct Vec {
    double x, y;   // east, north
};

// Courses run clockwise from north, so the sine gives the east part: 10 knots at 90 degrees is
// (10, 0).
Vec velocity(double sogKnots, double cogDeg)
{
    const double c = qDegreesToRadians(cogDeg);
    return {sogKnots * std::sin(c), sogKnots * std::cos(c)};
}

QByteArray alr(const QDateTime& utc, const QByteArray& id, bool active, const QByteArray& text)
{
    return "AIALR," + utc.toString(QStringLiteral("HHmmss")).toLatin1() + ".00," + id + ',' + (active ? 'A' : 'V')
        + ",V," + text;
}

} // namespace

Approach closestApproach(GeoPosition own, double ownSog, double ownCog, GeoPosition target, double sog, double cog)
{
    const double cosLat = std::cos(qDegreesToRadians(own.lat));
    // One minute of latitude is one nautical mile; a minute of longitude shrinks with the cosine,
    // to 0.5 at 60 degrees.
    const Vec r{(target.lon - own.lon) * 60.0 * cosLat, (target.lat - own.lat) * 60.0};
    const Vec vo = velocity(ownSog, ownCog), vt = velocity(sog, cog);
    const Vec v{vt.x - vo.x, vt.y - vo.y};
    const double speed2 = v.x * v.x + v.y * v.y;
    // Distance is least where relative position and velocity are perpendicular. With almost equal
    // velocities the division would blow up, so the present distance counts, at time 0.
    const double tHours = speed2 < 1e-9 ? 0.0 : -(r.x * v.x + r.y * v.y) / speed2;
    return {std::hypot(r.x + v.x * tHours, r.y + v.y * tHours), tHours * 60.0};
}

void AlarmMonitor::update(const DeviceSettings& s, bool anchorArmedBySwitch, const OwnVessel& own,
                          const std::vector<TrafficGenerator::Vessel>& targets)
{
    m_cpaTarget = 0;
    if (s.cpaOn) {
        for (const auto& t : targets) {
            const Approach a = closestApproach(own.position(), own.sog(), own.cog(), t.pos, t.sog, t.cog);
            // cpaDist is in hundredths of a nautical mile: 50 means 0.5.
            if (a.tcpaMinutes >= 0 && a.tcpaMinutes <= s.cpaTime && a.cpaNm * 100.0 <= s.cpaDist) {
                m_cpaTarget = t.mmsi;
                break;
            }
        }
    }
    const bool armed = s.anchorOn || anchorArmedBySwitch;
    if (!armed)
        m_anchorPosition.reset();
    else if (!m_anchorPosition)
        m_anchorPosition = own.position();
    // Testing armed first keeps the empty position from being dereferenced.
    m_anchorAlarm = armed && distanceNm(*m_anchorPosition, own.position()) * MetresPerNm > s.anchorRadius;
}

QByteArrayList AlarmMonitor::sentences(const QDateTime& utc)
{
    QByteArrayList out;
    // Both alarms share this counter and it also runs while none is active, so the first repeat
    // can follow a new alarm in under 30 calls.
    const bool due = ++m_secondsSinceRepeat >= RepeatSeconds;
    if (due)
        m_secondsSinceRepeat = 0;
    const bool cpa = m_cpaTarget != 0;
    if (cpa != m_wasCpa || (cpa && due))
        out << alr(utc, CpaId, cpa, cpa ? "CPA alarm: " + QByteArray::number(m_cpaTarget) : "CPA alarm");
    if (m_anchorAlarm != m_wasAnchor || (m_anchorAlarm && due))
        out << alr(utc, AnchorId, m_anchorAlarm, "Anchor alarm");
    m_wasCpa = cpa;
    m_wasAnchor = m_anchorAlarm;
    return out;
}
