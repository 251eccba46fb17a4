#include "AnchorPage.h"

AnchorPage::AnchorPage(QWidget* parent) : QWidget(parent)
{
    UpDown_Anchor = new QSpinBox(this);
    UpDown_Anchor->setRange(0, 999);
    UpDown_Anchor->setGeometry(8, 8, 80, 22);
    UpDown_Anchor->setAccessibleName(QStringLiteral("Anchor radius"));
    Label_Anchor_m = new QLabel(this);
    Label_Anchor_m->setGeometry(96, 8, 100, 22);
    Label_Anchor_ft = new QLabel(this);
    Label_Anchor_ft->setGeometry(200, 8, 100, 22);
    SpeedButton_Anchor_en = new QToolButton(this);
    SpeedButton_Anchor_en->setCheckable(true);
    SpeedButton_Anchor_en->setText(QStringLiteral("Anchor-Alarm"));
    SpeedButton_Anchor_en->setGeometry(8, 40, 140, 26);
    Panel_Anchor = new Panel(QStringLiteral("Alarm OFF"), this);
    Panel_Anchor->setGeometry(156, 40, 140, 26);
    RadioGroup_Switch = new RadioGroup(QStringLiteral("Switch-Settings"),
        {QStringLiteral("Silent (Rx-Only)"), QStringLiteral("Anchor-Alarm (On/Off)")}, 1, this);
    RadioGroup_Switch->setGeometry(8, 74, 200, 60);
    BitBtn_ProgramAnchor = new QPushButton(QStringLiteral("Program  Anchor-Alarm Settings"), this);
    BitBtn_ProgramAnchor->setGeometry(8, 142, 220, 28);
    BitBtn_ProgramAnchor->setEnabled(false);
    BitBtn_GetAnchor = new QPushButton(QStringLiteral("Get Anchor-Alarm Settings"), this);
    BitBtn_GetAnchor->setGeometry(236, 142, 200, 28);
    BitBtn_GetAnchor->setEnabled(false);
}

void AnchorPage::show(const Reply::Anchor& v)
{
    UpDown_Anchor->setValue(v.metres / 10);
    Label_Anchor_m->setText(v.metreText());
    Label_Anchor_ft->setText(v.feetText());
    SpeedButton_Anchor_en->setChecked(v.enabled);
    if (v.alarmOn()) {
        Panel_Anchor->setText(QStringLiteral("ALARM ON"));
        Panel_Anchor->setColor(Qt::yellow);
    } else {
        Panel_Anchor->setText(QStringLiteral("ALARM OFF"));
        Panel_Anchor->setNormalColor();
    }
    Controls::showMark(BitBtn_ProgramAnchor, Glyph_Haken_Datei);
}

void AnchorPage::show(const Reply::SwitchFunction& v) { RadioGroup_Switch->setItemIndex(v.index); }
