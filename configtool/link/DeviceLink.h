#pragma once
// The one link to the transponder (serial port or TCP client, both behind the Link interface):
// framing and sending of sentences, cutting the received bytes into lines, the fan-out every
// received line goes through, its dispatch, and the link watchdog. Other units (terminal,
// diagnostics, traffic views, forwarding server, data-link chart) take the lines from the
// signals below.

#include "LineCapture.h"
#include "SerialPorts.h"
#include "TcpClient.h"
#include "TimeSource.h"
#include "UnitStatic.h"

#include <QObject>
#include <memory>

class LinkView;

class DeviceLink : public QObject {
    Q_OBJECT
public:
    enum { NoLink = 0, SerialLink = 1, TcpLink = 2 };

    DeviceLink(TimeSource& time, LinkView& view, SerialPorts& serial, TcpClient& tcp, UnitStatic& records);
    ~DeviceLink() override;

    // Makes the serial port or the TCP client the link whose lines are read, with an empty
    // line buffer: each connection starts with its own first line. ConnectTyp is the connection
    // code's to set.
    void startConnection(int connectTyp);

    // Frames the body and writes it to the open link. Without a link nothing happens and true
    // is returned; false means the write failed, which is shown to the user in an error box
    // with the link's text (unless the link is known to be down).
    bool SendNMEA(const QString& send);
    // The same for the connect code, which handles a failure itself: no box.
    bool trySend(const QString& send);
    // Fan-out and dispatch of one received line.
    void EvalMessage(const QString& str);

    // Which link is open: written by the connection code; a failed identification keeps it.
    qint32 ConnectTyp = NoLink;
    qint32 TCP_Rx_Cnt = 0;

    SerialPorts& serial() { return m_serial; }
    TcpClient& tcp() { return m_tcp; }
    Timer& Timer_WatchDog() { return *m_watchDog; }

    // Serial port helpers of the connection code.
    bool openSerial();
    void closeSerial();
    bool serialOpen() const { return m_serial.port().isOpen(); }

signals:
    // Every received line, before its dispatch (terminal, raw-line view, forwarding server).
    void lineReceived(const QString& line);
    // Every sent sentence, framed ("--> " + sentence), for the terminal's transmit log.
    void transmitted(const QString& text);
    // A line received while a request of the polling machine is outstanding.
    void Misc_Packet(const QString& line);
    // The ordinary dispatch, when no request is outstanding.
    void TXT_Packet(const QString& line);
    void RES_Packet(const QString& line);
    void GPS_Packet(const QString& line);
    void ALR_Packet(const QString& line);
    void VDM_Packet(const QString& line);
    void VDO_Packet(const QString& line);
    // RMC_Cnt was counted: one tick of the data-link load.
    void rmcCounted();

private:
    Link& link(int connectTyp) const;
    void onBytes(const QByteArray& bytes);
    void onLinkLost();
    void onLine(const QByteArray& data);
    void Timer_WatchDogTimer();

    TimeSource& m_time;
    LinkView& m_view;
    SerialPorts& m_serial;
    TcpClient& m_tcp;
    UnitStatic& m_records;
    Link* m_active = nullptr; // the link whose bytes are read, set by use()
    LineCapture m_lines;
    std::unique_ptr<Timer> m_watchDog;
};
