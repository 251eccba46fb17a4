#pragma once
// The "CPA-Alarm" page: distance and time to the closest point of approach, alarm on/off.

#include "DeviceReplies.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

class CpaPage : public QWidget {
    Q_OBJECT
public:
    explicit CpaPage(QWidget* parent = nullptr);

    QSpinBox* UpDown_CPA;  // hundredths of a nautical mile
    QSpinBox* UpDown_tCPA; // minutes
    QLabel* Label_CPA_nm;
    QLabel* Label_CPA_m;
    QLabel* Label_tCPA;
    QToolButton* SpeedButton_CPA_OnOff;
    QPushButton* BitBtn_ProgramCPA;
    QPushButton* BitBtn_GetCPA;

    // The check-mark picture the program button shows once the transponder's values are shown.
    QString Glyph_Haken_Datei;
    void show(const Reply::Cpa& v);
    using QWidget::show;
};
