#include "Connection.h"

#include "DeviceCommands.h"
#include "DeviceLink.h"
#include "Dialogs.h"
#include "MainPages.h"
#include "ScanMachine.h"

#include <QApplication>

namespace {
const QColor Lime(0, 255, 0);
} // namespace

Connection::Connection(const LinkParts& parts) : m_parts(parts), m_tcpConnect(parts, *this)
{
    m_parts.machine.registerSteps(1, 1, [this] { identificationStep(); });
    m_parts.link.DisplayTCP_Event = [this](const QString& s) { DisplayTCP_Event(s); };
}

void Connection::setBusy(bool busy)
{
    if (busy == m_busy || !qApp)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Connection::DisplayTCP_Event(const QString& Str)
{
    StaticPage& p = *m_parts.pages.Static;
    p.Memo_TCP_Events->appendPlainText(Str);
    p.Panel_TCP_Events->setText(Str);
    p.Panel_TCP_Events->repaint();
}

void Connection::resetPanel(const QString& caption)
{
    m_parts.pages.Static->Panel_Connect->setText(caption);
    m_parts.pages.Static->Panel_Connect->setNormalColor();
}

// ---- port listing ---------------------------------------------------------------------------

void Connection::PortScan()
{
    m_parts.pages.Static->Panel_Connect->setText(QStringLiteral("Scanning for COM-Ports. Wait..."));
    m_parts.pages.Static->Panel_Connect->repaint();
    setBusy(true);
    if (StartPortScan())
        setBusy(false);
    BitBtn_DisconnectClick();
    m_parts.pages.Static->Panel_Connect->setText(QStringLiteral("Disconnected"));
    setBusy(false);
}

bool Connection::StartPortScan()
{
    m_parts.link.closeSerial();
    NumberOfComs = 0;
    QComboBox* combo = m_parts.pages.Static->ComboBox_Port;
    combo->clear();
    ComPortListe = m_parts.link.serial().portNames ? m_parts.link.serial().portNames() : QStringList();
    combo->addItems(ComPortListe);
    combo->setCurrentIndex(-1); // shows "Select COM-Port" until the user picks one
    NumberOfComs = static_cast<qint32>(ComPortListe.size());
    ComTry = 0;
    return NumberOfComs > 0;
}

QString Connection::selectedPortName() const
{
    QComboBox* combo = m_parts.pages.Static->ComboBox_Port;
    const QString text = combo->currentText().trimmed();
    const int index = combo->currentIndex();
    if (index >= 0 && index < ComPortListe.size() && combo->itemText(index) == text)
        return ComPortListe.at(index);
    return text; // a typed device path
}

// ---- choosing the link ----------------------------------------------------------------------

void Connection::RadioButton_TCPIPClick()
{
    StaticPage& p = *m_parts.pages.Static;
    const bool tcp = p.RadioButton_TCPIP->isChecked();
    p.Edit_TCPIP->setEnabled(tcp);
    p.Edit_TCP_Port->setEnabled(tcp);
    p.ComboBox_Port->setEnabled(!tcp);
    p.RadioGroup_Baud->setVisible(!tcp);
    if (tcp)
        p.RadioGroup_Baud->setItemIndex(1);
    if (setUpdateEnabled)
        setUpdateEnabled(!tcp);
}

// ---- connecting -----------------------------------------------------------------------------

bool Connection::validateBeforeConnect()
{
    StaticPage& p = *m_parts.pages.Static;
    if (p.RadioButton_TCPIP->isChecked()) {
        bool ok = false;
        const int port = p.Edit_TCP_Port->text().trimmed().toInt(&ok);
        if (ok && port >= 1 && port <= 65535)
            return true;
        m_parts.dialogs.warning(
            QStringLiteral("Warning"), QStringLiteral("The TCP port must be a whole number from 1 to 65535."));
        return false;
    }
    if (!selectedPortName().isEmpty())
        return true;
    m_parts.dialogs.warning(
        QStringLiteral("Warning"), QStringLiteral("No COM port selected.\r\nSelect COM-Port first."));
    return false;
}

void Connection::BitBtn_ConnectClick()
{
    if (!validateBeforeConnect())
        return;
    setBusy(true);
    if (clearTerminal)
        clearTerminal();
    m_parts.pages.Static->BitBtn_Connect->setEnabled(false);
    m_parts.records.OwnShip.HWver.clear();
    m_parts.records.Scan.Schritt = 1;
    m_parts.records.Suppress_AIVD = true;
    m_parts.records.GpsOutputsStored = false;
    CheckCommunication();
}

void Connection::CheckCommunication()
{
    if (m_parts.pages.Static->RadioButton_COM->isChecked())
        connectSerial();
    else
        m_tcpConnect.connectTcp();
    if (m_parts.link.ConnectTyp != DeviceLink::NoLink)
        startForwarding();
}

void Connection::connectSerial()
{
    m_parts.link.closeSerial();
    m_parts.link.startConnection();
    ComTry = m_parts.pages.Static->ComboBox_Port->currentIndex() + 1;
    if (m_parts.link.serial().setPortName)
        m_parts.link.serial().setPortName(selectedPortName());
    m_parts.link.ConnectTyp = DeviceLink::SerialLink;
    bool ok = m_parts.link.openSerial();
    if (ok) {
        m_parts.records.Scan.Schritt = 1;
        m_parts.machine.StartTimerScan(1000, ScanStart);
        ok = m_parts.link.trySend(DeviceCommands::get(DeviceCommands::Keyword::MMSI));
    }
    if (!ok) {
        m_parts.link.ConnectTyp = DeviceLink::NoLink;
        Fehler_Abbruch();
        m_parts.link.closeSerial();
    }
}

void Connection::startForwarding()
{
    if (!startServer)
        return;
    DisplayTCP_Event(startServer() ? QStringLiteral("Server listening.") : QStringLiteral("Server failed to listen."));
}

// ---- identification (step 1) ----------------------------------------------------------------

void Connection::identificationStep()
{
    StaticPage& p = *m_parts.pages.Static;
    switch (m_parts.records.Scan.Status) {
    case ScanStart:
        p.Panel_Connect->setText(QStringLiteral("Connecting to Brelix2. Wait..."));
        setBusy(true);
        p.ProgressBar_Connect->setRange(0, 14);
        p.ProgressBar_Connect->setValue(1);
        m_parts.machine.StartTimerScan(100, ScanOn);
        Versuche = 3;
        break;
    case ScanOn:
        if (--Versuche == 0) {
            m_parts.records.Scan.Status = ScanFail;
            Fehler_Abbruch();
        } else if (ContPortScan()) {
            m_parts.machine.StartTimerScan(1000, ScanOn);
        } else {
            m_parts.records.Scan.Status = ScanFail;
            Fehler_Abbruch();
        }
        break;
    case ScanOK:
        showConnected();
        m_parts.records.Scan.Schritt = 2;
        m_parts.machine.StartTimerScan(100, ScanStart);
        break;
    case ScanFail:
        Fehler_Abbruch();
        break;
    default:
        break;
    }
}

void Connection::showConnected()
{
    StaticPage& p = *m_parts.pages.Static;
    p.Panel_Connect->setText(m_parts.link.ConnectTyp == DeviceLink::TcpLink
            ? m_parts.link.tcp().remoteHost() + QStringLiteral(" connected.")
            : QStringLiteral("Connected"));
    p.Panel_Connect->setColor(Lime);
    p.BitBtn_Connect->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_parts.pages.Admin->BitBtn_Reset,
             m_parts.pages.Cpa->BitBtn_ProgramCPA, m_parts.pages.Cpa->BitBtn_GetCPA,
             m_parts.pages.Anchor->BitBtn_GetAnchor, m_parts.pages.Anchor->BitBtn_ProgramAnchor, p.Shape_Reset})
        w->setEnabled(true);
    setBusy(false);
}

bool Connection::ContPortScan()
{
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
    if (m_parts.link.serial().setPortName)
        m_parts.link.serial().setPortName(selectedPortName());
    if (m_parts.link.openSerial() && m_parts.link.trySend(DeviceCommands::get(DeviceCommands::Keyword::MMSI)))
        return true;
    Fehler_Abbruch();
    m_parts.link.closeSerial();
    return false;
}

void Connection::Fehler_Abbruch()
{
    m_parts.machine.Timer_Scan().stop();
    // Without this, a port that talks but never answers would be opened again by the watchdog
    // a second after the box, or the program would end when that fails.
    m_parts.link.Timer_WatchDog().stop();
    setBusy(false);
    m_parts.records.Suppress_AIVD = false;
    m_parts.pages.Static->BitBtn_Connect->setEnabled(true);
    m_parts.pages.Static->BitBtn_Disconnect->setEnabled(false);
    resetPanel();
    m_parts.link.closeSerial();
    if (m_parts.records.Scan.Status == ScanFail)
        m_parts.dialogs.error(QStringLiteral("Error"), QStringLiteral("Connection failed."));
}

// ---- disconnecting --------------------------------------------------------------------------

void Connection::sendDisconnectSentences()
{
    const TDUT_Status& dut = m_parts.records.DUT_Status;
    // Codes that no read of this connection has stored would switch the GPS outputs off.
    if (m_parts.records.GpsOutputsStored)
        m_parts.link.SendNMEA(DeviceCommands::setGpsConf(dut.GPS_Output_1, dut.GPS_Output_2));
    using DeviceCommands::Report;
    for (Report report : {Report::ADC, Report::LED, Report::SD}) {
        m_parts.time.pause(200);
        m_parts.link.SendNMEA(DeviceCommands::debug(report, false));
    }
}

void Connection::BitBtn_DisconnectClick()
{
    m_parts.link.Timer_WatchDog().stop();
    QCoreApplication::processEvents();
    TcpClient& tcp = m_parts.link.tcp();
    if (m_parts.link.serialOpen() || tcp.isConnected()) {
        sendDisconnectSentences();
        if (!(terminalVisible && terminalVisible())) {
            m_parts.link.closeSerial();
            if (tcp.isConnected()) {
                tcp.disconnectFromHost();
                DisplayTCP_Event(QStringLiteral("Disconnecting Client."));
            }
            m_parts.link.ConnectTyp = DeviceLink::NoLink;
            if (serverListening && serverListening()) {
                if (stopServer)
                    stopServer();
                DisplayTCP_Event(QStringLiteral("Shutting down Server."));
            }
        }
    }
    StaticPage& p = *m_parts.pages.Static;
    p.BitBtn_Connect->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{p.BitBtn_Disconnect, p.BitBtn_Save,
             m_parts.pages.Admin->BitBtn_Reset, m_parts.pages.Cpa->BitBtn_ProgramCPA, m_parts.pages.Cpa->BitBtn_GetCPA,
             m_parts.pages.Anchor->BitBtn_ProgramAnchor, m_parts.pages.Anchor->BitBtn_GetAnchor})
        w->setEnabled(false);
    resetPanel();
    for (QLineEdit* e :
        {p.Edit_ShipsName, p.Edit_MMSI, p.Edit_MMSI2, p.Edit_A, p.Edit_B, p.Edit_D, p.Edit_C, p.Edit_CallSign})
        e->clear();
    m_parts.pages.Diag->Label_VoltTx->setText(QStringLiteral("-"));
    m_parts.pages.Diag->Label_Transmitter->setText(QStringLiteral("Standby"));
}

void Connection::FormClose()
{
    BitBtn_DisconnectClick();
    m_parts.link.closeSerial();
}

void Connection::Memo_TCP_EventsMouseDown()
{
    if (m_parts.dialogs.confirm(QStringLiteral("Confirmation"), QStringLiteral("Clear?")))
        m_parts.pages.Static->Memo_TCP_Events->clear();
}
