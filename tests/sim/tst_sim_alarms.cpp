// The simulated transponder's CPA and anchor alarms: the approach geometry, when the alarms
// rise and clear, their ALR sentences and the alarm lamp.

#include "AlarmMonitor.h"
#include "SimRig.h"

#include <QtTest>

// Qt Test runs closestApproach() once for each row of closestApproach_data(). The geometry and the
// CPA alarm are checked by direct calls, the anchor alarm through the simulated transponder in
// virtual time.
class TestSimAlarms : public QObject {
    Q_OBJECT
private slots:
    void closestApproach_data();
    void closestApproach();
    void cpaAlarm();
    void anchorAlarm();
};

void TestSimAlarms::closestApproach_data()
{
    QTest::addColumn<double>("ownSog");
    QTest::addColumn<double>("ownCog");
    QTest::addColumn<double>("northNm");
    QTest::addColumn<double>("eastNm");
    QTest::addColumn<double>("sog");
    QTest::addColumn<double>("cog");
    QTest::addColumn<double>("cpa");
    QTest::addColumn<double>("tcpa");
    // The closing speed is 10 + 10 = 20 knots, so the 1 nm between the vessels is used up in 1/20
    // h = 3 minutes.
    QTest::newRow("head on") << 10.0 << 0.0 << 1.0 << 0.0 << 10.0 << 180.0 << 0.0 << 3.0;
    // Equal speed and course leave no relative motion. The distance stays 1 nm, and the time must
    // come out as 0 although a division by the relative speed has no result here.
    QTest::newRow("same course abeam") << 10.0 << 0.0 << 0.0 << 1.0 << 10.0 << 0.0 << 1.0 << 0.0;
    QTest::newRow("passing a vessel at rest") << 0.0 << 0.0 << 2.0 << 0.5 << 10.0 << 180.0 << 0.5 << 12.0;
    QTest::newRow("moving apart") << 0.0 << 0.0 << 1.0 << 0.0 << 6.0 << 0.0 << 0.0 << -10.0;
    // The time is negative when the closest point lies in the past: at 10 knots, a target now 1 nm
    // astern was passed 6 minutes ago.
    QTest::newRow("already passed") << 10.0 << 0.0 << -1.0 << 0.0 << 0.0 << 0.0 << 0.0 << -6.0;
}

void TestSimAlarms::closestApproach()
{
    QFETCH(double, ownSog);
    QFETCH(double, ownCog);
    QFETCH(double, northNm);
    QFETCH(double, eastNm);
    QFETCH(double, sog);
    QFETCH(double, cog);
    QFETCH(double, cpa);
    QFETCH(double, tcpa);
    const GeoPosition own{54.0, 10.0};
    const GeoPosition target = movedBy(movedBy(own, 0, northNm), 90, eastNm);
    // The leading :: selects the free function, because inside the class the plain name means this
    // test slot.
    const Approach a = ::closestApproach(own, ownSog, ownCog, target, sog, cog);
    QVERIFY2(std::abs(a.cpaNm - cpa) < 0.01, qPrintable(QString::number(a.cpaNm)));
    QVERIFY2(std::abs(a.tcpaMinutes - tcpa) < 0.05, qPrintable(QString::number(a.tcpaMinutes)));
}

void TestSimAlarms::cpaAlarm()
{
    DeviceSettings s;
    s.cpaOn = 1;
    s.cpaDist = 50;   // 0.5 nm
    s.cpaTime = 10;
    OwnVessel own({54.0, 10.0}, 0.0, 0.0);
    TrafficGenerator::Vessel v;
    v.mmsi = 211000009;
    v.sog = 10.0;
    v.cog = 180.0;
    v.pos = movedBy(own.position(), 0, 1.5);   // passes through the own position in 9 minutes
    AlarmMonitor alarms;
    const QDateTime t(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    alarms.update(s, false, own, {v});
    QVERIFY(alarms.active());
    QCOMPARE(alarms.sentences(t), QByteArrayList{"AIALR,120000.00,070,A,V,CPA alarm: 211000009"});
    QVERIFY(alarms.sentences(t).isEmpty());   // repeated only every 30 s
    s.cpaTime = 8;                            // 9 minutes away: no longer an alarm
    alarms.update(s, false, own, {v});
    QVERIFY(!alarms.active());
    // The clearing is sent at the same time t, so it does not wait for the 30 s repetition. The
    // first letter changes from A to V and the MMSI is left out.
    QCOMPARE(alarms.sentences(t), QByteArrayList{"AIALR,120000.00,070,V,V,CPA alarm"});
}

void TestSimAlarms::anchorAlarm()
{
    // At 6 knots (3.1 m/s) the vessel leaves a 50 m circle after about 17 seconds.
    SimRig rig;
    rig.command("PKSV,SET,ANCHOR,50,1");
    // After 15 s the vessel is about 46 m away and still inside; the next step takes it to 20 s
    // and about 62 m.
    rig.time.advance(15000);
    QVERIFY(rig.linesStarting("$AIALR").isEmpty());
    rig.time.advance(5000);
    const QByteArrayList raised = rig.linesStarting("$AIALR");
    QCOMPARE(raised.size(), 1);
    QVERIFY(raised[0].contains(",071,A,V,Anchor alarm*"));
    // "$PKSV,RES,LED," is 14 characters long, so the two hex digits of the lamp state start at
    // index 14. The alarm lamp is bit 0x80.
    QVERIFY(rig.ask("PKSV,GET,LED").mid(14, 2).toInt(nullptr, 16) & 0x80);
    rig.time.advance(30000);
    QCOMPARE(rig.linesStarting("$AIALR").size(), 1);   // repeated while it lasts
    rig.command("PKSV,SET,ANCHOR,50,0");
    // Drops the earlier alarm sentences, so that the single one counted below is the clearing.
    rig.clear();
    rig.time.advance(1000);
    QCOMPARE(rig.linesStarting("$AIALR").size(), 1);
    QVERIFY(rig.linesStarting("$AIALR")[0].contains(",071,V,V,"));
    QVERIFY(!(rig.ask("PKSV,GET,LED").mid(14, 2).toInt(nullptr, 16) & 0x80));
}

QTEST_GUILESS_MAIN(TestSimAlarms)
#include "tst_sim_alarms.moc"
