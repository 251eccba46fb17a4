#pragma once
// Opening and closing the link to the transponder: port listing, Connect (the serial port here,
// the TCP client in TcpConnect), the identification (step 1 of the polling machine), aborting a
// connection attempt, and Disconnect.

#include "LinkParts.h"
#include "TcpConnect.h"
#include "UnitStatic.h"

#include <QStringList>
#include <functional>

class Connection {
public:
    explicit Connection(const LinkParts& parts);

    void PortScan();
    bool StartPortScan();
    bool ContPortScan();
    void CheckCommunication();
    void Fehler_Abbruch();

    void BitBtn_ConnectClick();
    void BitBtn_DisconnectClick();
    void RadioButton_TCPIPClick();
    void Memo_TCP_EventsMouseDown();
    void FormClose();

    void DisplayTCP_Event(const QString& Str);
    void setBusy(bool busy);
    void resetPanel(const QString& caption = QStringLiteral("Disconnected"));

    QStringList ComPortListe; // system names of the listed ports, in list order
    qint32 NumberOfComs = 0;
    qint32 ComTry = 0;
    qint32 Versuche = 0;

    // Links to the other windows and units; empty ones do nothing.
    std::function<void()> clearTerminal;
    std::function<bool()> terminalVisible;
    std::function<void(bool)> setUpdateEnabled;
    // The NMEA forwarding server: start (true when listening), stop.
    std::function<bool()> startServer;
    std::function<void()> stopServer;
    std::function<bool()> serverListening;

private:
    void identificationStep();
    void connectSerial();
    void startForwarding();
    void showConnected();
    QString selectedPortName() const;
    bool validateBeforeConnect();
    void sendDisconnectSentences();

    LinkParts m_parts;
    bool m_busy = false;
    TcpConnect m_tcpConnect;
};
