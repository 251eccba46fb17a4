/*
 * Turns the packets the link reports into values for the view. The constructor connects each
 * packet signal to the handler of the same name; a handler parses the text, updates session
 * records, lists or the ship grid, and renders the outcome. A one-second timer works beside them,
 * ageing the error and warning lists and refreshing report ages, ranges and bearings. Both paths
 * share OwnCoord, which GPS packets set, and the records' ValidFix text.
 */
#include "LiveViews.h"

#include "DeviceCommands.h"
#include "UnitReceive.h"

using namespace DeviceCommands;

LiveViews::LiveViews(LinkSession& session, LinkView& view, TimeSource& time, TonePlayer& tone)
    : m_session(session), m_view(view), m_time(time), m_tone(tone), m_timer(time.createTimer())
{
    DeviceLink& link = session.link;
    connect(&link, &DeviceLink::RES_Packet, this, &LiveViews::RES_Packet);
    connect(&link, &DeviceLink::ALR_Packet, this, &LiveViews::ALR_Packet);
    connect(&link, &DeviceLink::TXT_Packet, this, &LiveViews::TXT_Packet);
    connect(&link, &DeviceLink::GPS_Packet, this, &LiveViews::GPS_Packet);
    connect(&link, &DeviceLink::VDM_Packet, this, &LiveViews::VDM_Packet);
    connect(&link, &DeviceLink::VDO_Packet, this, &LiveViews::VDO_Packet);
    m_timer->onTimeout = [this] { Timer_Err_WarnTimer(); };
    m_timer->start(1000);
}

LiveViews::~LiveViews() = default;

void LiveViews::RES_Packet(const QString& Data)
{
    // A value goes through the settings' take() before it is shown. A result with neither a value
    // nor an error text shows nothing.
    const DiagPackets::ResResult r = DiagPackets::RES_Packet(Data, m_session.records, m_view.transmitterStandby());
    if (r.value)
        m_view.render(m_session.records.settings.take(*r.value));
    else if (!r.error.isEmpty())
        m_view.error(QStringLiteral("Error"), r.error);
}

void LiveViews::ALR_Packet(const QString& Data)
{
    const DiagPackets::ListEntry e = DiagPackets::ALR_Packet(Data);
    m_view.render(e.memo);
    // The raw entry is shown in any case, but the list changes only for a packet with an id.
    // `text` is read unchecked, so the parser must set it whenever it sets `id`.
    if (e.id) {
        errors.refresh(*e.id, *e.text);
        m_view.render(errors.value());
    }
}

void LiveViews::TXT_Packet(const QString& Data)
{
    const DiagPackets::ListEntry e = DiagPackets::TXT_Packet(Data);
    m_view.render(e.memo);
    if (e.id) {
        // The tone sounds for text 53 only while the fix is "OK"; the warning is listed either
        // way.
        if (*e.id == QLatin1String("53") && m_session.records.DUT_Status.ValidFix == QLatin1String("OK"))
            m_tone.play(1500, 1000);
        warnings.refresh(*e.id, *e.text);
        m_view.render(warnings.value());
    }
}

void LiveViews::GPS_Packet(const QString& Data)
{
    const std::optional<DiagPackets::GpsResult> r = DiagPackets::GPS_Packet(Data, m_session.records);
    if (!r)
        return;
    if (r->memo)
        m_view.render(*r->memo);
    // A packet without an own position leaves the former one in place.
    if (r->own)
        OwnCoord = *r->own;
    m_view.render(r->status);
}

void LiveViews::VDM_Packet(const QString& Data)
{
    const UnitStatic& records = m_session.records;
    const bool validFix = records.DUT_Status.ValidFix == QLatin1String("OK");
    const bool accepted = ::VDM_Packet(Data, records.Suppress_AIVD, grid, OwnCoord, validFix, toDays(m_time.utcNow()));
    // Its own sentence reading: aids to navigation come in two fragments too.
    if (!records.Suppress_AIVD)
        stations.add(Data, OwnCoord, validFix, toDays(m_time.utcNow()));
    // Label_Rx is never set back, so one "OK" is enough.
    if (accepted && !m_rxShown) {
        m_rxShown = true;
        m_view.render(Reply::ReceiverOk{});
    }
}

void LiveViews::VDO_Packet(const QString& Data)
{
    for (const DeviceReply& v : sent.VDO_Packet(Data, m_session.records.Suppress_AIVD, toDays(m_time.utcNow())))
        m_view.render(v);
}

void LiveViews::Init_Time_Stamp() { sent.Init_Time_Stamp(toDays(m_time.utcNow())); }

void LiveViews::Timer_Err_WarnTimer()
{
    // age() decides whether a list is drawn again, so an unchanged one costs no rendering.
    if (errors.age())
        m_view.render(errors.value());
    if (warnings.age())
        m_view.render(warnings.value());
    const double now = toDays(m_time.utcNow());
    if (const auto ages = sent.Update_Time_Stamp(now))
        m_view.render(*ages);
    // Counting from 10, the grid is first refreshed on the tenth tick and from then on every
    // second tick (2, 1, 0).
    if (--ReportUpdateCnt <= 0) {
        grid.Update_Rx_LastReport(OwnCoord, m_session.records.DUT_Status.ValidFix == QLatin1String("OK"), now);
        ReportUpdateCnt = 2;
    }
}

void LiveViews::GetCardStatus()
{
    m_session.link.SendNMEA(get(Keyword::SD));
    m_session.link.SendNMEA(debug(Report::SD, true));
}

// Sends the command at once; any question to the user has to come before this call.
void LiveViews::FormatCard() { m_session.link.SendNMEA(FormatSD); }
