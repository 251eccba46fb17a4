#pragma once
// Assembles the link logic around a view: the records, the device link, the polling machine with
// the configuration read, and the connection handling. No window is needed: the main window
// passes its MainView, tests a recording double.

#include "ConfigRead.h"
#include "Connection.h"
#include "DeviceLink.h"
#include "LinkView.h"
#include "ScanMachine.h"
#include "UnitStatic.h"

class LinkSession {
public:
    LinkSession(LinkView& view, TimeSource& time, SerialPorts& serial, TcpClient& tcp);

    UnitStatic records;
    DeviceLink link;
    ScanMachine machine;
    ConfigRead configRead;
    Connection connection;
};
