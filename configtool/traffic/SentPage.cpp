/*
 * Sets up a checkable button that starts as "Transmit ON"; a shown Reply::Silent sets its checked
 * state and caption together from rxOnly.
 */
#include "SentPage.h"

SentPage::SentPage(QWidget* parent) : QWidget(parent)
{
    SpeedButton_Silent = new QToolButton(this);
    SpeedButton_Silent->setCheckable(true);
    SpeedButton_Silent->setText(QStringLiteral("Transmit ON"));
    SpeedButton_Silent->setGeometry(8, 8, 120, 26);
}

void SentPage::show(const Reply::Silent& v)
{
    SpeedButton_Silent->setChecked(v.rxOnly);
    SpeedButton_Silent->setText(v.rxOnly ? QStringLiteral("Rx-Only") : QStringLiteral("Transmit ON"));
}
