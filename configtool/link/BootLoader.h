#pragma once
// The firmware transfer through the transponder's bootloader: the ComState machine on its own
// serial port, ticked by a 1 ms timer, and the evaluation of the bootloader's lines. Window-free:
// the update window renders what it reports through BootLView.

#include "LineCapture.h"
#include "Link.h"
#include "SerialPort.h"
#include "TimeSource.h"

#include <QFile>
#include <memory>

class BootLView;

// The update window's own serial port: the byte link, its name and its speed. The program uses
// a serial port of its own; tests a fake.
class BootPort {
public:
    virtual ~BootPort() = default;
    virtual Link& link() = 0;
    virtual void setPortName(const QString& name) = 0;
    // Takes effect at once on an open port.
    virtual bool setBaudRate(qint32 baud) = 0;
};

class SerialBootPort final : public BootPort {
public:
    explicit SerialBootPort(SerialPort& port) : m_port(port) { }
    Link& link() override { return m_port; }
    void setPortName(const QString& name) override { m_port.setPortName(name); }
    bool setBaudRate(qint32 baud) override { return m_port.setBaudRate(baud); }

private:
    SerialPort& m_port;
};

class BootLoader : public QObject {
    Q_OBJECT
public:
    static constexpr int OpeningBlockSize = 32;
    static constexpr int BlockSize = 1552;
    static constexpr qint32 NmeaBaud = 38400;
    static constexpr qint32 BootBaud = 115200;

    BootLoader(TimeSource& time, BootPort& port, BootLView& view);
    ~BootLoader() override;

    // The window opens: clears BootLoader_Check and opens the port at 38400 baud; on failure
    // shows the error and closes the window. The main link must be disconnected before.
    bool windowOpened(const QString& portName);
    // The window closes (Cancel, title bar or end of a transfer): the port closes, the state stays.
    void windowClosed();
    // "Start Update" with the path of the chosen file.
    void startUpdate(const QString& path);

    bool portOpen() { return m_port.link().isOpen(); }
    // A transfer started in this window and not yet ended or interrupted.
    bool transferRunning() const { return m_running; }

    qint32 ComState = 0;
    QByteArray sendBuf;
    bool BootL_Success = false;
    bool BootLoader_Check = false;

private:
    void timerTick();
    void onLine(const QByteArray& data);
    void send(const QByteArray& bytes, const QString& logText = {});
    void sendBlock(qint64 maxBytes);
    void afterBlock();
    bool payloadIntact() const;
    void failTransfer(const QString& why);
    void finish();
    void setState(qint32 state) { ComState = state; }
    void showProgress();
    void setRunning(bool running);
    bool openDenyingWrite(const QString& path);

    BootPort& m_port;
    BootLView& m_view;
    std::unique_ptr<Timer> m_timer;
    LineCapture m_lines;
    QFile m_file;
    qint64 m_fileSize = 0;
    int m_progress = 0;
    int m_progressMax = 0;
    bool m_running = false;
};
