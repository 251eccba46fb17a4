#pragma once
// The serial side of the link as the connection code sees it: the port, the system's list of
// ports, and choosing the port to open. The program uses the system's ports; tests a fake.

#include "SerialPort.h"

#include <QStringList>

class SerialPorts {
public:
    virtual ~SerialPorts() = default;
    virtual Link& port() = 0;
    virtual QStringList portNames() const = 0;
    // A system name from the list, or a device path the user typed.
    virtual void setPortName(const QString& name) = 0;
};

// The system's serial ports, opened through one SerialPort.
class SystemSerialPorts final : public SerialPorts {
public:
    explicit SystemSerialPorts(SerialPort& port) : m_port(port) { }
    Link& port() override { return m_port; }
    QStringList portNames() const override { return SerialPort::portNames(); }
    void setPortName(const QString& name) override { m_port.setPortName(name); }

private:
    SerialPort& m_port;
};
