#pragma once
// The TCP side of Connect: the attempt with its 10-second wait and progress, and the TCP
// client's events with their texts in the TCP event log.

#include "LinkParts.h"

#include <QObject>
#include <QString>

class TcpConnect : public QObject {
    Q_OBJECT
public:
    explicit TcpConnect(const LinkParts& parts);

    // Connects to the address and port of the "Static data" page and sends the first request.
    void connectTcp();

    void ipwIPPort1Connected(int statusCode, const QString& description);
    void ipwIPPort1Disconnected();
    void ipwIPPort1Error(int errorCode, const QString& description);
    void ipwIPPort1ReadyToSend();

    bool TCP_Error = false;
    QString TCP_ErrorText; // what the client reported with TCP_Error

signals:
    // The first request could not be sent: the connection code aborts the attempt.
    void abortConnecting();

private:
    bool waitForTcp();
    void log(const QString& text);

    LinkParts m_parts;
};
