// Every program of the suite answers --help and --version, and refuses an unknown option, as a
// packager's scripts and a user at a terminal expect: without opening a window, without a
// display, and without writing a single file (not even a settings file).

#include "BrelixVersion.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Program {
    const char* name;
    const char* path; // in the build folder
};

const Program kPrograms[] = {
    {"configtool", "configtool/configtool"},
    {"sdanalysis", "sdanalysis/sdanalysis"},
    {"sdanalysis-basic", "sdanalysis/sdanalysis-basic"},
    {"nmeaterm", "nmeaterm/nmeaterm"},
    {"transponder-sim", "sim/transponder-sim"},
    {"aisdecode", "tools/aisdecode/aisdecode"},
};

enum class Display { Offscreen, None };

} // namespace

Q_DECLARE_METATYPE(Display)

class TestProgramOptions : public QObject {
    Q_OBJECT
private slots:
    void answer_data();
    void answer();
};

void TestProgramOptions::answer_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Display>("display");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // standard output starts with it (empty: is empty)
    QTest::addColumn<QString>("err"); // standard error contains it (empty: is empty)
    for (const Program& p : kPrograms) {
        const QString name = QLatin1String(p.name);
        const QString usage = QStringLiteral("Usage: ") + name;
        for (const Display d : {Display::Offscreen, Display::None}) {
            const char* where = d == Display::Offscreen ? "offscreen" : "no display";
            const QString path = QString::fromLatin1(p.path);
            const auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s %s, %s", p.name, what, where); };
            row("--help") << name << path << d << "--help" << 0 << usage << "";
            row("--version") << name << path << d << "--version" << 0
                             << name + QStringLiteral(" " BRELIX_VERSION "\n") << "";
            row("unknown option") << name << path << d << "--no-such-option" << 2 << "" << usage;
        }
    }
}

void TestProgramOptions::answer()
{
    QFETCH(QString, path);
    QFETCH(Display, display);
    QFETCH(QString, option);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QTemporaryDir work, home;
    QVERIFY(work.isValid() && home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.remove(QLatin1String(v));
    if (display == Display::Offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Settings through QSettings would land under the home folder: it must stay empty too.
    env.insert(QStringLiteral("HOME"), home.path());

    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.path());
    p.start(qEnvironmentVariable("BRELIX_BINARY_DIR") + QLatin1Char('/') + path, {option});
    QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
    p.closeWriteChannel();
    // A program that opened its window instead of answering is killed here, and the row fails.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        QFAIL("the program did not end by itself");
    }
    const QString stdOut = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(stdErr)));
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.contains(err), qPrintable(stdErr));
    const auto everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    QVERIFY2(QDir(work.path()).entryList(everything).isEmpty(), qPrintable(QDir(work.path()).entryList(everything).join(' ')));
    QVERIFY2(QDir(home.path()).entryList(everything).isEmpty(), qPrintable(QDir(home.path()).entryList(everything).join(' ')));
}

QTEST_GUILESS_MAIN(TestProgramOptions)
#include "tst_program_options.moc"
