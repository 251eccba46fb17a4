#pragma once
// The settings pages as the programming sequences see them (ProgramView), and the controls of
// the CPA-Alarm, Anchor-Alarm, Sent data (Rx-Only), Administrator and Static data pages that read
// and program the transponder: arrows, toggle buttons with their interlocks, Get/Program, the
// reads when a page is shown, and the hidden service areas.

#include "ProgramSequence.h"
#include "pages/UnitReset.h"

#include <QObject>
#include <functional>

class Dialogs;
class LinkSession;
class LinkView;
class MainPages;
class QPushButton;
class QTabWidget;
class QWidget;
class TFormTerminal;
class TimeSource;

class ProgramPages final : public QObject, public ProgramView {
    Q_OBJECT
public:
    ProgramPages(MainPages& pages, Dialogs& dialogs, LinkSession& session, LinkView& view, TimeSource& time,
        QWidget& window, TFormTerminal& terminal);
    ~ProgramPages() override;

    ProgramSequence program;
    UnitReset reset;

    QString Glyph_Fragez_Datei; // question mark: the page was changed or is being read
    QString Glyph_Haken_Datei;  // check mark


    // The reads tied to the pages, also run when a page is shown.
    void BitBtn_GetCPAClick();
    void BitBtn_GetAnchorClick();
    void BitBtn_GetAdminClick();
    // Follows the page control: showing a page reads its settings.
    void watchPageControl(QTabWidget* pageControl);

    // ProgramView
    StaticEntries staticEntries() const override;
    PageSettings pageSettings() const override;
    void showUpperCase(const QString& shipsName, const QString& callSign) override;
    void clearMmsiEntry() override;
    void clearCallSignEntry() override;
    void showMuxOutputs(const Reply::Outputs& outputs) override;
    void information(const QString& caption, const QString& text) override;
    MmsiAnswer askMmsi(const QString& caption, const QString& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCpa();
    void connectEdits();
    // The user changed a setting on a page: the settings record takes the page's value.
    void edited(UnitSettings::Key key);
    // Greys the controls of the settings this unit has not reported.
    void showNotRead();
    void connectAnchor();
    void connectAdmin();
    void question(QPushButton* program);
    void letPaint();
    void send(const QString& body);
    void SpeedButton_Anchor_enClick(bool down);
    void RadioGroup_SwitchClick();
    void SpeedButton_SilentClick(bool down);
    void CheckBox_DemoClick(bool checked);
    void BitBtn_DemoClick();
    void BitBtn_ProgramAdminClick();
    void Shape_TerminalMouseDown();

    MainPages& m_pages;
    Dialogs& m_dialogs;
    LinkSession& m_session;
    LinkView& m_view;
    TimeSource& m_time;
    QWidget& m_window;
    TFormTerminal& m_terminal;
    int m_switchShown = -1; // the switch function the group showed before its last change
    bool m_revertingSwitch = false;
};
