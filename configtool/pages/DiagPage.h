#pragma once
// The "Diagnostics" page: the controls the connection sequence and the reply parsers fill.
// The measurement, LED and message views are added with the diagnostics handlers.

#include "Controls.h"
#include "DeviceReplies.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class DiagPage : public QWidget {
    Q_OBJECT
public:
    explicit DiagPage(QWidget* parent = nullptr);

    QLabel* Label_MMSI;        // "Valid MMSI" line
    QLabel* Label_Transmitter; // "Transmitter" line
    QLabel* Label_VoltTx;      // "Supply Voltage (TX)"
    QLabel* Label_FwdPwr_Caption;
    QLabel* Label_FwdPwr;
    QLabel* Label_RevPwr_Caption;
    QLabel* Label_RevPwr;
    QCheckBox* CheckBox_VSWR_Off;
    QPushButton* Button_VSWR_Save;
    RadioGroup* RadioGroup_Alarm;
    QPlainTextEdit* Memo1; // raw-line view, shown only by the service functions

    void show(const Reply::Mmsi& v);
    void show(const Reply::AlarmOutput& v);
    void show(const Reply::Vswr& v);
    using QWidget::show;
};
