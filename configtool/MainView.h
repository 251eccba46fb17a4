#pragma once
// The link logic's view of the main window: the connection group's choices and state on the
// "Static data" page, the event log, the values of the transponder's answers on their pages,
// the window caption, and the modal boxes through the Dialogs seam.

#include "LinkView.h"

#include <QObject>

class Dialogs;
class MainPages;
class QWidget;
class TFormTerminal;

class MainView final : public QObject, public LinkView {
    Q_OBJECT
public:
    MainView(MainPages& pages, Dialogs& dialogs, QWidget& window, TFormTerminal& terminal);

    ConnectChoice connectChoice() const override;
    Reply::GpsOutputs gpsOutputs() const override;
    bool terminalVisible() const override;
    bool transmitterStandby() const override;

    void render(const DeviceReply& value) override;
    void showPortList(const QStringList& names) override;
    void showPanel(const QString& text) override;
    void showStatus(const QString& text) override;
    void setPanelColour(PanelColour colour) override;
    void setProgressRange(int maximum) override;
    void setProgress(int value) override;
    void setEnabled(LinkControl control, bool enabled) override;
    void clearStaticData() override;
    void logEvent(const QString& text) override;
    void setBusy(bool busy) override;
    void clearTerminal() override;
    void restartOwnReportAges() override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& caption, const QString& text) override;
    void closeMainWindow() override;

signals:
    // A connection has been completed: the own-transmissions view starts its ages (Init_Time_Stamp).
    void ownReportAgesRestarted();

private:
    MainPages& m_pages;
    Dialogs& m_dialogs;
    QWidget& m_window;
    TFormTerminal& m_terminal;
    bool m_busy = false;
};
