// The GPX track file: its exact text for a small database (golden file), which vessels and
// points it carries, names escaped in UTF-8, the GPX 1.1 schema, and a refused target.

#include "GoldenFile.h"
#include "ToolFixture.h"
#include "GpxWriter.h"
#include "OutputFile.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace AnalysisCodec;

namespace {

// 5 February 2011 08:00:00 plus `seconds`, as the log evaluation stamps it.
double at(int seconds) { return 40579.0 + (8 * 3600 + seconds) / 86400.0; }

TDynamic point(const std::string& mmsi, const std::string& lat, const std::string& lon, int seconds)
{
    TDynamic p;
    p.MMSI = mmsi;
    p.Lat = lat;
    p.Lon = lon;
    p.Speed = "10";
    p.TimeStampDT = at(seconds);
    return p;
}

TStatic vessel(const std::string& mmsi, const std::string& name, std::vector<TDynamic> plot)
{
    TStatic s;
    s.MMSI = mmsi;
    s.ShipName = name;
    for (TDynamic& p : plot)
        s.aPlot.push_back(std::move(p));
    return s;
}

// Own ship; a vessel whose name needs escaping, with an unusable point between two good ones; a
// SART; a vessel known by MMSI only, on the 180° meridian; one whose MMSI is "n.a."; one whose
// only point cannot be drawn.
TShipDatabase database()
{
    return {
        vessel("111111111", "Own Ship", {point("111111111", "53.500000", "8.000000", 0),
                                         point("111111111", "53.508333", "8.010000", 30)}),
        vessel("211000001", "A&B <Ærø> \"1\"", {point("211000001", "53.600000", "8.200000", 5),
                                                  point("211000001", "n.a.", "8.200000", 10),
                                                  point("211000001", "-53.600000", "-8.300000", 40)}),
        vessel("970000001", "", {point("970000001", "53.700000", "8.300000", 12)}),
        vessel("244000002", "", {point("244000002", "-16.500000", "180.000000", 3599)}),
        vessel("n.a.", "GHOST", {point("n.a.", "53.0", "8.0", 1)}),
        vessel("244000003", "NOPOS", {point("244000003", "0.000000", "8.000000", 2)}),
    };
}

QByteArray gpxOf(const TShipDatabase& db, bool ownTrack = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TGpxOptions options;
    options.OwnTrackOnly = ownTrack;
    if (!WriteGpx(buffer, db, options))
        return {};
    return buffer.data();
}

struct Track {
    QString name;
    QStringList points; // "lat lon time"
};

QList<Track> readTracks(const QByteArray& gpx)
{
    QList<Track> tracks;
    QXmlStreamReader xml(gpx);
    QString lat, lon;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"trk") {
            tracks.append(Track{});
        } else if (xml.name() == u"name" && !tracks.isEmpty()) {
            tracks.last().name = xml.readElementText();
        } else if (xml.name() == u"trkpt") {
            lat = xml.attributes().value("lat").toString();
            lon = xml.attributes().value("lon").toString();
        } else if (xml.name() == u"time") {
            tracks.last().points << lat + ' ' + lon + ' ' + xml.readElementText();
        }
    }
    if (xml.hasError())
        QTest::qFail(qPrintable(xml.errorString()), __FILE__, __LINE__);
    return tracks;
}

QString xmllint(const QString& file)
{
    const QString schema = qEnvironmentVariable("BRELIX_SOURCE_DIR") + "/tests/fixtures/gpx11-schema/gpx.xsd";
    QProcess lint;
    lint.start("xmllint", {"--nonet", "--noout", "--schema", schema, file});
    lint.waitForFinished(30000);
    return lint.exitCode() == 0 ? QString() : QString::fromLocal8Bit(lint.readAllStandardError());
}

} // namespace

class TestGpxWriter : public QObject {
    Q_OBJECT
private slots:
    void golden();
    void tracks_data();
    void tracks();
    void validatesAgainstSchema();
    void refusesNonRegularTarget();
    void writesThroughABuffer();
};

void TestGpxWriter::golden()
{
    QVERIFY(GoldenFile::matches("gpx/small-database.gpx", gpxOf(database())));
}

void TestGpxWriter::tracks_data()
{
    QTest::addColumn<bool>("ownTrack");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("all vessels") << false
                                 << QStringList{"Own Ship", QString::fromUtf8("A&B <Ærø> \"1\""), "SART 970000001", "244000002"}
                                 << QList<int>{2, 2, 1, 1};
    QTest::newRow("own track") << true << QStringList{"Own Ship"} << QList<int>{2};
}

void TestGpxWriter::tracks()
{
    QFETCH(bool, ownTrack);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, counts);
    const QList<Track> tracks = readTracks(gpxOf(database(), ownTrack));
    QStringList gotNames;
    QList<int> gotCounts;
    for (const Track& t : tracks) {
        gotNames << t.name;
        gotCounts << int(t.points.size());
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotCounts, counts);
    QCOMPARE(tracks.first().points.value(1), QString("53.508333 8.010000 2011-02-05T08:00:30Z"));
    if (!ownTrack) {
        QCOMPARE(tracks[1].points.value(1), QString("-53.600000 -8.300000 2011-02-05T08:00:40Z"));
        // The meridian is written as -180, the one GPX accepts.
        QCOMPARE(tracks[3].points.value(0), QString("-16.500000 -180.000000 2011-02-05T08:59:59Z"));
    }
}

void TestGpxWriter::validatesAgainstSchema()
{
    REQUIRE_TOOL(ToolFixture::kXmllint);
    QTemporaryDir dir;
    // An empty database too: a document without tracks is valid GPX.
    for (const TShipDatabase& db : {database(), TShipDatabase{}}) {
        const QString file = dir.filePath("out.gpx");
        QString error;
        QVERIFY2(WriteGpxFile(file, db, {}, &error), qPrintable(error));
        const QString problems = xmllint(file);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
}

void TestGpxWriter::refusesNonRegularTarget()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder.gpx"));
    QString error;
    QVERIFY(!WriteGpxFile(dir.filePath("folder.gpx"), database(), {}, &error));
    QVERIFY2(error.contains("is a folder, not a file"), qPrintable(error));
    QVERIFY(QFileInfo(dir.filePath("folder.gpx")).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0); // no temporary file left
}

QTEST_GUILESS_MAIN(TestGpxWriter)
// The XML writer hands over every token on its own; the output file gathers them in a buffer
// instead of making a system call for each (a large track took many times the KML's time).
void TestGpxWriter::writesThroughABuffer()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("t.gpx");
    TOutputFile out(target);
    QVERIFY(out.open());
    for (int i = 0; i < 100; ++i)
        QCOMPARE(out.file().write("<a/>"), qint64(4));
    QCOMPARE(QFileInfo(out.temporaryPath()).size(), qint64(0)); // nothing written yet
    QVERIFY(out.commit());
    QCOMPARE(QFileInfo(target).size(), qint64(400));
}

#include "tst_gpxwriter.moc"
