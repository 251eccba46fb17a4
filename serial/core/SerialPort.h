#pragma once
// One serial port, set up the way the transponder wants it by default: 38400 baud, 8N1, no flow
// control of any kind (DTR and RTS off). The Link interface carries its bytes; LineCapture cuts
// them into lines.

#include "Link.h"

#include <QSerialPort>
#include <QStringList>

struct SerialSettings {
    QString portName;                                   // system name: COM7, /dev/ttyUSB0, a pty path
    qint32 baudRate = 38400;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    friend bool operator==(const SerialSettings&, const SerialSettings&) = default;
};

class SerialPort final : public Link {
    Q_OBJECT
public:
    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    // Names of the serial ports present, sorted naturally (COM2 before COM10). Pseudo-terminals
    // are not listed by the system; callers let the user type such a path.
    static QStringList portNames();
    // The system name of "COMn": COMn itself on Windows, /dev/ttyS(n-1) elsewhere.
    static QString portNameForNumber(int n);

    const SerialSettings& settings() const { return m_settings; }
    void setSettings(const SerialSettings& settings);
    void setPortName(const QString& name) { m_settings.portName = name; }
    void setPortNumber(int n) { m_settings.portName = portNameForNumber(n); }
    // Takes effect at once on an open port (the firmware update switches speed mid-session).
    bool setBaudRate(qint32 baud);

    bool open(QString* error) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    QString errorString() const override { return m_port.errorString(); }
    QString openFailureHint() const override { return openFailureHint(m_port.error()); }
    // Serial devices belong to the group dialout; a user outside it gets PermissionError.
    static QString openFailureHint(QSerialPort::SerialPortError error);

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    SerialSettings m_settings;
};
