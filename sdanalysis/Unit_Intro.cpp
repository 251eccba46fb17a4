/*
 * Builds a fixed-size notice with a checkbox and an OK button, and passes the user's choice back
 * through a bool the caller owns. The dialog keeps a reference to that bool, so the bool must
 * outlive it. Widgets are placed at unscaled coordinates first and then scaled together.
 */
#include "Unit_Intro.h"

#include "FontScale.h"
#include "UiFonts.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

TForm_Intro::TForm_Intro(bool& introSetting, QWidget* parent) : QDialog(parent), m_introSetting(introSetting)
{
    setWindowTitle(QStringLiteral("Information"));
    setFixedSize(FontScale::factorsOf(*this).size({288, 166}));
    auto* memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFont(UiFont(QStringLiteral("Tahoma"), 10));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(QStringLiteral("Before using this program please be sure,\n"
                                      "that \"GoogleEarth(TM)\" is installed on your \n"
                                      "PC!\n"
                                      "\n"
                                      "For full featured ship-list MS Excel(TM) is \n"
                                      "required!"));
    memo->setGeometry(8, 8, 272, 112);
    CheckBox_HideIntro = new QCheckBox(QStringLiteral("Do not show this again"), this);
    CheckBox_HideIntro->setGeometry(8, 130, 170, 24);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(200, 128, 80, 28);
    BitBtn1->setDefault(true);
    FontScale::apply(*this);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm_Intro::BitBtn1Click);
}

void TForm_Intro::BitBtn1Click()
{
    // Stored inverted: a ticked box makes the setting false. Only this handler writes it, so
    // closing the dialog with Esc leaves the setting as it was, ticked or not.
    m_introSetting = !CheckBox_HideIntro->isChecked();
    accept();
}
