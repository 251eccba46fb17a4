/*
 * Opens a serial or TCP link, finds out whether a transponder answers on it, and takes the link
 * down again. Connect sends an MMSI request and leaves the waiting to step 1 of the polling
 * machine, which repeats the request until the scan status turns to ScanOK or the tries run out.
 * Success moves to step 2, where ConfigRead takes over; failure goes through Fehler_Abbruch.
 * Disconnect first restores the GPS output codes ConfigRead stored and switches the reports off,
 * and only then forgets the unit.
 */
#include "Connection.h"

#include "DeviceCommands.h"
#include "DeviceLink.h"
#include "ForwardServer.h"
#include "LinkView.h"
#include "ScanMachine.h"

#include <QCoreApplication>

Connection::Connection(const LinkParts& parts) : m_parts(parts), m_tcpConnect(parts)
{
    m_parts.machine.registerSteps(1, 1, [this] { identificationStep(); });
    // TcpConnect reports a failed attempt by signal, so a TCP failure gets the same cleanup as a
    // serial one.
    QObject::connect(&m_tcpConnect, &TcpConnect::abortConnecting, &m_tcpConnect, [this] { Fehler_Abbruch(); });
}

// ---- port listing ---------------------------------------------------------------------------

void Connection::PortScan()
{
    m_parts.view.showPanel(QStringLiteral("Scanning for COM-Ports. Wait..."));
    m_parts.view.setBusy(true);
    if (StartPortScan())
        m_parts.view.setBusy(false);
    // Runs even with no link open: it also resets the buttons and the static data and forgets the
    // unit, so a new port list starts from the disconnected state.
    BitBtn_DisconnectClick();
    m_parts.view.showPanel(QStringLiteral("Disconnected"));
    m_parts.view.setBusy(false);
}

bool Connection::StartPortScan()
{
    // The port is closed before the list is rebuilt, and the old count and position are dropped
    // with the old list.
    m_parts.link.closeSerial();
    NumberOfComs = 0;
    ComPortListe = m_parts.link.serial().portNames();
    m_parts.view.showPortList(ComPortListe); // shows "Select COM-Port" until the user picks one
    NumberOfComs = static_cast<qint32>(ComPortListe.size());
    ComTry = 0;
    return NumberOfComs > 0;
}

QString Connection::selectedPortName() const
{
    // An index outside the list, such as -1 for a typed entry, falls through to the text. An empty
    // result means that nothing was chosen, which validateBeforeConnect relies on.
    const ConnectChoice choice = m_parts.view.connectChoice();
    if (choice.portIndex >= 0 && choice.portIndex < ComPortListe.size())
        return ComPortListe.at(choice.portIndex);
    return choice.portName.trimmed(); // a typed device path
}

// ---- connecting -----------------------------------------------------------------------------

bool Connection::validateBeforeConnect()
{
    const ConnectChoice choice = m_parts.view.connectChoice();
    if (choice.tcp) {
        bool ok = false;
        const int port = choice.tcpPort.trimmed().toInt(&ok);
        // An empty or non-numeric text leaves ok false. 1 and 65535 pass, 0 and 65536 do not.
        if (ok && port >= 1 && port <= 65535)
            return true;
        m_parts.view.warning(
            QStringLiteral("Warning"), QStringLiteral("The TCP port must be a whole number from 1 to 65535."));
        return false;
    }
    if (!selectedPortName().isEmpty())
        return true;
    m_parts.view.warning(QStringLiteral("Warning"), QStringLiteral("No COM port selected.\r\nSelect COM-Port first."));
    return false;
}

void Connection::BitBtn_ConnectClick()
{
    // Checked before anything is changed, so a rejected choice leaves the window, the records and
    // a running sequence as they were.
    if (!validateBeforeConnect())
        return;
    m_parts.view.setBusy(true);
    m_parts.view.clearTerminal();
    m_parts.view.setEnabled(LinkControl::Connect, false);
    m_parts.records.OwnShip.HWver.clear();
    // A sequence still timing out on the link that was closed can reach no device any more.
    m_parts.machine.endSequence();
    m_parts.machine.claimSequence(1, true);
    // Nothing is known yet of the unit this connection finds.
    forgetUnit();
    CheckCommunication();
}

void Connection::CheckCommunication()
{
    if (m_parts.view.connectChoice().tcp)
        m_tcpConnect.connectTcp();
    else
        connectSerial();
    // Whenever a link was opened, its lines are offered to a forwarding client; a server that
    // cannot listen is only logged.
    if (m_parts.link.ConnectTyp != DeviceLink::NoLink)
        m_parts.server.startListening();
}

void Connection::connectSerial()
{
    m_parts.link.closeSerial();
    // Turns the list index into a position counted from 1, to be compared with NumberOfComs in
    // ContPortScan. With three ports the last one has index 2 and gives 3, which is still within
    // the count; an index of -1 gives 0.
    ComTry = m_parts.view.connectChoice().portIndex + 1;
    m_parts.link.serial().setPortName(selectedPortName());
    m_parts.link.startConnection(DeviceLink::SerialLink);
    m_parts.link.ConnectTyp = DeviceLink::SerialLink;
    bool ok = m_parts.link.openSerial();
    // The panel only reads "Disconnected"; the status bar says when the user may not open ports.
    m_parts.view.showStatus(ok ? QString() : m_parts.link.serial().port().openFailureHint());
    if (ok) {
        // The timer is started before the first request is sent; identificationStep then does its
        // ScanStart part and later repeats the request.
        m_parts.machine.StartTimerScan(1000, ScanStart);
        ok = m_parts.link.trySend(DeviceCommands::get(DeviceCommands::Keyword::MMSI));
    }
    if (!ok) {
        // Cleared here so that CheckCommunication, which looks at ConnectTyp next, does not start
        // the forwarding server for a link that failed.
        m_parts.link.ConnectTyp = DeviceLink::NoLink;
        Fehler_Abbruch();
        m_parts.link.closeSerial();
    }
}

// ---- identification (step 1) ----------------------------------------------------------------

void Connection::identificationStep()
{
    switch (m_parts.records.Scan.Status) {
    case ScanStart:
        m_parts.view.showPanel(QStringLiteral("Connecting to Brelix2. Wait..."));
        m_parts.view.setBusy(true);
        m_parts.view.setProgressRange(14);
        m_parts.view.setProgress(1);
        m_parts.machine.StartTimerScan(100, ScanOn);
        // Counted down before use, so 3 gives two repeats: 3 to 2 sends, 2 to 1 sends, 1 to 0
        // gives up. With the request sent by connectSerial, a serial unit is asked three times.
        Versuche = 3;
        break;
    case ScanOn:
        if (--Versuche == 0) {
            m_parts.records.Scan.Status = ScanFail;
            Fehler_Abbruch();
        } else if (ContPortScan()) {
            m_parts.machine.StartTimerScan(1000, ScanOn);
        } else {
            // ContPortScan has already cleaned up while the status was still ScanOn. This second
            // call, now with ScanFail, is the one that brings up the error box.
            m_parts.records.Scan.Status = ScanFail;
            Fehler_Abbruch();
        }
        break;
    case ScanOK:
        showConnected();
        m_parts.machine.nextStep(2);
        break;
    case ScanFail:
        Fehler_Abbruch();
        break;
    default:
        break;
    }
}

// Leaves Save and Disconnect alone; ConfigRead enables them in its step 0, once the configuration
// read has ended.
void Connection::showConnected()
{
    m_parts.view.showPanel(m_parts.link.ConnectTyp == DeviceLink::TcpLink
            ? m_parts.link.tcp().remoteHost() + QStringLiteral(" connected.")
            : QStringLiteral("Connected"));
    m_parts.view.setPanelColour(PanelColour::Lime);
    m_parts.view.setEnabled(LinkControl::Connect, false);
    m_parts.view.setEnabled(LinkControl::DeviceButtons, true);
    m_parts.view.setEnabled(LinkControl::ServiceArea, true);
    m_parts.view.setBusy(false);
}

bool Connection::ContPortScan()
{
    // TCP repeats the request on the connection it has, whereas a serial port is closed and opened
    // again before each repeat.
    if (m_parts.link.ConnectTyp == DeviceLink::TcpLink) {
        if (m_parts.link.trySend(DeviceCommands::get(DeviceCommands::Keyword::MMSI)))
            return true;
        Fehler_Abbruch();
        if (m_parts.link.tcp().isConnected())
            m_parts.link.tcp().disconnectFromHost();
        m_parts.link.ConnectTyp = DeviceLink::NoLink;
        return false;
    }
    m_parts.link.closeSerial();
    if (ComTry > NumberOfComs) {
        Fehler_Abbruch();
        m_parts.link.closeSerial();
        return false;
    }
    m_parts.link.serial().setPortName(selectedPortName());
    // The request is tried only if the port opened; either failure ends the attempt in the same
    // way.
    if (m_parts.link.openSerial() && m_parts.link.trySend(DeviceCommands::get(DeviceCommands::Keyword::MMSI)))
        return true;
    Fehler_Abbruch();
    m_parts.link.closeSerial();
    return false;
}

// Ends a connection attempt and returns the window to its unconnected state. The error box appears
// only when Scan.Status is ScanFail, so a caller that wants it must set that first. Only the
// serial port is closed here; ContPortScan disconnects TCP itself after a failed send.
void Connection::Fehler_Abbruch()
{
    m_parts.machine.endSequence();
    // Without this, a port that talks but never answers would be opened again by the watchdog
    // a second after the box, or the program would end when that fails.
    m_parts.link.Timer_WatchDog().stop();
    m_parts.view.setBusy(false);
    m_parts.view.setEnabled(LinkControl::Connect, true);
    m_parts.view.setEnabled(LinkControl::Disconnect, false);
    m_parts.view.resetPanel();
    m_parts.link.closeSerial();
    if (m_parts.records.Scan.Status == ScanFail)
        m_parts.view.error(QStringLiteral("Error"), QStringLiteral("Connection failed."));
}

// ---- disconnecting --------------------------------------------------------------------------

void Connection::sendDisconnectSentences()
{
    const TDUT_Status& dut = m_parts.records.DUT_Status;
    // Both codes must be known, since one sentence sets both outputs. Stored codes 2 and 0 give
    // "PKSV,SET,GPSCONF,2,2,0"; if the read never reached step 14, nothing is written.
    if (hasValue(dut.GPS_Output_1) && hasValue(dut.GPS_Output_2))
        m_parts.link.SendNMEA(DeviceCommands::setGpsConf(dut.GPS_Output_1, dut.GPS_Output_2));
    using DeviceCommands::Report;
    for (Report report : {Report::ADC, Report::LED, Report::SD}) {
        // The pause comes before each report sentence, so it also separates the first one from the
        // GPS setting.
        m_parts.time.pause(200);
        m_parts.link.SendNMEA(DeviceCommands::debug(report, false));
    }
}

void Connection::BitBtn_DisconnectClick()
{
    // Stopped first, so that the watchdog cannot reopen the port while it is being closed.
    m_parts.link.Timer_WatchDog().stop();
    QCoreApplication::processEvents();
    TcpClient& tcp = m_parts.link.tcp();
    if (m_parts.link.serialOpen() || tcp.isConnected()) {
        sendDisconnectSentences();
        // With the terminal visible the link, ConnectTyp and the server stay as they are; the
        // sentences have still been sent, and the controls below are still reset.
        if (!m_parts.view.terminalVisible()) {
            m_parts.link.closeSerial();
            if (tcp.isConnected()) {
                tcp.disconnectFromHost();
                m_parts.view.logEvent(QStringLiteral("Disconnecting Client."));
            }
            m_parts.link.ConnectTyp = DeviceLink::NoLink;
            if (m_parts.server.isListening()) {
                m_parts.server.shutDown();
                m_parts.view.logEvent(QStringLiteral("Shutting down Server."));
                m_parts.server.TCP_Server_active = false;
            }
        }
    }
    m_parts.view.setEnabled(LinkControl::Connect, true);
    m_parts.view.setEnabled(LinkControl::Disconnect, false);
    m_parts.view.setEnabled(LinkControl::Save, false);
    m_parts.view.setEnabled(LinkControl::DeviceButtons, false);
    m_parts.view.resetPanel();
    m_parts.view.clearStaticData();
    // The next unit is another one, or this one changed meanwhile.
    forgetUnit();
}

// Must run after sendDisconnectSentences, which needs the stored codes. Clearing them keeps one
// unit's GPS choice from being written to the next.
void Connection::forgetUnit()
{
    m_parts.records.DUT_Status.GPS_Output_1 = m_parts.records.DUT_Status.GPS_Output_2 = NoValue;
    m_parts.records.settings.clear();
}

void Connection::FormClose()
{
    BitBtn_DisconnectClick();
    // Needed because Disconnect leaves the port open while the terminal is visible.
    m_parts.link.closeSerial();
}
