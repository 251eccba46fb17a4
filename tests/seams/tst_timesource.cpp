// Virtual time must fire timers in deadline order, re-arm repeating timers, honour restarts and
// never fire during a pause: the step machines' tests rely on exactly this.
#include "TimeSource.h"

#include <QTest>

// Drives VirtualTimeSource by hand and counts what its timers do. Time moves only through
// advance() and pause(): advance() fires the timers that fall due on the way, while pause() moves
// the clock and leaves them for runDue(). Callbacks may restart or destroy timers while that is
// going on.
class TestTimeSource : public QObject {
    Q_OBJECT
private slots:
    void firesInDeadlineOrder()
    {
        VirtualTimeSource time;
        QStringList log;
        auto a = time.createTimer();
        auto b = time.createTimer();
        a->onTimeout = [&] { log << QStringLiteral("a@%1").arg(time.elapsedMs()); };
        b->onTimeout = [&] { log << QStringLiteral("b@%1").arg(time.elapsedMs()); };
        a->start(300);
        b->start(200);
        // b falls due at 200, 400 and 600, a at 300 and 600. Inside a callback the clock reads the
        // deadline, not the 650 being advanced to, and at the tie on 600 a comes first.
        time.advance(650);
        QCOMPARE(log, QStringList({"b@200", "a@300", "b@400", "a@600", "b@600"}));
        QCOMPARE(time.elapsedMs(), 650);
    }

    void restartFromCallbackAndSingleShot()
    {
        VirtualTimeSource time;
        int fired = 0;
        auto t = time.createTimer();
        // The new wait replaces the old interval: after firing at 100 the timer is next due at
        // 1100, not at 200.
        t->onTimeout = [&] { ++fired; t->start(1000); }; // a step re-arming with a longer wait
        t->start(100);
        time.advance(99);
        QCOMPARE(fired, 0);
        time.advance(1);
        QCOMPARE(fired, 1);
        time.advance(999);
        QCOMPARE(fired, 1);
        time.advance(1);
        QCOMPARE(fired, 2);

        auto once = time.createTimer();
        int onceFired = 0;
        once->setSingleShot(true);
        once->onTimeout = [&] { ++onceFired; };
        once->start(10);
        time.advance(100);
        QCOMPARE(onceFired, 1);
        QVERIFY(!once->isActive());
    }

    void pauseRecordsAndDefersTimers()
    {
        VirtualTimeSource time;
        int fired = 0;
        auto t = time.createTimer();
        t->onTimeout = [&] { ++fired; };
        t->start(100);
        time.pause(300);
        QCOMPARE(fired, 0);
        QCOMPARE(time.pauses(), std::vector<int>({300}));
        // The deadlines at 100, 200 and 300 have all passed, yet one call is made.
        time.runDue();
        QCOMPARE(fired, 1); // an overdue repeating timer fires once, then keeps its rhythm
        QCOMPARE(time.utcNow(), QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 300), Qt::UTC));
    }

    void stopAndDestroyInsideCallback()
    {
        VirtualTimeSource time;
        auto t = time.createTimer();
        std::unique_ptr<Timer> other = time.createTimer();
        int otherFired = 0;
        other->onTimeout = [&] { ++otherFired; };
        // Both timers are due at 10, so the second one vanishes while that deadline is being
        // served and must not be called any more.
        t->onTimeout = [&] { other.reset(); };
        t->start(10);
        other->start(10);
        time.advance(50);
        QCOMPARE(otherFired, 0);
    }
};

QTEST_GUILESS_MAIN(TestTimeSource)
#include "tst_timesource.moc"
