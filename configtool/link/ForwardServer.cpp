/*
 * Accepts TCP clients, keeps each under a growing id in m_clients, and queues forwarded lines on
 * their sockets. The socket signals lead back by id: bytesWritten notices when a delayed queue has
 * drained, and disconnected removes the entry. Handlers look the id up again because the client
 * may already be gone. A client leaves through onDisconnected, whether it closed by itself or was
 * dropped, or together with all others in shutDown.
 */
#include "ForwardServer.h"

#include <QTcpSocket>

#include <vector>

namespace {

// Listening on all addresses gives IPv4 peers as IPv6-mapped addresses; show them as IPv4.
QString addressText(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

} // namespace

ForwardServer::ForwardServer(QObject* parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ForwardServer::onNewConnection);
    connect(&m_server, &QTcpServer::acceptError, this, [this] {
        emit logEvent(QStringLiteral("Server error:") + m_server.errorString());
    });
}

// Sockets must be detached while m_clients still exists, since their handlers use it.
ForwardServer::~ForwardServer() { shutDown(); }

bool ForwardServer::startListening()
{
    // A server that is already listening keeps its port; a new setPort() value takes effect only
    // after shutDown().
    const bool ok = m_server.isListening() || m_server.listen(QHostAddress::Any, m_port);
    emit logEvent(ok ? QStringLiteral("Server listening.") : QStringLiteral("Server failed to listen."));
    return ok;
}

void ForwardServer::shutDown()
{
    m_server.close();
    // Detach first: closing a socket reports a disconnect, which must not log here.
    auto clients = std::exchange(m_clients, {});
    for (auto& [id, client] : clients) {
        client.socket->disconnect(this);
        client.socket->abort();
        client.socket->deleteLater();
    }
}

void ForwardServer::onNewConnection()
{
    // One signal can stand for several waiting connections, so the queue is emptied here.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        emit logEvent(QStringLiteral("Server: OnCon.Request fired."));
        // Ids are not reused, so a late signal from an old socket cannot reach a newer client.
        const qint32 id = m_nextId++;
        m_clients[id] = Client{socket, false};
        if (m_sendBufferSize > 0)
            socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, m_sendBufferSize);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_discarded += socket->readAll().size(); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, id] { onBytesWritten(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] { onDisconnected(id); });
        // A peer that closes normally also raises this error; its leaving is logged by
        // onDisconnected instead.
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
            if (error != QAbstractSocket::RemoteHostClosedError)
                emit logEvent(QStringLiteral("Server error:") + socket->errorString());
        });
        TCP_ServerID = id;
        emit logEvent(QStringLiteral("Server:Connected: ") + addressText(socket->localAddress()));
        readyToSend(id);
    }
}

void ForwardServer::readyToSend(qint32)
{
    TCP_Server_active = true;
    emit logEvent(QStringLiteral("Server: OnreadyToSend fired."));
}

void ForwardServer::forward(const QString& line)
{
    if (!TCP_Server_active || m_clients.empty())
        return;
    const QByteArray bytes = line.toLatin1() + "\r\n";
    // drop() erases from m_clients, which would break the loop over it, so full clients are only
    // collected here.
    std::vector<qint32> full;
    for (auto& [id, client] : m_clients) {
        QTcpSocket* socket = client.socket;
        // The new line counts towards the limit: 1048500 bytes waiting plus 82 exceed 1048576,
        // while reaching the limit exactly is still accepted.
        if (socket->bytesToWrite() + bytes.size() > MaxQueuedBytes) {
            full.push_back(id);
            continue;
        }
        // Tested before write(), which raises bytesToWrite() itself; otherwise every client would
        // be marked as waiting.
        if (socket->bytesToWrite() > 0)
            client.waiting = true;
        socket->write(bytes);
        m_forwarded += bytes.size();
    }
    for (const qint32 id : full) {
        emit logEvent(QStringLiteral("Server: client dropped (output queue full)."));
        drop(id);
    }
}

qint64 ForwardServer::unreadBytes() const
{
    qint64 unread = 0;
    for (const auto& [id, client] : m_clients)
        unread += client.socket->bytesAvailable();
    return unread;
}

void ForwardServer::onBytesWritten(qint32 id)
{
    const auto it = m_clients.find(id);
    // bytesWritten also comes for partial output, so nothing is reported until the queue is empty.
    if (it == m_clients.end() || !it->second.waiting || it->second.socket->bytesToWrite() > 0)
        return;
    it->second.waiting = false;
    readyToSend(id);
}

void ForwardServer::onDisconnected(qint32 id)
{
    const auto it = m_clients.find(id);
    if (it == m_clients.end())
        return;
    // Deletion is deferred because this can run inside a signal of that same socket.
    it->second.socket->deleteLater();
    m_clients.erase(it);
    // The others keep receiving: forwarding stops only with the last client.
    TCP_Server_active = !m_clients.empty();
    emit logEvent(QStringLiteral("Server:OnDiscon. fired."));
}

void ForwardServer::drop(qint32 id)
{
    const auto it = m_clients.find(id);
    if (it == m_clients.end())
        return;
    // Copied out because abort() can run onDisconnected, which erases the entry and leaves the
    // iterator invalid.
    QTcpSocket* socket = it->second.socket;
    // abort() discards the queue and reports the disconnect at once.
    socket->abort();
    // Does nothing if abort() already reported the disconnect; otherwise it removes the entry
    // here.
    onDisconnected(id);
}
