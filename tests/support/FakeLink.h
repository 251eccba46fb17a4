#pragma once
// Test double of a byte link: records what the program wrote and lets the test deliver replies
// whenever and however it likes (late, twice, split at any byte, never).

#include "Link.h"

#include <QList>

class FakeLink final : public Link {
    Q_OBJECT
public:
    using Link::Link;

    bool open(QString* error) override
    {
        ++openCount;
        if (failOpen) {
            if (error)
                *error = failOpenText;
            return false;
        }
        m_open = true;
        return true;
    }
    void close() override
    {
        ++closeCount;
        m_open = false;
    }
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray& bytes) override
    {
        if (!m_open || failWrite)
            return false;
        written.append(bytes);
        return true;
    }
    QString openFailureHint() const override { return failOpenHint; }
    QString errorString() const override { return failWrite ? failWriteText : failOpenText; }

    // Delivers bytes as if they had arrived from the peer.
    void deliver(const QByteArray& bytes) { emit bytesReceived(bytes); }
    // Delivers the bytes in pieces of at most `chunk` bytes.
    void deliverSplit(const QByteArray& bytes, int chunk)
    {
        for (qsizetype i = 0; i < bytes.size(); i += chunk)
            emit bytesReceived(bytes.mid(i, chunk));
    }
    void hangUp(const QString& reason = QStringLiteral("hang-up"))
    {
        m_open = false;
        emit linkLost(reason);
    }

    // Everything written so far as one byte string; takeWritten() also clears it.
    QByteArray allWritten() const { return written.join(); }
    QList<QByteArray> takeWritten() { return std::exchange(written, {}); }

    QList<QByteArray> written;
    int openCount = 0;
    int closeCount = 0;
    bool failOpen = false;
    bool failWrite = false;
    QString failOpenText = QStringLiteral("cannot open");
    QString failOpenHint; // the cure a failed open names, as the serial port gives it
    QString failWriteText = QStringLiteral("write failed");

private:
    bool m_open = false;
};
