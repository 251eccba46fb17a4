#pragma once
// The information dialog shown at start until the user ticks "Do not show this again".

#include <QDialog>

class QCheckBox;
class QPushButton;

class TForm_Intro : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Intro(bool& introSetting, QWidget* parent = nullptr);
    void BitBtn1Click();

    QCheckBox* CheckBox_HideIntro;
    QPushButton* BitBtn1;

private:
    bool& m_introSetting;
};
