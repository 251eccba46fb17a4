#pragma once
// The "Administrator" page: proprietary channels, closed user group, "AIS connected to MUX"
// and the factory reset.

#include "Controls.h"
#include "DeviceReplies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class AdminPage : public QWidget {
    Q_OBJECT
public:
    explicit AdminPage(QWidget* parent = nullptr);

    RadioGroup* RadioGroup_RxSelect;
    QComboBox* ComboBox_Freq1;
    QComboBox* ComboBox_Freq2;
    QLabel* Label_Freq1;
    QLabel* Label_Freq2;
    QCheckBox* CheckBox_PropFilter;
    QCheckBox* CheckBox_Demo;
    QPushButton* BitBtn_Program;
    QPushButton* BitBtn_Get;
    QPushButton* BitBtn_Reset;

    // Frequency texts at the same indexes as the channel lists.
    QStringList ITU_Freq_StrList;

    static QStringList channelNumbers();
    static QStringList channelFrequencies();

    // The check-mark picture the program button shows once the transponder's values are shown.
    QString Glyph_Haken_Datei;
    void show(const Reply::Hook& v);
    void show(const Reply::GpsForceExt& v);
    using QWidget::show;
};
