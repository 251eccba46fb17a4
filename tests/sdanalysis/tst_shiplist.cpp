// The log evaluation: which reports of a period end up in the ship database, with which time
// stamps, in which entry; the own track; fragments; reduction; the basic build's difference;
// ranges of files that shrank.

#include "AisFixture.h"
#include "LogFixture.h"
#include "AnalysisRun.h"
#include "LogTime.h"
#include "Unit_ShipList.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace AisFixture;
using AnalysisCodec::TDynamic;
using AnalysisCodec::TStatic;

namespace {

// Feeds generated log sentences to TShipListEvaluation and compares the ship database and its
// counters with expected texts. Most tests write the lines to a temporary file and read a range of
// it with ReadLogRange; others hand single lines to evaluateLine or go through EvaluateRunRange.
// The evaluation object keeps its clock, its InPeriod flag and its database between calls, so the
// order of lines and calls decides the result. Database entries are flattened to one text each by
// describe, and own and vessel build the matching expectations. Entry 0 belongs to the own vessel,
// other vessels follow from entry 1.
constexpr uint32_t A = 244000001, B = 244000002, C = 244000003, OWN = 211000001, SART = 970000001;

// A time is a day number plus the fraction of the day: 08:00:30 is 28830 / 86400, about 0.33368.
// The divisor must be a floating-point number, as integer division would give 0 for every time of
// the day.
double at(int h, int m, int s = 0) { return DayNumber(2011, 2, 5) + (h * 3600 + m * 60 + s) / 86400.0; }

// One entry as "MMSI|name|class|call sign|#5|#14|point times"; name and call sign without the
// blanks the six-bit texts are padded with.
QString describe(const TStatic& e)
{
    // Only the time of day is kept: in "2011-02-05T08:00:30Z" the date and the T take 11
    // characters, and the next 8 are 08:00:30.
    QStringList times;
    for (const TDynamic& p : e.aPlot)
        times << QString::fromStdString(p.TimeStampStr).mid(11, 8);
    // The four texts go in with one call, which replaces their markers in a single pass, so a
    // percent sign in one of them is not taken for the marker of another. The later calls fill %5,
    // %6 and %7 in turn.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(QString::fromStdString(e.MMSI), QString::fromStdString(e.ShipName).trimmed(),
             QString::fromStdString(e.AISclass), QString::fromStdString(e.CallSign).trimmed())
        .arg(e.Num_Msg5)
        .arg(e.Num_Msg14)
        .arg(times.join(' '));
}

QStringList describeAll(const TShipDatabase& db)
{
    QStringList out;
    for (const TStatic& e : db)
        out << describe(e);
    return out;
}

// Entry 0 while the log has held no own fix or report: kept for the own vessel, empty.
const QString kNoOwn = QStringLiteral("||||0|0|");

// The entry while the own track is made from fixes alone: a fixed MMSI and name, with class and
// call sign empty. Pass an empty text for an entry that exists but has no point yet.
QString own(const QString& times) { return QStringLiteral("111111111|Own Ship|||0|0|%1").arg(times); }
// A vessel known from position reports alone: these bring no name, class or call sign, so those
// fields stay empty.
QString vessel(uint32_t mmsi, const QString& times) { return QStringLiteral("%1||||0|0|%2").arg(mmsi).arg(times); }

} // namespace

class TestShipList : public QObject {
    Q_OBJECT
private slots:
    void evaluation_data();
    void evaluation();
    void validity_data();
    void validity();
    void ownTrackPointFields();
    void resetAndClockAcrossRuns();
    void rangeBeyondFileEnd();
    void fileShrinkingDuringRun();
    void progressEveryFewThousandLines();
    void fixAtABoundMinuteIsInThePeriod();
};

void TestShipList::evaluation_data()
{
    // One list element may hold several lines joined by line breaks, as a voyage report in two
    // fragments does; evaluation() takes them apart.
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<bool>("basic");
    QTest::addColumn<QStringList>("entries");
    // These two count reports received within the period, not what is stored, so they can exceed
    // the number of entries and points.
    QTest::addColumn<int>("statics");
    QTest::addColumn<int>("dynamics");

    const double s8 = at(8, 0), e9 = at(9, 0);
    // Not even the own entry is made here: the only time lies before the period, so the expected
    // list is empty.
    QTest::newRow("period without time sentences in it")
        << QStringList{fix(7, 0, 0), position(A), partA(B, "NAME")} << at(10, 0) << at(11, 0) << true << false
        << QStringList{} << 0 << 0;
    // The first A has no time at all and the second lies ten seconds before the period. Neither is
    // stored or counted, so only B makes up the count of 1.
    QTest::newRow("reports before the first in-period time")
        << QStringList{position(A), fix(7, 59, 50), position(A), fix(8, 0, 0), position(B)} << s8 << e9 << true
        << false << QStringList{own("08:00:00"), vessel(B, "08:00:00")} << 0 << 1;
    // The fix at 08:00:01 creates the own entry but no point, since own points come at seconds 0
    // and 30. B and its name fall after the invalid fix and do not reach the counters either.
    QTest::newRow("status V stops reports until the next valid time")
        << QStringList{fix(8, 0, 1), position(A), fix(8, 0, 2, "V"), position(B), partA(B, "X"), fix(8, 0, 3),
                       position(C)}
        << s8 << e9 << true << false << QStringList{own(""), vessel(A, "08:00:01"), vessel(C, "08:00:03")} << 0 << 2;
    // A ZDA sentence sets the clock but has no position, so entry 0 stays blank. 09:00:00 lies on
    // the end bound and counts; one second later is outside.
    QTest::newRow("ZDA clock too, end minute inclusive")
        << QStringList{zda(8, 59, 59), position(A), zda(9, 0, 0), position(B), zda(9, 0, 1), position(C)} << s8
        << e9 << true << false << QStringList{kNoOwn, vessel(A, "08:59:59"), vessel(B, "09:00:00")} << 0 << 2;
    // From 08:00:01 to 08:00:30 are 29 s, so the second point is dropped, yet both reports are
    // counted. The own point at 08:00:30 comes from the fix.
    QTest::newRow("reduced: 29 s apart keeps the first")
        << QStringList{fix(8, 0, 1), position(A), fix(8, 0, 30), position(A)} << s8 << e9 << true << false
        << QStringList{own("08:00:30"), vessel(A, "08:00:01")} << 0 << 2;
    QTest::newRow("reduced: 31 s apart keeps both")
        << QStringList{fix(8, 0, 1), position(A), fix(8, 0, 32), position(A)} << s8 << e9 << true << false
        << QStringList{own(""), vessel(A, "08:00:01 08:00:32")} << 0 << 2;
    // The same log as in the 29 s row above, with reduction off: now both points of A are kept.
    QTest::newRow("not reduced: 29 s apart keeps both")
        << QStringList{fix(8, 0, 1), position(A), fix(8, 0, 30), position(A)} << s8 << e9 << false << false
        << QStringList{own("08:00:30"), vessel(A, "08:00:01 08:00:30")} << 0 << 2;
    // From 08:00:40 to 08:00:20 the difference is -20 s. It is smaller than the spacing that
    // reduction asks for, but the point is kept, and the points stay in log order.
    QTest::newRow("file out of date order: a negative difference keeps the point")
        << QStringList{fix(8, 0, 40), position(A), fix(8, 0, 20), position(A)} << s8 << e9 << true << false
        << QStringList{own(""), vessel(A, "08:00:40 08:00:20")} << 0 << 2;
    // The fix at second 15 gives no point. At 08:00:30 both a fix and an own report arrive, yet
    // the time appears once. The own report also replaces the placeholder MMSI with the real one;
    // the name stays, as no static report brought another.
    QTest::newRow("own track from fixes at :00 and :30, then the own reports take over")
        << QStringList{fix(8, 0, 0), fix(8, 0, 15), fix(8, 0, 30), position(OWN, 53.6, 8.1, true), fix(8, 1, 0),
                       position(OWN, 53.6, 8.1, true)}
        << s8 << e9 << true << false
        << QStringList{QStringLiteral("%1|Own Ship|||0|0|08:00:00 08:00:30 08:01:00").arg(OWN)} << 0 << 2;
    // A arrives while the own vessel is still unknown and must go to entry 1. The fix at 08:00:30
    // then fills the place held for it.
    QTest::newRow("a period starting with ZDA: another vessel never takes entry 0, the fixes do")
        << QStringList{zda(8, 0, 0), position(A), fix(8, 0, 30, "A", "5330.0000,S", "00800.0000,W"), position(B),
                       fix(8, 1, 0)}
        << s8 << e9 << false << false << QStringList{own("08:00:30 08:01:00"), vessel(A, "08:00:00"), vessel(B, "08:00:30")}
        << 0 << 2;
    // Reduction is off, so it cannot explain why the fix at 08:00:30 adds no point: once own
    // reports supply the track, fixes no longer do.
    QTest::newRow("a period starting with ZDA: the own reports fill entry 0")
        << QStringList{zda(8, 0, 0), position(A), position(OWN, 53.6, 8.1, true), voyage(OWN, "MY BOAT").join('\n'),
                       fix(8, 0, 30)}
        << s8 << e9 << false << false
        << QStringList{QStringLiteral("%1|MY BOAT|A|PD1234|1|0|08:00:00").arg(OWN), vessel(A, "08:00:00")} << 1 << 2;
    // The second fragment with id 2 finds no first part and is dropped. The one with id 1
    // completes the message, and its repetition does so again, because the first fragment is still
    // held; hence 2 in the entry and in the counter.
    QTest::newRow("message 5 from two fragments; a second fragment of another id is dropped")
        << QStringList{fix(8, 0, 1), voyage(A, "FIRST", 1).at(0), voyage(A, "FIRST", 2).at(1),
                       voyage(A, "FIRST", 1).at(1), voyage(A, "FIRST", 1).at(1)}
        << s8 << e9 << true << false << QStringList{own(""), QStringLiteral("%1|FIRST|A|PD1234|2|0|").arg(A)} << 2
        << 0;
    // For A the later part A clears the call sign set before. For B the parts come in order, and
    // the call sign is added without harm to the name. Each pair counts as 1 in its entry but as 2
    // in the overall counter, which gives 4.
    QTest::newRow("24A after 24B empties the call sign, 24B after 24A fills it")
        << QStringList{fix(8, 0, 1), partB(A, "CALLA"), partA(A, "ALPHA"), partA(B, "BRAVO"), partB(B, "CALLB")}
        << s8 << e9 << true << false
        << QStringList{own(""), QStringLiteral("%1|ALPHA|B||1|0|").arg(A), QStringLiteral("%1|BRAVO|B|CALLB|1|0|").arg(B)}
        << 4 << 0;
    // The same log as in the row before, with Basic set. Part B now clears the name of B as well,
    // and each part counts in its entry, so #5 is 2 instead of 1.
    QTest::newRow("basic build: every static report sets every field")
        << QStringList{fix(8, 0, 1), partB(A, "CALLA"), partA(A, "ALPHA"), partA(B, "BRAVO"), partB(B, "CALLB")}
        << s8 << e9 << true << true
        << QStringList{own(""), QStringLiteral("%1|ALPHA|B||2|0|").arg(A), QStringLiteral("%1||B|CALLB|2|0|").arg(B)}
        << 4 << 0;
    // All five position reports are counted, but only 999999998, the highest MMSI taken as valid,
    // is stored. The static report with MMSI 0 is neither stored nor counted.
    QTest::newRow("invalid MMSIs and positions are counted, not stored")
        << QStringList{fix(8, 0, 1), position(0), position(999999999), position(A, 91, 8), position(A, 0, 0),
                       partA(0, "ZERO"), position(999999998)}
        << s8 << e9 << true << false << QStringList{own(""), vessel(999999998, "08:00:01")} << 0 << 5;
    // Even MMSI 0 gets an entry of class SART here. Message 14 raises the count in the entry and
    // leaves both overall counters at 0.
    QTest::newRow("SART message 14, own or other, without validity test")
        << QStringList{fix(8, 0, 1), safety(SART), safety(SART), safety(0)} << s8 << e9 << true << false
        << QStringList{own(""), QStringLiteral("%1||SART||0|2|").arg(SART), QStringLiteral("0||SART||0|1|")} << 0 << 0;
    // The character at index 20 is swapped for a different one whatever it was, so the text no
    // longer fits its checksum. The last B report shows that reading goes on after the skipped
    // lines.
    QTest::newRow("wrong checksum and other sentences are skipped")
        << QStringList{fix(8, 0, 1), QString(position(A)).replace(20, 1, position(A).at(20) == '1' ? "2" : "1"),
                       QStringLiteral("$GPGGA,1,2*00"), position(B, 53.5, 8, false, true)}
        << s8 << e9 << true << false << QStringList{own(""), QStringLiteral("%1||||0|0|08:00:01").arg(B)} << 0 << 1;
}

void TestShipList::evaluation()
{
    QFETCH(QStringList, log);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(bool, reduced);
    QFETCH(bool, basic);
    QFETCH(QStringList, entries);
    QFETCH(int, statics);
    QFETCH(int, dynamics);
    QTemporaryDir dir;
    // Joining and splitting again gives one element for each line of the file, so that size() - 1
    // is really the index of the last line.
    const QStringList lines = log.join('\n').split('\n');
    QVERIFY(LogFixture::write(dir.filePath("a.log"), lines));
    TShipListEvaluation eval;
    eval.ReducedData = reduced;
    eval.Basic = basic;
    eval.InPeriod = false;
    // The line range is zero-based and includes its last line. The final true starts a new run,
    // which empties the database first.
    QVERIFY(eval.ReadLogRange(dir.filePath("a.log"), 0, int32_t(lines.size()) - 1, start, end, true));
    QCOMPARE(describeAll(eval.ShipDatabase), entries);
    QCOMPARE(eval.StaticCount, statics);
    QCOMPARE(eval.DynamicCount, dynamics);
    // "Own Track" needs entry 0 alone: it and the counters come out the same.
    TShipListEvaluation own;
    // This local object hides the helper own() for the rest of the method.
    own.ReducedData = reduced;
    own.Basic = basic;
    own.OwnEntryOnly = true;
    QVERIFY(own.ReadLogRange(dir.filePath("a.log"), 0, int32_t(lines.size()) - 1, start, end, true));
    // For an empty list mid() gives an empty list, so the row without entries needs no special
    // case.
    QStringList ownEntry = entries.mid(0, 1);
    ownEntry.removeAll(kNoOwn); // no report reaches entry 0, so nothing is stored at all
    QCOMPARE(describeAll(own.ShipDatabase), ownEntry);
    QCOMPARE(own.StaticCount, statics);
    QCOMPARE(own.DynamicCount, dynamics);
}

void TestShipList::validity_data()
{
    QTest::addColumn<QString>("mmsi");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<bool>("position");
    QTest::addColumn<bool>("statics");
    QTest::newRow("ordinary") << "244000001" << "53.500000" << true << true;
    QTest::newRow("MMSI 0") << "0" << "53.500000" << false << false;
    QTest::newRow("MMSI 999999999") << "999999999" << "53.500000" << false << false;
    QTest::newRow("MMSI 999999998") << "999999998" << "53.500000" << true << true;
    QTest::newRow("MMSI no number") << "24400000A" << "53.500000" << false << false;
    QTest::newRow("MMSI empty") << "" << "53.500000" << false << false;
    // A static report has no position, so its validity hangs on the MMSI alone; a bad latitude
    // leaves it valid.
    QTest::newRow("Lat n.a.") << "244000001" << "n.a." << false << true;
    QTest::newRow("Lat zero") << "244000001" << "0.000000" << false << true;
    QTest::newRow("Lat empty") << "244000001" << "" << false << true;
}

void TestShipList::validity()
{
    QFETCH(QString, mmsi);
    QFETCH(QString, lat);
    QFETCH(bool, position);
    QFETCH(bool, statics);
    TDynamic d;
    d.MMSI = mmsi.toStdString();
    d.Lat = lat.toStdString();
    // The longitude is always good, so only the MMSI and the latitude of the row decide the
    // outcome.
    d.Lon = "8.000000";
    QCOMPARE(IsValidPosition(d), position);
    TStatic s;
    s.MMSI = d.MMSI;
    QCOMPARE(IsValidStatic(s), statics);
}

void TestShipList::ownTrackPointFields()
{
    TShipListEvaluation eval;
    TLogFragments fragments;
    // 5330.0000 means 53 degrees and 30 minutes, so 53 + 30 / 60 = 53.5, and S makes it negative.
    // Second 30 is one at which a fix gives an own point.
    eval.evaluateLine(fix(8, 0, 30, "A", "5330.0000,S", "00800.0000,W").toStdString(), at(8, 0), at(9, 0), fragments);
    QCOMPARE(eval.ShipDatabase.size(), size_t(1));
    const TDynamic& p = eval.ShipDatabase[0].aPlot.at(0);
    QCOMPARE(QString::fromStdString(p.Lat), QStringLiteral("-53.500000"));
    QCOMPARE(QString::fromStdString(p.Lon), QStringLiteral("-8.000000"));
    QCOMPARE(QString::fromStdString(p.Speed), QStringLiteral("3.5"));
    QCOMPARE(QString::fromStdString(p.COG), QStringLiteral("87.0"));
    QCOMPARE(QString::fromStdString(p.MMSI), QStringLiteral("111111111"));
    // A fix tells neither navigation status nor heading, and both stay empty instead of getting a
    // filler value.
    QVERIFY(p.NavStatus.empty() && p.TH.empty());
    QCOMPARE(QString::fromStdString(p.TimeStampStr), QStringLiteral("2011-02-05T08:00:30Z"));
    // QCOMPARE allows doubles a small relative difference, so a deviation in the last bit does not
    // fail this check.
    QCOMPARE(p.TimeStampDT, at(8, 0, 30));
    // A fix whose position is no number gives no point, and the run goes on.
    eval.evaluateLine(fix(8, 1, 0, "A", "53x0.0000,N").toStdString(), at(8, 0), at(9, 0), fragments);
    QCOMPARE(eval.ShipDatabase[0].aPlot.size(), size_t(1));
    QVERIFY(eval.InPeriod);
}

void TestShipList::resetAndClockAcrossRuns()
{
    QTemporaryDir dir;
    QVERIFY(LogFixture::write(dir.filePath("a.log"), {fix(8, 0, 1), position(A), position(OWN, 53.6, 8.1, true)}));
    QVERIFY(LogFixture::write(dir.filePath("b.log"), {position(B)}));
    TShipListEvaluation eval;
    QVERIFY(eval.ReadLogRange(dir.filePath("a.log"), 0, 2, at(8, 0), at(9, 0), true));
    QVERIFY(eval.OwnFromVDO);
    // The next range carries the clock and InPeriod over; a new run empties the database but
    // keeps the last time text, so a report before any time of the new run still counts.
    QVERIFY(eval.ReadLogRange(dir.filePath("b.log"), 0, 0, at(8, 0), at(9, 0), false));
    // The own vessel, A and B: the second range added to the database of the first because its
    // last argument is false.
    QCOMPARE(eval.ShipDatabase.size(), size_t(3));
    QVERIFY(eval.ReadLogRange(dir.filePath("b.log"), 0, 0, at(8, 0), at(9, 0), true));
    // B still gets 08:00:01, a time read only from a.log, although the database was emptied and
    // entry 0 is blank again.
    QCOMPARE(describeAll(eval.ShipDatabase), (QStringList{kNoOwn, vessel(B, "08:00:01")}));
    QVERIFY(!eval.OwnFromVDO);
    // Counting started afresh: the two earlier ranges together held three position reports.
    QCOMPARE(eval.DynamicCount, 1);
}

void TestShipList::rangeBeyondFileEnd()
{
    QTemporaryDir dir;
    QVERIFY(LogFixture::write(dir.filePath("a.log"), {fix(8, 0, 1), position(A)}));
    TShipListEvaluation eval;
    QVERIFY(!eval.ReadLogRange(dir.filePath("a.log"), 0, 2, at(8, 0), at(9, 0), true));
    QVERIFY(eval.ShipDatabase.empty());
    QVERIFY(!eval.ReadLogRange(dir.filePath("missing.log"), 0, 0, at(8, 0), at(9, 0), true));
    // A last line before the first one means no lines at all, which counts as success.
    QVERIFY(eval.ReadLogRange(dir.filePath("a.log"), 1, 0, at(8, 0), at(9, 0), true)); // empty range
}

void TestShipList::fileShrinkingDuringRun()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.log");
    QStringList lines;
    for (int i = 0; i < 30000; ++i)
        lines << (i % 10 == 0 ? fix(8, i / 600, i / 10 % 60) : position(A + uint32_t(i % 50)));
    QVERIFY(LogFixture::write(path, lines));
    TShipListEvaluation eval;
    eval.progress = [&](int32_t line) {
        if (line >= 10000)
            QFile::resize(path, 1000);
    };
    TSD_Info info;
    info.DirectoryName = dir.path() + '/';
    info.FileListe = QStringList{"a.log"};
    const TLogList list{TLogDateTime{at(8, 0), at(8, 50), double(DayNumber(2011, 2, 5)), 0, 0, 29999}};
    TRunHooks hooks;
    QStringList messages;
    // Starts below the range tested later, so the test fails if the hook is never called.
    int32_t lost = -1;
    hooks.unreadable = [&](int, const TLogDateTime& e, int32_t firstLost) {
        lost = firstLost;
        messages << RunUnreadableMemoLine("a.log", e, firstLost);
    };
    EvaluateRunRange(eval, info, list, TRunRange{0, 0, at(8, 0), at(9, 0)}, hooks);
    // The message names exactly the lines that were not evaluated: every position before them
    // was counted.
    QVERIFY2(lost > 10000 && lost < 30000, qPrintable(QString::number(lost)));
    QCOMPARE(messages, QStringList{QStringLiteral("-Read error: a.log, lines %1 to 29999 skipped").arg(lost)});
    QCOMPARE(eval.DynamicCount, lost - (lost + 9) / 10);
}

void TestShipList::progressEveryFewThousandLines()
{
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines << QStringLiteral("x");
    QVERIFY(LogFixture::write(dir.filePath("a.log"), lines));
    TShipListEvaluation eval;
    QList<int> seen;
    eval.progress = [&](int32_t line) { seen << line; };
    // No line holds a sentence, so the bounds 0 and 1 have no effect. Progress counts from the
    // first line of the range, and the next step after 8292 would be 12388, past its end.
    QVERIFY(eval.ReadLogRange(dir.filePath("a.log"), 100, 9999, 0, 1, true));
    QCOMPARE(seen, (QList<int>{100, 100 + 4096, 100 + 8192}));
}

// The period's bounds come from the calendars' day and the hour and minute fields; a fix at
// second 0 of the start or end minute lies on the bound and belongs in the period, for every
// minute of the day (bounds and fix times made differently differ in the last bit for some).
void TestShipList::fixAtABoundMinuteIsInThePeriod()
{
    const QDate day(2011, 2, 5);
    TShipListEvaluation eval;
    TLogFragments fragments;
    // Misses are gathered and shown together, so one run reveals every minute that fails and not
    // just the first.
    QStringList missed;
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const int h = minute / 60, m = minute % 60;
        const std::string line = fix(h, m, 0).toStdString();
        // The minute under test is once the start of a period up to 23:59 and once the end of a
        // period from 00:00, so the same fix is tried on both bounds.
        const TRunRange asStart = RunRangeOf({}, day, h, m, day, 23, 59);
        const TRunRange asEnd = RunRangeOf({}, day, 0, 0, day, h, m);
        for (const TRunRange& r : {asStart, asEnd}) {
            // The flag outlasts a call; without this reset an earlier hit could hide a miss.
            eval.InPeriod = false;
            eval.evaluateLine(line, r.StartTime, r.EndTime, fragments);
            if (!eval.InPeriod)
                missed << QStringLiteral("%1:%2%3").arg(h).arg(LogFixture::two(m), &r == &asStart ? " (start)" : " (end)");
        }
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(' ')));
}

QTEST_GUILESS_MAIN(TestShipList)
#include "tst_shiplist.moc"
