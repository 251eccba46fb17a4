/*
 * Decides on each call which of the vessel's own reports are due. Position and static data have
 * separate timers but share one alternating channel. Each timer is set from the second passed in,
 * so a late call shifts the schedule instead of causing a burst.
 */
#include "OwnTransmissions.h"

#include "SimNmea.h"
#include "StatusReports.h"

QByteArrayList OwnTransmissions::transmit(const QByteArrayList& sentences, QRandomGenerator& rng)
{
    // The sentences were already built with the old channel, so this sets the next one: starting
    // from 'A', a position and both static parts go out on A, B, A.
    m_channel = m_channel == 'A' ? 'B' : 'A';
    return sentences + QByteArrayList{SimNmea::frame(StatusReports::txTrials(rng))};
}

QByteArrayList OwnTransmissions::due(qint64 second, const DeviceSettings& s, const OwnVessel& own, bool fix,
                                     bool testMode, int utcSecond, QRandomGenerator& rng)
{
    QByteArrayList out;
    if (second >= m_nextPosition) {
        out << transmit(StatusReports::ownPosition(s, own, fix, m_channel, utcSecond), rng);
        m_nextPosition = second + (testMode ? 5 : own.sog() > 2.0 ? 30 : 180);
    }
    if (second >= m_nextStatic) {
        out << transmit(StatusReports::ownStaticA(s, m_channel), rng);
        out << transmit(StatusReports::ownStaticB(s, m_channel), rng);
        m_nextStatic = second + 360;
    }
    return out;
}

void OwnTransmissions::restartAt(qint64 second)
{
    m_nextPosition = second + 5;
    m_nextStatic = second + 10;
}
