// The workbook export's side of the hand-over to LibreOffice, with a stand-in interpreter (a
// shell script) in place of LibreOffice's Python: no application, the data handed over, a
// failing script, and a script that hangs with an office of its own.

#include "ShipListFixture.h"
#include "Workbook.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// A stand-in for the interpreter. It is called as: SCRIPT SOFFICE DATA_JSON OUT_XLS PROFILE PIPE.
QString writeInterpreter(const QTemporaryDir& dir, const QByteArray& body)
{
    const QString path = dir.filePath("python");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + body + "\n") < 0)
        return {};
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Alive and not a zombie waiting to be reaped.
bool isAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

qint64 readPid(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

} // namespace

class TestWorkbook : public QObject {
    Q_OBJECT
private slots:
    void noApplication_data();
    void noApplication();
    void dataHandedOverAsTypedCells();
    void failureReasonFromScript();
    void refusedTargets_data();
    void refusedTargets();
    void timeLimitEndsScriptAndOffice();
};

void TestWorkbook::noApplication_data()
{
    QTest::addColumn<QString>("soffice");
    QTest::addColumn<QByteArray>("interpreter"); // body of the stand-in; empty: none given
    QTest::newRow("no soffice") << QString() << QByteArray("exit 0");
    QTest::newRow("soffice path gone") << "/nonexistent/soffice" << QByteArray("exit 0");
    QTest::newRow("no interpreter") << "/bin/true" << QByteArray();
    QTest::newRow("interpreter without the UNO bridge") << "/bin/true" << QByteArray("exit 3");
}

void TestWorkbook::noApplication()
{
    QFETCH(QString, soffice);
    QFETCH(QByteArray, interpreter);
    QTemporaryDir dir;
    const QString xls = dir.filePath("Mappe_SD.xls");
    QVERIFY(QFile(xls).open(QIODevice::WriteOnly)); // an earlier workbook
    const TWorkbookApplication app{soffice, interpreter.isEmpty() ? QString() : writeInterpreter(dir, interpreter)};
    const TWorkbookResult r = ExportWorkbook(ShipListFixture::mixedFleet(), xls, app, 10000);
    QCOMPARE(r.Status, TWorkbookStatus::NoApplication);
    QVERIFY(r.Error.isEmpty());
    if (soffice.isEmpty() || interpreter.isEmpty())
        QVERIFY(QFile::exists(xls)); // nothing touched without an application
}

void TestWorkbook::dataHandedOverAsTypedCells()
{
    QTemporaryDir dir;
    // The stand-in "saves" the data it was given, after checking that the script is there.
    const TWorkbookApplication app{"/bin/true", writeInterpreter(dir, R"(test -s "$1" || exit 1; cp "$3" "$4")")};
    const QString xls = dir.filePath("Mappe_SD.xls");
    const TWorkbookResult r = ExportWorkbook(ShipListFixture::mixedFleet(), xls, app, 10000);
    QCOMPARE(r.Status, TWorkbookStatus::Saved);

    QFile f(xls);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject data = QJsonDocument::fromJson(f.readAll()).object();
    QCOMPARE(data["titles"].toArray().size(), 13);
    QCOMPARE(data["titles"].toArray().at(10).toString(), "#1#18");
    const QJsonArray rows = data["rows"].toArray();
    QCOMPARE(rows.size(), 4);
    const QJsonArray cargo = rows.at(1).toArray();
    QCOMPARE(cargo.at(1), QJsonValue(211234567.0));
    QCOMPARE(cargo.at(2), QJsonValue("=HYPERLINK(\"http://x\")"));
    QCOMPARE(cargo.at(6), QJsonValue(120.0));
    QCOMPARE(cargo.at(8), QJsonValue("5.5"));
    QCOMPARE(cargo.at(9), QJsonValue("3-4"));
    QCOMPARE(cargo.at(10), QJsonValue(3.0));
    QCOMPARE(rows.at(3).toArray().at(6), QJsonValue("n.a."));
    QCOMPARE(rows.at(2).toArray().at(2), QJsonValue("SART 970123456"));
}

void TestWorkbook::failureReasonFromScript()
{
    QTemporaryDir dir;
    const TWorkbookApplication app{"/bin/true",
                                   writeInterpreter(dir, "echo 'office-pgid 0'; echo noise >&2; "
                                                         "echo 'IOException: cannot store' >&2; exit 1")};
    const QString xls = dir.filePath("Mappe_SD.xls");
    QFile earlier(xls);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    earlier.close();
    const TWorkbookResult r = ExportWorkbook(ShipListFixture::mixedFleet(), xls, app, 10000);
    QCOMPARE(r.Status, TWorkbookStatus::Failed);
    QCOMPARE(r.Error, "IOException: cannot store");
    // The earlier workbook is replaced only by a complete new one; nothing else is left.
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), "earlier");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Mappe_SD.xls", "python"}));
}

void TestWorkbook::refusedTargets_data()
{
    QTest::addColumn<QString>("target"); // under the test's folder
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder is not created") << "missing/Mappe_SD.xls" << "does not exist";
    QTest::newRow("device behind a link") << "Mappe_SD.xls" << "is not a regular file";
    QTest::newRow("folder") << "Mappe_SD.xls" << "is a folder, not a file";
}

void TestWorkbook::refusedTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The stand-in stores wherever it is told, creating folders as the office does.
    const TWorkbookApplication app{"/bin/true", writeInterpreter(dir, R"sh(mkdir -p "$(dirname "$4")"; cp "$3" "$4")sh")};
    const QString xls = dir.filePath(target);
    if (QTest::currentDataTag() == QLatin1String("device behind a link"))
        QVERIFY(QFile::link("/dev/full", xls));
    else if (QTest::currentDataTag() == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(target));
    const TWorkbookResult r = ExportWorkbook(ShipListFixture::mixedFleet(), xls, app, 10000);
    QCOMPARE(r.Status, TWorkbookStatus::NotReplaced);
    QVERIFY2(r.Error.contains(message), qPrintable(r.Error));
    QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
    if (QTest::currentDataTag() == QLatin1String("device behind a link"))
        QCOMPARE(QFileInfo(xls).symLinkTarget(), "/dev/full");
}

void TestWorkbook::timeLimitEndsScriptAndOffice()
{
    QTemporaryDir dir;
    const QString helperPid = dir.filePath("helper.pid");
    const QString officePid = dir.filePath("office.pid");
    // The "office" runs in a session of its own, as the real script starts it; a helper stays in
    // the script's group.
    const QByteArray body = "setsid sleep 60 & echo $! > '" + officePid.toUtf8() + "'; echo \"office-pgid $!\"\n"
                            "sleep 60 & echo $! > '" + helperPid.toUtf8() + "'\n"
                            "sleep 60";
    const TWorkbookApplication app{"/bin/true", writeInterpreter(dir, body)};
    const TWorkbookResult r = ExportWorkbook(ShipListFixture::mixedFleet(), dir.filePath("Mappe_SD.xls"), app, 400);
    QCOMPARE(r.Status, TWorkbookStatus::Failed);
    QVERIFY2(r.Error.contains("did not finish"), qPrintable(r.Error));
    const qint64 office = readPid(officePid);
    const qint64 helper = readPid(helperPid);
    QVERIFY(office > 0 && helper > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!isAlive(office) && !isAlive(helper), 5000);
}

QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
