#pragma once
// The "Sent data" page: the own transmissions view and the software receive-only button.

#include "DeviceReplies.h"
#include "OwnReportView.h"

#include <QToolButton>
#include <QWidget>

class SentPage : public QWidget {
    Q_OBJECT
public:
    explicit SentPage(QWidget* parent = nullptr);

    QToolButton* SpeedButton_Silent;
    OwnReportView* Own;

    void show(const Reply::Silent& v);
    using QWidget::show;
};
