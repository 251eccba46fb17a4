#include "DiagPage.h"

#include <QGroupBox>

namespace {
QLabel* line(const QString& caption, const QString& value, int y, QWidget* parent, QLabel** captionOut = nullptr)
{
    auto* c = new QLabel(caption, parent);
    c->setGeometry(8, y, 150, 18);
    auto* v = new QLabel(value, parent);
    v->setGeometry(160, y, 100, 18);
    v->setAccessibleName(caption);
    if (captionOut)
        *captionOut = c;
    return v;
}
} // namespace

DiagPage::DiagPage(QWidget* parent) : QWidget(parent)
{
    auto* status = new QGroupBox(QStringLiteral("Hardware Status"), this);
    status->setGeometry(4, 2, 280, 190);
    Label_MMSI = line(QStringLiteral("Valid MMSI"), QStringLiteral("Not Programmed"), 18, status);
    Label_Transmitter = line(QStringLiteral("Transmitter"), QStringLiteral("Standby"), 38, status);
    Label_VoltTx = line(QStringLiteral("Supply Voltage (TX)"), QStringLiteral("-"), 58, status);
    Label_FwdPwr = line(QStringLiteral("TX Forward power"), QStringLiteral("-"), 78, status, &Label_FwdPwr_Caption);
    Label_RevPwr = line(QStringLiteral("TX Reverse power"), QStringLiteral("-"), 98, status, &Label_RevPwr_Caption);
    CheckBox_VSWR_Off = new QCheckBox(QStringLiteral("VSWR-Check  OFF"), status);
    CheckBox_VSWR_Off->setGeometry(8, 122, 150, 20);
    Button_VSWR_Save = new QPushButton(QStringLiteral("Save"), status);
    Button_VSWR_Save->setGeometry(160, 120, 80, 24);
    Button_VSWR_Save->hide();
    // The box's handler offers its "Save" button whenever the state changes.
    connect(CheckBox_VSWR_Off, &QCheckBox::toggled, Button_VSWR_Save, &QWidget::show);

    RadioGroup_Alarm = new RadioGroup(
        QStringLiteral("NMEA alarm output to Plotter"), {QStringLiteral("yes"), QStringLiteral("no")}, 2, this);
    RadioGroup_Alarm->setGeometry(290, 2, 200, 42);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(705, 2, 300, 24);
    Memo1->setReadOnly(true);
    Memo1->hide();
}

void DiagPage::show(const Reply::Mmsi& v)
{
    Label_MMSI->setText(v.programmed() ? QStringLiteral("OK") : QStringLiteral("none"));
}

void DiagPage::show(const Reply::AlarmOutput& v) { RadioGroup_Alarm->setItemIndex(v.index); }

void DiagPage::show(const Reply::Vswr& v)
{
    CheckBox_VSWR_Off->setChecked(v.checkOff);
    if (v.powerLabels)
        for (QWidget* w : {static_cast<QWidget*>(Label_FwdPwr_Caption), static_cast<QWidget*>(Label_FwdPwr),
                 static_cast<QWidget*>(Label_RevPwr_Caption), static_cast<QWidget*>(Label_RevPwr)})
            w->setVisible(!v.checkOff);
}
