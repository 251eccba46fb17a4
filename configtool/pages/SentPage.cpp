/*
 * Builds the page of own transmissions with a receive-only button whose state and caption follow
 * the device's reply.
 */
#include "SentPage.h"

#include <QGroupBox>

SentPage::SentPage(QWidget* parent) : QWidget(parent)
{
    // The software Rx-Only box.
    auto* rxOnly = new QGroupBox(QStringLiteral("Set  \"Rx-Only\" by Software"), this);
    rxOnly->setGeometry(8, 8, 170, 58);
    SpeedButton_Silent = new QToolButton(rxOnly);
    SpeedButton_Silent->setCheckable(true);
    SpeedButton_Silent->setText(QStringLiteral("Transmit  ON"));
    SpeedButton_Silent->setGeometry(10, 22, 150, 28);
    Own = new OwnReportView(*this);
}

void SentPage::show(const Reply::Silent& v)
{
    // setChecked emits toggled but not clicked, so a handler on clicked does not run for a reply.
    SpeedButton_Silent->setChecked(v.rxOnly);
    SpeedButton_Silent->setText(v.rxOnly ? QStringLiteral("Rx-Only") : QStringLiteral("Transmit ON"));
}
