#pragma once
// The reports the transponder sends by itself besides GPS and AIS: the DEBUG measurement
// report (ADC), the own transmissions (!AIVDO) with the carrier-sense report that follows each,
// and the alarm (ALR) and text (TXT) sentences of its self-test.

#include "DeviceSettings.h"
#include "OwnVessel.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QRandomGenerator>

namespace StatusReports {

// LED mask bits, as the front panel shows them.
enum LedBit {
    LedWarning = 0x01, LedAllOk = 0x02, LedError = 0x04, LedSafety = 0x08,
    LedRxOnly = 0x10, LedRx = 0x20, LedTx = 0x40, LedAlarm = 0x80,
};

// "PKSV,RES,ADC,FFFF,RRRR,II,TT,AAAA,BBBB" with readings of a healthy unit around 12 V.
QByteArray adc(QRandomGenerator& rng, bool vswrBad);
// "PKSV,RES,TX-TRIALS,nn": carrier-sense attempts of one transmission.
QByteArray txTrials(QRandomGenerator& rng);

// Own transmissions, framed !AIVDO sentences (CR LF ended).
QByteArrayList ownPosition(const DeviceSettings& s, const OwnVessel& v, bool fix, char channel, int utcSecond);
QByteArrayList ownStaticA(const DeviceSettings& s, char channel);
QByteArrayList ownStaticB(const DeviceSettings& s, char channel);

// The n-th entry of the self-test's alarm and text cycle, as a body ("AIALR,..." or "AITXT,...").
QByteArray selfTestSentence(int n, const QDateTime& utc);

// A fault for tests: a line of random bytes and a line of 1500 characters (CR LF ended).
QByteArrayList garbage(QRandomGenerator& rng);

} // namespace StatusReports
