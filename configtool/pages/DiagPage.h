#pragma once
// The "Diagnostics" page: the hardware status lines, the LED lamps, the error and warning lists,
// the SD card state, and the raw-data memos that only the service functions show.

#include "Controls.h"
#include "DeviceReplies.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <array>

// A round lamp of 17 by 17 pixels with a grey outline.
class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);
    QColor brush() const { return m_brush; }
    void setBrush(const QColor& colour);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_brush;
};

class DiagPage : public QWidget {
    Q_OBJECT
public:
    explicit DiagPage(QWidget* parent = nullptr);

    QLabel* Label_MMSI;        // "Valid MMSI" line
    QLabel* Label_Fix;         // "GPS position Fix"
    QLabel* Label_GpsError;    // "GPS Error", fixed
    QLabel* Label_Satellites;  // "Satellites in view/used"
    QLabel* Label_Transmitter; // "Transmitter" line (Label_Tx of the connection state)
    QLabel* Label_Receiver;    // "Receiver" line (Label_Rx)
    QLabel* Label_VoltIdle;    // "Supply Voltage (Idle)"
    QLabel* Label_VoltTx;      // "Supply Voltage (TX)"
    QLabel* Label_RSSI1;
    QLabel* Label_RSSI2;
    QLabel* Label_FwdPwr_Caption;
    QLabel* Label_FwdPwr;
    QLabel* Label_RevPwr_Caption;
    QLabel* Label_RevPwr;
    QCheckBox* CheckBox_VSWR_Off;
    QPushButton* Button_VSWR_Save;
    QLineEdit* Edit_SD_Status;
    RadioGroup* RadioGroup_Alarm;
    // Lamps by LED bit: Warning, All OK, Error, Safety Related Message, RX Only, RX, TX, alarm.
    std::array<Shape*, 8> Shape_LED;
    QTableWidget* StringGrid_Errors;
    QTableWidget* StringGrid_Warnings;
    // Raw-data views, hidden until the service functions show them: GGA, GSV, RMC, TXT, ALR (by
    // RawFields::Memo) with their captions, and every received line.
    std::array<QPlainTextEdit*, 5> Memo_Raw;
    std::array<QLabel*, 5> Label_Raw;
    QPlainTextEdit* Memo1;

    void show(const Reply::Mmsi& v);
    void show(const Reply::AlarmOutput& v);
    void show(const Reply::Vswr& v);
    void show(const Reply::Leds& v);
    void show(const Reply::Adc& v);
    void show(const Reply::SdCard& v);
    void show(const Reply::Gps& v);
    void show(const Reply::RawFields& v);
    void show(const Reply::MessageList& v);
    void show(const Reply::ReceiverOk&);
    void show(const Reply::TransmitterOk&);
    using QWidget::show;
};
