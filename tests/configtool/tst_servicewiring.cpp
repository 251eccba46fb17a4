// How the link logic feeds the forwarding server and the data-link chart, and how the main
// window wires the terminal, the update window and the help window.

#include "FakeBootPort.h"
#include "FakeDialogs.h"
#include "FakeSerialPorts.h"
#include "FakeTcpClient.h"
#include "FontScale.h"
#include "FormMain.h"
#include "LinkFixture.h"

#include <QMenuBar>
#include <QTcpSocket>
#include "FormDoubles.h"

#include <QtTest>

namespace {

// The tests work at two levels: LinkFixture runs the link logic against a recorded view, while
// Window builds the real main form on fake ports and dialogs. Most tests of the first kind begin
// with this helper, which answers the whole initial reading and waits until Save is enabled, so
// that later sentences are counted from a settled link. The heartbeat is off because its GPS
// sentences would spoil the counts. Forwarding uses a real local socket, so those checks wait
// while events are processed.
void connectAndRead(LinkFixture& f)
{
    f.answerEverything();
    f.heartbeatMs = 0; // the test sends the GPS sentences it counts
    f.connectSerial(0);
    f.runUntil([&] { return f.view.enabled(LinkControl::Save); });
}

// The client's connection can be complete before the server has handled it, so the helper also
// waits for the server's flag. The caller owns the socket and must keep it alive, or the server
// loses its client; null means that one of the two waits failed.
std::unique_ptr<QTcpSocket> forwardingClient(ForwardServer& server)
{
    auto client = std::make_unique<QTcpSocket>();
    client->connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!client->waitForConnected(5000) || !QTest::qWaitFor([&] { return server.TCP_Server_active; }, 5000))
        return nullptr;
    return client;
}

// The doubles are in the base class, so they exist before the form that refers to them and are
// destroyed after it. page must stay below form, because it is initialised from it.
struct Window : FormDoubles {
    TFormMain form{time, dialogs, serial, tcp, &boot};
    StaticPage& page = *form.pages().Static;

    Window()
    {
        serial.names = {"/dev/ttyS0"};
        // Port 0 lets the system choose a free port, so a port already in use cannot disturb the
        // test.
        form.session().server.setPort(0);
    }
    ~Window()
    {
        // After a failure, unanswered dialogs are a mere consequence, and reporting them would
        // only add noise.
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }
};

} // namespace

class TestServiceWiring : public QObject {
    Q_OBJECT

private slots:
    void serverForwardsWhileConnected_data();
    void serverForwardsWhileConnected();
    void chartCountsTheOrdinaryDispatch();
    void terminalLogsHiddenAndEchoes();
    void hiddenAreaOpensTerminal();
    void updateDisconnectsAndOpensItsOwnPort();
    void helpWindow();
};

void TestServiceWiring::serverForwardsWhileConnected_data()
{
    QTest::addColumn<bool>("terminalShown");
    QTest::newRow("terminal hidden: Disconnect stops the server") << false;
    QTest::newRow("terminal shown: the link and the server stay") << true;
}

void TestServiceWiring::serverForwardsWhileConnected()
{
    QFETCH(bool, terminalShown);
    LinkFixture f;
    connectAndRead(f);
    ForwardServer& server = f.session->server;
    QVERIFY(f.view.eventLog.contains("Server listening."));
    QVERIFY(server.isListening());
    auto client = forwardingClient(server);
    QVERIFY(client);

    f.deliverLine("$GPGGA,1");
    // The 11 bytes are the 8 of the sentence plus CR CR LF. Waiting for all of them keeps
    // readAll() from returning a part.
    QVERIFY(QTest::qWaitFor([&] { return client->bytesAvailable() >= 11; }, 5000));
    QCOMPARE(client->readAll(), "$GPGGA,1\r\r\n"); // the serial line keeps its CR

    // This has to be set before Disconnect, which decides by it whether the link and the server
    // stop.
    f.view.terminalShown = terminalShown;
    f.session->connection.BitBtn_DisconnectClick();
    QCOMPARE(server.isListening(), terminalShown);
    QCOMPARE(f.view.eventLog.contains("Shutting down Server."), !terminalShown);
    QCOMPARE(server.TCP_Server_active, terminalShown);
}

void TestServiceWiring::chartCountsTheOrdinaryDispatch()
{
    LinkFixture f;
    connectAndRead(f);
    const VdlLoad& vdl = f.session->vdl;
    // The initial reading may already have produced points, so only the increase is checked.
    const auto before = vdl.vdmPoints().size();
    // Clearing the counters makes the next five RMC sentences start from zero.
    f.session->records.VDL = {};
    for (int i = 0; i < 5; ++i)
        f.deliverLine("$GPRMC,1");
    for (int i = 0; i < 90; ++i)
        f.deliverLine("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24");
    // The sixth RMC sentence completes the interval. Exactly one point is added, and 90 VDM
    // against 6 RMC gives 20.0, as in the chart's own test.
    f.deliverLine("$GPRMC,6");
    QCOMPARE(vdl.vdmPoints().size(), before + 1);
    QCOMPARE(vdl.vdmPoints().back().y, 20.0);
    f.deliverLine("$PKSV,RES,TX-TRIALS,12*41");
    QCOMPARE(vdl.txTrialsBars().back().y, 12);
    QCOMPARE(int(vdl.txTrialsBars().back().colour), int(TxTrialsBar::Red));
}

void TestServiceWiring::terminalLogsHiddenAndEchoes()
{
    Window w;
    w.form.show();
    TFormTerminal& terminal = *w.form.FormTerminal();
    QVERIFY(!terminal.isVisible());
    w.page.ComboBox_Port->setCurrentIndex(0);
    w.page.BitBtn_Connect->click(); // Connect clears the terminal
    w.serial.link.deliver("$GPGGA,1\r\n");
    // The terminal was never shown, yet it holds the received line without its line end.
    QCOMPARE(terminal.log().text(), "$GPGGA,1");
    // Once the raw-data view cleared HideTransmit, each sent sentence stands between empty lines.
    terminal.log().HideTransmit = false;
    // The sentence is given bare; the link adds the leading $ and the checksum, here *3C.
    w.form.session().link.SendNMEA("AIAIQ,VER");
    QCOMPARE(terminal.log().text(), "$GPGGA,1\n\n--> $AIAIQ,VER*3C\n");

    // The area is disabled by hand, as opening the terminal through it would do, to show that
    // closing the window enables it again.
    w.page.Shape_Terminal->setEnabled(false);
    terminal.show();
    terminal.close();
    QVERIFY(w.page.Shape_Terminal->isEnabled());
    w.form.close();
}

// The invisible top right corner of the "How to connect" picture opens the terminal and stays
// disabled until it closes; the raw-data password makes the terminal show what is sent.
void TestServiceWiring::hiddenAreaOpensTerminal()
{
    Window w;
    w.form.show();
    TFormTerminal& terminal = *w.form.FormTerminal();
    // The area reacts to the press itself, so no release is sent.
    QTest::mousePress(w.page.Shape_Terminal, Qt::LeftButton);
    QVERIFY(terminal.isVisible());
    QVERIFY(!w.page.Shape_Terminal->isEnabled());
    terminal.close();
    QVERIFY(w.page.Shape_Terminal->isEnabled());

    QVERIFY(terminal.log().HideTransmit);
    // The answer must be queued before the press, because the handler asks for it while the press
    // is being delivered.
    w.dialogs.expectChoice("Password", "quoll", true);
    QTest::mousePress(w.page.Shape_Reset, Qt::LeftButton);
    QVERIFY(!terminal.log().HideTransmit);
    w.form.close();
}

void TestServiceWiring::updateDisconnectsAndOpensItsOwnPort()
{
    Window w;
    w.form.show();
    w.page.ComboBox_Port->setCurrentIndex(0);
    w.boot.fake.failOpen = true; // the terminal holds the port, or it is gone
    w.dialogs.expect("ERROR", "Could not open COM-Port for bootloader.");
    w.form.Update1Click();
    QCOMPARE(w.boot.portName, "/dev/ttyS0");
    // The list holds one entry, so the port was tried once, at 38400, and not again after the
    // failure.
    QCOMPARE(w.boot.bauds, QList<qint32>{38400});
    // When the port cannot be opened the update window must stay closed.
    QVERIFY(!w.form.Form_BootL()->isVisible());
    QVERIFY(w.page.BitBtn_Connect->isEnabled()); // Disconnect ran first
    w.form.close();
}

void TestServiceWiring::helpWindow()
{
    Window w;
    w.form.show();
    w.form.TargetFilter1()->trigger();
    TForm_HlpTargetFilter& help = *w.form.Form_HlpTargetFilter();
    QVERIFY(help.isVisible());
    QCOMPARE(help.windowTitle(), "Help on Target-Filter");
    // The designed size of 530 by 368 is scaled by the window's own font factors, so the check
    // holds at other font sizes too.
    QCOMPARE(help.size(), FontScale::factorsOf(help).size({530, 368}));
    help.close();
    w.form.close();
}

QTEST_MAIN(TestServiceWiring)
#include "tst_servicewiring.moc"
