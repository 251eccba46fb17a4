#pragma once
// The "Static data" page: connection group, the vessel's static data, antenna position, the
// output settings, and the TCP event log that sits beyond the page's visible width.

#include "Controls.h"
#include "DeviceReplies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class StaticPage : public QWidget {
    Q_OBJECT
public:
    explicit StaticPage(QWidget* parent = nullptr);

    // Connection and Status
    QRadioButton* RadioButton_COM;
    QRadioButton* RadioButton_TCPIP;
    QComboBox* ComboBox_Port;
    QLineEdit* Edit_TCPIP;
    QLineEdit* Edit_TCP_Port;
    QPushButton* BitBtn_Connect;
    QPushButton* BitBtn_Disconnect;
    Panel* Panel_Connect;
    QProgressBar* ProgressBar_Connect;
    // Static Data
    QLineEdit* Edit_ShipsName;
    QLineEdit* Edit_CallSign;
    QLineEdit* Edit_MMSI;
    QLineEdit* Edit_MMSI2;
    QComboBox* ComboBox_Type;
    // How to connect / vessel dimensions
    Panel* Panel_ProductLabel;
    QWidget* Shape_Terminal; // invisible click area of the service functions
    QWidget* Shape_Reset;    // invisible click area of the service password dialog
    QLineEdit* Edit_A;
    QLineEdit* Edit_B;
    QLineEdit* Edit_C;
    QLineEdit* Edit_D;
    // Output settings
    RadioGroup* RadioGroup_GPS_Out1;
    RadioGroup* RadioGroup_GPS_Out2;
    RadioGroup* RadioGroup_Baud;
    RadioGroup* RadioGroup_MUX;
    QGroupBox* GroupBox_DFilt;
    QComboBox* ComboBox_DFilt;
    QCheckBox* CheckBox_DFilt_NMEA_en;
    QCheckBox* CheckBox_DFilt_USB_en;
    QGroupBox* GroupBox_MUX_Output;
    QCheckBox* CheckBox_MUX_Plotter;
    QCheckBox* CheckBox_MUX_USB;
    QPushButton* BitBtn_Save;
    // TCP event log, at most MaxTcpEventLines lines (the newest)
    static constexpr int MaxTcpEventLines = 10000;
    Panel* Panel_TCP_Events;
    QPlainTextEdit* Memo_TCP_Events;

    static const QStringList& shipTypes();
    static const QStringList& rangeFilters();

    // The values of the transponder's answers that this page shows.
    void show(const Reply::Mmsi& v);
    void show(const Reply::StaticData& v);
    void show(const Reply::ShipType& v);
    void show(const Reply::Version& v);
    void show(const Reply::OutputBaud& v);
    void show(const Reply::Mux& v);
    void show(const Reply::GpsOutputs& v);
    void show(const Reply::TargetFilter& v);
    void show(const Reply::TargetFilterGroup& v);
    using QWidget::show;

signals:
    // Right mouse button on the TCP event log.
    void memoTcpEventsRightClicked();
    // The user chose the serial (false) or the TCP link (true).
    void linkChoiceChanged(bool tcp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RadioButton_TCPIPClick();
    void buildConnectionGroup();
    void buildStaticGroup();
    void buildPictures();
    void buildOutputGroups();
};
