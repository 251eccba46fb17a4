// Which mode the analysis programs' command line picks, and what it hands on to the index
// listing and the batch run.

#include "AnalysisCommandLine.h"

#include <QtTest>

using Mode = AnalysisCommandLine::Mode;
// QTest::addColumn and QFETCH carry values in a QVariant, which needs the type declared. The macro
// has to stand at global scope and ahead of the first use in mode_data().
Q_DECLARE_METATYPE(AnalysisCommandLine::Mode)

class TestAnalysisCommandLine : public QObject {
    Q_OBJECT
private slots:
    void mode_data();
    void mode();
    void basicUsageLeavesOutTheWorkbook();
};

void TestAnalysisCommandLine::mode_data()
{
    // Selects the program variant: true stands for sdanalysis-basic, false for sdanalysis.
    QTest::addColumn<bool>("basic");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("handedOn"); // the index folder, the batch arguments joined by |, or the start of stderr
    const QString from = "2011-02-05 00:00";
    QTest::newRow("window") << false << QStringList{} << Mode::Window << "";
    QTest::newRow("window with a Qt option") << false << QStringList{"-style", "fusion"} << Mode::Window << "";
    QTest::newRow("index") << false << QStringList{"--index", "/media/sd"} << Mode::Index << "/media/sd";
    QTest::newRow("index with =") << true << QStringList{"--index=/media/sd"} << Mode::Index << "/media/sd";
    // The directory comes first and --kml uses an equals sign here, yet the expected list has the
    // output, the period, the switch and then the directory, with each value as an argument of its
    // own.
    QTest::newRow("batch in canonical order") << false
        << QStringList{"/media/sd", "--own-track", "--from", from, "--kml=a.kml", "--to", from}
        << Mode::Batch << "--kml|a.kml|--from|" + from + "|--to|" + from + "|--own-track|/media/sd";
    // Two outputs are still a batch run at this stage; the batch run itself refuses them, as the
    // badArguments test of the batch command shows.
    QTest::newRow("batch checks its own combination") << false << QStringList{"--kml", "a", "--list", "b"}
        << Mode::Batch << "--kml|a|--list|b";
    QTest::newRow("basic passes --xls on to refuse it") << true << QStringList{"--xls", "a.xls", "DIR"}
        << Mode::Batch << "--xls|a.xls|DIR";
    // Usage errors are compared by their start only, so the rest of the usage text can change
    // without touching these rows.
    QTest::newRow("index and batch") << false << QStringList{"--index", "D", "--kml", "a"}
        << Mode::Exit << "sdanalysis: --index takes one directory and no other option.\nUsage: sdanalysis";
    QTest::newRow("two indexes") << false << QStringList{"--index", "D", "--index", "E"}
        << Mode::Exit << "sdanalysis: --index takes one directory";
    QTest::newRow("index and a directory") << false << QStringList{"--index", "D", "E"}
        << Mode::Exit << "sdanalysis: --index takes one directory";
    QTest::newRow("directory alone") << true << QStringList{"/media/sd"}
        << Mode::Exit << "sdanalysis-basic: A directory is read by a batch run only";
    QTest::newRow("unknown option") << false << QStringList{"--frm", from}
        << Mode::Exit << "sdanalysis: Unknown option 'frm'.\nUsage: sdanalysis";
}

void TestAnalysisCommandLine::mode()
{
    QFETCH(bool, basic);
    QFETCH(QStringList, args);
    QFETCH(Mode, mode);
    QFETCH(QString, handedOn);
    // The program path stays the same for both variants, while the rows with basic set expect
    // messages from sdanalysis-basic. The name in a message therefore has to follow the flag and
    // not the first argument.
    const AnalysisCommandLine line = ParseAnalysisCommandLine(QStringList{"/usr/bin/sdanalysis"} + args, basic);
    QCOMPARE(line.mode, mode);
    switch (mode) {
    case Mode::Window:
        QVERIFY(line.verdict.run);
        break;
    case Mode::Index:
        QCOMPARE(line.indexDir, handedOn);
        break;
    case Mode::Batch:
        QCOMPARE(line.batchArguments.join(QLatin1Char('|')), handedOn);
        break;
    case Mode::Exit:
        // Wrong usage ends with 2 and writes to err, whereas --help below ends with 0 and writes
        // to out.
        QCOMPARE(line.verdict.exitCode, 2);
        QVERIFY2(line.verdict.err.startsWith(handedOn), qPrintable(line.verdict.err));
        break;
    }
}

void TestAnalysisCommandLine::basicUsageLeavesOutTheWorkbook()
{
    for (const bool basic : {false, true}) {
        const AnalysisCommandLine line = ParseAnalysisCommandLine({"sdanalysis", "--help"}, basic);
        QCOMPARE(line.mode, Mode::Exit);
        QCOMPARE(line.verdict.exitCode, 0);
        QVERIFY(line.verdict.out.contains(QStringLiteral("--index <dir>")));
        // The comparison works both ways: the full program has to mention --xls and the basic one
        // must not.
        QCOMPARE(line.verdict.out.contains(QStringLiteral("--xls")), !basic);
    }
}

QTEST_GUILESS_MAIN(TestAnalysisCommandLine)
#include "tst_analysiscommandline.moc"
