#pragma once
// The pieces of the main window's link logic that the connection code and the sequences work
// with, handed around as one bundle.

class DeviceLink;
class Dialogs;
class MainPages;
class ScanMachine;
class TimeSource;
struct UnitStatic;

struct LinkParts {
    DeviceLink& link;
    ScanMachine& machine;
    MainPages& pages;
    Dialogs& dialogs;
    TimeSource& time;
    UnitStatic& records;
};
