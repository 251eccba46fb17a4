#include "DeviceLink.h"

#include "LinkView.h"
#include "NmeaFraming.h"

using NmeaFraming::LineHandler;

DeviceLink::DeviceLink(TimeSource& time, LinkView& view, SerialPorts& serial, TcpClient& tcp, UnitStatic& records)
    : m_time(time), m_view(view), m_serial(serial), m_tcp(tcp), m_records(records), m_watchDog(time.createTimer())
{
    for (Link* l : {&m_serial.port(), static_cast<Link*>(&m_tcp)}) {
        connect(l, &Link::bytesReceived, this, &DeviceLink::onBytes);
        connect(l, &Link::linkLost, this, &DeviceLink::onLinkLost);
    }
    connect(&m_lines, &LineCapture::message, this, &DeviceLink::onLine);
    m_watchDog->setInterval(1000);
    m_watchDog->onTimeout = [this] { Timer_WatchDogTimer(); };
}

DeviceLink::~DeviceLink() = default;

Link& DeviceLink::link(int connectTyp) const
{
    return connectTyp == TcpLink ? static_cast<Link&>(m_tcp) : m_serial.port();
}

void DeviceLink::startConnection(int connectTyp)
{
    m_active = &link(connectTyp);
    // Serial lines keep the CR before the LF; the TCP client delivers lines without CR LF.
    m_lines.setEndMark(connectTyp == TcpLink ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n"));
    // A fragment left over from an earlier connection must not be glued to the first line.
    m_lines.setActive(false);
    m_lines.setActive(true);
}

bool DeviceLink::trySend(const QString& send)
{
    if (ConnectTyp == NoLink)
        return true;
    const QByteArray sentence = NmeaFraming::frame(send);
    if (!link(ConnectTyp).write(sentence))
        return false;
    emit transmitted(QStringLiteral("--> ") + QString::fromLatin1(sentence));
    return true;
}

bool DeviceLink::SendNMEA(const QString& send)
{
    if (trySend(send))
        return true;
    // A link whose loss was noticed is down until the connection code or the watchdog opens it
    // again; that loss has its own report. A write that fails on a link that is up is shown.
    const Link& l = link(ConnectTyp);
    if (l.isOpen())
        m_view.error(QStringLiteral("Error"), l.errorString());
    return false;
}

void DeviceLink::onBytes(const QByteArray& bytes)
{
    // One link at a time: bytes of the other one (a serial port kept open for the terminal
    // while TCP is used, say) are not lines of this connection.
    if (sender() == m_active)
        m_lines.feed(bytes);
}

void DeviceLink::onLinkLost()
{
    // What the link's loss means for the connection stays where it always was: the watchdog
    // opens a serial port again (or ends the program), the TCP client's disconnected event resets
    // the window, and a running read ends through its own timeout. Here only the line the loss
    // cut off is dropped, so it is not glued to the first line once the port is open again.
    if (sender() != m_active)
        return;
    m_lines.setActive(false);
    m_lines.setActive(true);
}

void DeviceLink::onLine(const QByteArray& data)
{
    if (m_active == &m_tcp) { // the TCP client's DataIn event
        TCP_Rx_Cnt = 0;
        if (!m_watchDog->isActive())
            m_watchDog->start();
    }
    EvalMessage(QString::fromLatin1(data));
}

void DeviceLink::EvalMessage(const QString& str)
{
    emit lineReceived(str);
    m_watchDog->stop();
    m_watchDog->start(1000);

    switch (NmeaFraming::route(str, m_records.Scan.Status)) {
    case LineHandler::Misc:
        emit Misc_Packet(str);
        break;
    case LineHandler::TXT:
        emit TXT_Packet(str);
        break;
    case LineHandler::RES:
        emit RES_Packet(str);
        break;
    case LineHandler::GPS:
        emit GPS_Packet(str);
        if (NmeaFraming::hasAt(str, 1, QLatin1StringView("GPRMC"))) {
            ++m_records.VDL.RMC_Cnt;
            emit rmcCounted();
        }
        break;
    case LineHandler::ALR:
        emit ALR_Packet(str);
        break;
    case LineHandler::VDM:
        emit VDM_Packet(str);
        ++m_records.VDL.VDM_Cnt;
        break;
    case LineHandler::VDO:
        emit VDO_Packet(str);
        break;
    case LineHandler::None:
        break;
    }
}

bool DeviceLink::openSerial()
{
    QString error;
    return m_serial.port().open(&error);
}

void DeviceLink::closeSerial()
{
    if (m_serial.port().isOpen())
        m_serial.port().close();
}

void DeviceLink::Timer_WatchDogTimer()
{
    if (ConnectTyp == SerialLink) {
        // A silent serial line is closed and opened again once; the next line re-arms us.
        m_watchDog->stop();
        closeSerial();
        m_lines.setActive(false);
        m_time.pause(200);
        if (!openSerial()) {
            m_view.error(QStringLiteral("Error"),
                QStringLiteral("COM-Port is shut down.\r\nPlease restart Brelix2 Setup Software."));
            m_view.closeMainWindow();
            return;
        }
        m_lines.setActive(true);
    } else if (ConnectTyp == TcpLink) {
        if (++TCP_Rx_Cnt > 10) {
            TCP_Rx_Cnt = 0;
            m_view.logEvent(QStringLiteral("Client WarchDog Event!."));
            m_view.logEvent(QStringLiteral("Disconnect client."));
            if (m_tcp.isConnected())
                m_tcp.disconnectFromHost();
            m_view.logEvent(QStringLiteral("Try to connect again."));
        }
    }
}
