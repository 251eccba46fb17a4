/*
 * Shows a fixed piece of advice on choosing a track period and asks whether to show it again. The
 * answer goes straight into the caller's bool, which the dialog holds by reference, so that
 * variable must outlive the dialog.
 */
#include "Unit_Hint.h"

#include "FontScale.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TForm_Hint::TForm_Hint(bool& hintSetting, QWidget* parent) : QDialog(parent), m_hintSetting(hintSetting)
{
    setWindowTitle(QStringLiteral("Hint"));
    setFixedSize(FontScale::factorsOf(*this).size({281, 156}));
    auto* title = new QLabel(QStringLiteral("INFORMATION :"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(8, 6, 200, 18);
    auto* memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With wrapping and the vertical scroll bar off, the line breaks in the text are set by hand
    // and the text has to fit the box height.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(QStringLiteral("For useful animation with GoogleEarth(TM),\n"
                                      "please choose not more than 12 hours per track.\n"
                                      "\n"
                                      "For displaying own track only (without animation), \n"
                                      "you can choose any time periode."));
    memo->setGeometry(8, 26, 265, 88);
    CheckBox_Hide = new QCheckBox(QStringLiteral("Hide this next time"), this);
    CheckBox_Hide->setGeometry(8, 122, 160, 24);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(193, 120, 80, 28);
    BitBtn1->setDefault(true);
    FontScale::apply(*this);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm_Hint::BitBtn1Click);
}

void TForm_Hint::BitBtn1Click()
{
    // Stored inverted: a ticked box means false, no more hints. Closing the dialog without OK
    // skips this and leaves the setting unchanged.
    m_hintSetting = !CheckBox_Hide->isChecked();
    accept();
}
