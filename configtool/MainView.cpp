/*
 * Turns the link logic's requests into reads and writes on the pages, the terminal, the window and
 * the dialog boxes. Answers pass through MainPages::show(), and render() itself adds only the
 * window title. Apart from the busy flag no state is kept here: the connection choices and the
 * transmitter's standby state are read back from the widgets, so some widget texts are data as
 * well as display.
 */
#include "MainView.h"

#include "Dialogs.h"
#include "MainPages.h"
#include "pages/UnitTerminal.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

MainView::MainView(MainPages& pages, Dialogs& dialogs, QWidget& window, TFormTerminal& terminal)
    : m_pages(pages), m_dialogs(dialogs), m_window(window), m_terminal(terminal)
{
}

ConnectChoice MainView::connectChoice() const
{
    const StaticPage& p = *m_pages.Static;
    ConnectChoice choice;
    choice.tcp = p.RadioButton_TCPIP->isChecked();
    const QString text = p.ComboBox_Port->currentText().trimmed();
    // An editable combo box can keep its current index while other text is typed, so the index
    // alone may name the wrong port. With item 2 selected and a different path typed over it,
    // itemText(2) no longer equals the text: portIndex becomes -1 and portName carries the typed
    // path.
    const int index = p.ComboBox_Port->currentIndex();
    // A typed device path that is no item of the list is used as it is.
    choice.portIndex = index >= 0 && p.ComboBox_Port->itemText(index) == text ? index : -1;
    choice.portName = text;
    choice.host = p.Edit_TCPIP->text();
    choice.tcpPort = p.Edit_TCP_Port->text();
    return choice;
}

Reply::GpsOutputs MainView::gpsOutputs() const
{
    return {m_pages.Static->RadioGroup_GPS_Out1->itemIndex(), m_pages.Static->RadioGroup_GPS_Out2->itemIndex()};
}

bool MainView::terminalVisible() const { return m_terminal.isVisible(); }

void MainView::render(const DeviceReply& value)
{
    m_pages.show(value);
    // The optional sVariant is tested before it is read: a version answer that does not state the
    // variant leaves the title as it is.
    if (const auto* version = std::get_if<Reply::Version>(&value); version && version->sVariant)
        m_window.setWindowTitle(
            *version->sVariant ? QStringLiteral("Brelix2-S Programming Tool") : QStringLiteral("Brelix2 Programming-Tool"));
}

void MainView::showPortList(const QStringList& names)
{
    QComboBox* combo = m_pages.Static->ComboBox_Port;
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(-1); // shows "Select COM-Port" until the user picks one
}

void MainView::showPanel(const QString& text)
{
    m_pages.Static->Panel_Connect->setText(text);
    // repaint() draws at once instead of queuing a paint event, so the text appears even if the
    // caller does not return to the event loop for a while.
    m_pages.Static->Panel_Connect->repaint();
}

void MainView::setPanelColour(PanelColour colour)
{
    Panel* panel = m_pages.Static->Panel_Connect;
    if (colour == PanelColour::Lime)
        panel->setColor(QColor(0, 255, 0));
    else
        panel->setNormalColor();
}

void MainView::setProgressRange(int maximum) { m_pages.Static->ProgressBar_Connect->setRange(0, maximum); }

void MainView::setProgress(int value) { m_pages.Static->ProgressBar_Connect->setValue(value); }

void MainView::setEnabled(LinkControl control, bool enabled)
{
    StaticPage& p = *m_pages.Static;
    switch (control) {
    case LinkControl::Connect:
        p.BitBtn_Connect->setEnabled(enabled);
        break;
    case LinkControl::Disconnect:
        p.BitBtn_Disconnect->setEnabled(enabled);
        break;
    case LinkControl::Save:
        // ProfileMenu refuses export and import while this button is disabled, so a change to when
        // it is enabled also changes when profiles can be used.
        p.BitBtn_Save->setEnabled(enabled);
        break;
    case LinkControl::DeviceButtons:
        for (QWidget* w : std::initializer_list<QWidget*>{m_pages.Admin->BitBtn_Reset, m_pages.Cpa->BitBtn_ProgramCPA,
                 m_pages.Cpa->BitBtn_GetCPA, m_pages.Anchor->BitBtn_GetAnchor, m_pages.Anchor->BitBtn_ProgramAnchor})
            w->setEnabled(enabled);
        break;
    case LinkControl::ServiceArea:
        p.Shape_Reset->setEnabled(enabled);
        break;
    }
}

void MainView::clearStaticData()
{
    StaticPage& p = *m_pages.Static;
    for (QLineEdit* e :
        {p.Edit_ShipsName, p.Edit_MMSI, p.Edit_MMSI2, p.Edit_A, p.Edit_B, p.Edit_D, p.Edit_C, p.Edit_CallSign})
        e->clear();
    m_pages.Diag->Label_VoltTx->setText(QStringLiteral("-"));
    // transmitterStandby() compares the label with exactly this word, so it returns true after a
    // clear. Change both places together.
    m_pages.Diag->Label_Transmitter->setText(QStringLiteral("Standby"));
}

void MainView::logEvent(const QString& text)
{
    StaticPage& p = *m_pages.Static;
    p.Memo_TCP_Events->appendPlainText(text);
    p.Panel_TCP_Events->setText(text);
    p.Panel_TCP_Events->repaint();
}

void MainView::setBusy(bool busy)
{
    // Qt stacks override cursors, so each set needs exactly one restore. Letting only changes
    // through keeps them paired: true, true, false sets once and restores once. Without an
    // application object the flag stays unchanged too, in step with the cursor stack.
    if (busy == m_busy || !qApp)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainView::clearTerminal() { m_terminal.log().clear(); }

void MainView::restartOwnReportAges() { emit ownReportAgesRestarted(); }

bool MainView::transmitterStandby() const
{
    return m_pages.Diag->Label_Transmitter->text() == QLatin1String("Standby");
}

void MainView::warning(const QString& caption, const QString& text) { m_dialogs.warning(caption, text); }

void MainView::error(const QString& caption, const QString& text) { m_dialogs.error(caption, text); }

void MainView::closeMainWindow() { m_window.close(); }

void MainView::showStatus(const QString& text)
{
    // The window is held as a plain QWidget; if it is not a QMainWindow, the text is dropped.
    if (auto* window = qobject_cast<QMainWindow*>(&m_window))
        window->statusBar()->showMessage(text);
}
