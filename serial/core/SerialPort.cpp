#include "SerialPort.h"

#include <QCollator>
#include <QSerialPortInfo>
#include <algorithm>

SerialPort::SerialPort(QObject* parent) : Link(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_port.readAll();
        if (!bytes.isEmpty())
            emit bytesReceived(bytes);
    });
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPort::onError);
}

SerialPort::~SerialPort() { m_port.close(); }

QStringList SerialPort::portNames()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.systemLocation();
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), collator);
    names.removeDuplicates();
    return names;
}

QString SerialPort::portNameForNumber(int n)
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(n);
#else
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
#endif
}

void SerialPort::setSettings(const SerialSettings& settings)
{
    m_settings = settings;
    if (m_port.isOpen()) {
        m_port.setBaudRate(settings.baudRate);
        m_port.setDataBits(settings.dataBits);
        m_port.setParity(settings.parity);
        m_port.setStopBits(settings.stopBits);
        m_port.setFlowControl(settings.flowControl);
    }
}

bool SerialPort::setBaudRate(qint32 baud)
{
    m_settings.baudRate = baud;
    return !m_port.isOpen() || m_port.setBaudRate(baud);
}

QString SerialPort::openFailureHint(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::PermissionError)
        return QStringLiteral("Permission denied: add your user to the group dialout and log in again.");
    return {};
}

bool SerialPort::open(QString* error)
{
    if (m_port.isOpen())
        m_port.close();
    m_port.setPortName(m_settings.portName);
    m_port.setBaudRate(m_settings.baudRate);
    m_port.setDataBits(m_settings.dataBits);
    m_port.setParity(m_settings.parity);
    m_port.setStopBits(m_settings.stopBits);
    m_port.setFlowControl(m_settings.flowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        if (error)
            *error = QStringLiteral("Cannot open %1: %2").arg(m_settings.portName, m_port.errorString());
        return false;
    }
    // A pseudo-terminal refuses the modem lines; that is no reason to fail the open.
    m_port.setDataTerminalReady(false);
    if (m_settings.flowControl != QSerialPort::HardwareControl)
        m_port.setRequestToSend(false);
    m_port.clearError();
    return true;
}

void SerialPort::close()
{
    if (m_port.isOpen())
        m_port.close();
}

bool SerialPort::isOpen() const { return m_port.isOpen(); }

bool SerialPort::write(const QByteArray& bytes)
{
    if (!m_port.isOpen())
        return false;
    if (m_port.write(bytes) != bytes.size())
        return false;
    // Hand the bytes to the driver now: callers pause the UI thread between sentences and may
    // close the port right after the last one, and QSerialPort drops what it still holds.
    m_port.flush();
    return true;
}

void SerialPort::onError(QSerialPort::SerialPortError error)
{
    switch (error) {
    // A vanished USB adapter reports ResourceError; a pseudo-terminal whose other end closed
    // reports ReadError and stays "open". Both mean the link is gone.
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
        if (m_port.isOpen()) {
            const QString reason = m_port.errorString();
            m_port.close();
            emit linkLost(reason);
        }
        break;
    default:
        break;
    }
}
