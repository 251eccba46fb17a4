#pragma once
// The ten pages of the main window, in their order, and which page shows which value of the
// transponder's answers (one show() per value; some values appear on two pages).

#include "pages/AdminPage.h"
#include "pages/AnchorPage.h"
#include "pages/CpaPage.h"
#include "pages/DiagPage.h"
#include "pages/SdCardPage.h"
#include "pages/StaticPage.h"
#include "pages/TargetPlotPage.h"
#include "pages/VdlPage.h"
#include "pages/ReceivedPage.h"
#include "pages/SentPage.h"

#include <QString>
#include <functional>
#include <vector>

class MainPages {
public:
    MainPages();
    ~MainPages();
    MainPages(const MainPages&) = delete;
    MainPages& operator=(const MainPages&) = delete;

    StaticPage* Static;
    DiagPage* Diag;
    SentPage* Sent;
    ReceivedPage* Received;
    TargetPlotPage* Plot;
    SdCardPage* SdCard;
    CpaPage* Cpa;
    AnchorPage* Anchor;
    AdminPage* Admin;
    VdlPage* Vdl;

    struct Entry {
        QWidget* page;
        QString caption;
    };
    // In the order of the page control; ownership passes to the page control once added.
    std::vector<Entry> entries() const;
    void releaseOwnership() { m_owned = false; }

    void show(const Reply::Mmsi& v);
    void show(const Reply::StaticData& v) { Static->show(v); }
    void show(const Reply::ShipType& v) { Static->show(v); }
    void show(const Reply::Version& v) { Static->show(v); }
    void show(const Reply::OutputBaud& v) { Static->show(v); }
    void show(const Reply::Mux& v) { Static->show(v); }
    void show(const Reply::AlarmOutput& v) { Diag->show(v); }
    void show(const Reply::Vswr& v) { Diag->show(v); }
    void show(const Reply::GpsOutputs& v) { Static->show(v); }
    void show(const Reply::TargetFilter& v) { Static->show(v); }
    void show(const Reply::TargetFilterGroup& v) { Static->show(v); }
    void show(const Reply::Cpa& v) { Cpa->show(v); }
    void show(const Reply::Anchor& v) { Anchor->show(v); }
    void show(const Reply::SwitchFunction& v) { Anchor->show(v); }
    void show(const Reply::Silent& v) { Sent->show(v); }
    void show(const Reply::Hook& v) { Admin->show(v); }
    void show(const Reply::GpsForceExt& v) { Admin->show(v); }
    void show(const Reply::Leds& v) { Diag->show(v); }
    void show(const Reply::Adc& v) { Diag->show(v); }
    void show(const Reply::SdCard& v);
    void show(const Reply::Gps& v) { Diag->show(v); }
    void show(const Reply::RawFields& v) { Diag->show(v); }
    void show(const Reply::MessageList& v) { Diag->show(v); }
    void show(const Reply::ReceiverOk& v) { Diag->show(v); }
    void show(const Reply::TransmitterOk& v) { Diag->show(v); }
    void show(const Reply::OwnPosition& v);
    void show(const Reply::OwnStatic& v) { Sent->Own->show(v); }
    void show(const Reply::OwnReportAges& v) { Sent->Own->show(v); }
    void show(const Reply::OwnReportLine& v) { Sent->Own->show(v); }
    // Every value, on the page that shows it.
    void show(const DeviceReply& value);
    // True while a value is being shown: the controls' handlers then see no edit of the user.
    bool showing() const { return m_showing; }
    // Runs after every value shown (the import's status line follows the answers).
    std::function<void()> afterShow;
    // The check-mark picture of the program buttons.
    void setCheckMarkFile(const QString& file);

private:
    bool m_owned = true;
    bool m_showing = false;
};
