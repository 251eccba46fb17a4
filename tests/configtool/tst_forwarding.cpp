// The NMEA forwarding server with real sockets on the loopback interface.

#include "ForwardServer.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

namespace {

struct Server {
    ForwardServer server;
    QStringList log;
    Server()
    {
        server.setPort(0);
        QObject::connect(&server, &ForwardServer::logEvent, [this](const QString& t) { log << t; });
    }
    std::unique_ptr<QTcpSocket> connectClient()
    {
        auto client = std::make_unique<QTcpSocket>();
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
    void onlyTheNewestClientReceives();
    void lineEnds_data();
    void lineEnds();
    void clientDataIsDiscarded();
    void clientThatNeverReadsIsDropped();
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
    QVERIFY(QTest::qWaitFor([&] { return !s.server.TCP_Server_active; }, 5000));
    QCOMPARE(s.log.last(), "Server:OnDiscon. fired.");

    Server second; // the port is taken
    second.server.setPort(s.server.serverPort());
    QVERIFY(!second.server.startListening());
    QCOMPARE(second.log, QStringList{"Server failed to listen."});
}

void TestForwarding::onlyTheNewestClientReceives()
{
    Server s;
    QVERIFY(s.server.startListening());
    auto first = s.connectClient();
    auto second = s.connectClient();
    QVERIFY(first && second);
    s.server.forward("$GPRMC,A");
    // One copy was queued, and it is the one the second client receives: none went to the first.
    QCOMPARE(s.server.forwardedBytes(), 10);
    QVERIFY(QTest::qWaitFor([&] { return second->bytesAvailable() > 0; }, 5000));
    QCOMPARE(second->readAll(), "$GPRMC,A\r\n");
    QCOMPARE(first->readAll(), QByteArray());

    // Any disconnect stops forwarding, until a connection reports it can take data again.
    first->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return !s.server.TCP_Server_active; }, 5000));
    s.server.forward("$GPRMC,B");
    QCOMPARE(s.server.forwardedBytes(), 10); // nothing queued for anyone
    auto third = s.connectClient();
    QVERIFY(third);
    s.server.forward("$GPRMC,C");
    QCOMPARE(s.server.forwardedBytes(), 20);
    QVERIFY(QTest::qWaitFor([&] { return third->bytesAvailable() > 0; }, 5000));
    QCOMPARE(third->readAll(), "$GPRMC,C\r\n");
    QCOMPARE(second->readAll(), QByteArray());
}

void TestForwarding::lineEnds_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("sent");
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
    QVERIFY(QTest::qWaitFor([&] { return s.server.discardedBytes() == 200000; }, 5000));
    QCOMPARE(s.server.unreadBytes(), 0);
    s.server.forward("$GPRMC,after");
    QVERIFY(QTest::qWaitFor([&] { return client->bytesAvailable() > 0; }, 5000));
    QCOMPARE(client->readAll(), "$GPRMC,after\r\n");
    QVERIFY(s.server.TCP_Server_active);
}

void TestForwarding::clientThatNeverReadsIsDropped()
{
    Server s;
    QVERIFY(s.server.startListening());
    auto client = s.connectClient();
    QVERIFY(client);
    client->setReadBufferSize(1); // takes nothing more from the system: a stuck client
    const QString line(1000, QLatin1Char('A'));
    qint64 forwarded = 0;
    while (s.server.TCP_Server_active && forwarded < 256LL * 1024 * 1024) {
        for (int i = 0; i < 100; ++i)
            s.server.forward(line);
        forwarded += 100 * 1002;
        QCoreApplication::processEvents();
    }
    QVERIFY(!s.server.TCP_Server_active);
    QVERIFY(s.log.contains("Server: client dropped (output queue full)."));
    QCOMPARE(s.log.last(), "Server:OnDiscon. fired.");
}

void TestForwarding::shutDownClosesConnections()
{
    Server s;
    QVERIFY(s.server.startListening());
    auto client = s.connectClient();
    QVERIFY(client);
    s.server.shutDown();
    QVERIFY(!s.server.isListening());
    QVERIFY(QTest::qWaitFor([&] { return client->state() == QAbstractSocket::UnconnectedState; }, 5000));
}

QTEST_GUILESS_MAIN(TestForwarding)
#include "tst_forwarding.moc"
