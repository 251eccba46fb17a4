#pragma once
// The "Anchor-Alarm" page: radius, alarm on/off, the anchor status panel and the function of
// the hardware switch.

#include "Controls.h"
#include "DeviceReplies.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

class AnchorPage : public QWidget {
    Q_OBJECT
public:
    explicit AnchorPage(QWidget* parent = nullptr);

    QSpinBox* UpDown_Anchor; // tens of metres
    QLabel* Label_Anchor_m;
    QLabel* Label_Anchor_ft;
    QToolButton* SpeedButton_Anchor_en;
    Panel* Panel_Anchor;
    RadioGroup* RadioGroup_Switch;
    QPushButton* BitBtn_ProgramAnchor;
    QPushButton* BitBtn_GetAnchor;

    // The check-mark picture the program button shows once the transponder's values are shown.
    QString Glyph_Haken_Datei;
    void show(const Reply::Anchor& v);
    void show(const Reply::SwitchFunction& v);
    using QWidget::show;
};
