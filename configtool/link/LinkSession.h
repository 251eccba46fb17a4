#pragma once
// Assembles the link logic of the main window around its pages: records, reply parsers, the
// device link, the polling machine with the configuration read, and the connection handling,
// and wires the connection group's buttons to their handlers.

#include "ConfigRead.h"
#include "Connection.h"
#include "DeviceLink.h"
#include "ReplyParsers.h"
#include "ScanMachine.h"
#include "UnitStatic.h"

class MainPages;

class LinkSession {
public:
    LinkSession(MainPages& pages, TimeSource& time, Dialogs& dialogs, SerialAccess serial, TcpClient& tcp);

    UnitStatic records;
    ReplyParsers parsers;
    DeviceLink link;
    ScanMachine machine;
    ConfigRead configRead;
    Connection connection;
};
