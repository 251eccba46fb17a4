#pragma once
// "Help on Target-Filter": one picture that explains the device's range filter, drawn here.

#include <QWidget>

class TForm_HlpTargetFilter final : public QWidget {
    Q_OBJECT
public:
    explicit TForm_HlpTargetFilter(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
