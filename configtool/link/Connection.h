#pragma once
// Opening and closing the link to the transponder: port listing, Connect (the serial port here,
// the TCP client in TcpConnect), the identification (step 1 of the polling machine), aborting a
// connection attempt, and Disconnect. The window's choices and state go through LinkView.

#include "LinkParts.h"
#include "TcpConnect.h"
#include "UnitStatic.h"

#include <QStringList>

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
    void FormClose();

    QStringList ComPortListe; // system names of the listed ports, in list order
    qint32 NumberOfComs = 0;
    qint32 ComTry = 0;
    qint32 Versuche = 0;

private:
    void forgetUnit();
    void identificationStep();
    void connectSerial();
    void showConnected();
    QString selectedPortName() const;
    bool validateBeforeConnect();
    void sendDisconnectSentences();

    LinkParts m_parts;
    TcpConnect m_tcpConnect;
};
