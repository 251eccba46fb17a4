// configtool's main window against the real transponder simulator, over a pseudo-terminal and
// over TCP on 127.0.0.1: the full read fills the window, Disconnect gives back the settings, and
// a simulator that stops answering leaves a usable window with the read's error message.

#include "FakeDialogs.h"
#include "FormMain.h"
#include "SerialPort.h"
#include "SimProcess.h"
#include "TcpClient.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

QString journalLine(const char* body) { return QString::fromLatin1(SimProcess::frame(body).trimmed()); }

// Settings memory of the simulated transponder, so the window has known values to show.
void writeState(const SimProcess& sim)
{
    const QJsonObject state{{"mmsi", "211234560"}, {"shipsName", "SEA GULL"}, {"callSign", "DK5"}, {"dimA", 12},
        {"dimB", 3}, {"dimC", 2}, {"dimD", 3}, {"shipType", 36}, {"nmeaSpeed", 0}, {"muxBaud", 1}, {"alarmOutput", 1},
        {"filterRangeSq", 81}, {"filterOutputs", 1}, {"cpaDist", 27}, {"cpaTime", 6}, {"cpaOn", 1}, {"gpsOut1", 2},
        {"gpsOut2", 0}};
    QFile file(sim.filePath("state.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(state).toJson());
}

struct Program {
    RealTimeSource time;
    FakeDialogs dialogs;
    SerialPort port;
    SocketTcpClient tcp;
    SystemSerialPorts serial{port};
    TFormMain form{time, dialogs, serial, tcp};
    StaticPage& page = *form.pages().Static;

    Program() { form.show(); }
    // Strict: a box that came unscripted, or a scripted one that never came, fails the test.
    ~Program()
    {
        form.close();
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }

    bool waitReady(int ms = 20000)
    {
        return QTest::qWaitFor([&] { return page.BitBtn_Save->isEnabled() || page.BitBtn_Connect->isEnabled(); }, ms)
            && page.BitBtn_Save->isEnabled();
    }
};

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void fullReadAndDisconnect_data();
    void fullReadAndDisconnect();
    void simulatorFallsSilentDuringRead();
    void simulatorGoesAwayDuringTcpRead();
};

void TestEndToEnd::fullReadAndDisconnect_data()
{
    QTest::addColumn<bool>("overTcp");
    QTest::newRow("pseudo-terminal") << false;
    QTest::newRow("tcp") << true;
}

void TestEndToEnd::fullReadAndDisconnect()
{
    QFETCH(bool, overTcp);
    SimProcess sim;
    writeState(sim);
    QVERIFY2(sim.start({"--pty", "--state", "state.json", "--hw-version", "8", "--serial", "SN4711"}),
        qPrintable(sim.errorString()));

    Program p;
    if (overTcp) {
        p.page.RadioButton_TCPIP->setChecked(true);
        p.page.Edit_TCPIP->setText("127.0.0.1");
        p.page.Edit_TCP_Port->setText(QString::number(sim.tcpPort()));
    } else {
        p.page.ComboBox_Port->setEditText(sim.ptyPath());
    }
    p.page.BitBtn_Connect->click();
    QVERIFY2(p.waitReady(), qPrintable(p.page.Panel_Connect->text() + " " + p.dialogs.report()));

    QCOMPARE(
        p.page.Panel_Connect->text(), overTcp ? QStringLiteral("127.0.0.1 connected.") : QStringLiteral("Connected"));
    QCOMPARE(p.page.Panel_Connect->color(), QColor(0, 255, 0));
    QCOMPARE(p.form.windowTitle(), QStringLiteral("Brelix2-S Programming Tool"));
    QCOMPARE(p.page.Edit_ShipsName->text(), QStringLiteral("SEA GULL"));
    QCOMPARE(p.page.Edit_CallSign->text(), QStringLiteral("DK5"));
    QCOMPARE(p.page.Edit_MMSI->text(), QStringLiteral("211234560"));
    QCOMPARE(p.page.Edit_MMSI2->text(), QStringLiteral("211234560"));
    QCOMPARE(QStringList({p.page.Edit_A->text(), p.page.Edit_B->text(), p.page.Edit_C->text(), p.page.Edit_D->text()}),
        QStringList({"012", "003", "02", "03"}));
    QCOMPARE(p.page.ComboBox_Type->currentText(), QStringLiteral("36 = Vessel - Sailing"));
    if (!overTcp) // over TCP the output 1 baud rate group is hidden and preset
        QCOMPARE(p.page.RadioGroup_Baud->itemIndex(), 0);
    QCOMPARE(p.page.RadioGroup_MUX->itemIndex(), 1);
    QCOMPARE(p.page.ComboBox_DFilt->currentText(), QStringLiteral("9 nm"));
    QVERIFY(p.page.CheckBox_DFilt_NMEA_en->isChecked() && !p.page.CheckBox_DFilt_USB_en->isChecked());
    QCOMPARE(p.form.pages().Diag->RadioGroup_Alarm->itemIndex(), 1);
    QCOMPARE(p.form.pages().Cpa->Label_CPA_nm->text(), QStringLiteral("0.27 nm"));
    QCOMPARE(p.form.pages().Cpa->SpeedButton_CPA_OnOff->text(), QStringLiteral("CPA-Alarm ON"));
    QCOMPARE(p.page.RadioGroup_GPS_Out1->itemIndex(), 1); // Norm
    QCOMPARE(p.page.RadioGroup_GPS_Out2->itemIndex(), 2); // None
    QCOMPARE(p.form.session().records.OwnShip.SNO, QStringLiteral("SN4711"));
    QVERIFY(p.dialogs.shown().isEmpty());

    QVERIFY(sim.waitForJournal(journalLine("PKSV,GET,LED")));
    p.page.BitBtn_Disconnect->click();
    const QStringList restore{journalLine("PKSV,SET,GPSCONF,2,2,0"), journalLine("PKSV,DEBUG,ADC,0"),
        journalLine("PKSV,DEBUG,LED,0"), journalLine("PKSV,DEBUG,SD,0")};
    QVERIFY(sim.waitForJournal(restore.last()));
    const QStringList journal = sim.journal();
    const qsizetype at = journal.indexOf(restore.first());
    QVERIFY2(at >= 0, qPrintable(journal.join('\n')));
    QCOMPARE(journal.mid(at, 4), restore);
    QCOMPARE(sim.journalCount(journalLine("PKSV,SET,GPSCONF,2,3,3")), 1);
    QCOMPARE(p.page.Panel_Connect->text(), QStringLiteral("Disconnected"));
    QVERIFY(p.page.BitBtn_Connect->isEnabled());
    QVERIFY(p.page.Edit_ShipsName->text().isEmpty());
    QVERIFY(!p.port.isOpen() && !p.tcp.isConnected());
    QVERIFY2(p.dialogs.satisfied(), qPrintable(p.dialogs.report()));
}

void TestEndToEnd::simulatorFallsSilentDuringRead()
{
    SimProcess sim;
    // It answers the identification and the first requests of the read, then nothing more.
    QVERIFY2(sim.start({"--pty", "--mute", "NMEASPD,MUX,ALM,VSWR,DFILT,CPA,GPSCONF"}), qPrintable(sim.errorString()));
    Program p;
    p.dialogs.expect("Error", "No Baud response from Brelix2.\r\nTry to connect again.");
    p.page.ComboBox_Port->setEditText(sim.ptyPath());
    p.page.BitBtn_Connect->click();
    QVERIFY2(p.waitReady(), qPrintable(p.dialogs.report()));
    QVERIFY2(p.dialogs.satisfied(), qPrintable(p.dialogs.report()));
    QCOMPARE(sim.journalCount(journalLine("PKSV,GET,NMEASPD")), 3);
    QCOMPARE(sim.journalCount(journalLine("PKSV,GET,MUX")), 0);
    QCOMPARE(p.page.Panel_Connect->text(), QStringLiteral("Connected"));
    QVERIFY(p.page.BitBtn_Disconnect->isEnabled());
    QVERIFY(!p.page.Edit_MMSI->text().isEmpty());

    // The window stays usable: Disconnect sends no GPS restore (nothing was stored) and resets.
    p.page.BitBtn_Disconnect->click();
    QVERIFY(sim.waitForJournal(journalLine("PKSV,DEBUG,SD,0")));
    QCOMPARE(sim.journalCount(journalLine("PKSV,SET,GPSCONF,2,0,0")), 0);
    QVERIFY(p.page.BitBtn_Connect->isEnabled());
    QCOMPARE(p.page.Panel_Connect->text(), QStringLiteral("Disconnected"));
}

void TestEndToEnd::simulatorGoesAwayDuringTcpRead()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--mute", "NMEASPD"}), qPrintable(sim.errorString()));
    Program p;
    p.page.RadioButton_TCPIP->setChecked(true);
    p.page.Edit_TCPIP->setText("127.0.0.1");
    p.page.Edit_TCP_Port->setText(QString::number(sim.tcpPort()));
    p.page.BitBtn_Connect->click();
    QVERIFY(sim.waitForJournal(journalLine("PKSV,GET,NMEASPD"), 10000));

    // The peer closes the connection while the read waits: the disconnected event resets the
    // panel at once, and the read ends through its own timeout with its one message.
    p.dialogs.expect("Error", "No Baud response from Brelix2.\r\nTry to connect again.");
    sim.stop();
    QVERIFY(QTest::qWaitFor([&] { return p.page.BitBtn_Save->isEnabled(); }, 10000));
    QVERIFY2(p.dialogs.satisfied(), qPrintable(p.dialogs.report()));
    QCOMPARE(p.dialogs.shown().size(), 1);
    QCOMPARE(p.page.Panel_Connect->text(), QStringLiteral("Disconnected"));
    QVERIFY(p.page.BitBtn_Connect->isEnabled());
    QVERIFY(p.page.Memo_TCP_Events->toPlainText().contains("Client OnDisconn. fired."));
    QVERIFY(!p.tcp.isConnected());
}

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
