#pragma once
// The main window of configtool: menu, the page control with its ten pages, the status bar
// that shows control hints. The link logic (link/) reaches the pages through MainView.

#include "MainPages.h"
#include "MainView.h"
#include "ProgramPages.h"
#include "LinkSession.h"
#include "pages/HlpTargetFilter.h"
#include "pages/UnitBootL.h"
#include "pages/UnitTerminal.h"
#include "LiveViews.h"
#include "ToneOutput.h"

#include <QMainWindow>
#include <QTabWidget>

class QAction;
class Dialogs;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // `bootPort` is the update window's own serial port; without one the window opens a serial
    // port of its own (the program's case).
    TFormMain(TimeSource& time, Dialogs& dialogs, SerialPorts& serial, TcpClient& tcp, BootPort* bootPort = nullptr,
        QWidget* parent = nullptr);
    ~TFormMain() override;

    MainPages& pages() { return m_pages; }
    LinkSession& session() { return m_session; }
    LiveViews& live() { return m_live; }
    MainView& view() { return m_view; }
    class RxColumnsMenu* columnsMenu() const { return m_columns; }
    class ProfileMenu* profileMenu() const { return m_profiles; }
    class ColumnFit* columnFit() const { return m_columnFit; }
    QTabWidget* PageControl() const { return m_pageControl; }
    QAction* Update1() const { return m_update; }
    // Save, the settings pages and the service functions (VSWR "Save" starts program.start(Vswr)).
    ProgramPages& programPages() { return m_program; }
    QAction* TargetFilter1() const { return m_targetFilter; }
    TForm_HlpTargetFilter* Form_HlpTargetFilter() const { return m_help; }
    TFormTerminal* FormTerminal() const { return m_terminal; }
    TForm_BootL* Form_BootL() const { return m_bootL; }

    // File, "Update": disconnects the main link and opens the update window modally.
    void Update1Click();

    QString Glyph_Fragez_Datei;
    QString Glyph_Haken_Datei;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void buildMenu();
    void connectControls();
    void About1Click();
    void Memo_TCP_EventsMouseDown();
    void connectLiveViews(TimeSource& time);
    TargetPlotPage::Rings alarmRings() const;

    Dialogs& m_dialogs;
    MainPages m_pages;
    // Created in the order of the program's start: the main window, the target-filter help,
    // the terminal (created hidden, it logs from the start), the update window.
    TForm_HlpTargetFilter* m_help;
    TFormTerminal* m_terminal;
    MainView m_view;
    LinkSession m_session;
    ProgramPages m_program;
    ToneOutput m_tone;
    LiveViews m_live;
    class RxColumnsMenu* m_columns = nullptr;
    class ProfileMenu* m_profiles = nullptr;
    class ColumnFit* m_columnFit = nullptr;
    std::unique_ptr<SerialPort> m_ownBootSerial;
    std::unique_ptr<SerialBootPort> m_ownBootPort;
    TForm_BootL* m_bootL = nullptr;
    QTabWidget* m_pageControl = nullptr;
    QAction* m_update = nullptr;
    QAction* m_targetFilter = nullptr;
    bool m_shown = false;
    bool m_closing = false;
};
