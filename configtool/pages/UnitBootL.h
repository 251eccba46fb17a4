#pragma once
// The firmware update window "Brelix2 - Firmware Update": the update file's header and versions,
// the transfer's log and progress. The transfer itself is BootLoader (link/); this window renders
// what it reports and outlives each showing, as does the transfer state.

#include "BootLView.h"
#include "BootLoader.h"

#include <QDialog>

class Dialogs;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TForm_BootL final : public QDialog, private BootLView {
    Q_OBJECT
public:
    TForm_BootL(TimeSource& time, BootPort& port, Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the window modally on the main window's serial port, after the main link has been
    // disconnected. `swVer` and `hwVer` are the device's versions from its version reply.
    void showModalFor(const QString& portName, const QString& swVer, const QString& hwVer);
    // The opening steps without showing: false when the port could not be opened.
    bool openFor(const QString& portName, const QString& swVer, const QString& hwVer);

    BootLoader& boot() { return m_boot; }

    QLineEdit* Panel_CurrentVersion;
    QLineEdit* Panel_UpdateVersion;
    QPlainTextEdit* Memo_Header;
    QLineEdit* Edit_Path;
    QPushButton* Button_Open;
    QPushButton* Button_About;
    QPushButton* Button_Start;
    QPushButton* Button_Cancel;
    QProgressBar* ProgressBar;
    QPlainTextEdit* Memo_Log;

    void Button_OpenClick();
    void Button_AboutClick();
    void Button_StartClick();

    void done(int result) override;

private:
    void addLog(const QString& line) override;
    void setProgress(int position, int maximum) override;
    void setStartEnabled(bool enabled) override;
    void information(const QString& caption, const QString& text) override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& caption, const QString& text) override;
    void closeWindow() override;

    void buildControls();

    Dialogs& m_dialogs;
    BootLoader m_boot;
    QString m_swVer;
    QString m_hwVer;
};
