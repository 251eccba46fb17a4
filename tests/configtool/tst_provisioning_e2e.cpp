// Provisioning from the command line against two simulated transponders: the configtool program
// itself, started without any display, exports one unit's settings and imports them into another,
// whose settings memory then equals the first one's except the vessel's identity; and the
// refusals: a unit without an MMSI, a bad profile, a unit that does not answer.

#include "SimProcess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

const QStringList Identity{"mmsi", "callSign", "shipsName"};

// A unit's whole settings memory, every member the simulator keeps, so two can be compared.
QJsonObject memory(const QString& mmsi, const QString& callSign, const QString& name, const QJsonObject& settings)
{
    QJsonObject m{{"mmsi", mmsi}, {"callSign", callSign}, {"shipsName", name}, {"dimA", 0}, {"dimB", 0}, {"dimC", 0},
        {"dimD", 0}, {"shipType", 37}, {"nmeaSpeed", 1}, {"muxBaud", 0}, {"muxToOut1", 1}, {"muxToOut2", 1},
        {"alarmOutput", 0}, {"vswrOff", 0}, {"filterRangeSq", 0}, {"filterOutputs", 0}, {"cpaDist", 50}, {"cpaTime", 30},
        {"cpaOn", 0}, {"gpsConfFirst", 2}, {"gpsOut1", 3}, {"gpsOut2", 3}, {"anchorRadius", 50}, {"anchorOn", 0},
        {"switchFunction", 0}, {"silentSoft", 0}, {"hookRx", 0}, {"hookClosedGroup", 0}, {"gpsForceExt", 0},
        {"hookChan1", "2087"}, {"hookChan2", "2088"}, {"swVersion", "2.10"}};
    for (auto i = settings.begin(); i != settings.end(); ++i)
        m.insert(i.key(), i.value());
    return m;
}

bool writeJson(const QString& path, const QJsonObject& json)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(json).toJson()) > 0;
}

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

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
    env.insert("QT_QPA_PLATFORM", "xcb");
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("BRELIX_CONFIGTOOL_EXECUTABLE"), arguments);
    if (!p.waitForFinished(90000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

QString tcpTarget(const SimProcess& sim) { return QStringLiteral("127.0.0.1:%1").arg(sim.tcpPort()); }

QString saveLine() { return QString::fromLatin1(SimProcess::frame("PKSV,SET,SAVE").trimmed()); }

} // namespace

class TestProvisioning : public QObject {
    Q_OBJECT

private slots:
    void exportThenImport();
    void refusal_data();
    void refusal();
};

void TestProvisioning::exportThenImport()
{
    const QJsonObject first = memory("211000001", "DK5", "SEA GULL",
        {{"dimA", 12}, {"dimB", 4}, {"dimC", 3}, {"dimD", 2}, {"shipType", 36}, {"nmeaSpeed", 0}, {"muxBaud", 1},
            {"muxToOut1", 0}, {"alarmOutput", 1}, {"filterRangeSq", 36}, {"filterOutputs", 2}, {"cpaDist", 53},
            {"cpaTime", 12}, {"cpaOn", 1}, {"gpsOut1", 2}, {"gpsOut2", 0}, {"anchorRadius", 80}, {"anchorOn", 1},
            {"switchFunction", 1}});
    const QJsonObject second = memory("211000002", "PA3", "NORTH WIND", {{"dimA", 30}, {"cpaDist", 120}});
    SimProcess from, into;
    QVERIFY(writeJson(from.filePath("state.json"), first));
    QVERIFY(writeJson(into.filePath("state.json"), second));
    QVERIFY2(from.start({"--state", "state.json"}), qPrintable(from.errorString()));
    QVERIFY2(into.start({"--state", "state.json"}), qPrintable(into.errorString()));

    const QString profile = QDir(from.dir()).filePath("boat.json");
    const Run exported = configtool({"--connect", tcpTarget(from), "--export-settings", profile});
    QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
    const QJsonObject file = readJson(profile);
    QCOMPARE(file.value("format").toString(), QStringLiteral("brelix2-settings"));
    QCOMPARE(file.value("cpaAlarm").toObject().value("distanceNm").toDouble(), 0.53);
    QCOMPARE(file.value("gpsOutput1").toString(), QStringLiteral("Norm"));
    QCOMPARE(from.journalCount(saveLine()), 0); // reading changes nothing

    const Run imported = configtool({"--connect", tcpTarget(into), "--import-settings", profile});
    QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
    const QJsonObject result = readJson(into.filePath("state.json"));
    QCOMPARE(withoutIdentity(result), withoutIdentity(first));
    for (const QString& key : Identity)
        QCOMPARE(result.value(key), second.value(key));
}

void TestProvisioning::refusal_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QString>("said");
    const QByteArray good = R"json({"format": "brelix2-settings", "version": 1, "vesselType": 36,
        "dimensions": {"A": 5, "B": 2, "C": 1, "D": 1}, "gpsOutput1": "All", "gpsOutput2": "All",
        "output1BaudRate": 38400, "multiplexer": {"baudRate": 4800, "toOutput1": true, "toOutput2": true},
        "targetFilter": {"rangeNm": 0, "output1": false, "output2": false}, "nmeaAlarmOutput": "yes",
        "cpaAlarm": {"on": true, "distanceNm": 0.5, "minutes": 30}, "anchorAlarm": {"on": false, "radiusMetres": 50},
        "switchFunction": "Silent (Rx-Only)"})json";
    QByteArray bad = good;
    bad.replace("\"minutes\": 30", "\"minutes\": 751");
    QTest::newRow("unit without MMSI") << QStringList() << good << "The unit holds no MMSI";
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
    file.close();
    const Run run = configtool({"--connect", tcpTarget(sim), "--import-settings", file.fileName()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    QCOMPARE(sim.journalCount(saveLine()), 0);
}

QTEST_GUILESS_MAIN(TestProvisioning)
#include "tst_provisioning_e2e.moc"
