#pragma once
// The main window of configtool: menu, the page control with its nine pages, the status bar
// that shows control hints. The link logic lives in link/ and works on the pages' controls.

#include "MainPages.h"
#include "link/LinkSession.h"

#include <QMainWindow>
#include <QTabWidget>

class QAction;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    TFormMain(TimeSource& time, Dialogs& dialogs, SerialAccess serial, TcpClient& tcp, QWidget* parent = nullptr);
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
    void About1Click();

    Dialogs& m_dialogs;
    MainPages m_pages;
    LinkSession m_session;
    QTabWidget* m_pageControl = nullptr;
    QAction* m_update = nullptr;
    bool m_shown = false;
    bool m_closing = false;
};
