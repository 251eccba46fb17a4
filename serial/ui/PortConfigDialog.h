#pragma once
// The modal "COM port configuration" dialog bound to one serial port: port (the ports the system
// lists, or a typed device path such as a pseudo-terminal), baud rate, data bits, parity, stop
// bits and flow control. OK writes the choice to the port; Cancel leaves the port as it was.

#include "SerialPort.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;

class PortConfigDialog : public QDialog {
    Q_OBJECT
public:
    explicit PortConfigDialog(SerialPort& port, QWidget* parent = nullptr);

    // Shows the port's current settings and runs the dialog modally; returns its result.
    int execute();
    // Fills the controls from the port (and refreshes the list of ports present).
    void load();
    // The settings the controls show; valid only when choiceValid().
    SerialSettings chosenSettings() const;
    bool choiceValid() const;

    void accept() override;

    QComboBox* ComboBox_Port;
    QComboBox* ComboBox_BaudRate;
    QComboBox* ComboBox_DataBits;
    QComboBox* ComboBox_Parity;
    QComboBox* ComboBox_StopBits;
    QComboBox* ComboBox_FlowControl;

private:
    void updateOkButton();

    SerialPort& m_port;
    QDialogButtonBox* m_buttons;
};
