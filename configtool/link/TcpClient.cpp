#include "TcpClient.h"

SocketTcpClient::SocketTcpClient(QObject* parent) : TcpClient(parent)
{
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        m_connecting = false;
        emit connected(0, QStringLiteral("OK"));
        emit readyToSend();
    });
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] { emit disconnected(); });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { emit bytesReceived(m_socket.readAll()); });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &SocketTcpClient::onError);
}

void SocketTcpClient::connectToHost(const QString& host, quint16 port)
{
    m_host = host;
    m_socket.abort();
    m_connecting = true;
    m_socket.connectToHost(host, port);
}

void SocketTcpClient::disconnectFromHost()
{
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        return;
    // An attempt still under way is dropped; an open connection sends what it holds first.
    if (m_socket.state() != QAbstractSocket::ConnectedState) {
        m_socket.abort();
        return;
    }
    m_socket.disconnectFromHost();
}

bool SocketTcpClient::isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

bool SocketTcpClient::open(QString* error)
{
    if (!isConnected() && error)
        *error = QStringLiteral("not connected");
    return isConnected();
}

bool SocketTcpClient::write(const QByteArray& bytes)
{
    if (!isConnected() || m_socket.write(bytes) != bytes.size())
        return false;
    m_socket.flush(); // the UI thread may pause before the event loop would send it
    return true;
}

void SocketTcpClient::onError(QAbstractSocket::SocketError error)
{
    // The peer closing the connection is the loss of the link, not an error event; the
    // disconnected event follows.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        emit linkLost(m_socket.errorString());
        return;
    }
    if (m_connecting) {
        m_connecting = false;
        emit connected(static_cast<int>(error) + 1, m_socket.errorString());
    } else {
        emit errorOccurred(static_cast<int>(error), m_socket.errorString());
    }
}
