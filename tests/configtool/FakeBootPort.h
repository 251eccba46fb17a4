#pragma once
// Test double of the update window's serial port: a fake link that records every speed set.

#include "BootLoader.h"
#include "FakeLink.h"

class FakeBootPort final : public BootPort {
public:
    Link& link() override { return fake; }
    void setPortName(const QString& name) override { portName = name; }
    bool setBaudRate(qint32 baud) override
    {
        bauds << baud;
        return true;
    }

    FakeLink fake;
    QString portName;
    QList<qint32> bauds;
};
