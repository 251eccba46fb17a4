#pragma once
// What the link logic needs from the window around it: the user's choices, the connection
// state to show, the event log, and the modal boxes. The main window implements it on its pages
// (MainView); tests implement it with a recording double. Every member is pure, so a window that
// forgets one does not build.

#include "DeviceReplies.h"

#include <QString>
#include <QStringList>

enum class PanelColour { Normal, Lime };

// Controls of the window that the connection code enables and disables.
enum class LinkControl {
    Connect,
    Disconnect,
    Save,
    DeviceButtons, // "FACTORY RESET", the CPA and anchor program and get buttons
    ServiceArea,   // the hidden click area of the service password dialog
};

// The link the user chose in the connection group.
struct ConnectChoice {
    bool tcp = false;
    int portIndex = -1; // position in the port list, -1 when a path was typed or nothing chosen
    QString portName;   // the system name of the chosen port, or the typed device path
    QString host;
    QString tcpPort;
};

class LinkView : public ReplySink {
public:
    virtual ConnectChoice connectChoice() const = 0;
    // The selection of the two GPS output groups as the window shows it now.
    virtual Reply::GpsOutputs gpsOutputs() const = 0;
    virtual bool terminalVisible() const = 0;
    // The "Transmitter" line reads "Standby" (no own transmission since connecting).
    virtual bool transmitterStandby() const = 0;

    virtual void showPortList(const QStringList& names) = 0;
    virtual void showPanel(const QString& text) = 0;
    // The window's status bar: what the panel has no words for (why a port would not open).
    virtual void showStatus(const QString& text) = 0;
    virtual void setPanelColour(PanelColour colour) = 0;
    // The panel's idle text in the normal colour.
    void resetPanel(const QString& caption = QStringLiteral("Disconnected"))
    {
        showPanel(caption);
        setPanelColour(PanelColour::Normal);
    }
    virtual void setProgressRange(int maximum) = 0;
    virtual void setProgress(int value) = 0;
    virtual void setEnabled(LinkControl control, bool enabled) = 0;
    // Disconnect empties the static data edits and resets the transmitter labels.
    virtual void clearStaticData() = 0;
    // Appends a line to the TCP event log and shows it above the log at once.
    virtual void logEvent(const QString& text) = 0;
    virtual void setBusy(bool busy) = 0;
    virtual void clearTerminal() = 0;
    virtual void restartOwnReportAges() = 0;

    // Modal boxes; they return when the user has closed them.
    virtual void warning(const QString& caption, const QString& text) = 0;
    virtual void error(const QString& caption, const QString& text) = 0;
    // Ends the program (a silent serial port that cannot be opened again).
    virtual void closeMainWindow() = 0;
};
