/*
 * Builds a small modal dialog from a table of texts and rectangles: an optional bold title, a
 * read-only memo, an optional note, a check box and OK. NewForm_Intro and NewForm_Hint fill such a
 * table and hand it to the TInfoDialog constructor together with a reference to the caller's
 * setting. The dialog writes through that reference when OK is clicked, so the bool has to outlive
 * the dialog.
 */
#include "InfoDialog.h"

#include "FontScale.h"
#include "UiFonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TInfoDialog::TInfoDialog(const TInfoDialogLayout& layout, bool& setting, QWidget* parent)
    : QDialog(parent), m_setting(setting)
{
    setWindowTitle(layout.Caption);
    // The window size is scaled here by the font factors, while the children below are placed in
    // plain design units; FontScale::apply therefore comes last, once they exist.
    setFixedSize(FontScale::factorsOf(*this).size(layout.Client));
    if (!layout.Title.isEmpty()) {
        auto* title = new QLabel(layout.Title, this);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setGeometry(8, 6, 200, 18);
    }
    auto* memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (layout.TextPoints > 0)
        memo->setFont(UiFont(QStringLiteral("Tahoma"), layout.TextPoints));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(layout.Text);
    memo->setGeometry(layout.Memo);
    // Without a note no label is made and Label_Note stays null, as with the hint dialog, so test
    // it before use.
    if (!layout.Note.isEmpty()) {
        Label_Note = new QLabel(layout.Note, this);
        Label_Note->setWordWrap(true);
        Label_Note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Label_Note->setGeometry(layout.NoteRect);
    }
    CheckBox_Hide = new QCheckBox(layout.CheckBoxText, this);
    CheckBox_Hide->setGeometry(layout.CheckBox);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(layout.Ok);
    BitBtn1->setDefault(true);
    FontScale::apply(*this);

    connect(BitBtn1, &QPushButton::clicked, this, &TInfoDialog::BitBtn1Click);
}

void TInfoDialog::BitBtn1Click()
{
    // The sense is inverted: a ticked "do not show" stores false, an unticked box stores true.
    // Leaving the dialog without OK does not come through here and keeps the setting as it was.
    m_setting = !CheckBox_Hide->isChecked();
    accept();
}

TInfoDialog* NewForm_Intro(bool& introSetting, QWidget* parent)
{
    TInfoDialogLayout l;
    l.Caption = QStringLiteral("Information");
    l.Text = QStringLiteral("Before using this program please be sure,\n"
                            "that \"GoogleEarth(TM)\" is installed on your \n"
                            "PC!\n"
                            "\n"
                            "For full featured ship-list MS Excel(TM) is \n"
                            "required!");
    l.TextPoints = 10;
    l.CheckBoxText = QStringLiteral("Do not show this again");
    // The text names the software of the program's first platform; here other programs do it.
#ifndef SDANALYSIS_BASIC
    l.Note = QStringLiteral("On Linux: LibreOffice Calc makes the ship-list workbook (no Excel needed); "
                            "Google Earth or another KML viewer shows the tracks.");
#else
    l.Note = QStringLiteral("On Linux: Google Earth or another KML viewer shows the tracks; this edition "
                            "lists the ships without a workbook.");
#endif
    // The note pushes the lower controls down by its height: the memo ends at 120, the note runs
    // from 124 to 176, the check box starts at 130 + 56 = 186 and the client height is 166 + 56 =
    // 222.
    constexpr int noteHeight = 56;
    l.Client = QSize(288, 166 + noteHeight);
    l.Memo = QRect(8, 8, 272, 112);
    l.NoteRect = QRect(8, 124, 272, noteHeight - 4);
    l.CheckBox = QRect(8, 130 + noteHeight, 170, 24);
    l.Ok = QRect(200, 128 + noteHeight, 80, 28);
    return new TInfoDialog(l, introSetting, parent);
}

TInfoDialog* NewForm_Hint(bool& hintSetting, QWidget* parent)
{
    TInfoDialogLayout l;
    l.Caption = QStringLiteral("Hint");
    l.Title = QStringLiteral("INFORMATION :");
    l.Text = QStringLiteral("For useful animation with GoogleEarth(TM),\n"
                            "please choose not more than 12 hours per track.\n"
                            "\n"
                            "For displaying own track only (without animation), \n"
                            "you can choose any time periode.");
    // TextPoints and Note keep their defaults, so the memo uses the dialog's font and no note
    // appears. The memo starts at 26 to clear the title, which ends at 24.
    l.CheckBoxText = QStringLiteral("Hide this next time");
    l.Client = QSize(281, 156);
    l.Memo = QRect(8, 26, 265, 88);
    l.CheckBox = QRect(8, 122, 160, 24);
    l.Ok = QRect(193, 120, 80, 28);
    return new TInfoDialog(l, hintSetting, parent);
}
