#pragma once
// What the transponder sends by itself once connected, taken from the link's dispatch and shown
// through the view: diagnostics (result reports, alarms, texts, GPS), the received targets and
// the own transmissions; and the one-second timer Timer_Err_Warn that ages the lists and
// refreshes the ages. Window-free: the grid is a table model, everything else a rendered value.

#include "DiagPackets.h"
#include "LinkSession.h"
#include "OtherStations.h"
#include "ShipList.h"
#include "Tone.h"
#include "UnitSent.h"

#include <QObject>
#include <memory>

class LiveViews : public QObject {
    Q_OBJECT
public:
    LiveViews(LinkSession& session, LinkView& view, TimeSource& time, TonePlayer& tone);
    ~LiveViews() override;

    // Both start as the AIS "not available" values, so range and bearing read "n.a.".
    TGeoCoor OwnCoord{QStringLiteral("91"), QStringLiteral("181")};
    ShipGrid grid;
    OtherStations stations; // base stations, aids to navigation, SAR aircraft: the plot only
    UnitSent sent{OwnCoord};
    DiagPackets::MessageList errors{true};
    DiagPackets::MessageList warnings{false};
    int ReportUpdateCnt = 10;
    Timer& Timer_Err_Warn() { return *m_timer; }

    void RES_Packet(const QString& Data);
    void ALR_Packet(const QString& Data);
    void TXT_Packet(const QString& Data);
    void GPS_Packet(const QString& Data);
    void VDM_Packet(const QString& Data);
    void VDO_Packet(const QString& Data);

    void Init_Time_Stamp();
    void Timer_Err_WarnTimer();

    // The buttons of the SD-Card page.
    void GetCardStatus();
    void FormatCard();

private:
    LinkSession& m_session;
    LinkView& m_view;
    TimeSource& m_time;
    TonePlayer& m_tone;
    std::unique_ptr<Timer> m_timer;
    bool m_rxShown = false;
};
