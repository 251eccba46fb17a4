// Framing of sent sentences, cutting received bytes into lines, and the dispatch of lines by
// their head and the polling state.

#include "LinkFixture.h"

#include <QtTest>

using NmeaFraming::LineHandler;
// Qt Test keeps the values of a data row as QVariant, which needs the enum types registered before
// they can be column types.
Q_DECLARE_METATYPE(LineHandler)
Q_DECLARE_METATYPE(TScanStatus)

class TestFraming : public QObject {
    Q_OBJECT

private slots:
    void frame_data();
    void frame();
    void route_data();
    void route();
    void sendWithoutLinkWritesNothing();
    void serialAndTcpLines();
    void serialLinesSplitJoinedAndCapped();
    void lineCutOffByLossIsDropped();
    void outstandingRequestTakesEveryLine();
    void countersOfTheDataLinkLoad();
};

void TestFraming::frame_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("sentence");
    // The checksum is the XOR of the bytes between "$" and "*". Here the two "AI" cancel out, Q
    // and the comma give 7D, the two S cancel out, and D (44) makes it 39.
    QTest::newRow("ssd query") << "AIAIQ,SSD" << QByteArray("$AIAIQ,SSD*39\r\n");
    QTest::newRow("vsd query") << "DUAIQ,VSD" << QByteArray("$DUAIQ,VSD*25\r\n");
    QTest::newRow("ver query") << "AIAIQ,VER" << QByteArray("$AIAIQ,VER*3C\r\n");
    // Lower case in a body stays as it is; only the checksum digits are upper case.
    QTest::newRow("body kept") << "AISSD,ab,c" << QByteArray("$AISSD,ab,c*2C\r\n");
    // 41 XOR 40 is 1, which must still go out as two digits.
    QTest::newRow("single digit checksum padded") << "A@" << QByteArray("$A@*01\r\n");
    // Latin-1 goes out as one byte, summed as sent.
    QTest::newRow("latin-1 letter") << QStringLiteral("AISSD,\u00e9") << QByteArray("$AISSD,\xe9*89\r\n");
    // A character Latin-1 cannot hold goes out as "?", and the checksum covers that "?".
    QTest::newRow("euro sign typed") << QStringLiteral("PKSV,TXT,5 \u20ac") << QByteArray("$PKSV,TXT,5 ?*6C\r\n");
}

void TestFraming::frame()
{
    QFETCH(QString, body);
    QFETCH(QByteArray, sentence);
    QCOMPARE(NmeaFraming::frame(body), sentence);
}

void TestFraming::route_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<TScanStatus>("status");
    // The handler expected for the line in that state. In the idle and scan result states the head
    // of the line decides; while an answer is awaited the state decides alone.
    QTest::addColumn<LineHandler>("handler");
    QTest::newRow("txt") << "$AITXT,01,01,21,ok*00" << ScanStart << LineHandler::TXT;
    QTest::newRow("res") << "$PKSV,RES,LED,1*00" << ScanStart << LineHandler::RES;
    QTest::newRow("rmc") << "$GPRMC,1*00" << NONE << LineHandler::GPS;
    QTest::newRow("gga") << "$GPGGA,1*00" << ScanOK << LineHandler::GPS;
    QTest::newRow("alr any talker") << "$XXALR,1*00" << ScanFail << LineHandler::ALR;
    QTest::newRow("vdm with !") << "!AIVDM,1,1,,A,1*00" << ScanStart << LineHandler::VDM;
    QTest::newRow("vdm with $") << "$AIVDM,1,1,,A,1*00" << ScanStart << LineHandler::VDM;
    QTest::newRow("vdo") << "!AIVDO,1,1,,A,1*00" << ScanStart << LineHandler::VDO;
    QTest::newRow("unknown") << "$HCHDG,1*00" << ScanStart << LineHandler::None;
    // One character short of the "$PKSV,RES" head: comparing heads must cope with lines shorter
    // than the head itself.
    QTest::newRow("short line fails the tests") << "$PKSV,RE" << ScanStart << LineHandler::None;
    QTest::newRow("empty line") << "" << ScanStart << LineHandler::None;
    // The same head goes to RES in the idle state above. During identification the line belongs to
    // the running scan.
    QTest::newRow("res while identifying") << "$PKSV,RES,MMSI,1*00" << ScanOn << LineHandler::Misc;
    QTest::newRow("vdm while waiting for CPA") << "!AIVDM,1*00" << REQ_CPA << LineHandler::Misc;
    // This row and the next test both ends of the range of request states, where a wrong
    // comparison would show first.
    QTest::newRow("first request state") << "$GPRMC" << REQ_SSD << LineHandler::Misc;
    QTest::newRow("last request state") << "$GPRMC" << REQ_DEMO << LineHandler::Misc;
}

void TestFraming::route()
{
    QFETCH(QString, line);
    QFETCH(TScanStatus, status);
    QFETCH(LineHandler, handler);
    QCOMPARE(NmeaFraming::route(line, status), handler);
}

void TestFraming::sendWithoutLinkWritesNothing()
{
    LinkFixture f;
    DeviceLink& link = f.session->link;
    // The port is open, yet no link has been chosen: an open port alone must not let a sentence
    // out.
    QVERIFY(f.serialPort.open(nullptr));
    link.SendNMEA(QStringLiteral("PKSV,GET,MMSI"));
    QVERIFY(f.serialPort.written.isEmpty());
    QVERIFY(f.sent.isEmpty());

    link.ConnectTyp = DeviceLink::SerialLink;
    QVERIFY(link.SendNMEA(QStringLiteral("AIAIQ,VER")));
    QCOMPARE(f.serialPort.allWritten(), QByteArray("$AIAIQ,VER*3C\r\n"));
    // The sent signal carries the body as it was given, without "$", checksum and line end; those
    // are on the wire only.
    QCOMPARE(f.sentBodies(), QStringList{"AIAIQ,VER"});
    // A write that fails on an open link is shown with the link's text; on a link known to be
    // lost nothing is shown (the watchdog or the disconnect event reports the loss).
    f.serialPort.failWrite = true;
    // The expected message is announced before the send that causes it and checked afterwards.
    f.view.expectError("Error", "write failed");
    QVERIFY(!link.SendNMEA(QStringLiteral("AIAIQ,VER")));
    QVERIFY2(f.view.satisfied(), qPrintable(f.view.report()));
    // The write still fails, but now the link is known to be lost, so no second message is
    // expected.
    f.serialPort.hangUp();
    QVERIFY(!link.SendNMEA(QStringLiteral("AIAIQ,VER")));
    // Still the one sentence from above: neither of the failed sends was reported as sent.
    QCOMPARE(f.sent.size(), 1);
}

void TestFraming::serialAndTcpLines()
{
    LinkFixture f;
    DeviceLink& link = f.session->link;
    link.startConnection(DeviceLink::SerialLink);
    f.serialPort.deliver("$PKSV,RES,CPA,0026,030,1*4A\r\n");
    f.tcp.deliver("$PKSV,RES,CPA,0026,030,1*4A\r\n"); // not the link in use: not read
    link.startConnection(DeviceLink::TcpLink);
    f.tcp.deliver("$PKSV,RES,CPA,0026,030,1*4A\r\n");
    // The same bytes give two different lines: the serial side cuts at LF and leaves the CR on the
    // line, the TCP side removes both. Code that evaluates lines must accept either form.
    QCOMPARE(f.received, (QStringList{"$PKSV,RES,CPA,0026,030,1*4A\r", "$PKSV,RES,CPA,0026,030,1*4A"}));
}

void TestFraming::serialLinesSplitJoinedAndCapped()
{
    LinkFixture f;
    f.session->link.startConnection(DeviceLink::SerialLink);
    f.serialPort.deliver("$GPGGA,1\r\n$GPRMC,2\r\n");
    // A line that arrives in pieces must come out once and whole.
    f.serialPort.deliverSplit("$PKSV,RES,ALM,0*00\r\n", 3);
    QCOMPARE(f.received, (QStringList{"$GPGGA,1\r", "$GPRMC,2\r", "$PKSV,RES,ALM,0*00\r"}));

    f.received.clear();
    QByteArray longLine(1500, 'x');
    // The "y" marks which part survives the cap. 999 times "x" in a row fit only at positions 501
    // to 1499, so the newest bytes are kept and the oldest go; one byte more and the "y" would
    // show.
    longLine[500] = 'y';
    f.serialPort.deliver(longLine);
    // Even an overlong line is held back until its LF arrives.
    QVERIFY(f.received.isEmpty());
    f.serialPort.deliver("\n");
    QCOMPARE(f.received.size(), 1);
    QCOMPARE(f.received.first().size(), 999);
    QCOMPARE(f.received.first(), QString(999, 'x'));

    f.received.clear();
    f.session->link.startConnection(DeviceLink::TcpLink);
    // The rest "$GP" waits in the buffer of the TCP side until the next delivery completes it.
    f.tcp.deliver("$GPGGA,1\r\n$GP");
    f.tcp.deliver("RMC,2\r\n");
    QCOMPARE(f.received, (QStringList{"$GPGGA,1", "$GPRMC,2"}));
}

void TestFraming::lineCutOffByLossIsDropped()
{
    LinkFixture f;
    f.session->link.startConnection(DeviceLink::SerialLink);
    QVERIFY(f.serialPort.open(nullptr));
    // The second line is cut off in the middle. If the rest survived the loss, the first line
    // after reopening would read "$GPRM$PKSV,RES,MMSI,..." and the answer would not be recognised.
    f.serialPort.deliver("$GPGGA,1\r\n$GPRM");
    f.serialPort.hangUp();
    QVERIFY(f.serialPort.open(nullptr));
    f.serialPort.deliver("$PKSV,RES,MMSI,211234560*00\r\n");
    QCOMPARE(f.received, (QStringList{"$GPGGA,1\r", "$PKSV,RES,MMSI,211234560*00\r"}));
}

void TestFraming::outstandingRequestTakesEveryLine()
{
    LinkFixture f;
    QStringList vdm, res;
    DeviceLink& link = f.session->link;
    QObject::connect(&link, &DeviceLink::VDM_Packet, [&](const QString& l) { vdm << l; });
    QObject::connect(&link, &DeviceLink::RES_Packet, [&](const QString& l) { res << l; });

    f.session->records.Scan.Status = REQ_CPA;
    // With a request outstanding the line goes to the code waiting for the answer, so neither the
    // VDM signal nor the load counter moves.
    link.EvalMessage(QStringLiteral("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24"));
    QVERIFY(vdm.isEmpty());
    QCOMPARE(f.session->records.VDL.VDM_Cnt, 0);
    QCOMPARE(f.received.size(), 1); // still handed to the terminal and the forwarding server

    // No request outstanding: the same result line goes to the diagnostics dispatcher, also
    // with a wrong checksum.
    f.session->records.Scan.Status = ScanStart;
    link.EvalMessage(QStringLiteral("$PKSV,RES,SD,1*00"));
    QCOMPARE(res, QStringList{"$PKSV,RES,SD,1*00"});
    f.session->records.Scan.Status = ScanOn;
    // While identifying, the result line is taken by the scan, so the list stays at the one entry
    // from before.
    link.EvalMessage(QStringLiteral("$PKSV,RES,SD,1*00"));
    QCOMPARE(res.size(), 1);
    QVERIFY(f.view.rendered.isEmpty());
}

void TestFraming::countersOfTheDataLinkLoad()
{
    LinkFixture f;
    int gps = 0, evaluations = 0;
    DeviceLink& link = f.session->link;
    QObject::connect(&link, &DeviceLink::GPS_Packet, [&] { ++gps; });
    QObject::connect(&link, &DeviceLink::rmcCounted, [&] { ++evaluations; });
    // RMC does two things here: it is passed on as a GPS line like GGA, and it is counted and
    // announced by rmcCounted. GGA and VDM trigger no such evaluation, hence two GPS lines but one
    // evaluation.
    link.EvalMessage(QStringLiteral("$GPRMC,120000,A*00"));
    link.EvalMessage(QStringLiteral("$GPGGA,120000*00"));
    link.EvalMessage(QStringLiteral("!AIVDM,1,1,,B,1*00"));
    QCOMPARE(gps, 2);
    QCOMPARE(evaluations, 1);
    QCOMPARE(f.session->records.VDL.RMC_Cnt, 1);
    QCOMPARE(f.session->records.VDL.VDM_Cnt, 1);
}

QTEST_MAIN(TestFraming)
#include "tst_framing.moc"
