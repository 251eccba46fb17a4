// Provisioning from the command line against two simulated transponders: the configtool program
// itself, started without any display, exports one unit's settings and imports them into another,
// whose settings memory then equals the first one's except the vessel's identity; and the
// refusals: a unit without an MMSI, a bad profile, a unit that does not answer.

#include "SimProcess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

// Each test starts one or two SimProcess simulators, runs the program as a child process against a
// simulator's TCP port, and judges it from outside: by exit code, by standard error, by the
// simulator's state.json and by its journal of received sentences. The expected exit codes are 0
// for success, 1 for a refusal once a unit is addressed, 2 for an unusable target and 130 for an
// interruption. The program's path comes from BRELIX_CONFIGTOOL_EXECUTABLE, which must be set. The
// journal proves the negative cases, where no SAVE sentence may have reached the unit.
const QStringList Identity{"mmsi", "callSign", "shipsName"};

// A unit's whole settings memory, every member the simulator keeps, so two can be compared.
QJsonObject memory(const QString& mmsi, const QString& callSign, const QString& name, const QJsonObject& settings)
{
    // These are the values a unit holds unless a test says otherwise. The result is compared as a
    // whole object, so a member that the simulator writes but this list lacks makes
    // exportThenImport fail.
    QJsonObject m{{"mmsi", mmsi}, {"callSign", callSign}, {"shipsName", name}, {"dimA", 0}, {"dimB", 0}, {"dimC", 0},
        {"dimD", 0}, {"shipType", 37}, {"nmeaSpeed", 1}, {"muxBaud", 0}, {"muxToOut1", 1}, {"muxToOut2", 1},
        {"alarmOutput", 0}, {"vswrOff", 0}, {"filterRangeSq", 0}, {"filterOutputs", 0}, {"cpaDist", 50}, {"cpaTime", 30},
        {"cpaOn", 0}, {"gpsConfFirst", 2}, {"gpsOut1", 3}, {"gpsOut2", 3}, {"anchorRadius", 50}, {"anchorOn", 0},
        {"switchFunction", 0}, {"silentSoft", 0}, {"hookRx", 0}, {"hookClosedGroup", 0}, {"gpsForceExt", 0},
        {"hookChan1", "2087"}, {"hookChan2", "2088"}, {"swVersion", "2.10"}};
    // insert() replaces an existing key, so {"dimA", 30} overrides the 0 above. A misspelled key
    // is not rejected: it becomes an additional member.
    for (auto i = settings.begin(); i != settings.end(); ++i)
        m.insert(i.key(), i.value());
    return m;
}

bool writeJson(const QString& path, const QJsonObject& json)
{
    QFile file(path);
    // A failed open skips the write, and write() gives -1 on error, so both come back as false.
    // The file is closed when the function returns, which puts the whole text on disk before a
    // simulator is started on it.
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(json).toJson()) > 0;
}

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    // A missing or unparsable file gives an empty object, so the caller's comparison fails with a
    // readable message.
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The object is taken by value, so the caller's copy keeps its identity for later comparisons.
QJsonObject withoutIdentity(QJsonObject json)
{
    for (const QString& key : Identity)
        json.remove(key);
    return json;
}

struct Run {
    int exitCode = -1;
    QString err;
};

// The program as an installer starts it: no display at all, and a window system that would fail.
Run configtool(const QStringList& arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // A value inherited from the test run, such as offscreen, would let a program that still opens
    // a window system pass unnoticed. With xcb and no DISPLAY that attempt fails.
    env.insert("QT_QPA_PLATFORM", "xcb");
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("BRELIX_CONFIGTOOL_EXECUTABLE"), arguments);
    if (!p.waitForFinished(90000))
        p.kill();
    // An exit code means something only after a normal exit, so a crash is reported as -1, a value
    // no test expects.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

// The port is asked of the running simulator, not fixed here; callers do so after start() has
// succeeded.
QString tcpTarget(const SimProcess& sim) { return QStringLiteral("127.0.0.1:%1").arg(sim.tcpPort()); }

// A valid profile, different from the simulator's start values.
QByteArray goodProfile()
{
    // Other tests depend on this text. refusal_data() replaces the exact characters "minutes": 30,
    // spacing included, and interruptedImport() waits for the sentence DFILT,0,0, which follows
    // from range 0 with both outputs false.
    return R"json({"format": "brelix2-settings", "version": 1, "vesselType": 36,
           "dimensions": {"A": 5, "B": 2, "C": 1, "D": 1}, "gpsOutput1": "All", "gpsOutput2": "All",
           "output1BaudRate": 38400, "multiplexer": {"baudRate": 4800, "toOutput1": true, "toOutput2": true},
           "targetFilter": {"rangeNm": 0, "output1": false, "output2": false}, "nmeaAlarmOutput": "yes",
           "cpaAlarm": {"on": true, "distanceNm": 0.5, "minutes": 30}, "anchorAlarm": {"on": false, "radiusMetres": 50},
           "switchFunction": "Silent (Rx-Only)"})json";
}

// trimmed() removes the line end that belongs to the sent frame, because journal entries are
// compared without it.
QString saveLine() { return QString::fromLatin1(SimProcess::frame("PKSV,SET,SAVE").trimmed()); }

} // namespace

// QtTest runs the private slots in order and feeds each test from the _data slot of the same name.
// Simulators are local to the test functions, so no test relies on what another left in a unit.
class TestProvisioning : public QObject {
    Q_OBJECT

private slots:
    void exportThenImport();
    void refusal_data();
    void refusal();
    void badTarget_data();
    void badTarget();
    void exportRefusesUnreported();
    void interruptedImport_data();
    void interruptedImport();
};

void TestProvisioning::exportThenImport()
{
    const QJsonObject first = memory("211000001", "DK5", "SEA GULL",
        {{"dimA", 12}, {"dimB", 4}, {"dimC", 3}, {"dimD", 2}, {"shipType", 36}, {"nmeaSpeed", 0}, {"muxBaud", 1},
            {"muxToOut1", 0}, {"alarmOutput", 1}, {"filterRangeSq", 36}, {"filterOutputs", 2}, {"cpaDist", 53},
            {"cpaTime", 12}, {"cpaOn", 1}, {"gpsOut1", 2}, {"gpsOut2", 0}, {"anchorRadius", 80}, {"anchorOn", 1},
            {"switchFunction", 1}});
    // Both values differ from the first unit's 12 and 53, so the equality at the end can only come
    // from the import having overwritten them.
    const QJsonObject second = memory("211000002", "PA3", "NORTH WIND", {{"dimA", 30}, {"cpaDist", 120}});
    SimProcess from, into;
    // The memories have to be on disk before start(), which names them as the simulator's state
    // file.
    QVERIFY(writeJson(from.filePath("state.json"), first));
    QVERIFY(writeJson(into.filePath("state.json"), second));
    QVERIFY2(from.start({"--state", "state.json"}), qPrintable(from.errorString()));
    QVERIFY2(into.start({"--state", "state.json"}), qPrintable(into.errorString()));

    const QString profile = QDir(from.dir()).filePath("boat.json");
    const Run exported = configtool({"--connect", tcpTarget(from), "--export-settings", profile});
    QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
    const QJsonObject file = readJson(profile);
    QCOMPARE(file.value("format").toString(), QStringLiteral("brelix2-settings"));
    // The unit keeps the distance as a whole number: 53 in its memory must appear as 0.53 in the
    // profile.
    QCOMPARE(file.value("cpaAlarm").toObject().value("distanceNm").toDouble(), 0.53);
    QCOMPARE(file.value("gpsOutput1").toString(), QStringLiteral("Norm"));
    QCOMPARE(from.journalCount(saveLine()), 0); // reading changes nothing

    const Run imported = configtool({"--connect", tcpTarget(into), "--import-settings", profile});
    QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
    // Only the end is compared, so messages printed earlier in the run do not matter.
    QVERIFY2(imported.err.trimmed().endsWith("The unit holds the profile in " + profile + " (saved, read back and compared)."),
        qPrintable(imported.err));
    const QJsonObject result = readJson(into.filePath("state.json"));
    // Whole objects are compared, so this also covers members that both units hold at the default:
    // the import must not have disturbed them.
    QCOMPARE(withoutIdentity(result), withoutIdentity(first));
    // These are checked against the second unit's own values. A key lost from the state file fails
    // too, since an undefined value differs from a string.
    for (const QString& key : Identity)
        QCOMPARE(result.value(key), second.value(key));
}

void TestProvisioning::refusal_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QString>("said");
    const QByteArray good = goodProfile();
    QByteArray bad = good;
    // 751 is one above the highest accepted value, 750. If the profile's text changed so that the
    // pattern no longer matched, replace() would do nothing and the row would test a good profile.
    bad.replace("\"minutes\": 30", "\"minutes\": 751");
    QTest::newRow("unit without MMSI") << QStringList() << good << "The unit holds no MMSI";
    // This unit has an MMSI, so the refusal cannot be the one from the row above.
    QTest::newRow("bad profile") << QStringList{"--mmsi", "211000003"} << bad
                                 << "cpaAlarm.minutes: 751 is outside 1 to 750";
    QTest::newRow("unit does not answer SSD") << QStringList{"--mmsi", "211000003", "--mute", "SSD"} << good
                                              << "No SSD response from Brelix2.\nTry to connect again.";
}

void TestProvisioning::refusal()
{
    QFETCH(QStringList, simOptions);
    QFETCH(QByteArray, profile);
    QFETCH(QString, said);
    SimProcess sim;
    QVERIFY2(sim.start(simOptions), qPrintable(sim.errorString()));
    QFile file(sim.filePath("profile.json"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(profile) > 0);
    // Closing flushes the buffered text; the child process would otherwise possibly read an empty
    // or partial file.
    file.close();
    const Run run = configtool({"--connect", tcpTarget(sim), "--import-settings", file.fileName()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    // Whatever the reason for the refusal, the unit must never have been told to save.
    QCOMPARE(sim.journalCount(saveLine()), 0);
}

void TestProvisioning::badTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("said");
    // 99999 lies above 65535, the highest TCP port.
    QTest::newRow("port out of range") << "127.0.0.1:99999" << "the TCP port must be a whole number from 1 to 65535";
    QTest::newRow("no port") << "127.0.0.1" << "no TCP port; give HOST:PORT";
    QTest::newRow("no host") << ":5101" << "no host before the port";
}

// A target that cannot work is refused at once, before any connection is tried.
void TestProvisioning::badTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, said);
    QTemporaryDir dir;
    QElapsedTimer clock;
    clock.start();
    const Run run = configtool({"--connect", target, "--export-settings", dir.filePath("x.json")});
    // 2 sets a wrong command line apart from the 1 that refusals by or about a unit give. No
    // simulator is needed here.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    QVERIFY2(clock.elapsed() < 20000, "the target was tried first");
}

// A unit that never reports its multiplexer gives no profile: the file would carry a value the
// unit never reported.
void TestProvisioning::exportRefusesUnreported()
{
    SimProcess sim;
    // Only the MUX answers are suppressed; the unit stays reachable, so the failure is about one
    // missing value and not about the connection.
    QVERIFY2(sim.start({"--mute", "MUX"}), qPrintable(sim.errorString()));
    const QString file = sim.filePath("boat.json");
    const Run run = configtool({"--connect", tcpTarget(sim), "--export-settings", file});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("not reported by this unit: multiplexer"), qPrintable(run.err));
    QVERIFY2(run.err.trimmed().endsWith("Nothing was written to the unit."), qPrintable(run.err));
    // A refused export must not leave a partial file that could later be imported.
    QVERIFY(!QFile::exists(file));
}

// SIGINT (or SIGTERM) while Save waits for the target filter's answer: the step still gets its
// answer, or its timeout when the unit stays silent, and is not repeated; then no SAVE, the
// reports off again, the GPS outputs restored, exit 130 naming what the unit holds unsaved.
void TestProvisioning::interruptedImport_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("targetFilter");
    // The 400 delay keeps the answer outstanding long enough for the signal to arrive between the
    // sentence and its answer.
    QTest::newRow("slow answer") << QStringList{"--answer-delay", "400"} << int(SIGINT) << "target filter (confirmed)";
    QTest::newRow("no answer") << QStringList{"--mute", "DFILT"} << int(SIGTERM) << "target filter (not confirmed)";
}

// The program is started here directly because configtool() returns only after the run has ended,
// while this test needs the process id during it.
void TestProvisioning::interruptedImport()
{
    QFETCH(QStringList, simArguments);
    QFETCH(int, signal);
    QFETCH(QString, targetFilter);
    SimProcess sim;
    QVERIFY2(sim.start(QStringList{"--mmsi", "211000003"} + simArguments), qPrintable(sim.errorString()));
    QFile file(sim.filePath("profile.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(goodProfile());
    file.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("BRELIX_CONFIGTOOL_EXECUTABLE"),
        {"--connect", tcpTarget(sim), "--import-settings", file.fileName()});
    const QString dfilt = QString::fromLatin1(SimProcess::frame("PKSV,SET,DFILT,0,0").trimmed());
    // The signal may be sent only once the sentence is in the journal; earlier, Save would be
    // interrupted at another step and the checks below would not hold.
    QVERIFY2(sim.waitForJournal(dfilt, 90000), "Save never reached the target filter");
    ::kill(pid_t(p.processId()), signal);
    QVERIFY(p.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    // 130 is the shell convention for SIGINT, 128 + 2. The SIGTERM row expects the same code, not
    // 143.
    QCOMPARE(p.exitCode(), 130);
    QVERIFY2(err.contains("Interrupted."), qPrintable(err));
    QVERIFY2(err.trimmed().endsWith("."), qPrintable(err));
    QVERIFY2(err.contains("without SAVE") && err.contains("multiplexer (confirmed)") && err.contains(targetFilter),
        qPrintable(err));
    // Written once and asked back; the step after it never began.
    const QStringList journal = sim.journal();
    QCOMPARE(journal.count(dfilt), 1);
    const QString getDfilt = QString::fromLatin1(SimProcess::frame("PKSV,GET,DFILT").trimmed());
    // The search starts at the SET sentence, so a GET from the initial reading does not count.
    // indexOf() gives -1 when none follows.
    QVERIFY(journal.indexOf(getDfilt, journal.indexOf(dfilt)) > 0);
    QCOMPARE(sim.journalCount(saveLine()), 0);
    // Each sentence gets up to 5000 to show up, since the journal may lag behind the program's
    // exit. The sentence itself is the failure message.
    for (const char* off : {"PKSV,DEBUG,ADC,0", "PKSV,DEBUG,LED,0", "PKSV,DEBUG,SD,0"})
        QVERIFY2(sim.waitForJournal(QString::fromLatin1(SimProcess::frame(off).trimmed()), 5000), off);
}

// The test process needs only a core application, so it runs without a display as well.
QTEST_GUILESS_MAIN(TestProvisioning)
#include "tst_provisioning_e2e.moc"
