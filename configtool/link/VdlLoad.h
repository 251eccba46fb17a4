#pragma once
// The load of the AIS VHF data link, as points for the "VDL Analyzer" chart: the share of
// received AIS sentences per six RMC sentences, and the carrier-sense attempts the transponder
// reports for its own transmissions. The page draws what this unit reports; points older than
// seven days are dropped, so a program left running for weeks keeps a bounded chart.

#include "UnitStatic.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>

struct VdlPoint {
    QDateTime x;
    double y = 0;
};

struct TxTrialsBar {
    enum Colour { Green, Lime, Red };
    QDateTime x;
    int y = 0;
    Colour colour = Green;
};

class VdlLoad : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 KeepSeconds = 7 * 24 * 3600;

    // Works on the program-wide counters, which the line dispatch counts up; `now` gives the
    // current local date and time of each new point.
    VdlLoad(TVDL& VDL, std::function<QDateTime()> now, QObject* parent = nullptr);

    // RMC_Cnt was counted up: the sixth RMC sentence since the last point adds a point.
    void rmcCounted();
    // A "$PKSV,RES,TX-TRIALS," report; one whose two digits are no number is dropped.
    void SetTxTrials_Values(const QString& line);
    // "Clear": both series empty; the counters keep their values.
    void clear();

    static TxTrialsBar::Colour colourFor(int trials);

    const std::deque<VdlPoint>& vdmPoints() const { return m_vdm; }
    const std::deque<TxTrialsBar>& txTrialsBars() const { return m_bars; }

signals:
    // A new point at the end; `dropped` points left the front of the series before it.
    void vdmPointAdded(const VdlPoint& point, int dropped);
    void txTrialsBarAdded(const TxTrialsBar& bar, int dropped);
    void cleared();

private:
    template<class T> int dropOld(std::deque<T>& series, const QDateTime& now);

    TVDL& m_counters;
    std::function<QDateTime()> m_now;
    std::deque<VdlPoint> m_vdm;
    std::deque<TxTrialsBar> m_bars;
};
