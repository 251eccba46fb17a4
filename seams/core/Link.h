#pragma once
// Bytes to and from the transponder move through one small interface. The serial port
// (serial/SerialLink), the TCP client (configtool) and the test double (tests/support/FakeLink)
// implement it; line framing sits above it.

#include <QByteArray>
#include <QObject>
#include <QString>

class Link : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Link() override = default;

    // Opens the link; on failure returns false and sets *error to a text for the user.
    virtual bool open(QString* error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Queues the bytes for sending, in order, without waiting; false when the link is down.
    virtual bool write(const QByteArray& bytes) = 0;
    // The text of the last failure, for the user.
    virtual QString errorString() const = 0;
    // After a failed open: a line that tells the user the cure (a missing permission), or empty.
    virtual QString openFailureHint() const { return {}; }
    // A program's own message for a failed open, with the hint as a line of its own.
    QString openFailureMessage(const QString& message) const
    {
        const QString hint = openFailureHint();
        return hint.isEmpty() ? message : message + QStringLiteral("\r\n") + hint;
    }

signals:
    void bytesReceived(const QByteArray& bytes);
    // The peer went away or the device failed (unplugged adapter, pseudo-terminal hang-up, reset).
    void linkLost(const QString& reason);
};
