// The command-line contract shared by the programs: what --help, --version, a bad option and a
// stray argument do, as the values the programs print and exit with.

#include "BrelixVersion.h"
#include "ProgramCommandLine.h"

#include <QtTest>

// Checks ProgramCommandLine through the verdict it hands back: run, exitCode, out and err are
// plain values, so no program has to be started and no output captured. A table sends argument
// lists through parse() with one option and one positional set up. Two further tests look at the
// usage text and at refuse(), which must build the same kind of refusal as a failed parse. Each
// test makes its own object, so no option carries over from one to the next.
class TestProgramCommandLine : public QObject {
    Q_OBJECT
private slots:
    void verdict_data();
    void verdict();
    void usageNamesTheProgram();
    void refuseAddsTheUsage();
};

void TestProgramCommandLine::verdict_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // start of standard output
    QTest::addColumn<QString>("err"); // start of standard error
    const QString version = QStringLiteral("demo " BRELIX_VERSION "\n");
    QTest::newRow("nothing") << QStringList{} << true << 0 << "" << "";
    // The 7 is taken as the value of --port and does not count as a file.
    QTest::newRow("own option") << QStringList{"--port", "7"} << true << 0 << "" << "";
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << "Usage: demo [options] [FILE]" << "";
    QTest::newRow("-h") << QStringList{"-h"} << false << 0 << "Usage: demo" << "";
    QTest::newRow("help among other options") << QStringList{"--port", "x", "--help"} << false << 0 << "Usage: demo" << "";
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << version << "";
    QTest::newRow("-v") << QStringList{"-v"} << false << 0 << version << "";
    QTest::newRow("one file") << QStringList{"a.log"} << true << 0 << "" << "";
    // A refusal exits with 2, leaves standard output empty and puts the reason ahead of the usage.
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << false << 2 << ""
                                    << "demo: Unknown option 'frobnicate'.\nUsage: demo";
    QTest::newRow("value missing") << QStringList{"--port"} << false << 2 << ""
                                   << "demo: Missing value after '--port'.\nUsage: demo";
    // verdict() allows one file, so a.log is accepted and b.log is the first one too many.
    QTest::newRow("stray argument") << QStringList{"a.log", "b.log"} << false << 2 << ""
                                    << "demo: Unexpected argument 'b.log'.\nUsage: demo";
    // Refused because verdict() never calls acceptWindowSystemOptions(). The message names the
    // whole word, so a single dash does not split it into the letters p, l, a and so on.
    QTest::newRow("window option without the window") << QStringList{"-platform", "offscreen"} << false << 2 << ""
                                                      << "demo: Unknown option 'platform'.";
}

void TestProgramCommandLine::verdict()
{
    QFETCH(QStringList, args);
    QFETCH(bool, run);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    ProgramCommandLine line(QStringLiteral("demo"), QStringLiteral("A demo."));
    // The third argument makes the option take a value; without it "value missing" could not fail.
    line.parser().addOption(QCommandLineOption(QStringLiteral("port"), QStringLiteral("Port."), QStringLiteral("n")));
    line.allowPositional(QStringLiteral("FILE"), QStringLiteral("A file."), QStringLiteral("[FILE]"), 1);
    // The parser skips the first entry as the program's path, so the row's own arguments must come
    // after it.
    const CommandLineVerdict v = line.parse(QStringList{QStringLiteral("/usr/bin/demo")} + args);
    QCOMPARE(v.run, run);
    QCOMPARE(v.exitCode, exitCode);
    // Any text starts with an empty string, so an empty expectation needs its own test that
    // nothing was written.
    QVERIFY2(out.isEmpty() ? v.out.isEmpty() : v.out.startsWith(out), qPrintable(v.out));
    QVERIFY2(err.isEmpty() ? v.err.isEmpty() : v.err.startsWith(err), qPrintable(v.err));
}

void TestProgramCommandLine::usageNamesTheProgram()
{
    ProgramCommandLine line(QStringLiteral("demo"), QStringLiteral("A demo."));
    line.acceptWindowSystemOptions();
    // One option with a value and one without, both belonging to QApplication.
    const CommandLineVerdict v = line.parse({QStringLiteral("/opt/x/demo"), QStringLiteral("-platform"),
                                             QStringLiteral("offscreen"), QStringLiteral("--reverse")});
    QVERIFY(v.run);
    const QString usage = line.usage();
    QVERIFY2(usage.startsWith(QStringLiteral("Usage: demo [options]\nA demo.\n")), qPrintable(usage));
    QVERIFY(usage.contains(QStringLiteral("--version")));
    // QApplication's own options pass, but the usage lists only the program's.
    QVERIFY(!usage.contains(QStringLiteral("platform")));
}

void TestProgramCommandLine::refuseAddsTheUsage()
{
    ProgramCommandLine line(QStringLiteral("demo"), QStringLiteral("A demo."));
    const CommandLineVerdict v = line.refuse(QStringLiteral("No good."));
    QCOMPARE(v.run, false);
    QCOMPARE(v.exitCode, 2);
    QVERIFY(v.out.isEmpty());
    // Compared in full: nothing may follow the usage.
    QCOMPARE(v.err, QStringLiteral("demo: No good.\n") + line.usage());
}

QTEST_GUILESS_MAIN(TestProgramCommandLine)
#include "tst_programcommandline.moc"
