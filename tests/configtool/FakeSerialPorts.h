#pragma once
// Test double of the serial side of the link: a fake port, the port list the test sets, and the
// names the connection code chose to open, in order.

#include "FakeLink.h"
#include "SerialPorts.h"

class FakeSerialPorts final : public SerialPorts {
public:
    FakeLink link;
    QStringList names{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
    QStringList namesSet;

    Link& port() override { return link; }
    QStringList portNames() const override { return names; }
    void setPortName(const QString& name) override { namesSet << name; }
};
