#pragma once
// The doubles a main window stands on in the window tests: virtual time, scripted dialogs, the
// fake serial side, TCP client and update port. A test's window derives from it, so the doubles
// exist before the window and outlive it (the dialogs check their script after the window is gone).

#include "FakeBootPort.h"
#include "FakeDialogs.h"
#include "FakeSerialPorts.h"
#include "FakeTcpClient.h"
#include "TimeSource.h"

struct FormDoubles {
    VirtualTimeSource time;
    FakeDialogs dialogs;
    FakeSerialPorts serial;
    FakeTcpClient tcp;
    FakeBootPort boot;
};
