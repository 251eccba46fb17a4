#pragma once
// The NMEA terminal's text: every received line and, once the raw-data view has been opened,
// every sent sentence after an empty line. It keeps the last 100,000 lines, so a terminal left
// hidden for days does not grow without bound. The terminal window shows what it holds.

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>

class TerminalLog : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxLines = 100000;

    explicit TerminalLog(QObject* parent = nullptr) : QObject(parent) {}

    // A received line (a serial line still ends with its CR, which is not shown).
    void AddReceiveText(const QString& Txt);
    // A sent sentence, "--> " + the framed sentence with its CR LF.
    void AddTransmitText(const QString& Txt);
    void clear();

    bool StopLog = false;
    bool HideTransmit = true;

    const std::deque<QString>& lines() const { return m_lines; }
    QString text() const;

signals:
    // Lines added at the end; `dropped` lines left the front first.
    void linesAdded(const QStringList& lines, int dropped);
    void cleared();

private:
    void add(const QString& text);

    std::deque<QString> m_lines;
};
