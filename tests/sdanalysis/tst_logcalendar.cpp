// Bold days of the calendars, the days a chosen date snaps to, and the month buttons.

#include "LogCalendar.h"

#include <QtTest>

namespace {

// An entry of one day from h1:00 to h2:00.
TLogDateTime entry(const QDate& d, int h1 = 8, int h2 = 20, int file = 0)
{
    // Times are days with a fraction, so the default hours 8 and 20 add 0.333 and 0.833. The
    // initializer goes by position: start, end, day, file index, first line, last line.
    const double day = DayOfDate(d);
    return {day + h1 / 24.0, day + h2 / 24.0, day, file, 0, 0};
}

} // namespace

// Qt Test runs a slot once for each row added by the slot of the same name plus _data.
class TestLogCalendar : public QObject {
    Q_OBJECT
private slots:
    void boldDays_data();
    void boldDays();
    void endCalendarUsesEndTimes();
    void boldDaysWaitForFirstScan();
    void adjust_data();
    void adjust();
    void monthButtons_data();
    void monthButtons();
    void timeFields();
};

void TestLogCalendar::boldDays_data()
{
    QTest::addColumn<QList<QDate>>("days");
    QTest::addColumn<int>("month");
    QTest::addColumn<QList<uint>>("expected");
    const QList<QDate> chronological{QDate(2011, 2, 3), QDate(2011, 2, 3), QDate(2011, 2, 5), QDate(2011, 3, 1)};
    // The two entries of 3 February give a single 3. The list opens with a 0 that is no day, and
    // the 0 stands alone when no entry falls in the month.
    QTest::newRow("chronological") << chronological << 2 << QList<uint>{0, 3, 5};
    QTest::newRow("other month") << chronological << 3 << QList<uint>{0, 1};
    QTest::newRow("no data") << chronological << 4 << QList<uint>{0};
    // The 4 follows a 10 and is dropped, since a day must exceed the last one taken; the 12 does.
    QTest::newRow("not chronological: only increasing days")
        << QList<QDate>{QDate(2011, 2, 10), QDate(2011, 2, 4), QDate(2011, 2, 12)} << 2 << QList<uint>{0, 10, 12};
    QTest::newRow("year ignored")
        << QList<QDate>{QDate(2009, 2, 7), QDate(2011, 2, 9)} << 2 << QList<uint>{0, 7, 9};
}

void TestLogCalendar::boldDays()
{
    QFETCH(QList<QDate>, days);
    QFETCH(int, month);
    QFETCH(QList<uint>, expected);
    TLogList list;
    for (const QDate& d : days)
        list.push_back(entry(d));
    const TBoldDay_List start = BoldDaysOfMonth(list, month, true, true);
    QCOMPARE(QList<uint>(start.begin(), start.end()), expected);
}

void TestLogCalendar::endCalendarUsesEndTimes()
{
    // An entry of 28 February whose last time lies on 1 March marks March on the end calendar only.
    TLogDateTime e = entry(QDate(2011, 2, 28));
    // 1 March at 6:00. LogDate stays on 28 February, so the expected 1 can come from the end time
    // alone.
    e.LogDateTime_End = DayOfDate(QDate(2011, 3, 1)) + 0.25;
    const TLogList list{e};
    QCOMPARE(BoldDaysOfMonth(list, 3, false, true), (TBoldDay_List{0, 1}));
    QCOMPARE(BoldDaysOfMonth(list, 3, true, true), (TBoldDay_List{0}));
    QCOMPARE(BoldDaysOfMonth(list, 2, true, true), (TBoldDay_List{0, 28}));
}

void TestLogCalendar::boldDaysWaitForFirstScan()
{
    // The entry lies in the month asked for, yet before the first scan the result lacks even the
    // leading 0.
    const TLogList list{entry(QDate(2011, 2, 3))};
    QVERIFY(BoldDaysOfMonth(list, 2, true, false).empty());
    QVERIFY(BoldDaysOfMonth(list, 2, false, false).empty());
}

void TestLogCalendar::adjust_data()
{
    // The start goes to the first entry on or after the chosen day, or to the last entry if there
    // is none; the end goes to the last entry on or before it, or to the first entry.
    QTest::addColumn<QDate>("chosen");
    QTest::addColumn<int>("startEntry");
    QTest::addColumn<int>("endEntry");
    // Index: 3 Feb (two files), 5 Feb, 9 Feb.
    QTest::newRow("before the first day") << QDate(2011, 1, 20) << 0 << 0;
    QTest::newRow("on the first day") << QDate(2011, 2, 3) << 0 << 1;
    // Here the two cross: start entry 2 is 5 February, end entry 1 is 3 February.
    QTest::newRow("gap between days") << QDate(2011, 2, 4) << 2 << 1;
    QTest::newRow("on a middle day") << QDate(2011, 2, 5) << 2 << 2;
    QTest::newRow("on the last day") << QDate(2011, 2, 9) << 3 << 3;
    QTest::newRow("after the last day") << QDate(2011, 3, 1) << 3 << 3;
}

void TestLogCalendar::adjust()
{
    QFETCH(QDate, chosen);
    QFETCH(int, startEntry);
    QFETCH(int, endEntry);
    const TLogList list{entry(QDate(2011, 2, 3), 8, 12, 0), entry(QDate(2011, 2, 3), 12, 23, 1),
                        entry(QDate(2011, 2, 5)), entry(QDate(2011, 2, 9))};
    QCOMPARE(int(AdjustStartEntry(list, chosen)), startEntry);
    QCOMPARE(int(AdjustEndEntry(list, chosen)), endEntry);
}

void TestLogCalendar::monthButtons_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("startBack");
    QTest::addColumn<QDate>("startForward");
    QTest::addColumn<QDate>("endBack");
    QTest::addColumn<QDate>("endForward");
    // The start buttons land on the first of the neighbouring month and the end buttons on its
    // last day, so 31 January goes forward to 28 February.
    QTest::newRow("31 January") << QDate(2011, 1, 31) << QDate(2010, 12, 1) << QDate(2011, 2, 1)
                                << QDate(2010, 12, 31) << QDate(2011, 2, 28);
    QTest::newRow("1 January, leap year") << QDate(2012, 1, 1) << QDate(2011, 12, 1) << QDate(2012, 2, 1)
                                          << QDate(2011, 12, 31) << QDate(2012, 2, 29);
    QTest::newRow("15 March") << QDate(2011, 3, 15) << QDate(2011, 2, 1) << QDate(2011, 4, 1)
                              << QDate(2011, 2, 28) << QDate(2011, 4, 30);
    QTest::newRow("December into the next year") << QDate(2011, 12, 31) << QDate(2011, 11, 1) << QDate(2012, 1, 1)
                                                  << QDate(2011, 11, 30) << QDate(2012, 1, 31);
}

void TestLogCalendar::monthButtons()
{
    QFETCH(QDate, from);
    QFETCH(QDate, startBack);
    QFETCH(QDate, startForward);
    QFETCH(QDate, endBack);
    QFETCH(QDate, endForward);
    QCOMPARE(StartPreviousMonth(from), startBack);
    QCOMPARE(StartNextMonth(from), startForward);
    QCOMPARE(EndPreviousMonth(from), endBack);
    QCOMPARE(EndNextMonth(from), endForward);
}

void TestLogCalendar::timeFields()
{
    // This is 8:03:59. The minute stays 03 because the seconds are cut off, not rounded, and the
    // hour has no leading zero.
    const double v = DayOfDate(QDate(2011, 2, 5)) + (8 * 3600 + 3 * 60 + 59) / 86400.0;
    QCOMPARE(HourText(v), QStringLiteral("8"));
    QCOMPARE(MinuteText(v), QStringLiteral("03"));
    QCOMPARE(DateOfValue(v), QDate(2011, 2, 5));
    // Day 0 of the count is 30 December 1899, so a value left at zero shows this date.
    QCOMPARE(DateOfValue(0), QDate(1899, 12, 30));
}

QTEST_GUILESS_MAIN(TestLogCalendar)
#include "tst_logcalendar.moc"
