#pragma once
// The pieces of the link logic that the connection code and the sequences work with, handed
// around as one bundle. No window is among them: the window is reached through LinkView.

class DeviceLink;
class ForwardServer;
class LinkView;
class ScanMachine;
class TimeSource;
struct UnitStatic;

struct LinkParts {
    DeviceLink& link;
    ScanMachine& machine;
    LinkView& view;
    TimeSource& time;
    UnitStatic& records;
    ForwardServer& server;
};
