/*
 * Drives a LinkSession against the fakes and plays the transponder. Each sentence the link
 * transmits is noted with its virtual time and queued; collect() looks the queued bodies up in the
 * answer table and delivers the replies over the link in use. Connecting collects once, and run()
 * does so after each time slice, so no answer arrives unless the test calls one of these.
 */
#include "LinkFixture.h"

#include <QRegularExpression>
#include <QtTest>

LinkFixture::LinkFixture()
{
    session = std::make_unique<LinkSession>(view, time, serial, tcp);
    session->server.setPort(0); // tests run side by side: each server on a free port
    // Sent sentences are noted at the moment they are written; answers follow a little later.
    QObject::connect(&session->link, &DeviceLink::transmitted, [this](const QString& text) {
        // Strips the arrow, "$", checksum and line end, so the body can serve as a key in answers:
        // "PKSV,GET,MMSI" is left of that request. Text in another form is kept whole.
        static const QRegularExpression framed(QStringLiteral("^--> \\$(.*)\\*[0-9A-F]{2}\r\n$"));
        const auto m = framed.match(text);
        const QString body = m.hasMatch() ? m.captured(1) : text;
        sent.append({time.elapsedMs(), body});
        m_unanswered << body;
    });
    QObject::connect(&session->link, &DeviceLink::lineReceived, [this](const QString& line) { received << line; });
    session->connection.PortScan();
}

LinkFixture::~LinkFixture()
{
    if (!QTest::currentTestFailed())
        QVERIFY2(view.satisfied(), qPrintable(view.report()));
}

// Replaces existing entries for these requests, so a test that wants a different answer must set
// it after this call.
void LinkFixture::answerEverything()
{
    const std::pair<const char*, const char*> table[] = {
        {"PKSV,GET,MMSI", "PKSV,RES,MMSI,211234560"},
        {"AIAIQ,SSD", "AISSD,DK5@@@@,SEA GULL@@@@@@@@@@@@,012,003,02,03,0,AI"},
        {"DUAIQ,VSD", "AIVSD,036,0.0,,,,,,,"},
        {"AIAIQ,VER", "AIVER,1,1,SN4711,Brelix2,3.36,8"},
        {"PKSV,GET,NMEASPD", "PKSV,RES,NMEASPD,0"},
        {"PKSV,GET,MUX", "PKSV,RES,MUX,1,0,1"},
        {"PKSV,GET,ALM", "PKSV,RES,ALM,1"},
        {"PKSV,GET,VSWR", "PKSV,RES,VSWR,0"},
        {"PKSV,GET,DFILT", "PKSV,RES,DFILT,00036,2"},
        {"PKSV,GET,CPA", "PKSV,RES,CPA,0050,030,1"},
        {"PKSV,GET,GPSCONF", "PKSV,RES,GPSCONF,2,3,0"},
    };
    for (const auto& [request, answer] : table)
        answers.insert(QString::fromLatin1(request), reply(QString::fromLatin1(answer)));
}

void LinkFixture::connectSerial(int portIndex)
{
    // Set before connecting, because collect() delivers its answers through deliverLine(), which
    // picks the link by this flag.
    overTcp = false;
    view.choice = ConnectChoice{false, portIndex, portIndex >= 0 ? portNames.value(portIndex) : QString(), {}, {}};
    session->connection.BitBtn_ConnectClick();
    collect(serialPort.written);
}

void LinkFixture::connectTcp(const QString& host, const QString& port)
{
    overTcp = true;
    view.choice = ConnectChoice{true, -1, {}, host, port};
    session->connection.BitBtn_ConnectClick();
    collect(tcp.written);
}

void LinkFixture::collect(QList<QByteArray>& written)
{
    written.clear();
    // The queue is emptied before any answer goes out: an answer can make the link send again,
    // which appends to m_unanswered. Such requests wait for the next collect().
    for (const QString& body : std::exchange(m_unanswered, {})) {
        const int n = ++m_seen[body];
        // The count covers the fixture's whole life. With 1 in dropNth the first request gets no
        // answer and a repeat does.
        if (answers.contains(body) && !dropNth.value(body).contains(n))
            deliverLine(answers.value(body));
    }
}

void LinkFixture::deliverLine(const QString& line)
{
    if (overTcp)
        tcp.deliver(line.toLatin1() + "\r\n");
    else
        serialPort.deliver(line.toLatin1() + "\r\n");
}

void LinkFixture::run(qint64 ms)
{
    // Time moves in whole slices, so 25 ms is rounded up to 30.
    for (qint64 done = 0; done < ms; done += 10) {
        time.advance(10);
        collect(overTcp ? tcp.written : serialPort.written);
        const bool linkUp = overTcp ? tcp.isConnected() : serialPort.isOpen();
        if (heartbeatMs > 0 && linkUp && time.elapsedMs() - m_lastBeat >= heartbeatMs) {
            m_lastBeat = time.elapsedMs();
            deliverLine(QStringLiteral("$GPGGA,120000.00,5400.0000,N,01000.0000,E,1,08,1.0,10.0,M,,,,*00"));
        }
    }
}

// A condition that already holds costs no time. Reaching the limit is not reported, so the test
// must check the condition afterwards.
void LinkFixture::runUntil(const std::function<bool()>& done, qint64 limitMs)
{
    const qint64 end = time.elapsedMs() + limitMs;
    while (!done() && time.elapsedMs() < end)
        run(10);
}

QStringList LinkFixture::sentBodies() const
{
    QStringList bodies;
    for (const SentLine& s : sent)
        bodies << s.body;
    return bodies;
}

int LinkFixture::countSent(const QString& body) const { return static_cast<int>(sentBodies().count(body)); }

// Counts occurrence down at each match, so 2 gives the time of the second sending; -1 means there
// were fewer.
qint64 LinkFixture::timeOf(const QString& body, int occurrence) const
{
    for (const SentLine& s : sent)
        if (s.body == body && --occurrence == 0)
            return s.atMs;
    return -1;
}
