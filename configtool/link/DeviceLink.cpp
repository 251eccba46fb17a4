#include "DeviceLink.h"

#include "Dialogs.h"
#include "NmeaFraming.h"

using NmeaFraming::LineHandler;

namespace {
void call(const std::function<void(const QString&)>& f, const QString& line)
{
    if (f)
        f(line);
}
} // namespace

DeviceLink::DeviceLink(TimeSource& time, Dialogs& dialogs, SerialAccess serial, TcpClient& tcp, UnitStatic& records)
    : m_time(time), m_dialogs(dialogs), m_serial(std::move(serial)), m_tcp(tcp), m_records(records),
      m_watchDog(time.createTimer())
{
    m_serialLines.setEndMark(QByteArrayLiteral("\n"));
    m_tcpLines.setEndMark(QByteArrayLiteral("\r\n"));
    connect(m_serial.port, &Link::bytesReceived, &m_serialLines, &LineCapture::feed);
    connect(&m_serialLines, &LineCapture::message, this, &DeviceLink::VaCapture_StdMessage);
    connect(&m_tcp, &Link::bytesReceived, &m_tcpLines, &LineCapture::feed);
    connect(&m_tcpLines, &LineCapture::message, this, &DeviceLink::ipwIPPort1DataIn);
    m_watchDog->setInterval(1000);
    m_watchDog->onTimeout = [this] { Timer_WatchDogTimer(); };
}

DeviceLink::~DeviceLink() = default;

bool DeviceLink::trySend(const QString& send)
{
    if (ConnectTyp == NoLink)
        return true;
    Link& link = ConnectTyp == SerialLink ? *m_serial.port : static_cast<Link&>(m_tcp);
    const QByteArray sentence = NmeaFraming::frame(send);
    if (!link.write(sentence))
        return false;
    call(handlers.addTransmitText, QStringLiteral("--> ") + QString::fromLatin1(sentence));
    return true;
}

bool DeviceLink::SendNMEA(const QString& send)
{
    if (trySend(send))
        return true;
    // A link whose loss was noticed is down until the connection code or the watchdog opens it
    // again; that loss has its own report. A write that fails on a link that is up is shown.
    Link& link = ConnectTyp == SerialLink ? *m_serial.port : static_cast<Link&>(m_tcp);
    if (link.isOpen())
        m_dialogs.error(QStringLiteral("Error"), link.errorString());
    return false;
}

void DeviceLink::startConnection()
{
    // A fragment left over from an earlier connection must not be glued to the first line.
    for (LineCapture* lines : {&m_serialLines, &m_tcpLines}) {
        lines->setActive(false);
        lines->setActive(true);
    }
}

void DeviceLink::VaCapture_StdMessage(const QByteArray& data) { EvalMessage(QString::fromLatin1(data)); }

void DeviceLink::ipwIPPort1DataIn(const QByteArray& text)
{
    TCP_Rx_Cnt = 0;
    if (!m_watchDog->isActive())
        m_watchDog->start();
    EvalMessage(QString::fromLatin1(text));
}

void DeviceLink::EvalMessage(const QString& str)
{
    call(handlers.forwardToServer, str);
    call(handlers.showRawLine, str);
    call(handlers.addReceiveText, str);
    m_watchDog->stop();
    m_watchDog->start(1000);

    switch (NmeaFraming::route(str, m_records.Scan.Status)) {
    case LineHandler::Misc:
        call(Misc_Packet, str);
        break;
    case LineHandler::TXT:
        call(handlers.TXT_Packet, str);
        break;
    case LineHandler::RES:
        call(handlers.RES_Packet, str);
        break;
    case LineHandler::GPS:
        call(handlers.GPS_Packet, str);
        if (NmeaFraming::hasAt(str, 1, QLatin1StringView("GPRMC"))) {
            ++m_records.VDL.RMC_Cnt;
            if (handlers.evaluateVdl)
                handlers.evaluateVdl();
        }
        break;
    case LineHandler::ALR:
        call(handlers.ALR_Packet, str);
        break;
    case LineHandler::VDM:
        call(handlers.VDM_Packet, str);
        ++m_records.VDL.VDM_Cnt;
        break;
    case LineHandler::VDO:
        call(handlers.VDO_Packet, str);
        break;
    case LineHandler::None:
        break;
    }
}

bool DeviceLink::openSerial()
{
    QString error;
    return m_serial.port->open(&error);
}

void DeviceLink::closeSerial()
{
    if (m_serial.port->isOpen())
        m_serial.port->close();
}

void DeviceLink::log(const QString& text) const
{
    if (DisplayTCP_Event)
        DisplayTCP_Event(text);
}

void DeviceLink::Timer_WatchDogTimer()
{
    if (ConnectTyp == SerialLink) {
        // A silent serial line is closed and opened again once; the next line re-arms us.
        m_watchDog->stop();
        closeSerial();
        m_serialLines.setActive(false);
        m_time.pause(200);
        if (!openSerial()) {
            m_dialogs.error(QStringLiteral("Error"),
                QStringLiteral("COM-Port is shut down.\r\nPlease restart Brelix2 Setup Software."));
            if (closeMainWindow)
                closeMainWindow();
            return;
        }
        m_serialLines.setActive(true);
    } else if (ConnectTyp == TcpLink) {
        if (++TCP_Rx_Cnt > 10) {
            TCP_Rx_Cnt = 0;
            log(QStringLiteral("Client WarchDog Event!."));
            log(QStringLiteral("Disconnect client."));
            if (m_tcp.isConnected())
                m_tcp.disconnectFromHost();
            log(QStringLiteral("Try to connect again."));
        }
    }
}
