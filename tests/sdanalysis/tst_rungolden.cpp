// The files of a whole run, byte for byte: KML, ship list (CSV), GPX and the reception table of
// the batch mode over one generated log with every kind of track point (own fixes, class A and B
// reports, a SART, southern and western positions, a time from a ZDA sentence with an unpadded
// day), all points kept ("--full-data"). The golden files under tests/fixtures/run/ were made by
// the build before the track points were stored as numbers; regenerate after an intended change
// with BRELIX_REGENERATE_GOLDEN=1 ctest -R tst_sdanalysis_rungolden.

#include "AisFixture.h"
#include "GoldenFile.h"
#include "LogFixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace AisFixture;

namespace {

constexpr uint32_t A = 244000001, B = 244000002, SART = 970000001, OWN = 211000009;

QStringList runLog()
{
    QStringList log{fix(8, 0, 0), position(A), voyage(A, "NORDSTERN").join('\n'), partA(B, "BRAVO & CO"), partB(B, "CALLB"),
                    position(B, 53.6, 8.2, false, true), safety(SART), position(SART, 53.7, 8.3), fix(8, 0, 30),
                    position(A, 53.505, 8.001), fix(8, 0, 31), position(A, 53.506, 8.002)};
    // A ZDA with its day unpadded: the points after it carry that time text as it stands.
    log << sealed('$', "GPZDA,080100.00,5,02,2011,00,00") << position(B, 53.61, 8.21, false, true);
    log << fix(8, 2, 0, "A", "5330.0000,S", "00800.0000,W") << position(A, -53.5, -8.0)
        << position(OWN, 53.4, 7.9, true) << fix(8, 2, 30) << position(OWN, 53.41, 7.91, true);
    return log.join('\n').split('\n');
}

} // namespace

class TestRunGolden : public QObject {
    Q_OBJECT
private slots:
    void outputs_data();
    void outputs();
};

void TestRunGolden::outputs_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("golden");
    QTest::newRow("kml") << "--kml" << "run/full-data.kml";
    QTest::newRow("ship list") << "--list" << "run/full-data.csv";
    QTest::newRow("gpx") << "--gpx" << "run/full-data.gpx";
    QTest::newRow("reception") << "--coverage" << "run/reception.csv";
}

void TestRunGolden::outputs()
{
    QFETCH(QString, option);
    QFETCH(QString, golden);
    QTemporaryDir logs, out;
    QVERIFY(LogFixture::write(logs.filePath("110205.LOG"), runLog()));
    const QString file = out.filePath(QFileInfo(golden).fileName());
    QProcess p;
    p.setWorkingDirectory(out.path());
    p.start(qEnvironmentVariable("BRELIX_BINARY_DIR") + "/sdanalysis/sdanalysis",
            {option, file, "--full-data", "--from", "2011-02-05 00:00", "--to", "2011-02-05 23:59", logs.path()});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The KML names itself by its full path, which differs from run to run.
    const QByteArray bytes = f.readAll().replace(QDir::toNativeSeparators(file).toUtf8(), "OUT");
    QVERIFY(GoldenFile::matches(golden, bytes));
}

QTEST_GUILESS_MAIN(TestRunGolden)
#include "tst_rungolden.moc"
