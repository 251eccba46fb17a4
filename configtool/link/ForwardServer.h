#pragma once
// NMEA forwarding: a TCP server on port 13609 that passes every received line, plus CR LF, to
// every connected client, so a chart plotter, gpsd and a short `nc` can read side by side and one
// of them leaving never silences the others. Its events are reported as log texts for the TCP
// event log.
//
// A connection "can take data" when it is established and again when output that had to wait
// (the client had not taken the previous line yet) has been written out completely. Each client
// has its own queue: one that lets more than 1 MB pile up is dropped alone, so a stuck client
// neither grows memory without bound nor holds back the others; what clients send is read and
// thrown away.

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

    // The system send buffer of every connection accepted from now on; 0 keeps the system's.
    // A small one lets a client that stops reading reach the queue limit sooner.
    void setSendBufferSize(int bytes) { m_sendBufferSize = bytes; }
    int clientCount() const { return int(m_clients.size()); }

    // Bytes that clients sent and that wait to be read (they are read and thrown away).
    qint64 unreadBytes() const;
    // Totals since construction: bytes queued for clients, and client bytes thrown away.
    qint64 forwardedBytes() const { return m_forwarded; }
    qint64 discardedBytes() const { return m_discarded; }

    // Queues `line` + CR LF for every connected client.
    void forward(const QString& line);

    // True while a client is connected; set when a connection reports it can take data.
    bool TCP_Server_active = false;
    // The most recently connected client (the event log names connections in this order).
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
    int m_sendBufferSize = 0;
};
