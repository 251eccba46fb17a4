#pragma once
// The main window of configtool: menu, the page control with its nine pages, the status bar
// that shows control hints. The link logic (link/) reaches the pages through MainView.

#include "MainPages.h"
#include "MainView.h"
#include "link/LinkSession.h"

#include <QMainWindow>
#include <QTabWidget>

class QAction;
class Dialogs;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    TFormMain(TimeSource& time, Dialogs& dialogs, SerialPorts& serial, TcpClient& tcp, QWidget* parent = nullptr);
    ~TFormMain() override;

    MainPages& pages() { return m_pages; }
    LinkSession& session() { return m_session; }
    QTabWidget* PageControl() const { return m_pageControl; }
    QAction* Update1() const { return m_update; }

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

    Dialogs& m_dialogs;
    MainPages m_pages;
    MainView m_view;
    LinkSession m_session;
    QTabWidget* m_pageControl = nullptr;
    QAction* m_update = nullptr;
    bool m_shown = false;
    bool m_closing = false;
};
