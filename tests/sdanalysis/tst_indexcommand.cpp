// `sdanalysis --index DIR`: the listing on standard output and the exit codes, run as the real
// program in its own temporary folder.

#include "LogFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace LogFixture;

class TestIndexCommand : public QObject {
    Q_OBJECT
private slots:
    void listsTheIndex();
    void noLogFiles();
    void onlyRegularFilesWithNamesEscaped();

private:
    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
    Run run(const QString& dir);
};

TestIndexCommand::Run TestIndexCommand::run(const QString& dir)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(qEnvironmentVariable("BRELIX_BINARY_DIR") + "/sdanalysis/sdanalysis", {"--index", dir});
    const bool finished = p.waitForFinished(30000);
    return {finished ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

void TestIndexCommand::listsTheIndex()
{
    QTemporaryDir dir;
    QVERIFY(write(dir.filePath("A.LOG"), {rmc(5, 2, 11, 8, 3, 7), ais(), rmc(5, 2, 11, 9, 0, 0), ais()}));
    const Run r = run(dir.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QStringLiteral("A.LOG\nNumber of Files :1\nNumber of Lines in File[0]: 4\n%1\nLogList[0]:\n"
                                   "Date-Start: 5.2.2011 8:03:07\nDate-End: 5.2.2011 9:00:00\nFile-Index: 0\n"
                                   "Start-Line: 0\nEnd-Line: 3\n")
                        .arg(QString(40, '=')));
    QVERIFY(!QFile::exists(dir.filePath("SD_Ana.ini"))); // the batch mode leaves no settings file
}

void TestIndexCommand::noLogFiles()
{
    QTemporaryDir dir;
    const Run r = run(dir.path());
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err, QStringLiteral("No AIS (*.LOG) files found!\n"));
}

// Folders and folder links named like logs are passed over and the log is read; a line break in
// its name is printed escaped, so it cannot forge a line of the listing.
void TestIndexCommand::onlyRegularFilesWithNamesEscaped()
{
    QTemporaryDir dir;
    QVERIFY(write(dir.filePath("A\nNumber of Files :9.LOG"), {rmc(5, 2, 11, 8, 3, 7), ais()}));
    QVERIFY(QDir(dir.path()).mkdir("folder.log"));
    QVERIFY(QFile::link("..", dir.filePath("up.log")));
    const Run r = run(dir.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out.section('\n', 0, 2),
             "A\\x0ANumber of Files :9.LOG\nNumber of Files :1\nNumber of Lines in File[0]: 2");
}

QTEST_GUILESS_MAIN(TestIndexCommand)
#include "tst_indexcommand.moc"
