/*
 * Carries bytes between the transponder model and its links. Each link has a number: 0 is the
 * pseudo-terminal, and TCP clients count up from 1. Input reaches the model through receive() with
 * that number, and the model's send signal comes back to send(), which picks the links to write
 * to. open() has to run before there is any link or journal, and readyLine() then reports what was
 * opened.
 */
#include "SimServer.h"

#include "PtyPort.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <cstdio>

namespace {

// Bytes that may wait unsent in one client's socket before further output to it is skipped.
constexpr qint64 MaxClientBacklog = 1024 * 1024;

} // namespace

SimServer::SimServer(TransponderModel& model, ServerOptions options, QObject* parent)
    : QObject(parent), m_model(model), m_options(std::move(options))
{
    connect(&m_model, &TransponderModel::send, this, &SimServer::send);
    connect(&m_model, &TransponderModel::journal, this, &SimServer::writeJournal);
    connect(&m_model, &TransponderModel::verbose, this, [this](const QString& text) {
        if (m_options.verbose)
            std::fprintf(stderr, "transponder-sim: %s\n", qPrintable(text));
    });
    connect(&m_model, &TransponderModel::lineSpeed, this, [this](int link, int baud) {
        // Only the serial line has a speed to compare; ptyBytes() uses this value.
        if (link == PtyLink)
            m_ptyBaud = baud;
    });
}

// Defined here because the unique_ptr needs the complete PtyPort to delete it.
SimServer::~SimServer() = default;

bool SimServer::open(QString* error)
{
    // The journal comes first, so that it is ready before a client can connect. After a failure,
    // whatever was opened before stays open until this object is destroyed.
    if (!m_options.journalPath.isEmpty()) {
        m_journal.setFileName(m_options.journalPath);
        if (!m_journal.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("journal %1: %2").arg(m_options.journalPath, m_journal.errorString());
            return false;
        }
    }
    if (m_options.pty) {
        m_pty = std::make_unique<PtyPort>();
        if (!m_pty->open(error))
            return false;
        if (!m_options.linkPath.isEmpty() && !m_pty->makeLink(m_options.linkPath, error))
            return false;
        connect(m_pty.get(), &PtyPort::bytesReceived, this, &SimServer::ptyBytes);
    }
    if (m_options.tcpPort >= 0) {
        m_tcp = new QTcpServer(this);
        if (!m_tcp->listen(m_options.bindAddress, quint16(m_options.tcpPort))) {
            *error = QStringLiteral("TCP port %1: %2").arg(m_options.tcpPort).arg(m_tcp->errorString());
            return false;
        }
        connect(m_tcp, &QTcpServer::newConnection, this, &SimServer::acceptClients);
    }
    return true;
}

QByteArray SimServer::readyLine() const
{
    QJsonObject ready;
    if (m_pty) {
        ready.insert(QStringLiteral("pty"), m_pty->slavePath());
        if (!m_options.linkPath.isEmpty())
            ready.insert(QStringLiteral("link"), m_options.linkPath);
    }
    // Asks the listener, not the options: with port 0 the system has picked the number.
    if (m_tcp)
        ready.insert(QStringLiteral("tcp"), int(m_tcp->serverPort()));
    return QJsonDocument(ready).toJson(QJsonDocument::Compact);
}

void SimServer::acceptClients()
{
    while (QTcpSocket* socket = m_tcp->nextPendingConnection()) {
        // Numbers are not reused, so a late answer for a closed link cannot reach a newer client.
        const int link = m_nextClient++;
        m_clients.insert(link, socket);
        writeJournal("# client " + QByteArray::number(link) + " connected");
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket, link] { m_model.receive(link, socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, link] {
            // Taken out first, so that nothing the model sends while closing the link goes to this
            // socket.
            m_clients.remove(link);
            m_model.linkClosed(link);
            writeJournal("# client " + QByteArray::number(link) + " disconnected");
            // The socket is still emitting its signal here, so it must not be deleted at once.
            socket->deleteLater();
        });
    }
}

void SimServer::ptyBytes(const QByteArray& bytes)
{
    // Only the bootloader changes the speed of its UART; bytes the other side sends at another
    // speed arrive as garbage there, so they are dropped. The firmware's USB port takes any
    // speed.
    const int speed = m_pty->speed();
    if (m_ptyBaud != 38400 && speed != m_ptyBaud) {
        // One note per run of mismatched bytes: at 38400 against 115200 the first chunk is
        // recorded and later ones are dropped silently, until a chunk at the right speed resets
        // the flag.
        if (!m_speedMismatch)
            writeJournal("# bytes at " + QByteArray::number(speed) + " baud dropped, the bootloader runs at "
                         + QByteArray::number(m_ptyBaud));
        m_speedMismatch = true;
        return;
    }
    m_speedMismatch = false;
    m_model.receive(PtyLink, bytes);
}

void SimServer::send(int link, const QByteArray& bytes)
{
    if ((link == TransponderModel::AllLinks || link == PtyLink) && m_pty) {
        // Done before the write, as a flush afterwards could take the new bytes along.
        m_pty->dropStaleOutput();
        m_pty->write(bytes);
    }
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it) {
        // A client that stopped reading loses output instead of filling our memory.
        const bool wanted = link == TransponderModel::AllLinks || link == it.key();
        // The limit is tested before writing, so one message may still go beyond it.
        if (wanted && it.value()->bytesToWrite() < MaxClientBacklog)
            it.value()->write(bytes);
    }
}

void SimServer::writeJournal(const QByteArray& line)
{
    if (!m_journal.isOpen())
        return;
    m_journal.write(line);
    m_journal.write("\n");
    // Flushed line by line, so that a reader can follow the file while the simulator runs.
    m_journal.flush();
}
