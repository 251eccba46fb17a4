#pragma once
// NMEA forwarding: a TCP server on port 13609 that passes every received line, plus CR LF, to the
// most recently connected client. Its events are reported as log texts for the TCP event log.
//
// A connection "can take data" when it is established and again when output that had to wait
// (the client had not taken the previous line yet) has been written out completely. A client
// that lets more than 1 MB pile up is dropped, so a stuck client cannot grow memory without
// bound; what clients send is read and thrown away.

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <map>

class QTcpSocket;

class ForwardServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 13609;
    static constexpr qint64 MaxQueuedBytes = 1024 * 1024;

    explicit ForwardServer(QObject* parent = nullptr);
    ~ForwardServer() override;

    // The port of the next startListening(); 0 takes a free one (tests running side by side).
    void setPort(quint16 port) { m_port = port; }
    // Listens on all addresses; logs "Server listening." or "Server failed to listen.".
    bool startListening();
    // Listening off and every connection closed (no log: the callers log their own texts).
    void shutDown();
    bool isListening() const { return m_server.isListening(); }
    quint16 serverPort() const { return m_server.serverPort(); }

    // Bytes that clients sent and that wait to be read (they are read and thrown away).
    qint64 unreadBytes() const;
    // Totals since construction: bytes queued for clients, and client bytes thrown away.
    qint64 forwardedBytes() const { return m_forwarded; }
    qint64 discardedBytes() const { return m_discarded; }

    // Queues `line` + CR LF for the connection TCP_ServerID while TCP_Server_active.
    void forward(const QString& line);

    bool TCP_Server_active = false;
    qint32 TCP_ServerID = 0;

signals:
    void logEvent(const QString& text);

private:
    struct Client {
        QTcpSocket* socket = nullptr;
        bool waiting = false; // output had to wait: report "can take data" once it is out
    };

    void onNewConnection();
    void readyToSend(qint32 id);
    void onBytesWritten(qint32 id);
    void onDisconnected(qint32 id);
    void drop(qint32 id);

    QTcpServer m_server;
    std::map<qint32, Client> m_clients;
    qint32 m_nextId = 1;
    qint64 m_forwarded = 0;
    qint64 m_discarded = 0;
    quint16 m_port = DefaultPort;
};
