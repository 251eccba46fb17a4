#pragma once
// The TCP client link to a transponder's network interface. Bytes flow through the Link
// interface; connecting is asynchronous and reported by the events below, in the manner the
// connection code expects (a failed attempt is a "connected" event with a non-zero status).

#include "Link.h"

#include <QTcpSocket>

class TcpClient : public Link {
    Q_OBJECT
public:
    using Link::Link;

    virtual void connectToHost(const QString& host, quint16 port) = 0;
    virtual void disconnectFromHost() = 0;
    virtual bool isConnected() const = 0;
    virtual QString remoteHost() const = 0;

signals:
    // statusCode 0 = connected; otherwise the attempt failed with `description`.
    void connected(int statusCode, const QString& description);
    void disconnected();
    // An error on an established connection.
    void errorOccurred(int code, const QString& description);
    void readyToSend();
};

// The real client on QTcpSocket.
class SocketTcpClient final : public TcpClient {
    Q_OBJECT
public:
    explicit SocketTcpClient(QObject* parent = nullptr);

    void connectToHost(const QString& host, quint16 port) override;
    void disconnectFromHost() override;
    bool isConnected() const override;
    QString remoteHost() const override { return m_host; }

    bool open(QString* error) override;
    void close() override { disconnectFromHost(); }
    bool isOpen() const override { return isConnected(); }
    bool write(const QByteArray& bytes) override;
    QString errorString() const override { return m_socket.errorString(); }

private:
    void onError(QAbstractSocket::SocketError error);

    QTcpSocket m_socket;
    QString m_host;
    bool m_connecting = false;
};
