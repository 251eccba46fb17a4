#pragma once
// Cuts a byte stream into messages at an end mark, as the transponder's serial output is read:
// every byte since the previous end mark belongs to the message (a CR before an LF end mark
// stays in it), the end mark is not delivered, and at most 999 bytes are held per message -
// beyond that the oldest bytes are dropped.

#include <QByteArray>
#include <QObject>

class LineCapture : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxMessageBytes = 999;

    explicit LineCapture(QObject* parent = nullptr);

    void setEndMark(const QByteArray& endMark) { m_endMark = endMark; }
    QByteArray endMark() const { return m_endMark; }
    // Switching off drops any partial message; capture resumes with the next received byte.
    void setActive(bool active);
    bool isActive() const { return m_active; }

public slots:
    void feed(const QByteArray& bytes);

signals:
    void message(const QByteArray& data);

private:
    QByteArray m_endMark = QByteArrayLiteral("\n");
    QByteArray m_buffer;
    bool m_active = true;
};
