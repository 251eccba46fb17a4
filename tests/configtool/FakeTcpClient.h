#pragma once
// Test double of the TCP client: records what was sent and lets the test decide how a
// connection attempt ends (accepted or refused, always through the event loop as a real
// socket does) and deliver bytes or a hang-up whenever it likes.

#include "TcpClient.h"

#include <QList>
#include <QTimer>

class FakeTcpClient final : public TcpClient {
    Q_OBJECT
public:
    enum class Answer { Accept, Refuse, Never };
    Answer answer = Answer::Accept;
    QString host;
    quint16 port = 0;
    int connectCalls = 0;
    QList<QByteArray> written;
    bool failWrite = false;

    void connectToHost(const QString& h, quint16 p) override
    {
        host = h;
        port = p;
        ++connectCalls;
        m_pending = true;
        if (answer == Answer::Never)
            return;
        QTimer::singleShot(0, this, [this] {
            if (!m_pending)
                return;
            m_pending = false;
            if (answer == Answer::Accept) {
                m_connected = true;
                emit connected(0, QStringLiteral("OK"));
            } else {
                emit connected(62, QStringLiteral("Connection refused"));
            }
        });
    }
    void disconnectFromHost() override
    {
        m_pending = false;
        if (!m_connected)
            return;
        m_connected = false;
        emit disconnected();
    }
    bool isConnected() const override { return m_connected; }
    QString remoteHost() const override { return host; }

    bool open(QString*) override { return m_connected; }
    void close() override { disconnectFromHost(); }
    bool isOpen() const override { return m_connected; }
    bool write(const QByteArray& bytes) override
    {
        if (!m_connected || failWrite)
            return false;
        written.append(bytes);
        return true;
    }
    QString errorString() const override { return QStringLiteral("The remote host closed the connection"); }

    void deliver(const QByteArray& bytes) { emit bytesReceived(bytes); }
    // The peer closes the connection.
    void hangUp()
    {
        if (m_connected) {
            m_connected = false;
            emit linkLost(QStringLiteral("The remote host closed the connection"));
            emit disconnected();
        }
    }

private:
    bool m_pending = false;
    bool m_connected = false;
};
