#pragma once
// Puts the transponder model on its links: a TCP listener (every client gets the output
// stream, lines end CR LF) and a pseudo-terminal. Also keeps the journal of received lines.

#include "TransponderModel.h"

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <memory>

class PtyPort;
class QTcpServer;
class QTcpSocket;

struct ServerOptions {
    int tcpPort = 5101;                 // 0: any free port; -1: no TCP
    QHostAddress bindAddress = QHostAddress::LocalHost;
    bool pty = false;
    QString linkPath;
    QString journalPath;
    bool verbose = false;
};

class SimServer : public QObject {
    Q_OBJECT
public:
    SimServer(TransponderModel& model, ServerOptions options, QObject* parent = nullptr);
    ~SimServer() override;

    // Opens the links; false with a reason.
    bool open(QString* error);
    // The ready line for harnesses: {"pty":"/dev/pts/N","link":"...","tcp":PORT}.
    QByteArray readyLine() const;

private:
    void acceptClients();
    void send(int link, const QByteArray& bytes);
    void writeJournal(const QByteArray& line);
    void ptyBytes(const QByteArray& bytes);

    static constexpr int PtyLink = 0;

    TransponderModel& m_model;
    ServerOptions m_options;
    std::unique_ptr<PtyPort> m_pty;
    QTcpServer* m_tcp = nullptr;
    QHash<int, QTcpSocket*> m_clients;
    int m_nextClient = 1;
    QFile m_journal;
    int m_ptyBaud = 38400;          // what the device side of the serial line runs at
    bool m_speedMismatch = false;
};
