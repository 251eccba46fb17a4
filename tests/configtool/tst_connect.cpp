// Connecting, identification, the configuration read, the watchdog and Disconnect, run against
// a fake serial port and a fake TCP client in virtual time.

#include "LinkFixture.h"

#include <QtTest>

namespace {

// The requests of a complete read in their fixed order, the same over serial and TCP. The MMSI is
// asked three times: at Connect, again about a second later to identify the device, and once more
// as a step of the read. GPSCONF is changed only after its old value has been read, because
// Disconnect puts that value back.
const QStringList FullRead{"PKSV,GET,MMSI", "PKSV,GET,MMSI", "AIAIQ,SSD", "DUAIQ,VSD", "PKSV,GET,MMSI", "AIAIQ,VER",
    "PKSV,GET,NMEASPD", "PKSV,GET,MUX", "PKSV,GET,ALM", "PKSV,GET,VSWR", "PKSV,GET,DFILT", "PKSV,GET,CPA",
    "PKSV,GET,GPSCONF", "PKSV,DEBUG,ADC,1", "PKSV,DEBUG,LED,1", "PKSV,DEBUG,SD,1", "PKSV,GET,SD",
    "PKSV,SET,GPSCONF,2,3,3", "PKSV,GET,LED"};

// Returns the times in milliseconds at which this body was sent, not the bodies. They are strings
// so that a test can compare them with a plain list; those needing a difference convert them back.
QStringList bodiesOf(const LinkFixture& f, const QString& body)
{
    QStringList times;
    for (const SentLine& s : f.sent)
        if (s.body == body)
            times << QString::number(s.atMs);
    return times;
}

} // namespace

// Each test owns a LinkFixture, which joins the session to a fake port, a fake TCP client and a
// recording view. A test sets which requests are answered, through `answers` and `dropNth`,
// connects, and moves virtual time with run(). It then checks the sent sentences with their times,
// the panel and the enabled controls. Boxes are expected before they open, and satisfied() tells
// whether exactly those came.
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
    void linkLostDuringRead_data();
    void linkLostDuringRead();
    void answerInFirstSecondDoesNotIdentify();
    void muxNeverAnswers();
    void sharedBudgetRunsOutAtCpa();
    void unparsableAnswerCountsAsMissing();
    void repeatedSsdAnswerIsIgnored();
    void serialWatchdogReopensOncePerSilence();
    void serialWatchdogGivesUpWhenPortIsGone();
    void portRefusedStatus_data();
    void portRefusedStatus();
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
};

void TestConnect::idleAfterPortListing()
{
    LinkFixture f;
    QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
    QCOMPARE(f.view.portList, f.portNames);
    QVERIFY(f.view.enabled(LinkControl::Connect));
    QVERIFY(!f.view.enabled(LinkControl::Disconnect));
    QVERIFY(!f.view.enabled(LinkControl::Save));
    QVERIFY(f.sent.isEmpty());

    // However many ports the system has, all are listed.
    for (int i = 0; i < 300; ++i)
        f.portNames << QStringLiteral("/dev/ttyACM%1").arg(i);
    QVERIFY(f.session->connection.StartPortScan());
    // The fixture starts with two ports, and the 300 added here make 302.
    QCOMPARE(f.view.portList.size(), 302);
    QCOMPARE(f.session->connection.NumberOfComs, 302);
    // The last valid index: two ports come first, so index 301 is ttyACM299.
    f.connectSerial(301);
    QCOMPARE(f.portNamesSet.last(), QStringLiteral("/dev/ttyACM299"));
}

void TestConnect::fullReadOverSerial()
{
    LinkFixture f;
    f.answerEverything();
    f.connectSerial(1);
    QCOMPARE(f.portNamesSet.last(), QStringLiteral("/dev/ttyUSB0"));
    // AIS sentences are held back from Connect until the read has ended, whether it ends well or
    // with an error.
    QVERIFY(f.session->records.Suppress_AIVD);

    // The answer to the request sent at Connect is not taken; the repetition at 1.1 s is.
    f.run(1150);
    QCOMPARE(f.view.panel, QStringLiteral("Connecting to Brelix2. Wait..."));
    QCOMPARE(f.view.progress, 1);
    f.run(100);
    QCOMPARE(f.view.panel, QStringLiteral("Connected"));
    QCOMPARE(f.view.panelColour, PanelColour::Lime);
    QVERIFY(!f.view.enabled(LinkControl::Connect));
    QVERIFY(f.view.enabled(LinkControl::DeviceButtons));
    QVERIFY(f.view.enabled(LinkControl::ServiceArea));
    // Over serial the port is opened anew for each identification request: once at Connect and
    // once for the repetition.
    QCOMPARE(f.serialPort.openCount, 2);

    f.run(5000);
    QCOMPARE(f.sentBodies(), FullRead);
    // Only the first two times are fixed here; the third MMSI request belongs to the read.
    QCOMPARE(bodiesOf(f, "PKSV,GET,MMSI").mid(0, 2), (QStringList{"0", "1100"}));
    QCOMPARE(f.timeOf("PKSV,DEBUG,LED,1") - f.timeOf("PKSV,DEBUG,ADC,1"), 200);
    QCOMPARE(f.timeOf("PKSV,DEBUG,SD,1") - f.timeOf("PKSV,DEBUG,LED,1"), 200);
    QVERIFY(f.view.enabled(LinkControl::Save));
    QVERIFY(f.view.enabled(LinkControl::Disconnect));
    QVERIFY(!f.session->records.Suppress_AIVD);
    QCOMPARE(f.view.progress, 14);
    QCOMPARE(f.session->machine.Timer_Scan().isActive(), false);
    QCOMPARE(f.session->records.Scan.Schritt, 0);

    // Every answer's value went to the window, in the order of the read.
    using namespace Reply;
    // The whole list is compared, so an answer rendered twice, left out or out of order fails as
    // well.
    const QList<DeviceReply> values{StaticData{"SEA GULL", "DK5", "012", "003", "02", "03"}, ShipType{"36"},
        Mmsi{"211234560"}, Version{true}, OutputBaud{0}, Mux{1, Mux::Group::Shown, {false, true}}, AlarmOutput{1},
        Vswr{false}, TargetFilter{2, Outputs{false, true}}, TargetFilterGroup{true}, Cpa{50, 30, true},
        GpsOutputs{0, 2}};
    QVERIFY(f.view.rendered == values);
    QCOMPARE(f.session->records.OwnShip.HWver, QStringLiteral("8"));
    QCOMPARE(f.view.ownReportAgesRestarted, 1);
    // The values the device had before the read changed them to 3,3. Disconnect sends these back,
    // see disconnect().
    QCOMPARE(f.session->records.DUT_Status.GPS_Output_1, 3);
    QCOMPARE(f.session->records.DUT_Status.GPS_Output_2, 0);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));

    // Save and Disconnect come 100 ms after the last request.
    LinkFixture g;
    g.answerEverything();
    g.connectSerial(0);
    // Steps of 10 ms find the moment Save is enabled. The limit of 10 s turns a read that never
    // ends into a failed check instead of an endless loop.
    while (!g.view.enabled(LinkControl::Save) && g.time.elapsedMs() < 10000)
        g.run(10);
    QCOMPARE(g.time.elapsedMs() - g.timeOf("PKSV,GET,LED"), 100);
}

void TestConnect::identificationFailsOnSilentPort()
{
    LinkFixture f;
    f.connectSerial(0);
    // Requests go out at 0, 1100 and 2100 ms, and the last one waits another second. Nothing may
    // be shown at 3090 ms, and the box has to be there at 3110 ms.
    f.run(3090);
    QVERIFY(f.view.shown().isEmpty());
    f.view.expectError("Error", "Connection failed.");
    f.run(20);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    QCOMPARE(bodiesOf(f, "PKSV,GET,MMSI"), (QStringList{"0", "1100", "2100"}));
    // One opening for each of the three requests; after the last the port stays closed.
    QCOMPARE(f.serialPort.openCount, 3);
    QVERIFY(!f.serialPort.isOpen());
    QVERIFY(f.view.enabled(LinkControl::Connect));
    QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
    QVERIFY(!f.session->records.Suppress_AIVD);
    QVERIFY(!f.session->machine.Timer_Scan().isActive());
}

void TestConnect::identificationFailsOverTcp()
{
    LinkFixture f;
    f.connectTcp();
    // Times are taken from the first request, because connecting over TCP may itself have used up
    // virtual time.
    const qint64 first = f.timeOf("PKSV,GET,MMSI");
    // run() takes a duration, so the time already passed is subtracted to stop 3090 ms after the
    // first request.
    f.run(first + 3090 - f.time.elapsedMs());
    QVERIFY(f.view.shown().isEmpty());
    f.view.expectError("Error", "Connection failed.");
    f.run(20);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    QVERIFY(f.view.shown().first().isError);
    // The request is repeated on the open connection; the connection itself stays up.
    QCOMPARE(f.timeOf("PKSV,GET,MMSI", 2) - first, 1100);
    QCOMPARE(f.timeOf("PKSV,GET,MMSI", 3) - first, 2100);
    QCOMPARE(f.countSent("PKSV,GET,MMSI"), 3);
    QCOMPARE(f.tcp.connectCalls, 1);
    QVERIFY(f.tcp.isConnected());
    // 2 stands for a TCP link, 1 for serial and 0 for none. Here the link stays at 2 although the
    // panel reads "Disconnected" and Connect is available.
    QCOMPARE(f.session->link.ConnectTyp, 2);
    QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
    QVERIFY(f.view.enabled(LinkControl::Connect));
    QVERIFY(!f.view.enabled(LinkControl::Disconnect));
}

void TestConnect::talkingPortStaysClosedAfterFailedIdentification()
{
    // The wrong device: it sends NMEA all the time but never answers the MMSI request.
    LinkFixture f;
    // A line every 100 ms would keep the watchdog busy. If it were still armed after the failure,
    // it could open the port again, which the unchanged count of 3 rules out.
    f.heartbeatMs = 100;
    f.view.expectError("Error", "Connection failed.");
    f.connectSerial(0);
    f.run(3200);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    QCOMPARE(f.serialPort.openCount, 3);
    f.run(5000);
    QCOMPARE(f.serialPort.openCount, 3);
    QVERIFY(!f.serialPort.isOpen());
    QVERIFY(!f.session->link.Timer_WatchDog().isActive());
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
}

void TestConnect::readFailureSendShowsBox()
{
    // A write that fails during the read (not in the connect code) shows the link's text; the
    // read then ends through its own timeout.
    LinkFixture f;
    f.answerEverything();
    f.answers.remove("DUAIQ,VSD");
    f.connectSerial(0);
    // Stops right after the first VSD request has gone out, so that one succeeds and the later
    // writes fail.
    while (f.countSent("DUAIQ,VSD") == 0 && f.time.elapsedMs() < 5000)
        f.run(10);
    f.serialPort.failWrite = true;
    // Three attempts in all: the first was written, the two repetitions each show the write error,
    // and the timeout then ends the read with its own box.
    f.view.expectError("Error", "write failed")
        .expectError("Error", "write failed")
        .expectError("Error", "No VSD response from Brelix2.");
    f.run(3000);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    QVERIFY(f.view.shown().first().isError);
}

void TestConnect::tcpFragmentDoesNotSurviveDisconnect()
{
    LinkFixture f;
    f.answerEverything();
    f.connectTcp();
    f.run(6000);
    QVERIFY(f.view.enabled(LinkControl::Save));
    // A sentence without its line end, left waiting in the line capture when the link goes down.
    f.tcp.deliver("$GPGGA,12000");
    f.session->connection.BitBtn_DisconnectClick();
    f.received.clear();
    f.connectTcp();
    // A fragment kept across the connections would be glued to the front of this reply, and the
    // first line received would not match.
    QCOMPARE(f.received.first(), LinkFixture::reply("PKSV,RES,MMSI,211234560"));
    f.run(6000);
    QVERIFY(f.view.enabled(LinkControl::Save));
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
}

void TestConnect::linkLostDuringRead_data()
{
    QTest::addColumn<bool>("overTcp");
    QTest::newRow("serial hang-up") << false;
    QTest::newRow("tcp peer closes") << true;
}

void TestConnect::linkLostDuringRead()
{
    // The link goes away while the read waits for the baud rate answer. Serial: the watchdog
    // opens the port again a second later; TCP: the disconnected event resets the panel. Either
    // way the read ends through its own timeout with its one message, and Connect is usable.
    QFETCH(bool, overTcp);
    LinkFixture f;
    f.answerEverything();
    f.answers.remove("PKSV,GET,NMEASPD");
    overTcp ? f.connectTcp() : f.connectSerial(0);
    f.runUntil([&] { return f.countSent("PKSV,GET,NMEASPD") == 1; });
    // Taken just before the hang-up, so that the check below counts only what the watchdog adds.
    const int opens = f.serialPort.openCount;
    overTcp ? f.tcp.hangUp() : f.serialPort.hangUp();
    f.view.expectError("Error", "No Baud response from Brelix2.\r\nTry to connect again.");
    f.run(5000);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    QCOMPARE(f.view.shown().size(), 1);
    QVERIFY(f.view.enabled(LinkControl::Save) && f.view.enabled(LinkControl::Disconnect));
    // A missing baud rate answer ends the read, unlike a missing MUX answer, after which the read
    // goes on (muxNeverAnswers).
    QCOMPARE(f.countSent("PKSV,GET,MUX"), 0);
    if (overTcp) {
        QCOMPARE(f.session->link.ConnectTyp, 0);
        QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
        QVERIFY(f.view.enabled(LinkControl::Connect));
        QVERIFY(f.view.eventLog.contains("Client OnDisconn. fired."));
    } else {
        QCOMPARE(f.serialPort.openCount, opens + 1);
        QVERIFY(f.serialPort.isOpen());
    }
    // Must also work over TCP, where the link is already gone by now.
    f.session->connection.BitBtn_DisconnectClick();
    QVERIFY(f.view.enabled(LinkControl::Connect));
    QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
}

void TestConnect::answerInFirstSecondDoesNotIdentify()
{
    LinkFixture f;
    f.connectSerial(0);
    f.run(500);
    // At 500 ms this answer is too early to count, and the scan is still waiting at 1040 ms.
    f.deliverLine(LinkFixture::reply("PKSV,RES,MMSI,211234560"));
    f.run(540);
    QCOMPARE(f.session->records.Scan.Status, ScanOn);
    // Arrives at 1040 ms, ahead of the repetition due at 1100 ms. The device is identified by it,
    // so the request has been sent only once.
    f.deliverLine(LinkFixture::reply("PKSV,RES,MMSI,211234560"));
    f.run(100);
    QCOMPARE(f.view.panel, QStringLiteral("Connected"));
    QCOMPARE(f.session->records.Scan.Schritt, 2);
    QCOMPARE(f.countSent("PKSV,GET,MMSI"), 1);
}

void TestConnect::muxNeverAnswers()
{
    LinkFixture f;
    f.answerEverything();
    f.answers.remove("PKSV,GET,MUX");
    // The list holds the numbers of the requests left unanswered, counted from 1: here only the
    // first one for ALM.
    f.dropNth["PKSV,GET,ALM"] = {1};
    f.connectSerial(0);
    f.run(12000);
    const QStringList mux = bodiesOf(f, "PKSV,GET,MUX");
    QCOMPARE(mux.size(), 3);
    QCOMPARE(mux.at(1).toInt() - mux.at(0).toInt(), 1000);
    // With no answer the window gets a default with the group left unchanged, and the read goes
    // on.
    QVERIFY(f.view.last<Reply::Mux>() == (Reply::Mux{0, Reply::Mux::Group::Unchanged, {}}));
    // One second of waiting for the third answer and 100 ms until the next step.
    QCOMPARE(f.timeOf("PKSV,GET,ALM") - mux.at(2).toInt(), 1100);
    // The budget is spent: one missed ALM answer skips the step at once.
    QCOMPARE(f.countSent("PKSV,GET,ALM"), 1);
    QCOMPARE(f.view.last<Reply::AlarmOutput>()->index, 0); // "yes"
    QCOMPARE(f.timeOf("PKSV,GET,VSWR") - f.timeOf("PKSV,GET,ALM"), 1100);
    QCOMPARE(f.countSent("PKSV,GET,VSWR"), 1);
    QVERIFY(f.view.enabled(LinkControl::Save));
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
}

void TestConnect::sharedBudgetRunsOutAtCpa()
{
    LinkFixture f;
    f.answerEverything();
    f.dropNth["PKSV,GET,MMSI"] = {3}; // the first request of step 4
    // The second miss. With the MMSI request above, two of the three misses the read allows are
    // used up before CPA is reached.
    f.dropNth["PKSV,GET,VSWR"] = {1};
    f.answers.remove("PKSV,GET,CPA");
    f.connectSerial(0);
    while (f.countSent("PKSV,GET,CPA") == 0 && f.time.elapsedMs() < 10000)
        f.run(10);
    const qint64 sentAt = f.timeOf("PKSV,GET,CPA");
    // Just short of the one-second timeout, so the box must not have come yet.
    f.run(sentAt + 990 - f.time.elapsedMs());
    QVERIFY(f.view.shown().isEmpty());
    // The third missed answer of the shared budget ends the read at the first CPA timeout.
    f.view.expectError("Error", "No CPA response from Brelix2.\r\nTry to connect again.");
    f.run(20);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    f.run(3000);
    // Running on for three seconds shows that the read has really ended: no repetition, no further
    // step and no second box.
    QCOMPARE(f.countSent("PKSV,GET,CPA"), 1);
    QCOMPARE(f.view.shown().size(), 1);
    QCOMPARE(f.countSent("PKSV,GET,GPSCONF"), 0);
    QCOMPARE(f.countSent("PKSV,DEBUG,ADC,1"), 0);
    QVERIFY(f.view.enabled(LinkControl::Save));
    QVERIFY(f.view.enabled(LinkControl::Disconnect));
    QVERIFY(!f.session->records.Suppress_AIVD); // a read ended by an error shows AIS again
    QCOMPARE(f.view.panel, QStringLiteral("Connected"));
    QVERIFY(f.serialPort.isOpen());
}

void TestConnect::unparsableAnswerCountsAsMissing()
{
    LinkFixture f;
    f.answerEverything();
    // "00x0" is not a number. The answer arrives in time but is treated as if nothing had come.
    f.answers["PKSV,GET,CPA"] = LinkFixture::reply("PKSV,RES,CPA,00x0,030,1");
    f.view.expectError("Error", "No CPA response from Brelix2.");
    f.connectSerial(0);
    f.run(8000);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    // Nothing was missed earlier, so CPA can use all three attempts, where
    // sharedBudgetRunsOutAtCpa() gets only one.
    QCOMPARE(bodiesOf(f, "PKSV,GET,CPA").size(), 3);
    QVERIFY(!f.view.last<Reply::Cpa>());
}

void TestConnect::repeatedSsdAnswerIsIgnored()
{
    LinkFixture f;
    f.answerEverything();
    // Losing the first SSD and the first VSD answer delays the read, so that at 2500 ms SSD has
    // been answered on its second request and VSD is still awaited.
    f.dropNth["AIAIQ,SSD"] = {1};
    f.dropNth["DUAIQ,VSD"] = {1};
    f.connectSerial(0);
    f.run(2500);
    QCOMPARE(f.countSent("AIAIQ,SSD"), 2);
    QCOMPARE(f.session->records.Scan.Status, REQ_VSD);
    // A late second SSD answer while VSD is awaited changes nothing.
    f.deliverLine(LinkFixture::reply("AISSD,XX@@@@@,OTHER@@@@@@@@@@@@@@@,001,001,01,01,0,AI"));
    QCOMPARE(f.view.last<Reply::StaticData>()->shipsName, QStringLiteral("SEA GULL"));
    QCOMPARE(f.session->records.Scan.Status, REQ_VSD);
    f.run(5000);
    QVERIFY(f.view.enabled(LinkControl::Save));
    QCOMPARE(f.view.last<Reply::StaticData>()->shipsName, QStringLiteral("SEA GULL"));
}

void TestConnect::serialWatchdogReopensOncePerSilence()
{
    LinkFixture f;
    f.answerEverything();
    f.connectSerial(0);
    f.run(5000);
    QVERIFY(f.view.enabled(LinkControl::Save));
    QCOMPARE(f.serialPort.openCount, 2);
    // Stops the regular lines once the read is over, so the port falls silent.
    f.heartbeatMs = 0;
    const int opens = f.serialPort.openCount;
    const int closes = f.serialPort.closeCount;
    // Forgets the pauses made while connecting; the list below then holds only those of the
    // watchdog.
    f.time.clearPauses();
    f.run(5000);
    // Five seconds of silence bring one re-opening, not one per second: the watchdog rests until a
    // line arrives.
    QCOMPARE(f.serialPort.openCount, opens + 1);
    QCOMPARE(f.serialPort.closeCount, closes + 1);
    // The port stays closed for 200 ms before it is opened again. The braces make a list with the
    // single element 200.
    QCOMPARE(f.time.pauses(), std::vector<int>{200});
    QVERIFY(f.serialPort.isOpen());
    // The next line arms the watchdog again, and the next silence re-opens once more; the
    // capture works again after the re-open.
    f.received.clear();
    f.deliverLine(QStringLiteral("$GPRMC,1"));
    QCOMPARE(f.received.size(), 1);
    f.run(3000);
    QCOMPARE(f.serialPort.openCount, opens + 2);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
}

void TestConnect::serialWatchdogGivesUpWhenPortIsGone()
{
    LinkFixture f;
    f.answerEverything();
    f.connectSerial(0);
    f.run(5000);
    f.heartbeatMs = 0;
    // The port is open and the read complete; only the watchdog's attempt to open it again fails.
    // That ends the program: one box, then the main window closes.
    f.serialPort.failOpen = true;
    f.view.expectError("Error", "COM-Port is shut down.\r\nPlease restart Brelix2 Setup Software.");
    f.run(2000);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    QCOMPARE(f.view.mainWindowClosed, 1);
}

void TestConnect::portRefusedStatus_data()
{
    QTest::addColumn<QString>("hint");
    QTest::newRow("busy port: no words") << QString();
    QTest::newRow("no permission") << QStringLiteral("Permission denied: add your user to the group dialout and log in again.");
}

// The panel reads "Disconnected" either way; the status bar names a missing permission, and a
// later connection that opens the port clears it.
void TestConnect::portRefusedStatus()
{
    QFETCH(QString, hint);
    LinkFixture f;
    f.serialPort.failOpen = true;
    f.serialPort.failOpenHint = hint;
    f.connectSerial(0);
    QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
    QCOMPARE(f.view.status, hint);
    f.serialPort.failOpen = false;
    f.answerEverything();
    f.connectSerial(0);
    // No words are left from the refused attempt once the port opens.
    QCOMPARE(f.view.status, QString());
    f.run(5000);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
}

void TestConnect::disconnect_data()
{
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<QStringList>("expected");
    const QStringList off{"PKSV,DEBUG,ADC,0", "PKSV,DEBUG,LED,0", "PKSV,DEBUG,SD,0"};
    // 2500 ms falls inside the read and 6000 ms after it. The three reports are switched off in
    // both cases, but only a finished read has GPS values to put back.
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
    // What was sent up to here differs between the rows; cutting it off leaves only the sentences
    // of Disconnect.
    const qsizetype before = f.sent.size();
    f.time.clearPauses();
    f.session->connection.BitBtn_DisconnectClick();
    QCOMPARE(f.sentBodies().mid(before), expected);
    // Three pauses in both rows, although the first row sends four sentences and the second three.
    QCOMPARE(f.time.pauses(), (std::vector<int>{200, 200, 200}));
    QVERIFY(!f.serialPort.isOpen());
    QCOMPARE(f.session->link.ConnectTyp, 0);
    QVERIFY(f.view.enabled(LinkControl::Connect));
    QVERIFY(!f.view.enabled(LinkControl::Save) && !f.view.enabled(LinkControl::Disconnect));
    QVERIFY(!f.view.enabled(LinkControl::DeviceButtons));
    QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
    QVERIFY(f.view.staticDataCleared > 0);
}

void TestConnect::disconnectWhileTerminalShown()
{
    LinkFixture f;
    f.answerEverything();
    f.view.terminalShown = true;
    f.connectSerial(0);
    f.run(6000);
    f.session->connection.BitBtn_DisconnectClick();
    // The read sent exactly the FullRead sentences, so the rest comes from Disconnect. The reports
    // are switched off although the link stays open.
    QCOMPARE(f.sentBodies().mid(FullRead.size()),
        (QStringList{"PKSV,SET,GPSCONF,2,3,0", "PKSV,DEBUG,ADC,0", "PKSV,DEBUG,LED,0", "PKSV,DEBUG,SD,0"}));
    // The terminal keeps showing the traffic: the link stays open.
    QVERIFY(f.serialPort.isOpen());
    QCOMPARE(f.session->link.ConnectTyp, 1);
    QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
    QVERIFY(f.view.enabled(LinkControl::Connect));
    f.received.clear();
    f.deliverLine(QStringLiteral("$GPRMC,1"));
    QCOMPARE(f.received.size(), 1);
}

void TestConnect::connectWithoutPort()
{
    LinkFixture f;
    f.view.expectWarning("Warning", "Select COM-Port");
    // An empty choice, neither an index nor a name. It must be refused before the port is touched.
    f.view.choice = ConnectChoice{};
    f.session->connection.BitBtn_ConnectClick();
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    QCOMPARE(f.serialPort.openCount, 0);
    QVERIFY(f.view.enabled(LinkControl::Connect));

    // A typed device path (a pseudo-terminal) is used as it is.
    f.view.choice.portName = QStringLiteral("/tmp/sim/tty");
    f.session->connection.BitBtn_ConnectClick();
    QCOMPARE(f.portNamesSet.last(), QStringLiteral("/tmp/sim/tty"));
    QCOMPARE(f.serialPort.openCount, 1);
}

void TestConnect::tcpPortChecked_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("text") << "abc";
    QTest::newRow("zero") << "0";
    // One above the largest TCP port number, 65535.
    QTest::newRow("too big") << "65536";
    QTest::newRow("empty") << "";
    QTest::newRow("fraction") << "51.01";
}

void TestConnect::tcpPortChecked()
{
    QFETCH(QString, port);
    LinkFixture f;
    f.view.expectWarning("Warning", "from 1 to 65535");
    f.connectTcp("10.0.0.5", port);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    // The text is checked before the client is asked to connect, so a bad port leaves no attempt
    // behind.
    QCOMPARE(f.tcp.connectCalls, 0);
    QVERIFY(f.view.enabled(LinkControl::Connect));
}

void TestConnect::tcpFullReadAndWatchdogDrop()
{
    LinkFixture f;
    f.answerEverything();
    f.connectTcp("10.0.0.5", "5101");
    QCOMPARE(f.tcp.host, QStringLiteral("10.0.0.5"));
    QCOMPARE(f.tcp.port, 5101);
    QCOMPARE(f.session->link.ConnectTyp, 2);
    const QString log = f.view.eventLog.join('\n');
    // Joined into one text, so these four entries must follow each other with nothing in between.
    QVERIFY2(
        log.contains("Connecting Client.\nClient:OnConnected fired: OK\nClient connected.\nClient start Brelix2 comm."),
        qPrintable(log));
    f.run(1250);
    QCOMPARE(f.view.panel, QStringLiteral("10.0.0.5 connected."));
    f.run(5000);
    QCOMPARE(f.sentBodies(), FullRead);
    QVERIFY(f.view.enabled(LinkControl::Save));

    // Ten silent watchdog ticks keep the link, a line in between starts the count anew, and
    // the eleventh silent tick drops it.
    f.heartbeatMs = 0;
    // Without the line that follows, the count would run on and drop the link at about 11 s, well
    // inside the next run.
    f.run(9000);
    f.deliverLine(QStringLiteral("$GPRMC,1"));
    f.run(10500);
    QVERIFY(f.tcp.isConnected());
    // Takes the silence from 10.5 s to 11.1 s, past the eleventh tick.
    f.run(600);
    QVERIFY(!f.tcp.isConnected());
    QCOMPARE(f.session->link.ConnectTyp, 0);
    QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
    QVERIFY(f.view.eventLog.join('\n').endsWith(
        "Client WarchDog Event!.\nDisconnect client.\nClient OnDisconn. fired.\nTry to connect again."));
}

void TestConnect::tcpRefused()
{
    LinkFixture f;
    f.tcp.answer = FakeTcpClient::Answer::Refuse;
    f.view.expectError("TCP-Error", "Client: OnConnected fired: Connection refused");
    f.connectTcp();
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    // An error of the client during the attempt takes the exception row.
    QVERIFY2(f.view.eventLog.join('\n').endsWith(
                 "Connecting Client.\nClient: OnConnected fired: Connection refused\n"
                 "Exception !!: Connection refused\nDisconnecting Client."),
        qPrintable(f.view.eventLog.join('\n')));
    QCOMPARE(f.view.eventLog.last(), QStringLiteral("Disconnecting Client."));
    QCOMPARE(f.view.panel, QStringLiteral("Client Disconnected."));
    QVERIFY(f.view.enabled(LinkControl::Connect));
    QCOMPARE(f.session->link.ConnectTyp, 0);
    // No request may go out when the connection was never made.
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
        f.view.expectError("Error", "Connection failed.");
        f.connectSerial(0);
        f.run(3200);
        QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
        // Clears the requests of the first attempt, so that the empty list at the end speaks for
        // the second attempt alone.
        f.sent.clear();
        // The fixture is kept, and with it the failure recorded in the session. In the other row
        // nothing is recorded, and the same refusal shows no box.
        f.view.expectError("Error", "Connection failed.");
    }
    f.serialPort.failOpen = true;
    f.connectSerial(0);
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    QCOMPARE(f.session->link.ConnectTyp, 0);
    QVERIFY(f.view.enabled(LinkControl::Connect));
    QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
    f.run(5000);
    QVERIFY(f.sent.isEmpty());
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
}

void TestConnect::tcpClientEvents_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("caption"); // of the box; empty = no box
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<bool>("dropsLink");
    // Number and text are joined without a space, in the box as well as in the log.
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
    QCOMPARE(f.view.panel, QStringLiteral("10.0.0.5 connected."));
    // An event without a caption must show no box at all, which satisfied() then checks.
    if (!caption.isEmpty())
        f.view.expectError(caption, logLine);
    if (event == "error")
        emit f.tcp.errorOccurred(10053, QStringLiteral("Software caused connection abort"));
    else if (event == "disconnected")
        f.tcp.hangUp();
    else
        emit f.tcp.readyToSend();
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    for (const FakeLinkView::Box& box : f.view.shown())
        QVERIFY(box.isError);
    QCOMPARE(f.view.eventLog.last(), logLine);
    QVERIFY(f.view.eventLog.join('\n').endsWith(logLine));
    // An error and a disconnect both take the link down to 0. Ready-to-send is only logged and
    // leaves link, panel and buttons alone.
    QCOMPARE(f.session->link.ConnectTyp, dropsLink ? 0 : 2);
    QCOMPARE(f.view.panel,
        dropsLink ? QStringLiteral("Disconnected") : QStringLiteral("10.0.0.5 connected."));
    QCOMPARE(f.view.enabled(LinkControl::Connect), dropsLink);
}

void TestConnect::tcpFirstSendFails()
{
    LinkFixture f;
    // The connection itself succeeds and only the first request fails. The client must then be
    // disconnected again and the scan timer left stopped.
    f.tcp.failWrite = true;
    f.view.expectError("TCP-Error", "TCP cannot send NMEA!");
    f.connectTcp();
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    QVERIFY(!f.tcp.isConnected());
    QCOMPARE(f.session->link.ConnectTyp, 0);
    QVERIFY(f.view.enabled(LinkControl::Connect));
    QVERIFY(f.view.eventLog.join('\n').contains("Brelix2 comm. failed!"));
    QVERIFY(!f.session->machine.Timer_Scan().isActive());
}

void TestConnect::tcpNothingAnswersForTenSeconds()
{
    LinkFixture f;
    f.tcp.answer = FakeTcpClient::Answer::Never;
    f.connectTcp();
    QCOMPARE(f.view.panels.mid(f.view.panels.size() - 2),
        (QStringList{"Connecting..10.0.0.5", "Disconnected"}));
    // Parentheses here mean one hundred elements of 100, unlike the braces used elsewhere: 100
    // waits of 100 ms make the ten seconds.
    QCOMPARE(f.time.pauses(), std::vector<int>(100, 100));
    QCOMPARE(f.view.progress, 99);
    QVERIFY(f.view.eventLog.join('\n').endsWith("Client cannot connect!"));
    QVERIFY(f.view.enabled(LinkControl::Connect));
    QCOMPARE(f.view.panel, QStringLiteral("Disconnected"));
}

QTEST_MAIN(TestConnect)
#include "tst_connect.moc"
