#pragma once
// The two small information dialogs of the analysis program, the start-up information
// (`Form_Intro`) and the hint before a globe viewer run (`Form_Hint`): one class, a memo of fixed
// text, a "do not show again" check box and OK, which stores the setting it was given.

#include <QDialog>
#include <QRect>
#include <QSize>

class QCheckBox;
class QLabel;
class QPushButton;

struct TInfoDialogLayout {
    QString Caption;
    QString Title; // bold line above the memo; empty for none
    QString Text;  // the memo's lines
    int TextPoints = 0; // the memo's own font size; 0 for the dialog's
    QString CheckBoxText;
    // What the text means on this platform where it names another platform's software; shown
    // under the memo, empty for none.
    QString Note;
    QSize Client;
    QRect Memo;
    QRect NoteRect;
    QRect CheckBox;
    QRect Ok;
};

class TInfoDialog : public QDialog {
    Q_OBJECT
public:
    // OK sets `setting` to "show again" (the check box not ticked).
    TInfoDialog(const TInfoDialogLayout& layout, bool& setting, QWidget* parent = nullptr);
    void BitBtn1Click();

    QCheckBox* CheckBox_Hide;
    QPushButton* BitBtn1;
    QLabel* Label_Note = nullptr;

private:
    bool& m_setting;
};

// The information dialog shown at start until "Do not show this again" is ticked (INTRO).
TInfoDialog* NewForm_Intro(bool& introSetting, QWidget* parent);
// The hint before a globe viewer run while hints are on, until "Hide this next time" (HINT).
TInfoDialog* NewForm_Hint(bool& hintSetting, QWidget* parent);
