#pragma once
// The load of the AIS VHF data link, as points for the "VDL Analyzer" chart: the share of
// received AIS sentences per six RMC sentences, and the carrier-sense attempts the transponder
// reports for its own transmissions. The page draws what this unit reports; points older than
// seven days are dropped, so a program left running for weeks keeps a bounded chart.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>

struct TVDL {
    qint32 VDM_Cnt = 0;
    qint32 RMC_Cnt = 0;
    qint32 CS_Cnt = 0;
};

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

    // `now` gives the current local date and time of each new point.
    explicit VdlLoad(std::function<QDateTime()> now, QObject* parent = nullptr);

    // One received "AIVDM," line of the ordinary dispatch.
    void countVdm() { ++VDL.VDM_Cnt; }
    // One "GPRMC" line of the ordinary dispatch: every sixth adds a point.
    void countRmc();
    // A "$PKSV,RES,TX-TRIALS," report; one whose two digits are no number is dropped.
    void SetTxTrials_Values(const QString& line);
    // "Clear": both series empty; the counters keep their values.
    void clear();

    static TxTrialsBar::Colour colourFor(int trials);

    TVDL VDL;
    const std::deque<VdlPoint>& vdmPoints() const { return m_vdm; }
    const std::deque<TxTrialsBar>& txTrialsBars() const { return m_bars; }

signals:
    // A new point at the end; `dropped` points left the front of the series before it.
    void vdmPointAdded(const VdlPoint& point, int dropped);
    void txTrialsBarAdded(const TxTrialsBar& bar, int dropped);
    void cleared();

private:
    template<class T> int dropOld(std::deque<T>& series, const QDateTime& now);

    std::function<QDateTime()> m_now;
    std::deque<VdlPoint> m_vdm;
    std::deque<TxTrialsBar> m_bars;
};
