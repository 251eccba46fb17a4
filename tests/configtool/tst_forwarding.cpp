// The NMEA forwarding server with real sockets on the loopback interface.

#include "ForwardServer.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Fixture of each test: a server together with the log lines it has emitted, in order. The tests
// compare these lines word for word.
struct Server {
    ForwardServer server;
    QStringList log;
    Server()
    {
        // Port 0 makes the system pick a free port, so a port already in use on the machine cannot
        // disturb the test. The real number comes from serverPort() once the server listens.
        server.setPort(0);
        QObject::connect(&server, &ForwardServer::logEvent, [this](const QString& t) { log << t; });
    }
    // Returns a client that the server has also accepted, or null after a timeout, so callers
    // check the result. waitForConnected() alone is not enough: it can return before the server
    // has handled the connection, and a line forwarded then would miss this client.
    std::unique_ptr<QTcpSocket> connectClient()
    {
        auto client = std::make_unique<QTcpSocket>();
        // Counted before connecting, so that an earlier client's line is not taken for this one's:
        // with one client connected, before is 1 and the wait ends at 2.
        const int before = int(log.count("Server: OnreadyToSend fired."));
        client->connectToHost(QHostAddress::LocalHost, server.serverPort());
        if (!client->waitForConnected(5000)
            || !QTest::qWaitFor([&] { return log.count("Server: OnreadyToSend fired.") > before; }, 5000))
            return nullptr;
        return client;
    }
};

} // namespace

class TestForwarding : public QObject {
    Q_OBJECT

private slots:
    void eventsAndLogTexts();
    // Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for its
    // namesake, which then runs once per row and reads them with QFETCH.
    void everyClientReceivesEveryLine_data();
    void everyClientReceivesEveryLine();
    void lineEnds_data();
    void lineEnds();
    void clientDataIsDiscarded();
    void stuckClientIsDroppedAlone();
    void shutDownClosesConnections();
};

void TestForwarding::eventsAndLogTexts()
{
    Server s;
    QVERIFY(s.server.startListening());
    QVERIFY(s.server.isListening());
    auto client = s.connectClient();
    QVERIFY(client);
    QVERIFY(s.server.TCP_Server_active);
    QCOMPARE(s.log.mid(0, 4), (QStringList{"Server listening.", "Server: OnCon.Request fired.",
                                  "Server:Connected: 127.0.0.1", "Server: OnreadyToSend fired."}));
    client->disconnectFromHost();
    // The server learns of the leaving client through the event loop, so the flag is waited for
    // and not read at once.
    QVERIFY(QTest::qWaitFor([&] { return !s.server.TCP_Server_active; }, 5000));
    QCOMPARE(s.log.last(), "Server:OnDiscon. fired.");

    Server second; // the port is taken
    second.server.setPort(s.server.serverPort());
    QVERIFY(!second.server.startListening());
    QCOMPARE(second.log, QStringList{"Server failed to listen."});
}

void TestForwarding::everyClientReceivesEveryLine_data()
{
    QTest::addColumn<int>("clients");
    // Index into the sockets in order of connection, so 0 is the oldest client.
    QTest::addColumn<int>("leaving");
    QTest::newRow("two, the first leaves") << 2 << 0;
    QTest::newRow("two, the newest leaves") << 2 << 1;
    QTest::newRow("three, the middle one leaves") << 3 << 1;
}

void TestForwarding::everyClientReceivesEveryLine()
{
    QFETCH(int, clients);
    QFETCH(int, leaving);
    Server s;
    QVERIFY(s.server.startListening());
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < clients; ++i) {
        sockets.push_back(s.connectClient());
        QVERIFY(sockets.back());
    }
    // Waits for the expected length, then compares everything that has arrived, so surplus bytes
    // fail as well. Reading also empties the socket for the next round.
    const auto receive = [](QTcpSocket& socket, const QByteArray& expected) {
        return QTest::qWaitFor([&] { return socket.bytesAvailable() >= expected.size(); }, 5000)
               && socket.readAll() == expected;
    };

    s.server.forward("$GPRMC,A");
    // The count goes up per client, not per line: "$GPRMC,A" has 8 characters, with CR LF 10
    // bytes, so two clients make 20 and three make 30.
    QCOMPARE(s.server.forwardedBytes(), 10 * clients);
    for (auto& socket : sockets)
        QVERIFY(receive(*socket, "$GPRMC,A\r\n"));

    // One client leaving (a short `nc` that connects and closes) takes nothing from the others.
    sockets[leaving]->disconnectFromHost();
    // Line B is forwarded only after the server has taken the client off its list; otherwise it
    // might still be sent to the leaving one.
    QVERIFY(QTest::qWaitFor([&] { return s.server.clientCount() == clients - 1; }, 5000));
    QCOMPARE(s.log.last(), "Server:OnDiscon. fired.");
    // The flag stays set as long as another client remains; in the first test it fell with the
    // only one.
    QVERIFY(s.server.TCP_Server_active);
    sockets.erase(sockets.begin() + leaving);
    s.server.forward("$GPRMC,B");
    for (auto& socket : sockets)
        QVERIFY(receive(*socket, "$GPRMC,B\r\n"));

    // A newcomer joins the rest.
    sockets.push_back(s.connectClient());
    QVERIFY(sockets.back());
    s.server.forward("$GPRMC,C");
    for (auto& socket : sockets)
        QVERIFY(receive(*socket, "$GPRMC,C\r\n"));
}

void TestForwarding::lineEnds_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("sent");
    // forward() appends CR LF whatever the line ends with. A serial line still has its own CR at
    // this point, so CR CR LF goes out.
    QTest::newRow("serial line keeps its CR") << "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r"
                                              << QByteArray("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\r\n");
    QTest::newRow("TCP line") << "$GPGGA,1" << QByteArray("$GPGGA,1\r\n");
}

void TestForwarding::lineEnds()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, sent);
    Server s;
    QVERIFY(s.server.startListening());
    auto client = s.connectClient();
    QVERIFY(client);
    s.server.forward(line);
    QVERIFY(QTest::qWaitFor([&] { return client->bytesAvailable() >= sent.size(); }, 5000));
    QCOMPARE(client->readAll(), sent);
}

void TestForwarding::clientDataIsDiscarded()
{
    Server s;
    QVERIFY(s.server.startListening());
    auto client = s.connectClient();
    QVERIFY(client);
    client->write(QByteArray(200000, 'x'));
    // The bytes arrive in pieces of any size; the wait ends when their sum is exactly what was
    // written.
    QVERIFY(QTest::qWaitFor([&] { return s.server.discardedBytes() == 200000; }, 5000));
    // Discarded means read and thrown away: nothing may pile up in the server's sockets.
    QCOMPARE(s.server.unreadBytes(), 0);
    s.server.forward("$GPRMC,after");
    QVERIFY(QTest::qWaitFor([&] { return client->bytesAvailable() > 0; }, 5000));
    QCOMPARE(client->readAll(), "$GPRMC,after\r\n");
    QVERIFY(s.server.TCP_Server_active);
}

void TestForwarding::stuckClientIsDroppedAlone()
{
    Server s;
    s.server.setSendBufferSize(4096); // the drop comes after about 1 MB, not the system's buffers
    QVERIFY(s.server.startListening());
    auto reader = s.connectClient();
    auto stuck = s.connectClient();
    QVERIFY(reader && stuck);
    stuck->setReadBufferSize(1); // takes nothing more from the system: connected, never reading
    qint64 read = 0;
    QObject::connect(reader.get(), &QTcpSocket::readyRead, [&] { read += reader->readAll().size(); });

    // 998 characters plus CR LF are 1000 bytes on the wire, which keeps the sums below round.
    const QString line(998, QLatin1Char('A'));
    qint64 sentToReader = 0;
    // The limit of 64 MB ends the loop if the drop never comes, so the check of the client count
    // fails instead of the test running for ever.
    while (s.server.clientCount() == 2 && sentToReader < 64LL * 1024 * 1024) {
        for (int i = 0; i < 50; ++i)
            s.server.forward(line);
        sentToReader += 50 * 1000;
        // The reader has to catch up after each 50,000 bytes. That keeps its own queue short, so
        // the stuck client's queue is the one that fills, and it runs the event loop in which the
        // server writes.
        QVERIFY(QTest::qWaitFor([&] { return read == sentToReader; }, 5000));
    }
    QCOMPARE(s.server.clientCount(), 1);
    const qsizetype dropped = s.log.indexOf("Server: client dropped (output queue full).");
    QVERIFY(dropped >= 0);
    // value() gives an empty string past the end of the list, so a missing line fails the
    // comparison instead of stopping the program.
    QCOMPARE(s.log.value(dropped + 1), "Server:OnDiscon. fired.");

    // The reader got every line and keeps getting them.
    QVERIFY(s.server.TCP_Server_active);
    s.server.forward(line);
    QVERIFY(QTest::qWaitFor([&] { return read == sentToReader + 1000; }, 5000));
    QCOMPARE(reader->state(), QAbstractSocket::ConnectedState);
}

void TestForwarding::shutDownClosesConnections()
{
    Server s;
    QVERIFY(s.server.startListening());
    auto client = s.connectClient();
    QVERIFY(client);
    s.server.shutDown();
    QVERIFY(!s.server.isListening());
    // The client notices the closed connection in its own event loop, after shutDown() has
    // returned.
    QVERIFY(QTest::qWaitFor([&] { return client->state() == QAbstractSocket::UnconnectedState; }, 5000));
}

// Sockets and timers need an event loop but no widgets, so the test runs without a display.
QTEST_GUILESS_MAIN(TestForwarding)
#include "tst_forwarding.moc"
