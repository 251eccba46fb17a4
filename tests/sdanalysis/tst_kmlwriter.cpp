// The KML track file: its exact lines for a small ship database, well-formed and schema-valid
// output for hostile names and paths, readable by GDAL, and what a failed write leaves behind.

#include "KmlWriter.h"
#include "ToolFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace AnalysisCodec;

namespace {

// ---- the database ------------------------------------------------------------------------------

TDynamic point(const std::string& mmsi, const std::string& when, const std::string& lon, const std::string& lat,
               const std::string& speed = "5.2")
{
    TDynamic p;
    p.MMSI = mmsi;
    p.NavStatus = "under way using engine";
    p.Speed = speed;
    p.Lon = lon;
    p.Lat = lat;
    p.COG = "87.3";
    p.TH = "90";
    p.TimeStampStr = when;
    return p;
}

TStatic vessel(const std::string& mmsi, const std::string& name, std::vector<TDynamic> plot)
{
    TStatic s;
    s.MMSI = mmsi;
    s.ShipName = name;
    s.IMO = "0";
    s.CallSign = "DA1234";
    s.ShipsType = "Sailing";
    s.Dimension.Laenge = "12";
    s.Dimension.Breite = "4";
    s.ETA = "n.a.";
    s.Draught = "2.1";
    s.Destination = "KIEL";
    s.aPlot = std::move(plot);
    return s;
}

// Own ship, a named vessel with three unusable points, a SART, a vessel without a name, one whose
// MMSI is "n.a." and one without a track.
TShipDatabase smallDatabase()
{
    return {
        vessel("111111111", "Own Ship",
               {point("111111111", "2024-05-01T10:00:00Z", "10.150000", "54.330000"),
                point("111111111", "2024-05-01T10:00:30Z", "10.151000", "54.331000", "5.4")}),
        vessel("211234560", "MARE NOSTRUM",
               {point("211234560", "2024-05-01T10:01:00Z", "10.200000", "54.400000", "11.0"),
                point("211234560", "2024-05-01T10:02:00Z", "10.210000", "n.a.", "11.0"),
                point("211234560", "2024-05-01T10:03:00Z", "10.220000", "54.420000", "11.5"),
                point("211234560", "2024-05-01T10:04:00Z", "0.000000", "54.430000", "11.5"),
                point("211234560", "2024-05-01T10:05:00Z", "", "54.440000", "11.5")}),
        vessel("970012345", "", {point("970012345", "2024-05-01T10:05:00Z", "-10.300000", "-54.500000", "0.0")}),
        vessel("244660000", "", {point("244660000", "2024-05-01T10:06:00Z", "10.400000", "54.600000", "7.0")}),
        vessel("n.a.", "NOBODY", {point("n.a.", "2024-05-01T10:07:00Z", "10.500000", "54.700000")}),
        vessel("219000001", "GHOST", {}),
    };
}

// ---- reading the file back ---------------------------------------------------------------------

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's lines; every line must end with CR LF and no other line break may occur.
QStringList crlfLines(const QByteArray& bytes)
{
    if (!bytes.endsWith("\r\n"))
        return {"<no CR LF at the end>"};
    QStringList lines;
    for (const QByteArray& line : bytes.first(bytes.size() - 1).split('\n')) {
        if (!line.endsWith('\r') || line.count('\r') != 1)
            return {"<line break other than CR LF near: " + QString::fromUtf8(line) + ">"};
        lines << QString::fromUtf8(line.first(line.size() - 1));
    }
    return lines;
}

// ---- outside readers ---------------------------------------------------------------------------

struct TRun {
    int exitCode = -1;
    QString output; // stdout and stderr
};

TRun run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted()) {
        for (const ToolFixture::TTool& tool : {ToolFixture::kXmllint, ToolFixture::kOgrinfo}) {
            if (program == QLatin1String(tool.program))
                return {-1, ToolFixture::missing(tool)};
        }
        return {-1, program + " not found: run scripts/setup.sh"};
    }
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

QString schemaPath()
{
    return qEnvironmentVariable("BRELIX_SOURCE_DIR") + "/tests/fixtures/kml22-schema/ogckml22-local.xsd";
}

TRun validate(const QString& path)
{
    return run("xmllint", {"--nonet", "--noout", "--schema", schemaPath(), path});
}

// The file's fixed layout departs from the schema in two places: folders carry `visible` (the
// schema knows `visibility`), and a track point's description follows its time stamp and style.
// This copy drops the one and moves the other to the front of the placemark, so everything else
// can be checked strictly.
QByteArray withoutKnownDeviations(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    QList<QByteArray> out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray t = lines[i].trimmed();
        if (t == "<visible>1</visible>")
            continue;
        out << lines[i];
        if (t == "<Placemark>" && i + 1 < lines.size() && lines[i + 1].trimmed() == "<TimeStamp>") {
            qsizetype from = i + 1;
            while (from < lines.size() && lines[from].trimmed() != "<description>")
                ++from;
            qsizetype to = from;
            while (to < lines.size() && lines[to].trimmed() != "</description>")
                ++to;
            if (to >= lines.size())
                return "<description not found>";
            out << lines.mid(from, to - from + 1);
            lines.remove(from, to - from + 1);
        }
    }
    return out.join('\n');
}

// Well-formed, valid but for the two known deviations, and readable by GDAL.
void checkReaders(const QString& path)
{
    const TRun wellFormed = run("xmllint", {"--nonet", "--noout", path});
    QVERIFY2(wellFormed.exitCode == 0, qPrintable(wellFormed.output));

    const TRun raw = validate(path);
    for (const QString& line : raw.output.split('\n', Qt::SkipEmptyParts)) {
        if (line.contains("validity error"))
            QVERIFY2(line.contains("visible': This element is not expected")
                         || line.contains("description': This element is not expected"),
                     qPrintable(line));
    }

    const QString strictPath = path + ".strict.kml";
    QFile strict(strictPath);
    QVERIFY(strict.open(QIODevice::WriteOnly));
    strict.write(withoutKnownDeviations(readAll(path)));
    strict.close();
    const TRun valid = validate(strictPath);
    QVERIFY2(valid.exitCode == 0, qPrintable(valid.output));

    // GDAL has two KML readers: libkml's and its own on expat.
    for (const QStringList& driver : {QStringList{}, QStringList{"--config", "GDAL_SKIP", "LIBKML"}}) {
        const TRun gdal = run("ogrinfo", driver + QStringList{"-ro", "-al", "-so", path});
        QVERIFY2(gdal.exitCode == 0 && !gdal.output.contains("ERROR") && gdal.output.contains("Layer name: Ship-Labels"),
                 qPrintable(gdal.output));
    }
}

void compareLines(const QStringList& actual, const QStringList& expected)
{
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (actual[i] != expected[i])
            QFAIL(qPrintable(QString("line %1:\n   actual: \"%2\"\n expected: \"%3\"").arg(i + 1).arg(actual[i], expected[i])));
    }
    QCOMPARE(actual.size(), expected.size());
}

// The golden files are the writer's documents for the small database, with the document's name
// (the file's full path, different in every run) written as @PATH@. After an intended change of
// the output, `BRELIX_REGENERATE_GOLDEN=1 ctest --test-dir build -R kmlwriter` rewrites them in
// the source tree; review the difference before committing it.
const QByteArray kPathMark = "@PATH@";

QString goldenPath(const QString& name)
{
    return qEnvironmentVariable("BRELIX_SOURCE_DIR") + "/tests/fixtures/kml/" + name;
}

void compareWithGolden(QByteArray actual, const QString& path, const QString& golden)
{
    actual.replace("    <name> " + QDir::toNativeSeparators(path).toUtf8() + " </name>\r\n",
                   "    <name> " + kPathMark + " </name>\r\n");
    if (qEnvironmentVariableIntValue("BRELIX_REGENERATE_GOLDEN") == 1) {
        QFile out(goldenPath(golden));
        QVERIFY2(out.open(QIODevice::WriteOnly) && out.write(actual) == actual.size(), qPrintable(out.fileName()));
        qWarning("rewrote %s", qPrintable(out.fileName()));
        return;
    }
    const QByteArray expected = readAll(goldenPath(golden));
    QVERIFY2(!expected.isEmpty(), qPrintable("no golden file " + goldenPath(golden)));
    compareLines(crlfLines(actual), crlfLines(expected));
    QCOMPARE(actual, expected);
}

} // namespace

class TestKmlWriter : public QObject {
    Q_OBJECT
private slots:
    void document_data();
    void document();
    void readableByOthers_data();
    void readableByOthers();
    void hostileTexts_data();
    void hostileTexts();
    void failedWrite_data();
    void failedWrite();
};

void TestKmlWriter::document_data()
{
    QTest::addColumn<TShipDatabase>("db");
    QTest::addColumn<bool>("ownTrack");
    QTest::addColumn<bool>("basic");
    QTest::addColumn<QString>("golden"); // under tests/fixtures/kml
    QTest::addColumn<int>("progressEntries"); // per folder loop

    const TShipDatabase db = smallDatabase();
    QTest::newRow("all vessel tracks") << db << false << false << "all-vessel-tracks.kml" << 6;
    QTest::newRow("basic build: half-transparent yellow only") << db << false << true << "basic-build.kml" << 6;
    QTest::newRow("own track: entry 0 only") << db << true << false << "own-track.kml" << 1;

    TShipDatabase foreignFirst = db;
    std::swap(foreignFirst[0], foreignFirst[1]);
    QTest::newRow("own track: entry 0 red whoever it is")
        << foreignFirst << true << false << "own-track-foreign-entry-0.kml" << 1;
    QTest::newRow("entry 0 red, the own ship as entry 1 plain")
        << foreignFirst << false << false << "foreign-entry-0.kml" << 6;

    // A label needs an MMSI other than "" and "n.a.", a track one other than "0" and "n.a.".
    TShipDatabase oddMmsis{db[0], vessel("0", "", {point("0", "2024-05-01T10:08:00Z", "10.600000", "54.800000")}),
                           vessel("", "", {point("", "2024-05-01T10:09:00Z", "10.700000", "54.900000")})};
    QTest::newRow("MMSI 0 has a label, an empty MMSI a track") << oddMmsis << false << false << "odd-mmsis.kml" << 3;
    QTest::newRow("empty database") << TShipDatabase{} << false << false << "empty-database.kml" << 0;
    QTest::newRow("empty database, own track") << TShipDatabase{} << true << false << "empty-database.kml" << 0;
}

void TestKmlWriter::document()
{
    QFETCH(TShipDatabase, db);
    QFETCH(bool, ownTrack);
    QFETCH(bool, basic);
    QFETCH(QString, golden);
    QFETCH(int, progressEntries);

    QTemporaryDir dir;
    const QString path = dir.filePath("SD_Brelix2.kml");
    {
        // A longer previous file is replaced, not overwritten in part.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(200000, 'x'));
    }

    QList<QPair<int, int>> progress;
    TKmlOptions options;
    options.OwnTrackOnly = ownTrack;
    options.Basic = basic;
    options.progress = [&](int entry, int count) { progress.append({entry, count}); };
    QCOMPARE(WriteKmlFile(path, db, options), TKmlResult::Written);

    compareWithGolden(readAll(path), path, golden);

    QList<QPair<int, int>> expectedProgress;
    for (int loop = 0; loop < 2; ++loop) {
        for (int i = 0; i < progressEntries; ++i)
            expectedProgress.append({i, int(db.size())});
    }
    QCOMPARE(progress, expectedProgress);
}

void TestKmlWriter::readableByOthers_data()
{
    QTest::addColumn<TShipDatabase>("db");
    QTest::addColumn<bool>("ownTrack");
    QTest::addColumn<bool>("basic");
    QTest::newRow("all vessel tracks") << smallDatabase() << false << false;
    QTest::newRow("own track, basic build") << smallDatabase() << true << true;
    QTest::newRow("empty database") << TShipDatabase{} << false << false;
}

void TestKmlWriter::readableByOthers()
{
    QFETCH(TShipDatabase, db);
    QFETCH(bool, ownTrack);
    QFETCH(bool, basic);
    QTemporaryDir dir;
    const QString path = dir.filePath("SD_Brelix2.kml");
    TKmlOptions options;
    options.OwnTrackOnly = ownTrack;
    options.Basic = basic;
    QCOMPARE(WriteKmlFile(path, db, options), TKmlResult::Written);
    checkReaders(path);
}

namespace {

// Texts as they may arrive over the air or sit in a folder name.
TShipDatabase hostileDatabase(const std::string& name, const std::string& text)
{
    TStatic own = vessel("111111111", name,
                         {point("111111111", "2024-05-01T10:00:00Z", "10.150000", "54.330000"),
                          point("111111111", "2024-05-01T10:00:30Z", "10.151000", "54.331000")});
    own.CallSign = text;
    own.Destination = text;
    TStatic other = vessel("211234560", name, {point("211234560", "2024-05-01T10:01:00Z", "10.2", "54.4")});
    other.ShipsType = text;
    return {own, other};
}

struct TReadBack {
    QStringList names, descriptions;
    QString error;
};

TReadBack readBack(const QByteArray& bytes)
{
    TReadBack r;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            r.names << xml.readElementText();
        else if (xml.name() == u"description")
            r.descriptions << xml.readElementText();
    }
    if (xml.hasError())
        r.error = xml.errorString();
    return r;
}

} // namespace

void TestKmlWriter::hostileTexts_data()
{
    QTest::addColumn<QByteArray>("name");    // the ship name's bytes
    QTest::addColumn<QByteArray>("text");    // call sign, destination, ship type
    QTest::addColumn<QString>("folder");     // where the file is written
    QTest::addColumn<QString>("readName");   // what a reader gets back
    QTest::addColumn<QString>("readText");

    const QString plain = "work";
    QTest::newRow("ampersand") << QByteArray("A&B") << QByteArray("X & Y") << plain << "A&B" << "X & Y";
    QTest::newRow("angle brackets") << QByteArray("<B>OLD</B>") << QByteArray("<br>") << plain << "<B>OLD</B>"
                                    << "<br>";
    QTest::newRow("CDATA end") << QByteArray("X]]>Y") << QByteArray("]]>]]>") << plain << "X]]>Y" << "]]>]]>";
    QTest::newRow("quotes") << QByteArray("\"Q\" 'R'") << QByteArray("'\"") << plain << "\"Q\" 'R'" << "'\"";
    QTest::newRow("UTF-8") << QByteArray("\xc3\x86R\xc3\x98") << QByteArray("K\xc3\xb8" "ge") << plain
                           << QString::fromUtf8("\xc3\x86R\xc3\x98") << QString::fromUtf8("K\xc3\xb8" "ge");
    QTest::newRow("Latin-1 bytes") << QByteArray("\xc6R\xd8") << QByteArray("K\xf8ge") << plain
                                   << QString::fromUtf8("\xc3\x86R\xc3\x98") << QString::fromUtf8("K\xc3\xb8" "ge");
    QTest::newRow("control characters and line breaks")
        << QByteArray("A\x01" "B\r\nC") << QByteArray("\x1b[0m") << plain << QString::fromUtf16(u"A\uFFFDB\uFFFD\uFFFDC")
        << QString::fromUtf16(u"\uFFFD[0m");
    QTest::newRow("folder with markup and umlaut")
        << QByteArray("MARE NOSTRUM") << QByteArray("KIEL") << QString::fromUtf8("a&b <c> ]]> \"q\" 'r' \xc3\xbc")
        << "MARE NOSTRUM" << "KIEL";
}

void TestKmlWriter::hostileTexts()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, text);
    QFETCH(QString, folder);
    QFETCH(QString, readName);
    QFETCH(QString, readText);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(folder));
    const QString path = dir.filePath(folder + "/SD_Brelix2.kml");
    QCOMPARE(WriteKmlFile(path, hostileDatabase(name.toStdString(), text.toStdString()), {}), TKmlResult::Written);

    const QByteArray bytes = readAll(path);
    QVERIFY(QByteArrayView(bytes).isValidUtf8());
    QCOMPARE(crlfLines(bytes).size(), 8 + 45 + 3 + 2 * 22 + 1 + 3 + 2 * 13 + 3 * 17 + 1 + 2);

    const TReadBack r = readBack(bytes);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.names.value(0), " " + QDir::toNativeSeparators(path) + " ");
    QCOMPARE(r.names.value(2), " " + readName + " "); // after the document and "Ship-Labels"
    QCOMPARE(r.names.value(3), " " + readName + " ");
    QVERIFY2(r.descriptions.value(1).contains("Call Sign: " + readText + " <br>"), qPrintable(r.descriptions.value(1)));
    QVERIFY(r.descriptions.value(1).contains("Dest.: " + readText + " </p>"));
    QVERIFY(r.descriptions.value(2).contains("Ship Type: " + readText + " <br>"));
    QVERIFY2(r.descriptions.value(3).contains("<h1>" + readName + " </h1>"), qPrintable(r.descriptions.value(3)));

    checkReaders(path);
}

namespace {

// Many vessels, so the body is far larger than the header and its styles.
TShipDatabase largeDatabase()
{
    TShipDatabase db;
    for (int v = 0; v < 200; ++v) {
        const std::string mmsi = std::to_string(211000000 + v);
        std::vector<TDynamic> plot;
        for (int j = 0; j < 10; ++j)
            plot.push_back(point(mmsi, "2024-05-01T10:00:00Z", "10.150000", "54.330000"));
        db.push_back(vessel(mmsi, "VESSEL", std::move(plot)));
    }
    return db;
}

// Writes in a child process whose files may not grow beyond `limit` bytes, as on a full disk.
int writeWithFileSizeLimit(const QString& path, rlim_t limit)
{
    const TShipDatabase db = largeDatabase();
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit then fails with EFBIG
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        _exit(int(WriteKmlFile(path, db, {})));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

void TestKmlWriter::failedWrite_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<TKmlResult>("result");
    QTest::newRow("folder does not exist") << "missing folder" << TKmlResult::CannotCreate;
    QTest::newRow("device as target (through a link)") << "/dev/full" << TKmlResult::CannotCreate;
    QTest::newRow("folder as target") << "folder" << TKmlResult::CannotCreate;
    QTest::newRow("header does not fit") << "limit 300" << TKmlResult::CannotCreate;
    QTest::newRow("disk full after the header") << "limit 20000" << TKmlResult::WriteFailed;
    QTest::newRow("disk full later in the body") << "limit 1000000" << TKmlResult::WriteFailed;
}

void TestKmlWriter::failedWrite()
{
    QFETCH(QString, how);
    QFETCH(TKmlResult, result);
    QTemporaryDir dir;
    QString path = dir.filePath("SD_Brelix2.kml");
    int actual = -1;
    if (how == "missing folder") {
        path = dir.filePath("missing/SD_Brelix2.kml");
        actual = int(WriteKmlFile(path, largeDatabase(), {}));
    } else if (how == "/dev/full") {
        QVERIFY(QFile::link("/dev/full", path));
        actual = int(WriteKmlFile(path, largeDatabase(), {}));
        QVERIFY(QFileInfo::exists("/dev/full"));
        QCOMPARE(QFileInfo(path).symLinkTarget(), "/dev/full"); // refused, left as it was
    } else if (how == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("SD_Brelix2.kml"));
        actual = int(WriteKmlFile(path, largeDatabase(), {}));
        QVERIFY(QFileInfo(path).isDir());
    } else {
        // The previous document stays whole until the new one is complete.
        QFile previous(path);
        QVERIFY(previous.open(QIODevice::WriteOnly) && previous.write("previous") == 8);
        previous.close();
        actual = writeWithFileSizeLimit(path, how.section(' ', 1).toULong());
        QVERIFY(previous.open(QIODevice::ReadOnly));
        QCOMPARE(previous.readAll(), "previous");
    }
    QCOMPARE(actual, int(result));
    // Nothing but what was there before: no temporary file is left behind.
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QCOMPARE(left, how == "missing folder" ? QStringList{} : QStringList{"SD_Brelix2.kml"});

    // Without a limit the same database fits, so the limit is what failed.
    if (how.startsWith("limit"))
        QCOMPARE(writeWithFileSizeLimit(path, RLIM_INFINITY), int(TKmlResult::Written));
}

QTEST_GUILESS_MAIN(TestKmlWriter)
#include "tst_kmlwriter.moc"
