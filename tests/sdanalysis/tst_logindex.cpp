// The date index of a log directory: time lines, line breaks, the probing rules and their
// consequences, file discovery and the detail listing.

#include "AnalysisRun.h"
#include "LogFileLines.h"
#include "LogFixture.h"
#include "LogIndex.h"

#include <QRandomGenerator>

#include <limits>
#include <stdexcept>
#include <QTemporaryDir>
#include <QtTest>

using namespace LogFixture;

namespace {

// Handed to the scan as the current year, so that the century given to two-digit years does not
// depend on the clock of the machine: 11 becomes 2011 on any day the tests run.
constexpr int kYear = 2026;

// Puts an entry on one line as start, end, day, file index and line range, so that whole indexes
// compare as string lists and a mismatch can be read. LogDate is cut at the first space because
// its time of day is not of interest.
QString describe(const TLogDateTime& e)
{
    const QString date = QString::fromStdString(FormatLogDateTime(e.LogDate)).section(QLatin1Char(' '), 0, 0);
    return QStringLiteral("%1 | %2 | %3 | f%4 %5..%6")
        .arg(QString::fromStdString(FormatLogDateTime(e.LogDateTime_Start)),
             QString::fromStdString(FormatLogDateTime(e.LogDateTime_End)), date)
        .arg(e.File_Index)
        .arg(e.Line_Start)
        .arg(e.Line_End);
}

QStringList describeAll(const TLogList& list)
{
    QStringList out;
    for (const TLogDateTime& e : list)
        out << describe(e);
    return out;
}

// Two files a.log and b.log of the same lines in `dir`.
TSD_Info twoEqualFiles(const QTemporaryDir& dir, const QStringList& lines)
{
    // The directory name must end with a slash, since file names are appended to it as they are.
    TSD_Info info;
    info.DirectoryName = dir.path() + QLatin1Char('/');
    info.FileListe = QStringList{"a.log", "b.log"};
    for (const QString& name : info.FileListe)
        write(info.DirectoryName + name, lines);
    return info;
}

} // namespace

class TestLogIndex : public QObject {
    Q_OBJECT
private slots:
    void twoDigitYear_data();
    void twoDigitYear();
    void lineTime_data();
    void lineTime();
    void breakCounters_data();
    void breakCounters();
    void lineBreaks_data();
    void lineBreaks();
    void scan_data();
    void scan();
    void findLogFiles();
    void indexFollowsTime();
    void foldersNamedLogAreNoLogs();
    void listingNames_data();
    void listingNames();
    void stopEndsScanWithEntryClosed();
    void hugeFileProbesStayInRange();
    void shrunkFileFailsLines_data();
    void shrunkFileFailsLines();
    void fileShrinkingBetweenCountAndProbes();
    void memoLines();
};

void TestLogIndex::twoDigitYear_data()
{
    QTest::addColumn<int>("yy");
    QTest::addColumn<int>("currentYear");
    QTest::addColumn<int>("expected");
    QTest::newRow("09 in 2026") << 9 << 2026 << 2009;
    // The window runs from 50 years before the current year to 49 years after it. For 2026 that is
    // 1976 to 2075, so 76 and 75 lie a century apart although they are neighbours.
    QTest::newRow("76 opens the window") << 76 << 2026 << 1976;
    QTest::newRow("75 is after it") << 75 << 2026 << 2075;
    QTest::newRow("00") << 0 << 2026 << 2000;
    // For 2100 the window is 2050 to 2149, so the turn falls between 49 and 50 and a fixed pivot
    // year would fail here.
    QTest::newRow("century turn 49 in 2100") << 49 << 2100 << 2149;
    QTest::newRow("century turn 50 in 2100") << 50 << 2100 << 2050;
}

void TestLogIndex::twoDigitYear()
{
    QFETCH(int, yy);
    QFETCH(int, currentYear);
    QFETCH(int, expected);
    QCOMPARE(ExpandTwoDigitYear(yy, currentYear), expected);
}

void TestLogIndex::lineTime_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected"); // printed date-time, empty = no time
    QTest::newRow("rmc") << rmc(5, 2, 11, 8, 3, 7) << "5.2.2011 8:03:07";
    // Status V marks a fix the receiver itself calls invalid, so its time is not used even though
    // the date and time fields are well formed.
    QTest::newRow("rmc status V") << rmc(5, 2, 11, 8, 3, 7, "V") << "";
    QTest::newRow("rmc 12 fields") << rmc(5, 2, 11, 8, 3, 7, "A", false) << "";
    // ZDA counts with the talker EC but not with GP, so the talker is part of the match and not
    // just the sentence type.
    QTest::newRow("ECZDA") << zda("EC", 12, 6, 2009, 14, 3, 7) << "12.6.2009 14:03:07";
    QTest::newRow("GPZDA ignored") << zda("GP", 12, 6, 2009, 14, 3, 7) << "";
    QTest::newRow("day 32") << rmc(32, 1, 11, 8, 3, 7) << "";
    QTest::newRow("month 13") << rmc(1, 13, 11, 8, 3, 7) << "";
    // The day is checked against the length of its month in that year: 2011 has no 29 February,
    // although 29 is within 1 to 31.
    QTest::newRow("29 February of a common year") << rmc(29, 2, 11, 0, 0, 0) << "";
    QTest::newRow("hour 24") << rmc(1, 1, 11, 24, 0, 0) << "";
    // The date field has four digits instead of the six of ddmmyy, so it must be refused before
    // its year is read.
    QTest::newRow("short date field") << QStringLiteral("$GPRMC,080307,A,1,N,2,E,0,0,0502,,,A*00") << "";
    // This row and the next are shorter than a sentence header; the header comparison must not
    // read past their end.
    QTest::newRow("empty line") << QString() << "";
    QTest::newRow("prefix only") << QStringLiteral("$GP") << "";
    QTest::newRow("ais") << ais() << "";
}

void TestLogIndex::lineTime()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    // The view handed to the scanner points into these bytes, so they need a name and must live
    // until the call returns.
    const QByteArray bytes = line.toLatin1();
    const auto stamp = ScanLineTime(std::string_view(bytes.constData(), size_t(bytes.size())), kYear);
    // A line without a time gives a null string, which QString treats as equal to the empty one in
    // the table.
    QCOMPARE(stamp ? QString::fromStdString(FormatLogDateTime(stamp->value())) : QString(), expected);
}

void TestLogIndex::breakCounters_data()
{
    QTest::addColumn<int>("variant");
    // Every vector counter this processor runs, against the plain loop.
    if (LineBreakCount::available(LineBreakCount::Variant::Sse2))
        QTest::newRow("16 bytes at a time") << int(LineBreakCount::Variant::Sse2);
    if (LineBreakCount::available(LineBreakCount::Variant::Avx2))
        QTest::newRow("32 bytes at a time") << int(LineBreakCount::Variant::Avx2);
}

void TestLogIndex::breakCounters()
{
    QFETCH(int, variant);
    const auto v = LineBreakCount::Variant(variant);
    // The fixed seed makes each run use the same buffers, so a failure can be repeated.
    QRandomGenerator rng(5);
    for (int round = 0; round < 300; ++round) {
        // Dense CR/LF mixes, runs longer than the vector counters' fold interval, any offset.
        QByteArray bytes(rng.bounded(1, 12000), 'x');
        // Of the 2 * density values drawn below, 0 gives a CR and 1 an LF. Density 1 therefore
        // fills the buffer with breaks alone, while density 39 leaves about one break in 39 bytes.
        const int density = rng.bounded(1, 40);
        for (char& c : bytes) {
            const int r = rng.bounded(density * 2);
            c = r == 0 ? '\r' : r == 1 ? '\n' : c;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        const int64_t from = rng.bounded(int(bytes.size()));
        // The upper bound of bounded() is exclusive; the + 1 lets the range reach the end of the
        // buffer, and n may also be 0.
        const int64_t n = rng.bounded(int(bytes.size() - from) + 1);
        // The end is either that of the counted range or that of the whole buffer. A CR as the
        // last counted byte is thus met both with its following byte in reach and without it,
        // which decides whether a CR LF can be seen there.
        const auto* end = p + (rng.bounded(2) ? from + n : bytes.size());
        QCOMPARE(LineBreakCount::count(v, p + from, n, end),
                 LineBreakCount::count(LineBreakCount::Variant::Scalar, p + from, n, end));
    }
}

void TestLogIndex::lineBreaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // A break ends a line and does not open another, so an empty file has no lines, a lone LF has
    // one, and "a" LF "b" has two.
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF, last line open") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("CR alone") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    // Only CR followed by LF is a pair; the other way round, an empty line lies between the two
    // breaks.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\n\n") << QStringList{"", "", "x", ""};
    QTest::newRow("single break") << QByteArray("\n") << QStringList{""};
    QByteArray longFile;
    QStringList longLines;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray text = QByteArray::number(i).repeated(i % 7);
        longFile += text + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        longLines << QString::fromLatin1(text);
    }
    QTest::newRow("many blocks, mixed breaks") << longFile << longLines;
    // Lines longer than the reads around a probe and than a sequential read, and a CR LF split
    // across the end of a read: no sentence is that long, they read as empty lines and the lines
    // after them are found. A line of the longest length is still read.
    const QByteArray huge(3 * 1024 * 1024 + 5, 'h');
    // One byte short of 16 KiB, yet still beyond the longest line, so it is expected to read as
    // empty just like the 3 MB one.
    const QByteArray mid(16 * 1024 - 1, 'm');
    const QByteArray longest(LogFileLines::kMaxLineLength, 'l');
    const QByteArray tooLong(LogFileLines::kMaxLineLength + 1, 't');
    QTest::newRow("lines longer than a read") << QByteArray("a\r\n" + huge + "\r\n" + mid + "\r\nb\r\n" + huge + "\nc")
                                              << QStringList{"a", "", "", "b", "", "c"};
    // The last line is too long and has no break after it, but it still counts, which gives four
    // lines.
    QTest::newRow("longest line kept, one more passed over")
        << QByteArray(longest + "\r\n" + tooLong + "\r\nx\r" + tooLong)
        << QStringList{QString::fromLatin1(longest), "", "x", ""};
    // The CR of a CR LF as the last byte of a sequential read (1 MB) after a long line.
    const QByteArray split((1 << 20) - 3, 'n');
    QTest::newRow("CR LF across a read after a long line") << QByteArray("a\r\n" + split + "\r\nb\n")
                                                           << QStringList{"a", "", "b"};
    // The zeros contain no break and form one overlong line: it is counted and reads as empty
    // instead of being dropped.
    QTest::newRow("NUL-filled tail without a break") << QByteArray("a\r\n") + QByteArray(2 * 1024 * 1024, '\0')
                                                     << QStringList{"a", ""};
}

void TestLogIndex::lineBreaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.log"));
    QVERIFY(writeBytes(path, bytes));
    LogFileLines file;
    QVERIFY(file.open(path));
    // Lines that read as empty are included in the count; line numbers stay right only if overlong
    // lines keep their place.
    QCOMPARE(file.lineCount(), lines.size());
    // Backwards first (block lookups), then forwards (the consecutive walk).
    for (int i = int(lines.size()) - 1; i >= 0; i -= 7)
        QCOMPARE(QString::fromLatin1(file.line(i).data(), qsizetype(file.line(i).size())), lines[i]);
    // The same object is read forwards right after the backward lookups, so a position left behind
    // by those must not disturb the walk. This pass visits each line, the backward one each
    // seventh.
    for (int i = 0; i < lines.size(); ++i) {
        const std::string_view l = file.line(i);
        QCOMPARE(QString::fromLatin1(l.data(), qsizetype(l.size())), lines[i]);
    }
}

void TestLogIndex::scan_data()
{
    QTest::addColumn<QList<QStringList>>("files");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("foundTime");

    QTest::newRow("all time lines of one day")
        << QList<QStringList>{{rmc(5, 2, 11, 8, 0, 0), rmc(5, 2, 11, 8, 0, 1), rmc(5, 2, 11, 8, 0, 2),
                               rmc(5, 2, 11, 8, 0, 3), rmc(5, 2, 11, 8, 0, 4)}}
        << QStringList{"5.2.2011 8:00:00 | 5.2.2011 8:00:02 | 5.2.2011 | f0 0..3",
                       "5.2.2011 8:00:04 | 5.2.2011 8:00:04 | 5.2.2011 | f0 4..4"}
        << true;
    // With no time on the last line, the entry runs on to the end of the file and no second entry
    // is added.
    QTest::newRow("last line not a time line")
        << QList<QStringList>{{rmc(5, 2, 11, 8, 0, 0), ais(), rmc(5, 2, 11, 8, 0, 2), rmc(5, 2, 11, 8, 0, 3), ais()}}
        << QStringList{"5.2.2011 8:00:00 | 5.2.2011 8:00:02 | 5.2.2011 | f0 0..4"} << true;
    QTest::newRow("later file starting with a new day")
        << QList<QStringList>{{rmc(5, 2, 11, 23, 0, 0), rmc(5, 2, 11, 23, 0, 1), rmc(5, 2, 11, 23, 0, 2)},
                              {rmc(6, 2, 11, 0, 0, 0), rmc(6, 2, 11, 0, 0, 1), rmc(6, 2, 11, 0, 0, 2)}}
        << QStringList{"5.2.2011 23:00:00 | 5.2.2011 23:00:01 | 5.2.2011 | f0 0..1",
                       "5.2.2011 23:00:02 | 5.2.2011 23:00:02 | 5.2.2011 | f0 2..2",
                       "5.2.2011 23:00:02 | 5.2.2011 23:00:02 | 5.2.2011 | f1 0..0",
                       "6.2.2011 0:00:01 | 6.2.2011 0:00:01 | 6.2.2011 | f1 1..1",
                       "6.2.2011 0:00:02 | 6.2.2011 0:00:02 | 6.2.2011 | f1 2..2"}
        << true;
    QTest::newRow("one-line file")
        << QList<QStringList>{{rmc(5, 2, 11, 8, 3, 7)}}
        << QStringList{"5.2.2011 8:03:07 | 30.12.1899 0:00:00 | 5.2.2011 | f0 0..-1",
                       "5.2.2011 8:03:07 | 5.2.2011 8:03:07 | 5.2.2011 | f0 0..0"}
        << true;
    // No time is known yet, so start, end and day stay 0 and foundTime is false; the lines are
    // indexed all the same.
    QTest::newRow("file without time, first")
        << QList<QStringList>{{ais(), ais(), ais()}}
        << QStringList{"30.12.1899 0:00:00 | 30.12.1899 0:00:00 | 30.12.1899 | f0 0..2"} << false;
    // The second file has no time and takes over the last one of the file before it, for its
    // start, end and day.
    QTest::newRow("file without time after one with time")
        << QList<QStringList>{{ais(), rmc(5, 2, 11, 8, 0, 0), ais()}, {ais(), ais()}}
        << QStringList{"5.2.2011 8:00:00 | 5.2.2011 8:00:00 | 5.2.2011 | f0 0..2",
                       "5.2.2011 8:00:00 | 5.2.2011 8:00:00 | 5.2.2011 | f1 0..1"}
        << true;
    QTest::newRow("status V, 12-field RMC, GPZDA and bad dates are no time lines")
        << QList<QStringList>{{rmc(5, 2, 11, 8, 0, 0, "V"), rmc(5, 2, 11, 8, 0, 1, "A", false),
                               zda("GP", 5, 2, 2011, 8, 0, 2), rmc(32, 1, 11, 8, 0, 3), rmc(1, 13, 11, 8, 0, 4)}}
        << QStringList{"30.12.1899 0:00:00 | 30.12.1899 0:00:00 | 30.12.1899 | f0 0..4"} << false;
    // The sentence would be valid but for one field stretched to more than 5000 digits. Such a
    // line reads as empty, so its time is not found.
    QTest::newRow("an RMC longer than any sentence is no time line")
        << QList<QStringList>{{ais(), rmc(5, 2, 11, 8, 0, 0).replace(",0.1,", "," + QString(5000, '0') + ".1,"), ais()}}
        << QStringList{"30.12.1899 0:00:00 | 30.12.1899 0:00:00 | 30.12.1899 | f0 0..2"} << false;
    QTest::newRow("ECZDA is a time line")
        << QList<QStringList>{{ais(), zda("EC", 12, 6, 2009, 14, 3, 7), ais()}}
        << QStringList{"12.6.2009 14:03:07 | 12.6.2009 14:03:07 | 12.6.2009 | f0 0..2"} << true;
    // The empty file gets no entry but keeps its index, which is why the entry of the second file
    // says f1.
    QTest::newRow("empty file contributes nothing")
        << QList<QStringList>{{}, {rmc(5, 2, 11, 8, 0, 0), ais()}}
        << QStringList{"5.2.2011 8:00:00 | 5.2.2011 8:00:00 | 5.2.2011 | f1 0..1"} << true;
}

void TestLogIndex::scan()
{
    QFETCH(QList<QStringList>, files);
    QFETCH(QStringList, entries);
    QFETCH(bool, foundTime);
    QTemporaryDir dir;
    TSD_Info info;
    info.DirectoryName = dir.path() + QLatin1Char('/');
    for (int f = 0; f < files.size(); ++f) {
        // The position in FileListe is the File_Index of the entries, so F0.LOG appears as f0 in
        // the expected strings.
        info.FileListe << QStringLiteral("F%1.LOG").arg(f);
        QVERIFY(write(info.DirectoryName + info.FileListe.last(), files[f]));
    }
    QList<int> lineCounts;
    LogScanHooks hooks;
    // Counts arrive in the order of loading, while the check below looks them up by file index.
    // That works because the rows list their files in the order the scan takes them. An empty file
    // must be reported too, with 0, or the later counts would shift.
    hooks.fileLoaded = [&](int, int n) { lineCounts << n; };
    const LogScanResult result = ScanLogFiles(info, kYear, hooks);
    QCOMPARE(result.outcome, LogScanOutcome::Completed);
    QCOMPARE(describeAll(result.LogList), entries);
    QCOMPARE(result.foundTime, foundTime);
    for (int f = 0; f < files.size(); ++f)
        QCOMPARE(lineCounts.value(f), files[f].size());
}

void TestLogIndex::findLogFiles()
{
    QTemporaryDir dir;
    // The suffix matches in any case but must come last, so e.log.txt is left out, and so is the
    // hidden file.
    for (const char* name : {"A.LOG", "b.log", "c.Log", ".hidden.log", "d.txt", "e.log.txt"})
        QVERIFY(write(dir.filePath(QLatin1String(name)), {ais()}));
    // The entry put in beforehand shows that found names are added to the list and that the list
    // is not cleared.
    QStringList found{QStringLiteral("kept")};
    QVERIFY(FindLogFiles(dir.path(), found));
    found.sort();
    QCOMPARE(found, (QStringList{"A.LOG", "b.log", "c.Log", "kept"}));

    // With nothing found the result is false, which lets a caller tell an empty folder from a
    // usable one without looking at the list.
    QTemporaryDir empty;
    QStringList none;
    QVERIFY(!FindLogFiles(empty.path(), none));
    QVERIFY(none.isEmpty());
}

// A folder copied off a card lists its files in the file system's own order; names need not
// follow the dates either. The files come sorted by name, the index in time order.
void TestLogIndex::indexFollowsTime()
{
    QTemporaryDir dir;
    const auto day = [](int d, int from, int n) {
        QStringList lines;
        for (int s = from; s < from + n; ++s)
            lines << rmc(d, 2, 11, 8, 0, s) << ais();
        return lines;
    };
    // Created in neither name nor date order; B.LOG holds two days.
    const QList<QPair<QString, QStringList>> created{
        {"B.LOG", day(7, 0, 4) + day(8, 0, 4)}, {"D.LOG", day(5, 0, 4)}, {"A.LOG", day(9, 0, 4)}, {"C.LOG", day(6, 0, 4)}};
    for (const auto& [name, lines] : created)
        QVERIFY(write(dir.filePath(name), lines));
    TSD_Info info;
    info.DirectoryName = dir.path() + QLatin1Char('/');
    QVERIFY(FindLogFiles(info.DirectoryName, info.FileListe));
    // The name order fixes the file indexes, A.LOG as 0 to D.LOG as 3, while the dates run D, C,
    // B, A. The scan must change the order of its work and leave these indexes alone.
    QCOMPARE(info.FileListe, (QStringList{"A.LOG", "B.LOG", "C.LOG", "D.LOG"}));
    QList<int> loaded;
    LogScanHooks hooks;
    hooks.fileLoaded = [&](int f, int) { loaded << f; };
    const LogScanResult result = ScanLogFiles(info, kYear, hooks);
    QCOMPARE(result.outcome, LogScanOutcome::Completed);
    QCOMPARE(loaded, (QList<int>{3, 2, 1, 0})); // indexed in time order, one after the other
    // Each file as if the card had listed them by date: its first time line and the line after it
    // close the day before, as the probing rules have it.
    QCOMPARE(describeAll(result.LogList),
             (QStringList{"5.2.2011 8:00:00 | 5.2.2011 8:00:03 | 5.2.2011 | f3 0..7",
                          "5.2.2011 8:00:03 | 5.2.2011 8:00:03 | 5.2.2011 | f2 0..1",
                          "6.2.2011 8:00:01 | 6.2.2011 8:00:03 | 6.2.2011 | f2 2..7",
                          "6.2.2011 8:00:03 | 6.2.2011 8:00:03 | 6.2.2011 | f1 0..1",
                          "7.2.2011 8:00:01 | 7.2.2011 8:00:02 | 7.2.2011 | f1 2..7",
                          "8.2.2011 8:00:00 | 8.2.2011 8:00:03 | 8.2.2011 | f1 8..15",
                          "8.2.2011 8:00:03 | 8.2.2011 8:00:03 | 8.2.2011 | f0 0..1",
                          "9.2.2011 8:00:01 | 9.2.2011 8:00:03 | 9.2.2011 | f0 2..7"}));
}

void TestLogIndex::foldersNamedLogAreNoLogs()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("X.LOG")));
    // A link to a folder and a link to a missing target both carry the suffix, but neither leads
    // to a file that could be read.
    QVERIFY(QFile::link(QStringLiteral(".."), dir.filePath(QStringLiteral("up.log"))));
    QVERIFY(QFile::link(QStringLiteral("nowhere"), dir.filePath(QStringLiteral("dangling.log"))));
    QStringList list;
    QVERIFY(!FindLogFiles(dir.path(), list));
    QVERIFY(list.isEmpty());
    // A real log beside them is still found, and nothing else gets into the list, so the entries
    // above are passed over without ending the search.
    QVERIFY(write(dir.filePath(QStringLiteral("A.LOG")), {ais()}));
    QVERIFY(FindLogFiles(dir.path(), list));
    QCOMPARE(list, QStringList{"A.LOG"});
}

void TestLogIndex::listingNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("listed");
    QTest::newRow("plain") << "AIS_0001.LOG" << "AIS_0001.LOG";
    // Control characters become \x and two upper-case hex digits, which keeps a name with a line
    // feed on one line of the listing.
    QTest::newRow("line feed") << "a\nb.log" << "a\\x0Ab.log";
    QTest::newRow("carriage return, tab, escape") << "\r\t\x1b.log" << "\\x0D\\x09\\x1B.log";
    QTest::newRow("delete and C1") << QString::fromUtf16(u"x\u007f\u0085.log") << "x\\x7F\\x85.log";
    // Doubling the backslash keeps the listing unambiguous: without it a name containing the four
    // characters \x0A would look the same as one with a real line feed.
    QTest::newRow("backslash doubled") << "a\\x0Ab.log" << "a\\\\x0Ab.log";
    QTest::newRow("letters beyond ASCII stay") << QString::fromUtf16(u"\u00e9t\u00e9.log") << QString::fromUtf16(u"\u00e9t\u00e9.log");
}

void TestLogIndex::listingNames()
{
    QFETCH(QString, name);
    QFETCH(QString, listed);
    QCOMPARE(ListingName(name), listed);
    // The memo line must carry the escaped name as well. value(1) gives an empty string if the
    // list is too short, so that shows up as a mismatch and not as an access out of range.
    QCOMPARE(RunEntryMemoLines(name, {}).value(1), "Log-File: " + listed);
}

void TestLogIndex::stopEndsScanWithEntryClosed()
{
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << ais();
    const TSD_Info info = twoEqualFiles(dir, lines);
    int probes = 0;
    LogScanHooks hooks;
    hooks.probed = [&](int) { ++probes; };
    // The request turns true after the tenth probe. It has to be asked between probes for the
    // count below to stay at exactly 10, and the second file must not be started.
    hooks.stopRequested = [&] { return probes >= 10; };
    const LogScanResult result = ScanLogFiles(info, kYear, hooks);
    QCOMPARE(result.outcome, LogScanOutcome::Interrupted);
    QCOMPARE(probes, 10);
    QCOMPARE(describeAll(result.LogList),
             QStringList{"30.12.1899 0:00:00 | 30.12.1899 0:00:00 | 30.12.1899 | f0 0..9"});
}

void TestLogIndex::hugeFileProbesStayInRange()
{
    // Every line of a file of 2^31 - 1 lines is a time of one day: the probes climb to the last
    // line without the line numbers leaving the 32-bit range on the way.
    class OneDay final : public LogLineTimes {
    public:
        // The last line has the number 2^31 - 2. A step added to a line number near it would
        // overflow a signed 32-bit value unless it is limited first.
        int lineCount() const override { return std::numeric_limits<int32_t>::max(); }
        std::optional<LogStamp> timeAt(int line) override
        {
            // The exception turns a probe outside the file, including a negative number after an
            // overflow, into a failed test.
            if (line < 0 || line >= lineCount())
                throw std::out_of_range("probe outside the file");
            ++probes;
            return LogStamp{DayNumber(2011, 2, 5), line % 86400};
        }
        int probes = 0;
    } file;
    TLogList list;
    LogIndexBuilder builder(list);
    bool stop = false;
    builder.indexFile(0, file, {}, stop);
    const int32_t last = std::numeric_limits<int32_t>::max() - 1;
    // The same split as for five lines of one day: one entry up to the last line but one, then the
    // last time line alone.
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(list[0].Line_Start, 0);
    QCOMPARE(list[0].Line_End, last - 1);
    QCOMPARE(list[1].Line_Start, last);
    QCOMPARE(list[1].Line_End, last);
    // Growing and shrinking steps need some 31 probes for each pass over such a file, whereas a
    // line-by-line walk would need two billion.
    QVERIFY(file.probes < 100);
}

void TestLogIndex::shrunkFileFailsLines_data()
{
    QTest::addColumn<int>("keptBytes");
    QTest::addColumn<int>("firstRead"); // first line read after the shrink
    QTest::newRow("emptied, probe") << 0 << 4000;
    QTest::newRow("half, probe beyond") << 100000 << 3999;
    QTest::newRow("half, walk across the end") << 100000 << 0;
}

void TestLogIndex::shrunkFileFailsLines()
{
    // A card pulled (or a file cut) after the count: the reads come short, lines come back empty
    // and the file reports the failure; nothing crashes.
    QFETCH(int, keptBytes);
    QFETCH(int, firstRead);
    QTemporaryDir dir;
    const QString path = dir.filePath("a.log");
    QStringList lines;
    // One line per second, from 0:00:00 to 1:06:40, so each line differs and a wrong one would be
    // noticed.
    for (int i = 0; i < 4001; ++i)
        lines << rmc(5, 2, 11, i / 3600, i / 60 % 60, i % 60);
    QVERIFY(write(path, lines));
    LogFileLines file;
    QVERIFY(file.open(path));
    QCOMPARE(file.lineCount(), 4001);
    // The file is cut while it is open and already counted, so lineCount() still says 4001 and the
    // loop below would run to that number without the check for failure.
    QVERIFY(QFile::resize(path, keptBytes));
    int read = 0;
    for (int i = firstRead; i < file.lineCount() && !file.failed(); ++i) {
        const std::string_view l = file.line(i);
        // The call that meets the cut returns an empty line and sets the failure, so its result
        // must not be compared with the text.
        if (!file.failed()) {
            QCOMPARE(QString::fromLatin1(l.data(), qsizetype(l.size())), lines[i]);
            ++read;
        }
    }
    QVERIFY(file.failed());
    QVERIFY(file.line(0).empty());
    // Lines may still come from data buffered before the cut, so more than the kept bytes can be
    // read; the limit allows 2 MB for that. The + 2 stands for the line break.
    QVERIFY(read * (lines[0].size() + 2) <= keptBytes + 2 * 1024 * 1024);
}

void TestLogIndex::fileShrinkingBetweenCountAndProbes()
{
    QTemporaryDir dir;
    QStringList day;
    for (int i = 0; i < 20000; ++i)
        day << (i % 10 == 0 ? rmc(5 + i / 10000, 2, 11, 8, 0, 0) : ais());
    const TSD_Info info = twoEqualFiles(dir, day);
    LogScanHooks hooks;
    int loaded = 0;
    // The hook runs after the lines of a file are counted and before they are probed, which is the
    // moment when the file must shrink. 5000 bytes keep its first lines readable.
    hooks.fileLoaded = [&](int f, int) {
        ++loaded;
        if (f == 0)
            QFile::resize(info.DirectoryName + "a.log", 5000);
    };
    const LogScanResult result = ScanLogFiles(info, kYear, hooks);
    QCOMPARE(result.outcome, LogScanOutcome::LoadFailed);
    QCOMPARE(loaded, 1); // the scan ends where it is
    // What was indexed up to the failure is kept, with file 0 as the last one entered; b.log is
    // not loaded although it is intact.
    QVERIFY(!result.LogList.empty());
    QCOMPARE(result.LogList.back().File_Index, 0);
}

void TestLogIndex::memoLines()
{
    // Most seconds have no exact binary fraction of a day, so the formatting must round to the
    // nearest second; cutting off could print 8:03:06. The end, 23:59:59, must not round into the
    // next day either.
    TLogList list{{DayNumber(2011, 2, 5) + (8 * 3600 + 3 * 60 + 7) / 86400.0,
                   DayNumber(2011, 2, 5) + (23 * 3600 + 59 * 60 + 59) / 86400.0, double(DayNumber(2011, 2, 5)), 2,
                   17, 86399}};
    // Day, month and hour are printed without padding, minutes and seconds with two digits.
    // LogDate has no line of its own in the listing.
    QCOMPARE(LogListMemoLines(list), (QStringList{QString(40, QLatin1Char('=')), "LogList[0]:",
                                                  "Date-Start: 5.2.2011 8:03:07", "Date-End: 5.2.2011 23:59:59",
                                                  "File-Index: 2", "Start-Line: 17", "End-Line: 86399"}));
    // These texts are compared character by character, so the space before the colon here and the
    // double spaces in the interrupt line count.
    QCOMPARE(FileCountMemoLine(3), QStringLiteral("Number of Files :3"));
    QCOMPARE(FileLinesMemoLine(0, 86400), QStringLiteral("Number of Lines in File[0]: 86400"));
    QCOMPARE(InterruptMemoLines().at(1), QStringLiteral("USER  INTERRUPT  :  SD-Read stopped!"));
}

// This main creates a QCoreApplication, so the tests need no display. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLogIndex)
#include "tst_logindex.moc"
