// The batch mode end to end: the real programs on a generated log directory, their exit codes
// and messages, and the files they write (the KML checked against the KML 2.2 schema, the
// workbook read back and compared with the ship list).

#include "AisFixture.h"
#include "BatchCommand.h"
#include "LogFixture.h"
#include "ShipListTable.h"
#include "ToolFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace AisFixture;

namespace {

// exactPeriod() counts up from A, so its A + 1 is the same number as B. The two uses do not meet,
// because that test writes logs of its own.
constexpr uint32_t A = 244000001, B = 244000002, SART = 970000001;

// The outcome of one program run. Standard output is not kept, since the messages under test go to
// standard error.
struct Run {
    int exitCode;
    QString err;
};

// Runs one of the built programs from BRELIX_BINARY_DIR and waits for it. Callers pass the output
// folder as working directory, so a file written to a relative path by mistake turns up where the
// tests look.
Run runProgram(const QString& program, const QStringList& args, const QString& cwd)
{
    QProcess p;
    p.setWorkingDirectory(cwd);
    p.start(qEnvironmentVariable("BRELIX_BINARY_DIR") + "/sdanalysis/" + program, args);
    const bool finished = p.waitForFinished(60000);
    // A program that did not start or is still running after 60 seconds gives -1, which no test
    // expects. One that still runs is killed when the QProcess goes out of scope.
    return {finished ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

// Paths are built from BRELIX_SOURCE_DIR because the tests run in temporary folders, where a path
// relative to the source tree would lead nowhere.
QString sourceFile(const QString& relative) { return qEnvironmentVariable("BRELIX_SOURCE_DIR") + "/" + relative; }

// What a tool printed (standard output, then standard error) and its exit code.
QString runTool(const ToolFixture::TTool& tool, const QStringList& args, int* exitCode)
{
    QProcess p;
    p.start(QString::fromLatin1(tool.program), args);
    p.waitForFinished(60000);
    *exitCode = p.exitCode();
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so the caller's check of size or content fails
    // instead of the read itself.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Most tests start the built programs as separate processes; exactPeriod() and
// fileShrinksBeforeTheRun() call RunBatchCommand in this process, the latter because it needs a
// hook between scan and run. Qt Test calls init() and cleanup() around each data row, so every row
// has a fresh log folder and an empty output folder. The _data functions run before init(), so
// their rows hold placeholders for paths in these folders.
class TestBatchCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void badArguments_data();
    void badArguments();
    void inputProblems_data();
    void inputProblems();
    void kmlValidates();
    void listAndWorkbookAgree();
    void gpxMatchesKml_data();
    void gpxMatchesKml();
    void coverageFiles();
    void exactPeriod_data();
    void exactPeriod();
    void fileShrinksBeforeTheRun();
    void outputTargets_data();
    void outputTargets();
    void interruptLeavesNothing_data();
    void interruptLeavesNothing();

private:
    // Owned by the test object: init() creates both folders and cleanup() deletes them, also after
    // a failed test. They are pointers so that each row can have new folders.
    QTemporaryDir* m_logs = nullptr;
    QTemporaryDir* m_out = nullptr;
};

void TestBatchCommand::init()
{
    m_logs = new QTemporaryDir;
    m_out = new QTemporaryDir;
    // Two days in one file (files are indexed in the order the folder lists them, which is not
    // fixed); own track from the fixes; a class A vessel with its voyage data, a class B vessel,
    // a SART.
    QStringList day5{fix(8, 0, 0), position(A)};
    // The counts expected elsewhere come from this log. It has four fixes and five position
    // reports (three of A, one of B, one of the SART), and as static data one voyage message in
    // two fragments, a part A and a part B. A line added here changes the numbers in
    // kmlValidates(), gpxMatchesKml_data() and possibly the ship list.
    day5 << voyage(A, "NORDSTERN");
    // The last fix moves to 6 February and to the south and west, and the report after it uses
    // negative degrees, so both signs of latitude and longitude reach the outputs.
    day5 << partA(B, "BRAVO") << partB(B, "CALLB") << position(B, 53.6, 8.2, false, true) << safety(SART)
         << position(SART, 53.7, 8.3) << fix(8, 0, 30) << fix(8, 1, 0) << position(A, 53.51, 8.01)
         << fix(9, 0, 0, "A", "5330.0000,S", "00800.0000,W", 6) << position(A, -53.5, -8.0);
    QVERIFY(LogFixture::write(m_logs->filePath("110205.LOG"), day5));
}

void TestBatchCommand::cleanup()
{
    delete m_logs;
    delete m_out;
}

void TestBatchCommand::badArguments_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QString from = "2011-02-05 00:00", to = "2011-02-06 23:59";
    // DIR is not replaced in these rows. It names a folder that does not exist, so the expected
    // messages also show that the arguments are checked before the directory is looked at.
    QTest::newRow("no output") << "sdanalysis" << QStringList{"--from", from, "--to", to, "DIR"}
                               << "give one of --kml, --gpx, --xls and --list, or --coverage";
    // The period is missing here too, yet the message is about the outputs, so the outputs have to
    // be checked before the period.
    QTest::newRow("two outputs") << "sdanalysis" << QStringList{"--kml", "a.kml", "--list", "a.csv", "DIR"}
                                 << "give exactly one of --kml, --gpx, --xls and --list";
    // The date has the right form but February has no 30th day, so a check of the pattern alone
    // would let it pass.
    QTest::newRow("bad day") << "sdanalysis" << QStringList{"--kml", "a.kml", "--from", "2011-02-30 00:00", "--to", to, "DIR"}
                             << "--from needs a day and time as \"YYYY-MM-DD HH:MM\", not \"2011-02-30 00:00\"";
    QTest::newRow("time without minutes") << "sdanalysis" << QStringList{"--kml", "a.kml", "--from", from, "--to", "2011-02-06 23", "DIR"}
                                          << "--to needs a day and time";
    QTest::newRow("no --to") << "sdanalysis" << QStringList{"--kml", "a.kml", "--from", from, "DIR"}
                             << "--from and --to are both needed";
    QTest::newRow("no directory") << "sdanalysis" << QStringList{"--kml", "a.kml", "--from", from, "--to", to}
                                  << "the log directory is missing";
    QTest::newRow("unknown option") << "sdanalysis" << QStringList{"--kml", "a.kml", "--frm", from, "DIR"}
                                    << "sdanalysis: Unknown option 'frm'.";
    QTest::newRow("value missing") << "sdanalysis" << QStringList{"--own-track", "--kml"} << "sdanalysis: Missing value after '--kml'.";
    // A directory ahead of the options is accepted; the message has to name the second one, OTHER.
    QTest::newRow("directory first, two of them") << "sdanalysis" << QStringList{"DIR", "--kml", "a.kml", "OTHER"}
                                                  << "sdanalysis: Unexpected argument 'OTHER'.";
    QTest::newRow("basic has no workbook") << "sdanalysis-basic" << QStringList{"--xls", "a.xls", "--from", from, "--to", to, "DIR"}
                                           << "sdanalysis-basic has no workbook export; use --list or --kml.";
}

void TestBatchCommand::badArguments()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = runProgram(program, args, m_out->path());
    // Exit code 2 stands for wrong arguments; problems with the input or the output end with 1, as
    // the later tests expect.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
    QVERIFY(QDir(m_out->path()).isEmpty()); // not even a settings file
}

void TestBatchCommand::inputProblems_data()
{
    QTest::addColumn<QStringList>("args"); // DIR is replaced by the log folder
    QTest::addColumn<QString>("message");
    // EMPTY stands for a folder that exists but holds no log, which is a different case from a
    // missing directory argument.
    QTest::newRow("no log files") << QStringList{"--kml", "a.kml", "--from", "2011-02-05 00:00", "--to", "2011-02-06 23:59", "EMPTY"}
                                  << "No AIS (*.LOG) files found!\n";
    QTest::newRow("end before start") << QStringList{"--list", "a.csv", "--from", "2011-02-05 09:00", "--to", "2011-02-05 08:00", "DIR"}
                                      << "End-Timestamp must be greater than Start-Timestamp!\n";
}

void TestBatchCommand::inputProblems()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir empty;
    // replaceInStrings() replaces the text anywhere inside an argument, so no other argument of a
    // row may contain EMPTY or DIR.
    args.replaceInStrings("EMPTY", empty.path());
    args.replaceInStrings("DIR", m_logs->path());
    const Run r = runProgram("sdanalysis", args, m_out->path());
    QCOMPARE(r.exitCode, 1);
    // Only the end is compared, because other messages may be printed before the one that stops
    // the run.
    QVERIFY2(r.err.endsWith(message), qPrintable(r.err));
}

void TestBatchCommand::kmlValidates()
{
    REQUIRE_TOOL(ToolFixture::kXmllint);
    // A folder name that must be escaped in the document's name line.
    QVERIFY(QDir(m_out->path()).mkdir("a&b <c>"));
    const QString kml = m_out->filePath("a&b <c>/out.kml");
    const QStringList everything{"--from", "2011-02-05 00:00", "--to", "2011-02-06 23:59"};
    // Both runs write to the same path, so the second also has to replace an existing file.
    for (const QStringList& args : {everything, everything + QStringList{"--own-track", "--full-data"}}) {
        const Run r = runProgram("sdanalysis", QStringList{"--kml", kml} + args + QStringList{m_logs->path()}, m_out->path());
        QCOMPARE(r.exitCode, 0);
        // The counts are the same for both runs: --own-track limits what is written, not what is
        // read and counted. The five dynamic messages are the five position reports of init().
        QVERIFY2(r.err.contains("-Number Static : 3\n-Number Dynam. : 5\n"), qPrintable(r.err));
        QProcess lint;
        // With --nonet xmllint fetches nothing from the network, so the schema and whatever it
        // includes must be found locally. Its exit code is not compared, since the complaints
        // tolerated below already make it nonzero.
        lint.start("xmllint", {"--nonet", "--noout", "--schema",
                               sourceFile("tests/fixtures/kml22-schema/ogckml22-local.xsd"), kml});
        QVERIFY(lint.waitForFinished(30000));
        // Well-formed; the only schema complaints are the two the fixed layout makes.
        const QStringList problems = QString::fromLocal8Bit(lint.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        for (const QString& p : problems) {
            // These are the closing summary lines for the file and not complaints about an
            // element.
            if (p.endsWith("fails to validate") || p.endsWith("validates"))
                continue;
            QVERIFY2(p.contains("Element '{http://www.opengis.net/kml/2.2}visible'")
                         || p.contains("Element '{http://www.opengis.net/kml/2.2}description'"),
                     qPrintable(p));
        }
    }
}

void TestBatchCommand::listAndWorkbookAgree()
{
    // The directory is part of this list and comes last, so the output option can be put in front
    // of it for both runs.
    const QStringList period{"--from", "2011-02-05 00:00", "--to", "2011-02-06 23:59", m_logs->path()};
    const Run list = runProgram("sdanalysis", QStringList{"--list", m_out->filePath("ships.csv")} + period, m_out->path());
    QCOMPARE(list.exitCode, 0);
    QFile csv(m_out->filePath("ships.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after the last line break, which would otherwise count
    // as a sixth row.
    const QStringList rows = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QStringList titles;
    for (const TShipListColumn& c : ShipListColumns())
        titles << c.Title;
    // value() gives an empty string when the row is missing, so a short file fails the comparison
    // instead of reading past the end of the list.
    QCOMPARE(rows.value(0), titles.join(','));
    QCOMPARE(rows.size(), 1 + 4); // own ship, A, B, SART
    QVERIFY2(rows.value(4).contains("SART 970000001"), qPrintable(rows.value(4)));

    // Required only here, so the ship list above is checked even on a machine without the office.
    REQUIRE_TOOL(ToolFixture::kSoffice);
    const Run xls = runProgram("sdanalysis", QStringList{"--xls", m_out->filePath("ships.xls")} + period, m_out->path());
    QCOMPARE(xls.exitCode, 0);
    // The sheet read back by an independent reader: row 1 the titles, row 2 empty, the ships from
    // row 3, each cell the grid's text (numbers without a decimal part).
    QProcess read;
    // The script prints JSON whose "cells" member is a list of rows; the value of a cell is its
    // second element.
    read.start("/usr/bin/python3", {sourceFile("tests/sdanalysis/read_xls.py"), m_out->filePath("ships.xls")});
    QVERIFY(read.waitForFinished(30000));
    QCOMPARE(read.exitCode(), 0);
    const QJsonArray cells = QJsonDocument::fromJson(read.readAllStandardOutput()).object().value("cells").toArray();
    QStringList sheet;
    for (const QJsonValue& row : cells) {
        QStringList texts;
        for (const QJsonValue& cell : row.toArray()) {
            const QJsonValue v = cell.toArray().at(1);
            // Going through an integer keeps all digits. QString::number() on the double would use
            // six significant digits and turn 244000001 into 2.44e+08.
            texts << (v.isDouble() ? QString::number(qint64(v.toDouble())) : v.toString());
        }
        // Empty cells at the end of a row are dropped here and the matching commas of the list are
        // dropped below, so the two sides agree however many empty cells the reader reports. A row
        // "a,b,," is compared as "a,b".
        while (!texts.isEmpty() && texts.last().isEmpty())
            texts.removeLast();
        sheet << texts.join(',');
    }
    QCOMPARE(sheet.value(0), titles.join(','));
    QCOMPARE(sheet.value(1), QString());
    // Row r of the list is entry r + 1 of the sheet because of the empty row under the titles: the
    // first ship is rows[1] and sheet[2].
    for (int r = 1; r < rows.size(); ++r) {
        QString expected = rows[r];
        while (expected.endsWith(','))
            expected.chop(1);
        // The cells were joined with plain commas, so this comparison holds only while no text in
        // the log needs quoting in the list.
        QCOMPARE(sheet.value(r + 1), expected);
    }
}

void TestBatchCommand::gpxMatchesKml_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("points");
    // Nine points are the four fixes of the own track and the five position reports.
    QTest::newRow("all vessels") << QStringList{} << 9;
    // With --own-track only the four fixes are left.
    QTest::newRow("own track, full data") << QStringList{"--own-track", "--full-data"} << 4;
}

void TestBatchCommand::gpxMatchesKml()
{
    QFETCH(QStringList, options);
    QFETCH(int, points);
    const QStringList period = options + QStringList{"--from", "2011-02-05 00:00", "--to", "2011-02-06 23:59", m_logs->path()};
    const QString kml = m_out->filePath("t.kml"), gpx = m_out->filePath("t.gpx");
    QCOMPARE(runProgram("sdanalysis", QStringList{"--kml", kml} + period, m_out->path()).exitCode, 0);
    // The KML comes from the full program and the GPX from the basic one, so the comparison also
    // covers the two programs against each other.
    const Run r = runProgram("sdanalysis-basic", QStringList{"--gpx", gpx} + period, m_out->path());
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The same points in the same order as the KML's track placemarks.
    QStringList kmlPoints, gpxPoints;
    // The lazy middle part may cross line breaks, which a plain dot does not match, and stops at
    // the first coordinates after the time. KML puts longitude before latitude, so the third
    // capture is the latitude.
    const QRegularExpression kmlCoordinates("<when>(.*)</when>(?:.|\\n)*?<coordinates> (\\S+), (\\S+),0");
    for (auto m = kmlCoordinates.globalMatch(QString::fromUtf8(readAll(kml))); m.hasNext();) {
        const auto k = m.next();
        // Put into the order of the GPX captures: latitude, longitude, time.
        kmlPoints << k.captured(3) + ' ' + k.captured(2) + ' ' + k.captured(1);
    }
    const QRegularExpression gpxPoint("<trkpt lat=\"(\\S+)\" lon=\"(\\S+)\">\\s*<time>(.*)</time>");
    for (auto m = gpxPoint.globalMatch(QString::fromUtf8(readAll(gpx))); m.hasNext();) {
        const auto g = m.next();
        gpxPoints << g.captured(1) + ' ' + g.captured(2) + ' ' + g.captured(3);
    }
    // The number is checked as well, because two empty lists would be equal if neither expression
    // matched anything.
    QCOMPARE(gpxPoints.size(), points);
    QCOMPARE(gpxPoints, kmlPoints);

    REQUIRE_TOOL(ToolFixture::kXmllint);
    REQUIRE_TOOL(ToolFixture::kOgrinfo);
    REQUIRE_TOOL(ToolFixture::kGpsbabel);
    int code = -1;
    const QString lint = runTool(ToolFixture::kXmllint, {"--nonet", "--noout", "--schema",
                                 sourceFile("tests/fixtures/gpx11-schema/gpx.xsd"), gpx}, &code);
    QVERIFY2(code == 0, qPrintable(lint));
    const QString ogr = runTool(ToolFixture::kOgrinfo, {"-ro", "-so", gpx, "track_points"}, &code);
    // ogrinfo reads the file as data and not just as XML, so its count shows that another program
    // finds the same number of track points.
    QVERIFY2(code == 0 && ogr.contains(QStringLiteral("Feature Count: %1\n").arg(points)), qPrintable(ogr));
    const QString babel = runTool(ToolFixture::kGpsbabel, {"-t", "-i", "gpx", "-f", gpx, "-o", "unicsv,utc=0", "-F", "-"}, &code);
    QCOMPARE(code, 0);
    QCOMPARE(babel.split('\n', Qt::SkipEmptyParts).size(), 1 + points); // header and one line per point
}

void TestBatchCommand::coverageFiles()
{
    const QStringList period{"--from", "2011-02-05 00:00", "--to", "2011-02-06 23:59", m_logs->path()};
    const QString csv = m_out->filePath("r.csv"), svg = m_out->filePath("r.svg");
    // Alone, and beside another output.
    QCOMPARE(runProgram("sdanalysis", QStringList{"--coverage", csv} + period, m_out->path()).exitCode, 0);
    // The same option writes a table for r.csv and a drawing for r.svg; the ending of the name
    // decides.
    QCOMPARE(runProgram("sdanalysis", QStringList{"--list", m_out->filePath("s.csv"), "--coverage", svg} + period,
                        m_out->path()).exitCode, 0);
    const QList<QByteArray> rows = readAll(csv).split('\n');
    // 38 pieces are the header, 36 sectors and the empty piece after the last line break. Sectors
    // without a report are therefore listed too.
    QCOMPARE(rows.size(), 38);
    // The lines end with a carriage return and a line feed, and splitting at the line feed leaves
    // the carriage return on the row.
    QCOMPARE(rows[0], QByteArray("sector_start_deg,reports,max_range_nm\r"));
    QVERIFY(QFile::exists(m_out->filePath("s.csv")));
    QXmlStreamReader xml(readAll(svg));
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
    // The root element alone says little, so the reader goes on to the end; an error anywhere in
    // the document then shows in hasError().
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

// A script's period is analysed as given, whatever days the logs hold and whatever order the
// files are named and listed in: 5, 6 and 8 February in files named out of date order.
void TestBatchCommand::exactPeriod_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("result"); // the dynamic count, or the message the run ends with
    // The logs of exactPeriod() hold 3 reports on the 5th (2 in the morning, 1 in the afternoon),
    // 4 on the 6th (1 and 3) and 5 on the 8th (all in the morning), which makes 12.
    QTest::newRow("the whole month") << "2011-02-01 00:00" << "2011-02-28 23:59" << 0 << "12";
    QTest::newRow("before the logs") << "2011-01-01 00:00" << "2011-01-09 23:59" << 1
                                     << "No AIS data between 2011-01-01 00:00 and 2011-01-09 23:59";
    QTest::newRow("a day without a log") << "2011-02-07 00:00" << "2011-02-07 23:59" << 1
                                         << "No AIS data between 2011-02-07 00:00 and 2011-02-07 23:59";
    // The 8th has a log, but its reports follow the fix of 08:00, so a check by day alone would
    // miss that the period is empty.
    QTest::newRow("logged days, no time in the period") << "2011-02-08 15:00" << "2011-02-08 23:59" << 1
                                                        << "No AIS data between 2011-02-08 15:00 and 2011-02-08 23:59";
    // The end lies on the 7th, which has no log; the 3 reports of the 5th and the 4 of the 6th
    // remain.
    QTest::newRow("to on a day without a log keeps the day before") << "2011-02-05 00:00" << "2011-02-07 12:00" << 0
                                                                    << "7";
    QTest::newRow("one day") << "2011-02-06 00:00" << "2011-02-06 23:59" << 0 << "4";
    // One afternoon report of the 5th and one morning report of the 6th. Both ends of the period
    // cut through a logged day.
    QTest::newRow("from in the afternoon") << "2011-02-05 12:00" << "2011-02-06 10:00" << 0 << "2";
}

void TestBatchCommand::exactPeriod()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, exitCode);
    QFETCH(QString, result);
    QTemporaryDir logs;
    // Builds the log of one day: the morning reports follow a fix at 08:00 and the afternoon
    // reports one at 14:00. Each number is added to A, so different numbers are different vessels.
    const auto day = [](int d, const QList<int>& morning, const QList<int>& afternoon) {
        // The first line carries no date, so the day of a file is known only from its second line.
        QStringList lines{"$GPTXT,01,01,02,LOG*00"};
        lines << fix(8, 0, 0, "A", "5330.0000,N", "00800.0000,E", d);
        for (int n : morning)
            lines << position(A + uint32_t(n));
        lines << fix(14, 0, 0, "A", "5330.0000,N", "00800.0000,E", d);
        for (int n : afternoon)
            lines << position(A + uint32_t(n));
        return lines;
    };
    // Created in neither date nor name order.
    QVERIFY(LogFixture::write(logs.filePath("X1.LOG"), day(6, {0}, {0, 1, 2})));
    QVERIFY(LogFixture::write(logs.filePath("X3.LOG"), day(5, {0, 1}, {2})));
    QVERIFY(LogFixture::write(logs.filePath("X2.LOG"), day(8, {0, 1, 2, 3, 4}, {})));
    char* text = nullptr;
    size_t size = 0;
    // The messages go into a buffer that open_memstream() allocates and enlarges as needed. The
    // text pointer and the size are valid only after a flush or close, so the stream is closed
    // before they are read, and the buffer is then released with free().
    std::FILE* err = open_memstream(&text, &size);
    QVERIFY(err);
    const int code = RunBatchCommand({"--list", m_out->filePath("ships.csv"), "--from", from, "--to", to, logs.path()},
                                     false, 2024, err, {});
    std::fclose(err);
    const QString errText = QString::fromLocal8Bit(text, qsizetype(size));
    std::free(text);
    QCOMPARE(code, exitCode);
    // The period has to be reported exactly as given, also when the run finds nothing in it.
    QVERIFY2(errText.contains(QStringLiteral("Period analysed: %1 to %2\n").arg(from, to)), qPrintable(errText));
    if (exitCode == 0)
        QVERIFY2(errText.contains("-Number Dynam. : " + result + "\n"), qPrintable(errText));
    else
        QVERIFY2(errText.endsWith(result + "\n"), qPrintable(errText));
}

// A card pulled between the scan and the run (here: the file cut after the first day): the output
// holds what could be read, and the run says which file failed and ends with 1.
void TestBatchCommand::fileShrinksBeforeTheRun()
{
    const QString log = m_logs->filePath("110205.LOG");
    QStringList day6{fix(8, 0, 0, "A", "5330.0000,N", "00800.0000,E", 6), position(A)};
    QFile more(log);
    QVERIFY(more.open(QIODevice::Append));
    // Taken before anything is appended, so this is the length of the log that init() wrote and
    // the point where the file is cut later.
    const qint64 firstDay = more.size();
    more.write((day6.join("\r\n") + "\r\n").toLatin1());
    // Closing writes out the buffered lines, so the scan sees the longer file.
    more.close();

    char* text = nullptr;
    size_t size = 0;
    std::FILE* err = open_memstream(&text, &size);
    QVERIFY(err);
    TBatchHooks hooks;
    // Runs after the scan has indexed the appended lines and before they are read for the output.
    // QVERIFY inside the lambda returns from the lambda only; the failure is still recorded for
    // the test.
    hooks.afterScan = [&] { QVERIFY(QFile::resize(log, firstDay)); };
    const QString csv = m_out->filePath("ships.csv");
    const int code = RunBatchCommand({"--list", csv, "--from", "2011-02-05 00:00", "--to", "2011-02-06 23:59",
                                      m_logs->path()}, false, 2024, err, hooks);
    std::fclose(err);
    const QString errText = QString::fromLocal8Bit(text, qsizetype(size));
    std::free(text);
    QCOMPARE(code, 1);
    // The line numbers are left open, only the file name and the kind of error are fixed.
    QVERIFY2(errText.contains("-Read error: 110205.LOG, lines "), qPrintable(errText));
    QVERIFY2(errText.endsWith("Lines of 110205.LOG could not be read and are missing from the output.\n"),
             qPrintable(errText));
    QVERIFY(QFile::exists(csv)); // what was read is still written
}

// Every output goes through a temporary file beside the target: a device or a folder in the
// target's place is refused and left as it was, a missing folder is not created, and nothing
// but the target is left in the folder.
void TestBatchCommand::outputTargets_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("target"); // "DEVICE": a link to /dev/full; "FOLDER": a folder; "MISSING/x": no such folder
    QTest::addColumn<QString>("message");
    // Five options with three targets each give 15 rows, because each kind of output has to treat
    // its target in the same way.
    for (const char* option : {"--kml", "--gpx", "--list", "--xls", "--coverage"}) {
        QTest::addRow("%s onto a device", option) << option << "DEVICE" << "is not a regular file";
        QTest::addRow("%s onto a folder", option) << option << "FOLDER" << "is a folder, not a file";
        QTest::addRow("%s into a missing folder", option) << option << "MISSING/out" << "does not exist";
    }
}

void TestBatchCommand::outputTargets()
{
    QFETCH(QString, option);
    QFETCH(QString, target);
    QFETCH(QString, message);
    if (option == "--xls")
        REQUIRE_TOOL(ToolFixture::kSoffice);
    const QString path = m_out->filePath("out");
    if (target == "DEVICE")
        QVERIFY(QFile::link("/dev/full", path));
    else if (target == "FOLDER")
        QVERIFY(QDir(m_out->path()).mkdir("out"));
    // For a missing folder the target is a file inside it; in the other cases the target is the
    // device link or the folder itself.
    const QString given = target.startsWith("MISSING") ? m_out->filePath(target) : path;
    const Run r = runProgram("sdanalysis", {option, given, "--from", "2011-02-05 00:00", "--to", "2011-02-06 23:59",
                                            m_logs->path()}, m_out->path());
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // The message must name what the user has to look at: the missing folder in the one case, the
    // target in the others.
    QVERIFY2(r.err.contains(QDir::toNativeSeparators(target.startsWith("MISSING") ? m_out->filePath("MISSING") : path)),
             qPrintable(r.err));
    // Hidden brings up temporary files whose names start with a dot, and System is needed to list
    // the link to a device, which would otherwise be left out.
    const QStringList left = QDir(m_out->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QCOMPARE(left, target.startsWith("MISSING") ? QStringList{} : QStringList{"out"});
    if (target == "DEVICE")
        QCOMPARE(QFileInfo(path).symLinkTarget(), "/dev/full");
    else if (target == "FOLDER")
        QVERIFY(QFileInfo(path).isDir());
}

namespace {

// Processes whose command line mentions `text` (the office started with a profile in it).
QStringList processesMentioning(const QString& text)
{
    QStringList found;
    // The listing also has folders that are no processes, and a process may end before its file is
    // opened; in both cases the open fails and the entry is passed over.
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile cmdline("/proc/" + pid + "/cmdline");
        // The arguments in cmdline are separated by null bytes. The search runs on the byte array,
        // which does not stop at them.
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text.toUtf8()))
            found << pid;
    }
    return found;
}

} // namespace

void TestBatchCommand::interruptLeavesNothing_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// The signal comes while the workbook is made (its temporary folder exists, the office works):
// the run ends by it, without a temporary folder, a half-written file or an office left behind.
void TestBatchCommand::interruptLeavesNothing()
{
    QFETCH(int, signal);
    REQUIRE_TOOL(ToolFixture::kSoffice);
    QTemporaryDir tmp;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program puts its temporary folder under TMPDIR, so a folder of the test's own shows when
    // the work has begun and what is left of it afterwards.
    env.insert("TMPDIR", tmp.path());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_out->path());
    p.start(qEnvironmentVariable("BRELIX_BINARY_DIR") + "/sdanalysis/sdanalysis",
            {"--xls", m_out->filePath("ships.xls"), "--from", "2011-02-05 00:00", "--to", "2011-02-06 23:59", m_logs->path()});
    QVERIFY(p.waitForStarted());
    // Waits for the first entry in the temporary folder. The second condition ends the wait early
    // if the program has already stopped, and the next line then fails the test.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(tmp.path()).isEmpty() || p.state() == QProcess::NotRunning, 60000);
    QCOMPARE(p.state(), QProcess::Running);
    ::kill(pid_t(p.processId()), signal);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::CrashExit); // ended by the signal
    // On Unix QProcess gives the signal number as exit code after such an end. A program that
    // cleaned up and then returned a code of its own would fail the check above.
    QCOMPARE(p.exitCode(), signal);
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    QCOMPARE(QDir(m_out->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    // The office is a process of its own and may need a moment to end after the program has, so
    // this check is repeated for up to 10 seconds. It is recognised by the temporary path in its
    // command line.
    QTRY_VERIFY_WITH_TIMEOUT(processesMentioning(tmp.path()).isEmpty(), 10000);
}

// Creates only a QCoreApplication, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestBatchCommand)
#include "tst_batchcommand.moc"
