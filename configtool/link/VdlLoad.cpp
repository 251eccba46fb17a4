/*
 * Turns the shared counters and the unit's transmit reports into two time-ordered series for a
 * chart. Each new point first drops expired ones from the front, is then appended and announced
 * with the number dropped, so a listener can trim its own copy equally.
 */
#include "VdlLoad.h"

namespace {

constexpr int RmcPerPoint = 6;
// 75 AIS sentences per second and channel pair are the full load of the data link.
constexpr double FullLoadPerSecond = 75.0;

} // namespace

VdlLoad::VdlLoad(TVDL& VDL, std::function<QDateTime()> now, QObject* parent)
    : QObject(parent), m_counters(VDL), m_now(std::move(now))
{
}

template<class T> int VdlLoad::dropOld(std::deque<T>& series, const QDateTime& now)
{
    // The series is in time order, so the loop can stop at the first entry young enough; one
    // exactly KeepSeconds old stays.
    const QDateTime oldest = now.addSecs(-KeepSeconds);
    int dropped = 0;
    while (!series.empty() && series.front().x < oldest) {
        series.pop_front();
        ++dropped;
    }
    return dropped;
}

void VdlLoad::rmcCounted()
{
    if (m_counters.RMC_Cnt < RmcPerPoint)
        return;
    m_counters.RMC_Cnt = 0;
    // Each RMC counts as one second: 225 VDM over six RMC give 225 / 75 * 100 / 6 = 50 percent.
    const VdlPoint point{m_now(), m_counters.VDM_Cnt / FullLoadPerSecond * 100.0 / RmcPerPoint};
    m_counters.VDM_Cnt = 0;
    const int dropped = dropOld(m_vdm, point.x);
    m_vdm.push_back(point);
    emit vdmPointAdded(point, dropped);
}

TxTrialsBar::Colour VdlLoad::colourFor(int trials)
{
    if (trials < 9)
        return TxTrialsBar::Green;
    return trials <= 10 ? TxTrialsBar::Lime : TxTrialsBar::Red;
}

void VdlLoad::SetTxTrials_Values(const QString& line)
{
    bool ok = false;
    const int n = line.mid(20, 2).toInt(&ok);
    // The prefix takes 20 characters, so the digits are at 20 and 21; the size test rejects a lone
    // digit at the line's end.
    if (!ok || line.size() < 22)
        return;
    const TxTrialsBar bar{m_now(), n, colourFor(n)};
    const int dropped = dropOld(m_bars, bar.x);
    m_bars.push_back(bar);
    emit txTrialsBarAdded(bar, dropped);
}

void VdlLoad::clear()
{
    m_vdm.clear();
    m_bars.clear();
    emit cleared();
}
