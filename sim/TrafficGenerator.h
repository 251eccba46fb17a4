#pragma once
// Generated AIS traffic around the own vessel: class A ships sending messages 1/3 and the
// two-fragment message 5, class B craft sending 18 and 24 A/B, each at its own pace, moving on
// their courses and turning back before they leave the area.

#include "OwnVessel.h"

#include <QByteArrayList>
#include <QRandomGenerator>
#include <vector>

class TrafficGenerator {
public:
    TrafficGenerator(int count, GeoPosition centre, quint32 seed);

    // The sentences (framed, CR LF) sent during second `second`. Targets farther from `own`
    // than `filterNm` are left out when `filterNm` > 0.
    QByteArrayList tick(qint64 second, GeoPosition own, double filterNm);

    struct Vessel {
        quint32 mmsi = 0;
        bool classA = true;
        QByteArray name, callSign;
        int shipType = 0;
        int dimA = 0, dimB = 0, dimC = 0, dimD = 0;
        GeoPosition pos;
        double sog = 0, cog = 0;
        int navStatus = 0;
        int phase = 0;          // spreads the reports of the vessels over the seconds
        char channel = 'A';
    };
    const std::vector<Vessel>& vessels() const { return m_vessels; }

private:
    Vessel makeVessel(int index, GeoPosition centre);
    void move(Vessel& v, GeoPosition own);
    QByteArrayList reports(Vessel& v, qint64 second);
    char nextChannel(Vessel& v);

    QRandomGenerator m_rng;
    std::vector<Vessel> m_vessels;
    int m_seqId = 0;
};

// Frames encoder output lines (which carry their checksum) for sending.
QByteArrayList withLineEnds(const std::vector<std::string>& lines);
