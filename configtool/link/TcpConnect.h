#pragma once
// The TCP side of Connect: the attempt with its 10-second wait and progress, and the TCP
// client's events with their texts in the TCP event log.

#include "UnitStatic.h"

#include <QString>

class Connection;
class DeviceLink;
class Dialogs;
class MainPages;
class ScanMachine;
class TimeSource;

class TcpConnect {
public:
    TcpConnect(DeviceLink& link, ScanMachine& machine, MainPages& pages, Dialogs& dialogs, TimeSource& time,
               UnitStatic& records, Connection& connection);

    static const QString MmsiRequest;

    // Connects to the address and port of the "Static data" page and sends the first request.
    void connectTcp();

    void ipwIPPort1Connected(int statusCode, const QString& description);
    void ipwIPPort1Disconnected();
    void ipwIPPort1Error(int errorCode, const QString& description);
    void ipwIPPort1ReadyToSend();

    bool TCP_Error = false;

private:
    bool waitForTcp();
    void log(const QString& text);

    DeviceLink& m_link;
    ScanMachine& m_machine;
    MainPages& m_pages;
    Dialogs& m_dialogs;
    TimeSource& m_time;
    UnitStatic& m_records;
    Connection& m_connection;
};
