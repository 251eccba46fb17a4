#pragma once
// The link logic of configtool with every seam replaced and no window: virtual time, a recording
// view, a fake serial port and a fake TCP client. A responder answers requests the way a
// transponder would, so step sequences can run in virtual time. The fixture is strict: a test
// fails when a box it scripted was not shown or one it did not script was.

#include "FakeLinkView.h"
#include "FakeSerialPorts.h"
#include "FakeTcpClient.h"
#include "LinkSession.h"
#include "NmeaFraming.h"
#include "SimProcess.h"
#include "TimeSource.h"

#include <QHash>
#include <memory>

struct SentLine {
    qint64 atMs;
    QString body; // without "$", checksum and line end
};

class LinkFixture {
public:
    LinkFixture();
    ~LinkFixture();

    VirtualTimeSource time;
    FakeLinkView view;
    FakeSerialPorts serial;
    FakeLink& serialPort = serial.link;
    FakeTcpClient tcp;
    QStringList& portNames = serial.names;
    QStringList& portNamesSet = serial.namesSet;
    std::unique_ptr<LinkSession> session;
    // Every received line as the fan-out hands it on (terminal, raw-line view).
    QStringList received;

    // Answers by request body; a body missing here is never answered. Each entry is a full line
    // as the transponder sends it, checksum added by reply().
    QHash<QString, QString> answers;
    // Occurrences (1-based) of a request body that go unanswered although an answer is known.
    QHash<QString, QList<int>> dropNth;
    QList<SentLine> sent;
    bool overTcp = false;
    // A transponder sends GPS sentences all the time, which keeps the link watchdog quiet;
    // 0 = a line that carries nothing but answers.
    int heartbeatMs = 250;

    static QString reply(const QString& body) { return QString::fromLatin1(SimProcess::frame(body.toLatin1()).trimmed()); }
    // The answers of a healthy transponder to every request of the configuration read.
    void answerEverything();

    // Picks the serial port (or TCP) and presses Connect.
    void connectSerial(int portIndex = 1);
    void connectTcp(const QString& host = QStringLiteral("10.0.0.5"), const QString& port = QStringLiteral("5101"));
    // Moves virtual time in 10 ms slices; after each slice, new requests are collected and
    // answered at once.
    void run(qint64 ms);
    // Runs until `done` holds or `limitMs` of virtual time have passed.
    void runUntil(const std::function<bool()>& done, qint64 limitMs = 20000);
    void deliverLine(const QString& line);
    QStringList sentBodies() const;
    int countSent(const QString& body) const;
    qint64 timeOf(const QString& body, int occurrence = 1) const;

private:
    void collect(QList<QByteArray>& written);
    QStringList m_unanswered;
    QHash<QString, int> m_seen;
    qint64 m_lastBeat = 0;
};
