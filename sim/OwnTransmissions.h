#pragma once
// When the transponder transmits its own reports: message 18 every 30 s (every 3 minutes below
// 2 knots, every 5 s in the regulator's transmit-rate test mode), message 24 A and B every
// 6 minutes, the channel alternating from one transmission to the next. Each transmission is
// reported as !AIVDO followed by its carrier-sense report.

#include "DeviceSettings.h"
#include "OwnVessel.h"

#include <QByteArrayList>
#include <QRandomGenerator>

class OwnTransmissions {
public:
    // The framed lines of the transmissions due in `second` (empty when none is due).
    QByteArrayList due(qint64 second, const DeviceSettings& s, const OwnVessel& own, bool fix, bool testMode,
                       int utcSecond, QRandomGenerator& rng);
    // After a restart the first position report comes 5 s later, static data 10 s later.
    void restartAt(qint64 second);

private:
    QByteArrayList transmit(const QByteArrayList& sentences, QRandomGenerator& rng);

    qint64 m_nextPosition = 5;
    qint64 m_nextStatic = 10;
    char m_channel = 'A';
};
