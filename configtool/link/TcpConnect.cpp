/*
 * Runs one TCP connection attempt and waits for its outcome in place, while the client's events
 * arrive as handler calls. connectTcp() shuts the server down, closes an open connection, starts
 * the attempt and loops in waitForTcp(), which processes events so that the handlers can run. A
 * handler reports failure through TCP_Error, which ends the loop. Success starts the scan timer
 * and sends a first request; the other outcomes go back to NoLink with Connect enabled.
 */
#include "TcpConnect.h"

#include "DeviceCommands.h"
#include "DeviceLink.h"
#include "ForwardServer.h"
#include "LinkView.h"
#include "ScanMachine.h"

#include <QCoreApplication>

TcpConnect::TcpConnect(const LinkParts& parts) : m_parts(parts)
{
    // The client is also the context object, so these connections last as long as it does; this
    // object has to outlive the client's last event.
    TcpClient& tcp = m_parts.link.tcp();
    QObject::connect(
        &tcp, &TcpClient::connected, &tcp, [this](int code, const QString& text) { ipwIPPort1Connected(code, text); });
    QObject::connect(&tcp, &TcpClient::disconnected, &tcp, [this] { ipwIPPort1Disconnected(); });
    QObject::connect(
        &tcp, &TcpClient::errorOccurred, &tcp, [this](int code, const QString& text) { ipwIPPort1Error(code, text); });
    QObject::connect(&tcp, &TcpClient::readyToSend, &tcp, [this] { ipwIPPort1ReadyToSend(); });
}

void TcpConnect::log(const QString& text) { m_parts.view.logEvent(text); }

bool TcpConnect::waitForTcp()
{
    // Up to 100 passes of 100 ms give the attempt about ten seconds, and the pass number moves the
    // progress from 0 to 99.
    for (int pass = 0; pass < 100; ++pass) {
        if (m_parts.link.tcp().isConnected() || TCP_Error)
            break;
        m_parts.time.pause(100);
        m_parts.view.setProgress(pass);
        QCoreApplication::processEvents();
    }
    return m_parts.link.tcp().isConnected() && !TCP_Error;
}

void TcpConnect::connectTcp()
{
    const ConnectChoice choice = m_parts.view.connectChoice();
    TcpClient& tcp = m_parts.link.tcp();
    m_parts.server.shutDown();
    log(QStringLiteral("Server shutting down."));
    if (tcp.isConnected()) {
        tcp.disconnectFromHost();
        log(QStringLiteral("Disconnecting Client."));
    }
    const QString host = choice.host.trimmed();
    m_parts.view.showPanel(QStringLiteral("Connecting..") + host);
    log(QStringLiteral("Connecting Client."));
    m_parts.link.startConnection(DeviceLink::TcpLink);
    TCP_ErrorText.clear();
    tcp.connectToHost(host, static_cast<quint16>(choice.tcpPort.trimmed().toInt()));
    TCP_Error = false;
    m_parts.view.setProgressRange(100);
    m_parts.view.setProgress(0);

    if (waitForTcp()) {
        m_parts.link.ConnectTyp = DeviceLink::TcpLink;
        m_parts.view.showPanel(tcp.remoteHost() + QStringLiteral(" connected."));
        log(QStringLiteral("Client connected."));
        m_parts.machine.StartTimerScan(1000, ScanStart);
        log(QStringLiteral("Client start Brelix2 comm."));
        // A sent request leaves the busy state on; in this function only the failing paths switch
        // it off.
        if (m_parts.link.trySend(DeviceCommands::get(DeviceCommands::Keyword::MMSI)))
            return;
        emit abortConnecting();
        if (tcp.isConnected())
            tcp.disconnectFromHost();
        log(QStringLiteral("Brelix2 comm. failed!"));
        m_parts.view.error(QStringLiteral("TCP-Error"), QStringLiteral("TCP cannot send NMEA!"));
    } else if (TCP_Error) {
        // The client reported an error while the attempt was under way.
        log(QStringLiteral("Exception !!: ") + TCP_ErrorText);
        tcp.disconnectFromHost();
        log(QStringLiteral("Disconnecting Client."));
        m_parts.view.resetPanel(QStringLiteral("Client Disconnected."));
        m_parts.view.setEnabled(LinkControl::Connect, true);
        m_parts.link.ConnectTyp = DeviceLink::NoLink;
        m_parts.view.setBusy(false);
        return;
    } else {
        // Also ends an attempt that is still pending.
        tcp.disconnectFromHost();
        log(QStringLiteral("Client cannot connect!"));
    }
    // Reached after a timeout and after a first request that could not be sent; the error branch
    // has its own panel text and returns before this.
    m_parts.link.ConnectTyp = DeviceLink::NoLink;
    m_parts.view.resetPanel();
    m_parts.view.setEnabled(LinkControl::Connect, true);
    m_parts.view.setBusy(false);
}

void TcpConnect::ipwIPPort1Connected(int statusCode, const QString& description)
{
    // Zero alone is success: SocketTcpClient adds one to the socket error, so a refused
    // connection, error 0 in Qt, arrives here as 1. No flag is needed, as waitForTcp() asks the
    // client itself.
    if (statusCode == 0) {
        log(QStringLiteral("Client:OnConnected fired: OK"));
        return;
    }
    const QString text = QStringLiteral("Client: OnConnected fired: ") + description;
    m_parts.view.error(QStringLiteral("TCP-Error"), text);
    log(text);
    TCP_Error = true;
    TCP_ErrorText = description;
    m_parts.link.ConnectTyp = DeviceLink::NoLink;
}

void TcpConnect::ipwIPPort1Disconnected()
{
    m_parts.view.resetPanel();
    m_parts.view.setEnabled(LinkControl::Connect, true);
    m_parts.link.ConnectTyp = DeviceLink::NoLink;
    log(QStringLiteral("Client OnDisconn. fired."));
}

void TcpConnect::ipwIPPort1Error(int errorCode, const QString& description)
{
    const QString text = QStringLiteral("Client: OnError: ") + QString::number(errorCode) + description;
    m_parts.view.error(QStringLiteral("TCP-OnError"), text);
    log(text);
    // The flag is shared with a failed attempt, so an error right after connecting ends the wait
    // as a failure too.
    TCP_Error = true;
    TCP_ErrorText = description;
    m_parts.link.ConnectTyp = DeviceLink::NoLink;
    m_parts.view.resetPanel();
    m_parts.view.setEnabled(LinkControl::Connect, true);
}

void TcpConnect::ipwIPPort1ReadyToSend() { log(QStringLiteral("Client: OnReadyToSend fired.")); }
