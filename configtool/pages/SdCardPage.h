#pragma once
// The "SD-Card" page: the card state as a group of ten items and its two buttons.

#include "Controls.h"
#include "DeviceReplies.h"

#include <QPushButton>
#include <QWidget>

class SdCardPage : public QWidget {
    Q_OBJECT
public:
    explicit SdCardPage(QWidget* parent = nullptr);

    RadioGroup* RadioGroup_SD_Status;
    QPushButton* Button_GetStatus; // "Get Card Status"
    QPushButton* Button_Format;    // "Format"

    void show(const Reply::SdCard& v);
    using QWidget::show;

signals:
    // The page came into view: its state is read anew.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;
};
