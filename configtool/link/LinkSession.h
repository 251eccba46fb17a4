#pragma once
// Assembles the link logic around a view: the records, the device link, the polling machine with
// the configuration read, the connection handling, the NMEA forwarding server and the data-link
// load. Every received line goes to the forwarding server first. No window is needed: the main window
// passes its MainView, tests a recording double.

#include "ConfigRead.h"
#include "Connection.h"
#include "DeviceLink.h"
#include "ForwardServer.h"
#include "LinkView.h"
#include "ScanMachine.h"
#include "UnitStatic.h"
#include "VdlLoad.h"

class LinkSession {
public:
    LinkSession(LinkView& view, TimeSource& time, SerialPorts& serial, TcpClient& tcp);

    UnitStatic records;
    ForwardServer server;
    VdlLoad vdl;
    DeviceLink link;
    ScanMachine machine;
    ConfigRead configRead;
    Connection connection;
};
