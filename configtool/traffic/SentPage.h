#pragma once
// The "Sent data" page: the own transmissions view and the software receive-only button.

#include <QToolButton>
#include <QWidget>

class SentPage : public QWidget {
    Q_OBJECT
public:
    explicit SentPage(QWidget* parent = nullptr);

    QToolButton* SpeedButton_Silent;
};
