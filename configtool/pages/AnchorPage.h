#pragma once
// The "Anchor-Alarm" page: radius, alarm on/off by software, the anchor status panel and the
// function of the hardware switch. The radius label holds the value; the arrows step it.

#include "Controls.h"
#include "DeviceReplies.h"
#include "UpDown.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

class AnchorPage : public QWidget {
    Q_OBJECT
public:
    explicit AnchorPage(QWidget* parent = nullptr);

    UpDown* UpDown_Anchor; // right / left
    QLabel* Label_Anchor_m;
    QLabel* Label_Anchor_ft;
    QToolButton* SpeedButton_Anchor_en;
    Panel* Panel_Anchor;
    RadioGroup* RadioGroup_Switch;
    QPushButton* BitBtn_ProgramAnchor;
    QPushButton* BitBtn_GetAnchor;
    QPlainTextEdit* Memo_Attention;
    QPlainTextEdit* Memo_Switch;

    // The check-mark picture the program button shows once the transponder's values are shown.
    QString Glyph_Haken_Datei;
    void show(const Reply::Anchor& v);
    void show(const Reply::SwitchFunction& v);
    using QWidget::show;
    // True while a SWITCH answer sets the group (its selection-changed event is not the user's).
    bool switchFromAnswer() const { return m_switchFromAnswer; }

private:
    bool m_switchFromAnswer = false;
};
