#pragma once
// The one window of nmeaterm: pick a serial port, open it, and watch everything it receives on
// a black terminal screen. "COM Select" configures and (re)opens the port; the toggle
// "Start - Stop" closes it and opens it again with the same settings.

#include "SerialPort.h"

#include <QWidget>
#include <functional>

class Dialogs;
class PortConfigDialog;
class QLabel;
class QPushButton;
class QStatusBar;
class TerminalView;
class TimeSource;
class VectorPicture;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultPortNumber = 7;

    TForm1(Dialogs& dialogs, TimeSource& time, QWidget* parent = nullptr);
    ~TForm1() override;

    // Declared first: the terminal and the dialog below are bound to it.
    SerialPort VaComm1;

    QLabel* Label3;
    QPushButton* Button1;
    QPushButton* SpeedButton_StartStop;
    TerminalView* VaTerminal1;
    PortConfigDialog* VaConfigDialog1;
    VectorPicture* Image1;
    // The port, its speed and whether the terminal runs, always in view.
    QStatusBar* StatusBar;
    QLabel* Label_Port;
    QLabel* Label_Baud;
    QLabel* Label_State;

    // Runs the configuration dialog modally; tests put an answering function in its place.
    std::function<void()> execConfigDialog;

public slots:
    void Button1Click();
    void SpeedButton_StartStopClick();

private:
    void VaComm1LinkLost(const QString& reason);
    void showPortState();
    void showPlatformError(const QString& text);

    Dialogs& m_dialogs;
};
