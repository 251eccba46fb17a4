#include "CpaPage.h"

#include "Controls.h"

CpaPage::CpaPage(QWidget* parent) : QWidget(parent)
{
    UpDown_CPA = new QSpinBox(this);
    UpDown_CPA->setRange(0, 9999);
    UpDown_CPA->setGeometry(8, 8, 80, 22);
    UpDown_CPA->setAccessibleName(QStringLiteral("CPA"));
    Label_CPA_nm = new QLabel(this);
    Label_CPA_nm->setGeometry(96, 8, 100, 22);
    Label_CPA_m = new QLabel(this);
    Label_CPA_m->setGeometry(200, 8, 100, 22);
    UpDown_tCPA = new QSpinBox(this);
    UpDown_tCPA->setRange(0, 999);
    UpDown_tCPA->setGeometry(8, 38, 80, 22);
    UpDown_tCPA->setAccessibleName(QStringLiteral("Time to CPA"));
    Label_tCPA = new QLabel(this);
    Label_tCPA->setGeometry(96, 38, 100, 22);
    SpeedButton_CPA_OnOff = new QToolButton(this);
    SpeedButton_CPA_OnOff->setCheckable(true);
    SpeedButton_CPA_OnOff->setText(QStringLiteral("CPA-Alarm OFF"));
    SpeedButton_CPA_OnOff->setGeometry(8, 70, 140, 26);
    BitBtn_ProgramCPA = new QPushButton(QStringLiteral("Program CPA-Settings"), this);
    BitBtn_ProgramCPA->setGeometry(8, 104, 180, 28);
    BitBtn_ProgramCPA->setEnabled(false);
    BitBtn_GetCPA = new QPushButton(QStringLiteral("Get CPA Settings"), this);
    BitBtn_GetCPA->setGeometry(196, 104, 150, 28);
    BitBtn_GetCPA->setEnabled(false);
}

void CpaPage::show(const Reply::Cpa& v)
{
    UpDown_CPA->setValue(v.distance);
    UpDown_tCPA->setValue(v.minutes);
    Label_CPA_nm->setText(v.nmText());
    Label_CPA_m->setText(v.metreText());
    Label_tCPA->setText(v.minuteText());
    SpeedButton_CPA_OnOff->setChecked(v.on);
    SpeedButton_CPA_OnOff->setText(v.on ? QStringLiteral("CPA-Alarm ON") : QStringLiteral("CPA-Alarm OFF"));
    Controls::showMark(BitBtn_ProgramCPA, Glyph_Haken_Datei);
}
