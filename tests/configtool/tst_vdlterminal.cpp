// The data-link load points and bars, and the terminal's text: what they hold and report.

#include "TerminalLog.h"
#include "VdlLoad.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// The dispatch counts an RMC sentence, then the chart evaluates.
void rmc(VdlLoad& vdl, TVDL& counters)
{
    // Raised before the call, so that the evaluation on the sixth sentence already finds a count
    // of 6.
    ++counters.RMC_Cnt;
    vdl.rmcCounted();
}
} // namespace

// VdlLoad shares the TVDL it is given: the tests raise the counters from outside and later find
// them reset through the same object.
class TestVdlTerminal : public QObject {
    Q_OBJECT

private slots:
    void sixthRmcAddsThePoint();
    void txTrialsBars_data();
    void txTrialsBars();
    void chartKeepsSevenDays();
    void clearKeepsCounters();

    void transmitPattern_data();
    void transmitPattern();
    void stopAndStart();
    void keepsTheLastLines();

private:
    // The clock lambdas read this at each call, so assigning it moves the time of a VdlLoad
    // already built. Qt Test runs all slots on one object, so chartKeepsSevenDays leaves it eight
    // days later for the slots after it; they must not count on the date given here.
    QDateTime m_now{QDate(2026, 6, 1), QTime(12, 0)};
};

void TestVdlTerminal::sixthRmcAddsThePoint()
{
    TVDL counters;
    VdlLoad vdl(counters, [this] { return m_now; });
    QSignalSpy added(&vdl, &VdlLoad::vdmPointAdded);
    for (int i = 0; i < 5; ++i)
        rmc(vdl, counters);
    // Counting VDM sentences adds no point by itself; only the next RMC does. The 90 counted here
    // come out as a height of 20.0, so y is a scaled load and not the raw count.
    for (int i = 0; i < 90; ++i)
        ++counters.VDM_Cnt;
    QCOMPARE(added.count(), 0);
    rmc(vdl, counters);
    QCOMPARE(added.count(), 1);
    QCOMPARE(vdl.vdmPoints().size(), std::size_t(1));
    QCOMPARE(vdl.vdmPoints().back().y, 20.0);
    QCOMPARE(vdl.vdmPoints().back().x, m_now);
    QCOMPARE(counters.VDM_Cnt, 0);
    QCOMPARE(counters.RMC_Cnt, 0);
    // The point before has set both counters to 0, so six more RMC without a VDM must give a point
    // of height 0 and not repeat 20.
    for (int i = 0; i < 6; ++i)
        rmc(vdl, counters);
    QCOMPARE(vdl.vdmPoints().back().y, 0.0);
}

void TestVdlTerminal::txTrialsBars_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("height"); // -1: dropped
    // Not compared in the dropped rows, where 0 is a filler.
    QTest::addColumn<int>("colour");

    QTest::newRow("08 green") << "$PKSV,RES,TX-TRIALS,08*4A" << 8 << int(TxTrialsBar::Green);
    QTest::newRow("09 lime") << "$PKSV,RES,TX-TRIALS,09*4B" << 9 << int(TxTrialsBar::Lime);
    QTest::newRow("10 lime") << "$PKSV,RES,TX-TRIALS,10*43" << 10 << int(TxTrialsBar::Lime);
    // The trailing CR, as a line from the port may carry it, must not spoil the number.
    QTest::newRow("12 red") << "$PKSV,RES,TX-TRIALS,12*41\r" << 12 << int(TxTrialsBar::Red);
    // The number is two characters wide: here they are "8*", so the line is dropped and not read
    // as 8.
    QTest::newRow("one digit is no number") << "$PKSV,RES,TX-TRIALS,8*7A" << -1 << 0;
    QTest::newRow("too short") << "$PKSV,RES,TX-TRIALS,1" << -1 << 0;
}

void TestVdlTerminal::txTrialsBars()
{
    QFETCH(QString, line);
    QFETCH(int, height);
    QFETCH(int, colour);
    TVDL counters;
    VdlLoad vdl(counters, [this] { return m_now; });
    vdl.SetTxTrials_Values(line);
    if (height < 0) {
        QVERIFY(vdl.txTrialsBars().empty());
        return;
    }
    QCOMPARE(vdl.txTrialsBars().size(), std::size_t(1));
    QCOMPARE(vdl.txTrialsBars().front().y, height);
    QCOMPARE(int(vdl.txTrialsBars().front().colour), colour);
}

void TestVdlTerminal::chartKeepsSevenDays()
{
    TVDL counters;
    VdlLoad vdl(counters, [this] { return m_now; });
    QSignalSpy added(&vdl, &VdlLoad::vdmPointAdded);
    const QDateTime start = m_now;
    // Nine days, 0 to 8, each with the six RMC that make one point and with one bar.
    for (int day = 0; day <= 8; ++day) {
        m_now = start.addDays(day);
        for (int i = 0; i < 6; ++i)
            rmc(vdl, counters);
        // There is no checksum here and the bar is still expected: SetTxTrials_Values does not ask
        // for one.
        vdl.SetTxTrials_Values("$PKSV,RES,TX-TRIALS,03");
    }
    // Day 8 keeps days 1..8: the point of day 1 is exactly seven days old.
    QCOMPARE(vdl.vdmPoints().size(), std::size_t(8));
    QCOMPARE(vdl.vdmPoints().front().x, start.addDays(1));
    QCOMPARE(vdl.txTrialsBars().size(), std::size_t(8));
    // On day 8 just the point of day 0 leaves the chart, and the signal's second argument is 1.
    QCOMPARE(added.last().at(1).toInt(), 1);
}

void TestVdlTerminal::clearKeepsCounters()
{
    TVDL counters;
    VdlLoad vdl(counters, [this] { return m_now; });
    for (int i = 0; i < 6; ++i)
        rmc(vdl, counters);
    // The six RMC above made a point and reset the counters. One VDM and one RMC now begin the
    // next count, which clear() must leave at 1 and 1 while it empties the chart.
    ++counters.VDM_Cnt;
    rmc(vdl, counters);
    vdl.SetTxTrials_Values("$PKSV,RES,TX-TRIALS,03");
    QSignalSpy cleared(&vdl, &VdlLoad::cleared);
    vdl.clear();
    QCOMPARE(cleared.count(), 1);
    QVERIFY(vdl.vdmPoints().empty());
    QVERIFY(vdl.txTrialsBars().empty());
    QCOMPARE(counters.VDM_Cnt, 1);
    QCOMPARE(counters.RMC_Cnt, 1);
}

void TestVdlTerminal::transmitPattern_data()
{
    QTest::addColumn<bool>("rawView");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("before the raw-data view") << false << QStringList{"$GPRMC,1", "!AIVDM,2"};
    // A shown transmit line is set off by an empty line before and after it, and its CR LF is
    // removed.
    QTest::newRow("after the raw-data view")
        << true << QStringList{"$GPRMC,1", "", "--> $PKSV,GET,MMSI*52", "", "!AIVDM,2"};
}

void TestVdlTerminal::transmitPattern()
{
    QFETCH(bool, rawView);
    QFETCH(QStringList, lines);
    TerminalLog log;
    log.HideTransmit = !rawView;
    log.AddReceiveText("$GPRMC,1\r");
    log.AddTransmitText("--> $PKSV,GET,MMSI*52\r\n");
    log.AddReceiveText("!AIVDM,2");
    QCOMPARE(QStringList(log.lines().begin(), log.lines().end()), lines);
    QCOMPARE(log.text(), lines.join('\n'));
}

void TestVdlTerminal::stopAndStart()
{
    TerminalLog log;
    // Transmit lines are shown here, so the one sent below can be absent only because of StopLog.
    log.HideTransmit = false;
    log.AddReceiveText("one");
    log.StopLog = true;
    log.AddReceiveText("two");
    log.AddTransmitText("--> $X*58\r\n");
    // Text that arrived during the stop is lost, not held back: "two" must not turn up after the
    // restart.
    log.StopLog = false;
    log.AddReceiveText("three");
    QCOMPARE(QStringList(log.lines().begin(), log.lines().end()), (QStringList{"one", "three"}));
    log.clear();
    QVERIFY(log.lines().empty());
}

void TestVdlTerminal::keepsTheLastLines()
{
    TerminalLog log;
    QSignalSpy added(&log, &TerminalLog::linesAdded);
    // Writes 0 to MaxLines + 4. The five oldest, 0 to 4, fall out, so the first line left is "5".
    for (int i = 0; i < TerminalLog::MaxLines + 5; ++i)
        log.AddReceiveText(QString::number(i));
    QCOMPARE(int(log.lines().size()), TerminalLog::MaxLines);
    QCOMPARE(log.lines().front(), "5");
    QCOMPARE(log.lines().back(), QString::number(TerminalLog::MaxLines + 4));
    // The second argument is 1 for a line added to a full log, which pushes one out, and 0 for the
    // very first line.
    QCOMPARE(added.last().at(1).toInt(), 1);
    QCOMPARE(added.at(0).at(1).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestVdlTerminal)
#include "tst_vdlterminal.moc"
