#pragma once
// The hint dialog shown before a globe viewer run while hints are on.

#include <QDialog>

class QCheckBox;
class QPushButton;

class TForm_Hint : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Hint(bool& hintSetting, QWidget* parent = nullptr);
    void BitBtn1Click();

    QCheckBox* CheckBox_Hide;
    QPushButton* BitBtn1;

private:
    bool& m_hintSetting;
};
