#pragma once
// The one open link to the transponder (serial port or TCP client): framing and sending of
// sentences, cutting the received bytes into lines, the fan-out every received line goes
// through, its dispatch, and the link watchdog.

#include "LineCapture.h"
#include "TcpClient.h"
#include "TimeSource.h"
#include "UnitStatic.h"

#include <QObject>
#include <functional>
#include <memory>

class Dialogs;

// The serial port as the link logic sees it.
struct SerialAccess {
    Link* port = nullptr;
    std::function<QStringList()> portNames;
    std::function<void(const QString&)> setPortName;
};

// Receivers of the fan-out and handlers of the dispatch that live in other units (terminal,
// diagnostics, traffic views, forwarding server, data-link chart). Empty ones are skipped.
struct LineHandlers {
    std::function<void(const QString&)> forwardToServer;
    std::function<void(const QString&)> showRawLine;
    std::function<void(const QString&)> addReceiveText;
    std::function<void(const QString&)> addTransmitText;
    std::function<void(const QString&)> TXT_Packet;
    std::function<void(const QString&)> RES_Packet;
    std::function<void(const QString&)> GPS_Packet;
    std::function<void(const QString&)> ALR_Packet;
    std::function<void(const QString&)> VDM_Packet;
    std::function<void(const QString&)> VDO_Packet;
    std::function<void()> evaluateVdl; // after RMC_Cnt was counted
};

class DeviceLink : public QObject {
    Q_OBJECT
public:
    enum { NoLink = 0, SerialLink = 1, TcpLink = 2 };

    DeviceLink(TimeSource& time, Dialogs& dialogs, SerialAccess serial, TcpClient& tcp, UnitStatic& records);
    ~DeviceLink() override;

    // Frames the body and writes it to the open link. Without a link nothing happens and true
    // is returned; false means the write failed, which is shown to the user in an error box
    // with the link's text (unless the link is known to be down).
    bool SendNMEA(const QString& send);
    // The same for the connect code, which handles a failure itself: no box.
    bool trySend(const QString& send);
    // Empties the line buffers: each connection starts with its own first line.
    void startConnection();
    // Fan-out and dispatch of one received line.
    void EvalMessage(const QString& str);

    qint32 ConnectTyp = NoLink;
    qint32 TCP_Rx_Cnt = 0;

    SerialAccess& serial() { return m_serial; }
    TcpClient& tcp() { return m_tcp; }
    LineCapture& VaCapture_Std() { return m_serialLines; }
    Timer& Timer_WatchDog() { return *m_watchDog; }

    // Serial port helpers of the connection code.
    bool openSerial();
    void closeSerial();
    bool serialOpen() const { return m_serial.port->isOpen(); }

    LineHandlers handlers;
    // Misc_Packet of the polling machine, for lines received while a request is outstanding.
    std::function<void(const QString&)> Misc_Packet;
    std::function<void(const QString&)> DisplayTCP_Event;
    // Ends the program when a silent serial port cannot be opened again.
    std::function<void()> closeMainWindow;

private:
    void VaCapture_StdMessage(const QByteArray& data);
    void ipwIPPort1DataIn(const QByteArray& text);
    void Timer_WatchDogTimer();
    void log(const QString& text) const;

    TimeSource& m_time;
    Dialogs& m_dialogs;
    SerialAccess m_serial;
    TcpClient& m_tcp;
    UnitStatic& m_records;
    LineCapture m_serialLines;
    LineCapture m_tcpLines;
    std::unique_ptr<Timer> m_watchDog;
};
