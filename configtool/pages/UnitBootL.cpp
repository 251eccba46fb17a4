/*
 * Builds the firmware update dialog and ties it to BootLoader in both directions: the buttons call
 * m_boot, and m_boot reports back through the private BootLView methods. A showing begins with
 * openFor(), which announces the window and the port to m_boot, and a visible window ends in
 * done(), which announces the closing. The widgets live as long as the form, so the chosen file,
 * its header and the log carry over from one showing to the next.
 */
#include "UnitBootL.h"

#include "Dialogs.h"
#include "FontScale.h"
#include "UpdateFile.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Without wrapping each line of the header or log stays on one row, and a long one scrolls
// sideways.
QPlainTextEdit* fixedPitchMemo(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

// A version shown in a read-only field, framed like the file name under it.
QLineEdit* versionPanel(const QString& name, QWidget* parent)
{
    auto* panel = new QLineEdit(parent);
    panel->setReadOnly(true);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(120);
    // The caption beside the field is a separate label not linked to it, so a screen reader needs
    // the name here.
    panel->setAccessibleName(name);
    return panel;
}

} // namespace

// m_boot gets *this before buildControls() has created any widget, so its constructor must not
// call the view: the widget pointers are still unset.
TForm_BootL::TForm_BootL(TimeSource& time, BootPort& port, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_boot(time, port, *this)
{
    setWindowTitle(QStringLiteral("Brelix2 - Firmware Update"));
    buildControls();
    connect(Button_Open, &QPushButton::clicked, this, &TForm_BootL::Button_OpenClick);
    connect(Button_About, &QPushButton::clicked, this, &TForm_BootL::Button_AboutClick);
    connect(Button_Start, &QPushButton::clicked, this, &TForm_BootL::Button_StartClick);
    // reject() ends in done(), as do Escape and the title bar's close button, so m_boot hears of
    // each of them in the same way.
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_BootL::buildControls()
{
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget;
    pages->addTab(page, QStringLiteral("Boot-Loader"));

    auto* versions = new QGridLayout;
    Panel_CurrentVersion = versionPanel(QStringLiteral("Current Firmware version"), page);
    Panel_UpdateVersion = versionPanel(QStringLiteral("Update Firmware version"), page);
    versions->addWidget(new QLabel(QStringLiteral("Current Firmware version:"), page), 0, 0);
    versions->addWidget(Panel_CurrentVersion, 0, 1);
    versions->addWidget(new QLabel(QStringLiteral("Update Firmware version:"), page), 1, 0);
    versions->addWidget(Panel_UpdateVersion, 1, 1);
    // The empty third row takes the spare height and keeps the two version rows together at the
    // top.
    versions->setRowStretch(2, 1);
    Memo_Header = fixedPitchMemo(page);
    Memo_Header->setAccessibleName(QStringLiteral("Update file header"));
    Memo_Header->setFixedHeight(90);
    // Empty boxes say what they will show.
    Memo_Header->setPlaceholderText(QStringLiteral("Update file header: no file read"));
    auto* top = new QHBoxLayout;
    top->addLayout(versions);
    top->addWidget(Memo_Header, 1);

    Edit_Path = new QLineEdit(page);
    Edit_Path->setReadOnly(true);
    Edit_Path->setAccessibleName(QStringLiteral("Update file"));
    Edit_Path->setPlaceholderText(QStringLiteral("Update file: none chosen"));
    Button_Open = new QPushButton(QStringLiteral("&Open update file"), page);
    Button_About = new QPushButton(QStringLiteral("A&bout update"), page);
    Button_Start = new QPushButton(QStringLiteral("&Start Update"), page);
    Button_Cancel = new QPushButton(QStringLiteral("&Cancel"), page);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button_Open, Button_About, Button_Start, Button_Cancel})
        buttons->addWidget(b);
    ProgressBar = new QProgressBar(page);
    ProgressBar->setTextVisible(false);
    ProgressBar->setAccessibleName(QStringLiteral("Update progress"));

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(top);
    pageLayout->addWidget(Edit_Path);
    pageLayout->addLayout(buttons);
    pageLayout->addWidget(ProgressBar);

    // Belongs to the dialog, not to the tab page: it stands below the tabs and, by its stretch,
    // takes the extra height of a larger window.
    Memo_Log = fixedPitchMemo(this);
    Memo_Log->setAccessibleName(QStringLiteral("Update log"));
    Memo_Log->setPlaceholderText(QStringLiteral("Update log"));
    Memo_Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(Memo_Log, 1);
    FontScale::resizeWindow(*this, {560, 480});
}

// exec() blocks until done() runs. If openFor() fails, the window is never shown.
void TForm_BootL::showModalFor(const QString& portName, const QString& swVer, const QString& hwVer)
{
    if (openFor(portName, swVer, hwVer))
        exec();
}

// The versions are stored first because the file buttons use them later: m_hwVer for the hardware
// check, m_swVer to fill the version field again.
bool TForm_BootL::openFor(const QString& portName, const QString& swVer, const QString& hwVer)
{
    m_swVer = swVer;
    m_hwVer = hwVer;
    setWindowTitle(QStringLiteral("Brelix2 - Firmware Update"));
    Panel_CurrentVersion->setText(swVer);
    return m_boot.windowOpened(portName);
}

void TForm_BootL::Button_OpenClick()
{
    const QString path = m_dialogs.openFileName(QStringLiteral("Open update file"), QString(), QStringLiteral("ksv (*.ksv)"));
    // A cancelled file dialog leaves the earlier file and its header in place.
    if (path.isEmpty())
        return;
    Edit_Path->setText(path);
    Panel_CurrentVersion->setText(m_swVer);
    Button_AboutClick();
}

// Reads the file again at each call, so the window shows what is on disk now. The text is shown
// before the result is checked, so whatever was read of a rejected file can still be seen.
void TForm_BootL::Button_AboutClick()
{
    const UpdateHeader header = UpdateFile::readHeader(Edit_Path->text());
    // Latin-1 turns each byte into exactly one character, so no header byte can fail to decode.
    Memo_Header->setPlainText(QString::fromLatin1(header.text));
    // A header without a version leaves the field as it was, possibly with the version of an
    // earlier file.
    if (!header.swVersion.isEmpty())
        Panel_UpdateVersion->setText(header.swVersion);
    if (header.result != UpdateHeader::Ok) {
        m_dialogs.warning(QStringLiteral("Warning"), QStringLiteral("Please open update file!"));
        return;
    }
    // A mismatch is reported and nothing more: the path and the Start button stay as they are.
    if (!UpdateFile::hardwareFits(header, m_hwVer))
        m_dialogs.warning(
            QStringLiteral("Warning"), QStringLiteral("Wrong Device! The selected firmware-update cannot programmed!"));
}

// Hands over the path alone; the header read for display is not passed on.
void TForm_BootL::Button_StartClick() { m_boot.startUpdate(Edit_Path->text()); }

void TForm_BootL::done(int result)
{
    // Told before QDialog::done() hides the window and ends exec(), so m_boot already knows of the
    // closing when showModalFor() returns.
    m_boot.windowClosed();
    QDialog::done(result);
}

void TForm_BootL::addLog(const QString& line) { Memo_Log->appendPlainText(line); }

void TForm_BootL::setProgress(int position, int maximum)
{
    // The maximum goes first, as the next line caps the position by it. QProgressBar shows a busy
    // animation for a range of 0 to 0, hence at least 1, and it ignores values beyond the maximum,
    // hence the cap: 130 of 128 shows as 128.
    ProgressBar->setMaximum(std::max(maximum, 1));
    ProgressBar->setValue(std::min(position, ProgressBar->maximum()));
}

void TForm_BootL::setStartEnabled(bool enabled) { Button_Start->setEnabled(enabled); }

void TForm_BootL::information(const QString& caption, const QString& text) { m_dialogs.information(caption, text); }
void TForm_BootL::warning(const QString& caption, const QString& text) { m_dialogs.warning(caption, text); }
void TForm_BootL::error(const QString& caption, const QString& text) { m_dialogs.error(caption, text); }

// After openFor() alone the window is not visible and done() has nothing to close, so m_boot is
// told directly. Each path calls windowClosed() once, and does so while m_boot is still inside its
// own call to this method.
void TForm_BootL::closeWindow()
{
    if (isVisible())
        done(QDialog::Rejected);
    else
        m_boot.windowClosed();
}
