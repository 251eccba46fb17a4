/*
 * Shows the card state as one chosen item out of ten and signals when the page comes into view;
 * replies reach the display through show.
 */
#include "SdCardPage.h"

SdCardPage::SdCardPage(QWidget* parent) : QWidget(parent)
{
    RadioGroup_SD_Status = new RadioGroup(QStringLiteral("SD-Card Status"),
        {QStringLiteral("No Card inserted"), QStringLiteral("Initializing"), QStringLiteral("Ready for Logging"),
            QStringLiteral("Creating New File"), QStringLiteral("Shutting Down"), QStringLiteral("Formating"),
            QStringLiteral("Broken"), QStringLiteral("Invalid Format"), QStringLiteral("Undervoltage Shutdown"),
            QStringLiteral("Unknown")},
        1, this);
    RadioGroup_SD_Status->setGeometry(8, 8, 220, 250);
    // The device sets the state; the user only reads it (kept readable, not greyed out).
    RadioGroup_SD_Status->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The attribute above stops only the mouse; without these lines the keyboard could still move
    // the choice.
    RadioGroup_SD_Status->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : RadioGroup_SD_Status->findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);
    // Item 9 is "Unknown", which stands until a reply sets another.
    RadioGroup_SD_Status->setItemIndex(9);
    Button_GetStatus = new QPushButton(QStringLiteral("Get Card Status"), this);
    Button_GetStatus->setGeometry(240, 16, 130, 28);
    Button_Format = new QPushButton(QStringLiteral("Format"), this);
    Button_Format->setGeometry(240, 52, 130, 28);
}

// The item number counts from 0 through the texts in the constructor, so their order must stay: 2
// is "Ready for Logging".
void SdCardPage::show(const Reply::SdCard& v) { RadioGroup_SD_Status->setItemIndex(v.item()); }

void SdCardPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit shown();
}
