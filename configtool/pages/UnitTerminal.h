#pragma once
// The NMEA terminal window "NMEA-Terminal": shows the terminal text (TerminalLog, link/), also
// while hidden it keeps logging. While visible, added lines are appended in batches; a window
// that appears shows the whole text at once, so a hidden terminal costs no layout.

#include "TerminalLog.h"

#include <QWidget>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class TimeSource;
class Timer;

class TFormTerminal final : public QWidget {
    Q_OBJECT
public:
    explicit TFormTerminal(TimeSource& time, QWidget* parent = nullptr);
    ~TFormTerminal() override;

    TerminalLog& log() { return m_log; }
    void AddReceiveText(const QString& Txt) { m_log.AddReceiveText(Txt); }
    void AddTransmitText(const QString& Txt) { m_log.AddTransmitText(Txt); }

    QPlainTextEdit* Memo1;
    QPushButton* Button_Stop;
    QPushButton* Button_Start;
    QPushButton* Button_Clear;

    // Lines not yet shown (the batch of the next repaint).
    void flush();

signals:
    // The window was closed (hidden): the main window enables its invisible terminal area again.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onLinesAdded(const QStringList& lines);
    void onCleared();

    TerminalLog m_log;
    QStringList m_pending;
    std::unique_ptr<Timer> m_batch;
};
