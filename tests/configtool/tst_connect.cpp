// Connecting, identification, the configuration read, the watchdog and Disconnect, run against
// a fake serial port and a fake TCP client in virtual time.

#include "LinkFixture.h"

#include <QtTest>

namespace {

const QStringList FullRead{"PKSV,GET,MMSI", "PKSV,GET,MMSI", "AIAIQ,SSD", "DUAIQ,VSD", "PKSV,GET,MMSI", "AIAIQ,VER",
    "PKSV,GET,NMEASPD", "PKSV,GET,MUX", "PKSV,GET,ALM", "PKSV,GET,VSWR", "PKSV,GET,DFILT", "PKSV,GET,CPA",
    "PKSV,GET,GPSCONF", "PKSV,DEBUG,ADC,1", "PKSV,DEBUG,LED,1", "PKSV,DEBUG,SD,1", "PKSV,GET,SD",
    "PKSV,SET,GPSCONF,2,3,3", "PKSV,GET,LED"};

qint64 timeOf(const LinkFixture& f, const QString& body, int occurrence = 1)
{
    for (const SentLine& s : f.sent)
        if (s.body == body && --occurrence == 0)
            return s.atMs;
    return -1;
}

QStringList bodiesOf(const LinkFixture& f, const QString& body)
{
    QStringList times;
    for (const SentLine& s : f.sent)
        if (s.body == body)
            times << QString::number(s.atMs);
    return times;
}

} // namespace

class TestConnect : public QObject {
    Q_OBJECT

private slots:
    void idleAfterPortListing();
    void fullReadOverSerial();
    void identificationFailsOnSilentPort();
    void identificationFailsOverTcp();
    void talkingPortStaysClosedAfterFailedIdentification();
    void readFailureSendShowsBox();
    void tcpFragmentDoesNotSurviveDisconnect();
    void answerInFirstSecondDoesNotIdentify();
    void muxNeverAnswers();
    void sharedBudgetRunsOutAtCpa();
    void unparsableAnswerCountsAsMissing();
    void repeatedSsdAnswerIsIgnored();
    void serialWatchdogReopensOncePerSilence();
    void serialWatchdogGivesUpWhenPortIsGone();
    void disconnect_data();
    void disconnect();
    void disconnectWhileTerminalShown();
    void connectWithoutPort();
    void tcpPortChecked_data();
    void tcpPortChecked();
    void tcpFullReadAndWatchdogDrop();
    void tcpRefused();
    void portThatCannotBeOpened_data();
    void portThatCannotBeOpened();
    void tcpClientEvents_data();
    void tcpClientEvents();
    void tcpFirstSendFails();
    void tcpNothingAnswersForTenSeconds();
    void linkChoice();
    void clearEventLog();
};

void TestConnect::idleAfterPortListing()
{
    LinkFixture f;
    StaticPage& p = *f.pages.Static;
    QCOMPARE(p.Panel_Connect->text(), QStringLiteral("Disconnected"));
    QCOMPARE(p.ComboBox_Port->count(), 2);
    QCOMPARE(p.ComboBox_Port->currentIndex(), -1);
    QCOMPARE(p.ComboBox_Port->lineEdit()->placeholderText(), QStringLiteral("Select COM-Port"));
    QVERIFY(p.BitBtn_Connect->isEnabled());
    QVERIFY(!p.BitBtn_Disconnect->isEnabled());
    QVERIFY(!p.BitBtn_Save->isEnabled());
    QVERIFY(f.sent.isEmpty());

    // However many ports the system has, all are listed.
    for (int i = 0; i < 300; ++i)
        f.portNames << QStringLiteral("/dev/ttyACM%1").arg(i);
    QVERIFY(f.session->connection.StartPortScan());
    QCOMPARE(p.ComboBox_Port->count(), 302);
    QCOMPARE(f.session->connection.NumberOfComs, 302);
    p.ComboBox_Port->setCurrentIndex(301);
    f.session->connection.BitBtn_ConnectClick();
    QCOMPARE(f.portNamesSet.last(), QStringLiteral("/dev/ttyACM299"));
}

void TestConnect::fullReadOverSerial()
{
    LinkFixture f;
    f.answerEverything();
    StaticPage& p = *f.pages.Static;
    f.connectSerial(1);
    QCOMPARE(f.portNamesSet.last(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(f.session->records.Suppress_AIVD);

    // The answer to the request sent at Connect is not taken; the repetition at 1.1 s is.
    f.run(1150);
    QCOMPARE(p.Panel_Connect->text(), QStringLiteral("Connecting to Brelix2. Wait..."));
    QCOMPARE(p.ProgressBar_Connect->value(), 1);
    f.run(100);
    QCOMPARE(p.Panel_Connect->text(), QStringLiteral("Connected"));
    QCOMPARE(p.Panel_Connect->color(), QColor(0, 255, 0));
    QVERIFY(!p.BitBtn_Connect->isEnabled());
    QVERIFY(f.pages.Cpa->BitBtn_ProgramCPA->isEnabled());
    QVERIFY(f.pages.Admin->BitBtn_Reset->isEnabled());
    QCOMPARE(f.serialPort.openCount, 2);

    f.run(5000);
    QCOMPARE(f.sentBodies(), FullRead);
    QCOMPARE(bodiesOf(f, "PKSV,GET,MMSI").mid(0, 2), (QStringList{"0", "1100"}));
    QCOMPARE(timeOf(f, "PKSV,DEBUG,LED,1") - timeOf(f, "PKSV,DEBUG,ADC,1"), 200);
    QCOMPARE(timeOf(f, "PKSV,DEBUG,SD,1") - timeOf(f, "PKSV,DEBUG,LED,1"), 200);
    QVERIFY(p.BitBtn_Save->isEnabled());
    QVERIFY(p.BitBtn_Disconnect->isEnabled());
    QVERIFY(!f.session->records.Suppress_AIVD);
    QCOMPARE(p.ProgressBar_Connect->value(), 14);
    QCOMPARE(f.session->machine.Timer_Scan().isActive(), false);
    QCOMPARE(f.session->records.Scan.Schritt, 0);

    QCOMPARE(p.Edit_ShipsName->text(), QStringLiteral("SEA GULL"));
    QCOMPARE(p.Edit_MMSI->text(), QStringLiteral("211234560"));
    QCOMPARE(p.ComboBox_Type->currentText(), QStringLiteral("36 = Vessel - Sailing"));
    QCOMPARE(f.session->records.OwnShip.HWver, QStringLiteral("8"));
    QCOMPARE(p.ComboBox_DFilt->currentText(), QStringLiteral("6 nm"));
    QVERIFY(!p.GroupBox_DFilt->isHidden());
    QCOMPARE(f.pages.Cpa->Label_CPA_nm->text(), QStringLiteral("0.5 nm"));
    QCOMPARE(f.session->records.DUT_Status.GPS_Output_1, 3);
    QCOMPARE(f.session->records.DUT_Status.GPS_Output_2, 0);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));

    // Save and Disconnect come 100 ms after the last request.
    LinkFixture g;
    g.answerEverything();
    g.connectSerial(0);
    while (!g.pages.Static->BitBtn_Save->isEnabled() && g.time.elapsedMs() < 10000)
        g.run(10);
    QCOMPARE(g.time.elapsedMs() - timeOf(g, "PKSV,GET,LED"), 100);
}

void TestConnect::identificationFailsOnSilentPort()
{
    LinkFixture f;
    f.connectSerial(0);
    f.run(3090);
    QVERIFY(f.dialogs.shown().isEmpty());
    f.dialogs.expect("Error", "Connection failed.");
    f.run(20);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    QCOMPARE(bodiesOf(f, "PKSV,GET,MMSI"), (QStringList{"0", "1100", "2100"}));
    QCOMPARE(f.serialPort.openCount, 3);
    QVERIFY(!f.serialPort.isOpen());
    QVERIFY(f.pages.Static->BitBtn_Connect->isEnabled());
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("Disconnected"));
    QVERIFY(!f.session->records.Suppress_AIVD);
    QVERIFY(!f.session->machine.Timer_Scan().isActive());
}

void TestConnect::identificationFailsOverTcp()
{
    LinkFixture f;
    f.connectTcp();
    const qint64 first = timeOf(f, "PKSV,GET,MMSI");
    f.run(first + 3090 - f.time.elapsedMs());
    QVERIFY(f.dialogs.shown().isEmpty());
    f.dialogs.expect("Error", "Connection failed.");
    f.run(20);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    QCOMPARE(f.dialogs.shown().first().icon, DialogIcon::Error);
    // The request is repeated on the open connection; the connection itself stays up.
    QCOMPARE(timeOf(f, "PKSV,GET,MMSI", 2) - first, 1100);
    QCOMPARE(timeOf(f, "PKSV,GET,MMSI", 3) - first, 2100);
    QCOMPARE(f.countSent("PKSV,GET,MMSI"), 3);
    QCOMPARE(f.tcp.connectCalls, 1);
    QVERIFY(f.tcp.isConnected());
    QCOMPARE(f.session->link.ConnectTyp, 2);
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("Disconnected"));
    QVERIFY(f.pages.Static->BitBtn_Connect->isEnabled());
    QVERIFY(!f.pages.Static->BitBtn_Disconnect->isEnabled());
}

void TestConnect::talkingPortStaysClosedAfterFailedIdentification()
{
    // The wrong device: it sends NMEA all the time but never answers the MMSI request.
    LinkFixture f;
    f.heartbeatMs = 100;
    f.dialogs.expect("Error", "Connection failed.");
    f.connectSerial(0);
    f.run(3200);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    QCOMPARE(f.serialPort.openCount, 3);
    f.run(5000);
    QCOMPARE(f.serialPort.openCount, 3);
    QVERIFY(!f.serialPort.isOpen());
    QVERIFY(!f.session->link.Timer_WatchDog().isActive());
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
}

void TestConnect::readFailureSendShowsBox()
{
    // A write that fails during the read (not in the connect code) shows the link's text; the
    // read then ends through its own timeout.
    LinkFixture f;
    f.answerEverything();
    f.answers.remove("DUAIQ,VSD");
    f.connectSerial(0);
    while (f.countSent("DUAIQ,VSD") == 0 && f.time.elapsedMs() < 5000)
        f.run(10);
    f.serialPort.failWrite = true;
    f.dialogs.expect("Error", "write failed")
        .expect("Error", "write failed")
        .expect("Error", "No VSD response from Brelix2.");
    f.run(3000);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    QCOMPARE(f.dialogs.shown().first().icon, DialogIcon::Error);
}

void TestConnect::tcpFragmentDoesNotSurviveDisconnect()
{
    LinkFixture f;
    f.answerEverything();
    f.connectTcp();
    f.run(6000);
    QVERIFY(f.pages.Static->BitBtn_Save->isEnabled());
    f.tcp.deliver("$GPGGA,12000");
    f.session->connection.BitBtn_DisconnectClick();
    QStringList received;
    f.session->link.handlers.addReceiveText = [&](const QString& l) { received << l; };
    f.connectTcp();
    QCOMPARE(received.first(), LinkFixture::reply("PKSV,RES,MMSI,211234560"));
    f.run(6000);
    QVERIFY(f.pages.Static->BitBtn_Save->isEnabled());
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
}

void TestConnect::answerInFirstSecondDoesNotIdentify()
{
    LinkFixture f;
    f.connectSerial(0);
    f.run(500);
    f.deliverLine(LinkFixture::reply("PKSV,RES,MMSI,211234560"));
    f.run(540);
    QCOMPARE(f.session->records.Scan.Status, ScanOn);
    f.deliverLine(LinkFixture::reply("PKSV,RES,MMSI,211234560"));
    f.run(100);
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("Connected"));
    QCOMPARE(f.session->records.Scan.Schritt, 2);
    QCOMPARE(f.countSent("PKSV,GET,MMSI"), 1);
}

void TestConnect::muxNeverAnswers()
{
    LinkFixture f;
    f.answerEverything();
    f.answers.remove("PKSV,GET,MUX");
    f.dropNth["PKSV,GET,ALM"] = {1};
    f.pages.Static->RadioGroup_MUX->setItemIndex(1);
    f.connectSerial(0);
    f.run(12000);
    const QStringList mux = bodiesOf(f, "PKSV,GET,MUX");
    QCOMPARE(mux.size(), 3);
    QCOMPARE(mux.at(1).toInt() - mux.at(0).toInt(), 1000);
    QCOMPARE(f.pages.Static->RadioGroup_MUX->itemIndex(), 0);
    QCOMPARE(timeOf(f, "PKSV,GET,ALM") - mux.at(2).toInt(), 1100);
    // The budget is spent: one missed ALM answer skips the step at once.
    QCOMPARE(f.countSent("PKSV,GET,ALM"), 1);
    QCOMPARE(
        f.pages.Diag->RadioGroup_Alarm->itemText(f.pages.Diag->RadioGroup_Alarm->itemIndex()), QStringLiteral("yes"));
    QCOMPARE(timeOf(f, "PKSV,GET,VSWR") - timeOf(f, "PKSV,GET,ALM"), 1100);
    QCOMPARE(f.countSent("PKSV,GET,VSWR"), 1);
    QVERIFY(f.pages.Static->BitBtn_Save->isEnabled());
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
}

void TestConnect::sharedBudgetRunsOutAtCpa()
{
    LinkFixture f;
    f.answerEverything();
    f.dropNth["PKSV,GET,MMSI"] = {3}; // the first request of step 4
    f.dropNth["PKSV,GET,VSWR"] = {1};
    f.answers.remove("PKSV,GET,CPA");
    f.connectSerial(0);
    while (f.countSent("PKSV,GET,CPA") == 0 && f.time.elapsedMs() < 10000)
        f.run(10);
    const qint64 sentAt = timeOf(f, "PKSV,GET,CPA");
    f.run(sentAt + 990 - f.time.elapsedMs());
    QVERIFY(f.dialogs.shown().isEmpty());
    // The third missed answer of the shared budget ends the read at the first CPA timeout.
    f.dialogs.expect("Error", "No CPA response from Brelix2.\r\nTry to connect again.");
    f.run(20);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    f.run(3000);
    QCOMPARE(f.countSent("PKSV,GET,CPA"), 1);
    QCOMPARE(f.dialogs.shown().size(), 1);
    QCOMPARE(f.countSent("PKSV,GET,GPSCONF"), 0);
    QCOMPARE(f.countSent("PKSV,DEBUG,ADC,1"), 0);
    QVERIFY(f.pages.Static->BitBtn_Save->isEnabled());
    QVERIFY(f.pages.Static->BitBtn_Disconnect->isEnabled());
    QVERIFY(f.session->records.Suppress_AIVD);
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("Connected"));
    QVERIFY(f.serialPort.isOpen());
}

void TestConnect::unparsableAnswerCountsAsMissing()
{
    LinkFixture f;
    f.answerEverything();
    f.answers["PKSV,GET,CPA"] = LinkFixture::reply("PKSV,RES,CPA,00x0,030,1");
    f.dialogs.expect("Error", "No CPA response from Brelix2.");
    f.connectSerial(0);
    f.run(8000);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    QCOMPARE(bodiesOf(f, "PKSV,GET,CPA").size(), 3);
    QVERIFY(f.pages.Cpa->Label_CPA_nm->text().isEmpty());
}

void TestConnect::repeatedSsdAnswerIsIgnored()
{
    LinkFixture f;
    f.answerEverything();
    f.dropNth["AIAIQ,SSD"] = {1};
    f.dropNth["DUAIQ,VSD"] = {1};
    f.connectSerial(0);
    f.run(2500);
    QCOMPARE(f.countSent("AIAIQ,SSD"), 2);
    QCOMPARE(f.session->records.Scan.Status, REQ_VSD);
    // A late second SSD answer while VSD is awaited changes nothing.
    f.deliverLine(LinkFixture::reply("AISSD,XX@@@@@,OTHER@@@@@@@@@@@@@@@,001,001,01,01,0,AI"));
    QCOMPARE(f.pages.Static->Edit_ShipsName->text(), QStringLiteral("SEA GULL"));
    QCOMPARE(f.session->records.Scan.Status, REQ_VSD);
    f.run(5000);
    QVERIFY(f.pages.Static->BitBtn_Save->isEnabled());
    QCOMPARE(f.pages.Static->Edit_ShipsName->text(), QStringLiteral("SEA GULL"));
}

void TestConnect::serialWatchdogReopensOncePerSilence()
{
    LinkFixture f;
    f.answerEverything();
    f.connectSerial(0);
    f.run(5000);
    QVERIFY(f.pages.Static->BitBtn_Save->isEnabled());
    QCOMPARE(f.serialPort.openCount, 2);
    f.heartbeatMs = 0;
    const int opens = f.serialPort.openCount;
    const int closes = f.serialPort.closeCount;
    f.time.clearPauses();
    f.run(5000);
    QCOMPARE(f.serialPort.openCount, opens + 1);
    QCOMPARE(f.serialPort.closeCount, closes + 1);
    QCOMPARE(f.time.pauses(), std::vector<int>{200});
    QVERIFY(f.serialPort.isOpen());
    // The next line arms the watchdog again, and the next silence re-opens once more; the
    // capture works again after the re-open.
    QStringList received;
    f.session->link.handlers.addReceiveText = [&](const QString& l) { received << l; };
    f.deliverLine(QStringLiteral("$GPRMC,1"));
    QCOMPARE(received.size(), 1);
    f.run(3000);
    QCOMPARE(f.serialPort.openCount, opens + 2);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
}

void TestConnect::serialWatchdogGivesUpWhenPortIsGone()
{
    LinkFixture f;
    f.answerEverything();
    bool closed = false;
    f.session->link.closeMainWindow = [&] { closed = true; };
    f.connectSerial(0);
    f.run(5000);
    f.heartbeatMs = 0;
    f.serialPort.failOpen = true;
    f.dialogs.expect("Error", "COM-Port is shut down.\r\nPlease restart Brelix2 Setup Software.");
    f.run(2000);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    QVERIFY(closed);
}

void TestConnect::disconnect_data()
{
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<QStringList>("expected");
    const QStringList off{"PKSV,DEBUG,ADC,0", "PKSV,DEBUG,LED,0", "PKSV,DEBUG,SD,0"};
    QTest::newRow("after the read: GPS outputs restored") << 6000 << QStringList{"PKSV,SET,GPSCONF,2,3,0"} + off;
    // Before step 14 nothing was stored; restoring "0,0" would switch the GPS outputs off.
    QTest::newRow("during the read: no GPS restore") << 2500 << off;
}

void TestConnect::disconnect()
{
    QFETCH(int, afterMs);
    QFETCH(QStringList, expected);
    LinkFixture f;
    f.answerEverything();
    f.connectSerial(0);
    f.run(afterMs);
    const qsizetype before = f.sent.size();
    f.time.clearPauses();
    f.session->connection.BitBtn_DisconnectClick();
    QCOMPARE(f.sentBodies().mid(before), expected);
    QCOMPARE(f.time.pauses(), (std::vector<int>{200, 200, 200}));
    QVERIFY(!f.serialPort.isOpen());
    QCOMPARE(f.session->link.ConnectTyp, 0);
    StaticPage& p = *f.pages.Static;
    QVERIFY(p.BitBtn_Connect->isEnabled());
    QVERIFY(!p.BitBtn_Save->isEnabled() && !p.BitBtn_Disconnect->isEnabled());
    QVERIFY(!f.pages.Cpa->BitBtn_GetCPA->isEnabled());
    QCOMPARE(p.Panel_Connect->text(), QStringLiteral("Disconnected"));
    QVERIFY(p.Edit_ShipsName->text().isEmpty() && p.Edit_MMSI->text().isEmpty() && p.Edit_A->text().isEmpty());
    QCOMPARE(f.pages.Diag->Label_Transmitter->text(), QStringLiteral("Standby"));
}

void TestConnect::disconnectWhileTerminalShown()
{
    LinkFixture f;
    f.answerEverything();
    f.session->connection.terminalVisible = [] { return true; };
    f.connectSerial(0);
    f.run(6000);
    f.session->connection.BitBtn_DisconnectClick();
    QCOMPARE(f.sentBodies().mid(FullRead.size()),
        (QStringList{"PKSV,SET,GPSCONF,2,3,0", "PKSV,DEBUG,ADC,0", "PKSV,DEBUG,LED,0", "PKSV,DEBUG,SD,0"}));
    // The terminal keeps showing the traffic: the link stays open.
    QVERIFY(f.serialPort.isOpen());
    QCOMPARE(f.session->link.ConnectTyp, 1);
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("Disconnected"));
    QVERIFY(f.pages.Static->BitBtn_Connect->isEnabled());
    QStringList received;
    f.session->link.handlers.addReceiveText = [&](const QString& l) { received << l; };
    f.deliverLine(QStringLiteral("$GPRMC,1"));
    QCOMPARE(received.size(), 1);
}

void TestConnect::connectWithoutPort()
{
    LinkFixture f;
    f.dialogs.expect("Warning", "Select COM-Port");
    f.pages.Static->BitBtn_Connect->click();
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    QCOMPARE(f.serialPort.openCount, 0);
    QVERIFY(f.pages.Static->BitBtn_Connect->isEnabled());

    // A typed device path (a pseudo-terminal) is used as it is.
    f.pages.Static->ComboBox_Port->setEditText(QStringLiteral("/tmp/sim/tty"));
    f.pages.Static->BitBtn_Connect->click();
    QCOMPARE(f.portNamesSet.last(), QStringLiteral("/tmp/sim/tty"));
    QCOMPARE(f.serialPort.openCount, 1);
}

void TestConnect::tcpPortChecked_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("text") << "abc";
    QTest::newRow("zero") << "0";
    QTest::newRow("too big") << "65536";
    QTest::newRow("empty") << "";
    QTest::newRow("fraction") << "51.01";
}

void TestConnect::tcpPortChecked()
{
    QFETCH(QString, port);
    LinkFixture f;
    f.dialogs.expect("Warning", "from 1 to 65535");
    f.connectTcp("10.0.0.5", port);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    QCOMPARE(f.tcp.connectCalls, 0);
    QVERIFY(f.pages.Static->BitBtn_Connect->isEnabled());
}

void TestConnect::tcpFullReadAndWatchdogDrop()
{
    LinkFixture f;
    f.answerEverything();
    f.connectTcp("10.0.0.5", "5101");
    QCOMPARE(f.tcp.host, QStringLiteral("10.0.0.5"));
    QCOMPARE(f.tcp.port, 5101);
    QCOMPARE(f.session->link.ConnectTyp, 2);
    const QString log = f.pages.Static->Memo_TCP_Events->toPlainText();
    QVERIFY2(
        log.contains("Connecting Client.\nClient:OnConnected fired: OK\nClient connected.\nClient start Brelix2 comm."),
        qPrintable(log));
    f.run(1250);
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("10.0.0.5 connected."));
    f.run(5000);
    QCOMPARE(f.sentBodies(), FullRead);
    QVERIFY(f.pages.Static->BitBtn_Save->isEnabled());

    // Ten silent watchdog ticks keep the link, a line in between starts the count anew, and
    // the eleventh silent tick drops it.
    f.heartbeatMs = 0;
    f.run(9000);
    f.deliverLine(QStringLiteral("$GPRMC,1"));
    f.run(10500);
    QVERIFY(f.tcp.isConnected());
    f.run(600);
    QVERIFY(!f.tcp.isConnected());
    QCOMPARE(f.session->link.ConnectTyp, 0);
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("Disconnected"));
    QVERIFY(f.pages.Static->Memo_TCP_Events->toPlainText().endsWith(
        "Client WarchDog Event!.\nDisconnect client.\nClient OnDisconn. fired.\nTry to connect again."));
}

void TestConnect::tcpRefused()
{
    LinkFixture f;
    f.tcp.answer = FakeTcpClient::Answer::Refuse;
    f.dialogs.expect("TCP-Error", "Client: OnConnected fired: Connection refused");
    f.connectTcp();
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    // An error of the client during the attempt takes the exception row.
    QVERIFY2(f.pages.Static->Memo_TCP_Events->toPlainText().endsWith(
                 "Connecting Client.\nClient: OnConnected fired: Connection refused\n"
                 "Exception !!: Connection refused\nDisconnecting Client."),
        qPrintable(f.pages.Static->Memo_TCP_Events->toPlainText()));
    QCOMPARE(f.pages.Static->Panel_TCP_Events->text(), QStringLiteral("Disconnecting Client."));
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("Client Disconnected."));
    QVERIFY(f.pages.Static->BitBtn_Connect->isEnabled());
    QCOMPARE(f.session->link.ConnectTyp, 0);
    QVERIFY(f.sent.isEmpty());
}

void TestConnect::portThatCannotBeOpened_data()
{
    QTest::addColumn<bool>("afterFailedIdentification");
    QTest::newRow("first attempt: no box") << false;
    // The abort reports the failure still recorded from the silent attempt before.
    QTest::newRow("after a failed identification: box again") << true;
}

void TestConnect::portThatCannotBeOpened()
{
    QFETCH(bool, afterFailedIdentification);
    LinkFixture f;
    if (afterFailedIdentification) {
        f.dialogs.expect("Error", "Connection failed.");
        f.connectSerial(0);
        f.run(3200);
        QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
        f.sent.clear();
        f.dialogs.expect("Error", "Connection failed.");
    }
    f.serialPort.failOpen = true;
    f.connectSerial(0);
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    QCOMPARE(f.session->link.ConnectTyp, 0);
    QVERIFY(f.pages.Static->BitBtn_Connect->isEnabled());
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("Disconnected"));
    f.run(5000);
    QVERIFY(f.sent.isEmpty());
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
}

void TestConnect::tcpClientEvents_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("caption"); // of the box; empty = no box
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<bool>("dropsLink");
    QTest::newRow("error") << "error" << "TCP-OnError" << "Client: OnError: 10053Software caused connection abort"
                           << true;
    QTest::newRow("disconnected") << "disconnected" << "" << "Client OnDisconn. fired." << true;
    QTest::newRow("ready to send") << "ready" << "" << "Client: OnReadyToSend fired." << false;
}

void TestConnect::tcpClientEvents()
{
    QFETCH(QString, event);
    QFETCH(QString, caption);
    QFETCH(QString, logLine);
    QFETCH(bool, dropsLink);
    LinkFixture f;
    f.answerEverything();
    f.connectTcp();
    f.run(2000);
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("10.0.0.5 connected."));
    if (!caption.isEmpty())
        f.dialogs.expect(caption, logLine);
    if (event == "error")
        emit f.tcp.errorOccurred(10053, QStringLiteral("Software caused connection abort"));
    else if (event == "disconnected")
        f.tcp.hangUp();
    else
        emit f.tcp.readyToSend();
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    for (const FakeDialogs::Prompt& box : f.dialogs.shown())
        QCOMPARE(box.icon, DialogIcon::Error);
    QCOMPARE(f.pages.Static->Panel_TCP_Events->text(), logLine);
    QVERIFY(f.pages.Static->Memo_TCP_Events->toPlainText().endsWith(logLine));
    QCOMPARE(f.session->link.ConnectTyp, dropsLink ? 0 : 2);
    QCOMPARE(f.pages.Static->Panel_Connect->text(),
        dropsLink ? QStringLiteral("Disconnected") : QStringLiteral("10.0.0.5 connected."));
    QCOMPARE(f.pages.Static->BitBtn_Connect->isEnabled(), dropsLink);
}

void TestConnect::tcpFirstSendFails()
{
    LinkFixture f;
    f.tcp.failWrite = true;
    f.dialogs.expect("TCP-Error", "TCP cannot send NMEA!");
    f.connectTcp();
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
    QVERIFY(!f.tcp.isConnected());
    QCOMPARE(f.session->link.ConnectTyp, 0);
    QVERIFY(f.pages.Static->BitBtn_Connect->isEnabled());
    QVERIFY(f.pages.Static->Memo_TCP_Events->toPlainText().contains("Brelix2 comm. failed!"));
    QVERIFY(!f.session->machine.Timer_Scan().isActive());
}

void TestConnect::tcpNothingAnswersForTenSeconds()
{
    LinkFixture f;
    f.tcp.answer = FakeTcpClient::Answer::Never;
    QString panelWhileWaiting;
    QObject::connect(f.pages.Static->Memo_TCP_Events, &QPlainTextEdit::textChanged, [&] {
        if (f.pages.Static->Memo_TCP_Events->toPlainText().endsWith("Connecting Client."))
            panelWhileWaiting = f.pages.Static->Panel_Connect->text();
    });
    f.connectTcp();
    QCOMPARE(panelWhileWaiting, QStringLiteral("Connecting..10.0.0.5"));
    QCOMPARE(f.time.pauses(), std::vector<int>(100, 100));
    QCOMPARE(f.pages.Static->ProgressBar_Connect->value(), 99);
    QVERIFY(f.pages.Static->Memo_TCP_Events->toPlainText().endsWith("Client cannot connect!"));
    QVERIFY(f.pages.Static->BitBtn_Connect->isEnabled());
    QCOMPARE(f.pages.Static->Panel_Connect->text(), QStringLiteral("Disconnected"));
}

void TestConnect::linkChoice()
{
    LinkFixture f;
    bool updateEnabled = true;
    f.session->connection.setUpdateEnabled = [&](bool e) { updateEnabled = e; };
    StaticPage& p = *f.pages.Static;
    p.RadioGroup_Baud->setItemIndex(0);
    p.RadioButton_TCPIP->setChecked(true);
    QVERIFY(p.RadioGroup_Baud->isHidden());
    QCOMPARE(p.RadioGroup_Baud->itemIndex(), 1);
    QVERIFY(p.Edit_TCPIP->isEnabled() && p.Edit_TCP_Port->isEnabled() && !p.ComboBox_Port->isEnabled());
    QVERIFY(!updateEnabled);
    p.RadioButton_COM->setChecked(true);
    QVERIFY(!p.RadioGroup_Baud->isHidden());
    QCOMPARE(p.RadioGroup_Baud->itemIndex(), 1);
    QVERIFY(!p.Edit_TCPIP->isEnabled() && p.ComboBox_Port->isEnabled());
    QVERIFY(updateEnabled);
}

void TestConnect::clearEventLog()
{
    LinkFixture f;
    f.session->connection.DisplayTCP_Event("Client connected.");
    f.dialogs.expect("Confirmation", "Clear?", QMessageBox::No);
    f.dialogs.expect("Confirmation", "Clear?", QMessageBox::Yes);
    emit f.pages.Static->memoTcpEventsRightClicked();
    QCOMPARE(f.pages.Static->Memo_TCP_Events->toPlainText(), QStringLiteral("Client connected."));
    emit f.pages.Static->memoTcpEventsRightClicked();
    QVERIFY(f.pages.Static->Memo_TCP_Events->toPlainText().isEmpty());
    QVERIFY2(f.dialogs.satisfied(), qPrintable(f.dialogs.report()));
}

QTEST_MAIN(TestConnect)
#include "tst_connect.moc"
