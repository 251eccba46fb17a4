/*
 * Reads the unit's static data, version and settings by walking a table of requests, one per step
 * of the polling machine, then turns the periodic reports on. A reply moves to the next step;
 * used-up retries either stop the read with an error box or show a default and go on. Both endings
 * pass through step 0, which ends the sequence and enables the controls. Before the GPS outputs
 * are changed, their reported codes go into DUT_Status, from where Connection writes them back on
 * Disconnect.
 */
#include "ConfigRead.h"

#include "DeviceCommands.h"
#include "DeviceLink.h"
#include "LinkView.h"

namespace {

using namespace DeviceCommands;

// The step field only labels the row. readStep finds a row by position, step - 2, so the rows must
// run from 2 to 12 in order and without a gap: step 7 reads index 5, the MUX row.
struct ReadStep {
    int step;
    QString body;
    TScanStatus request;
    int setTries;
    int pauseAfterFirstSend;
    const char* error; // nullptr: the step is skipped when its retries are used up
};

// Steps 4 to 12 share the retry budget that step 3 leaves.
const ReadStep ReadSteps[] = {
    {2, QuerySSD, REQ_SSD, 3, 200, "No SSD response from Brelix2.\r\nTry to connect again."},
    {3, QueryVSD, REQ_VSD, 3, 0, "No VSD response from Brelix2.\r\nTry to connect again."},
    {4, get(Keyword::MMSI), REQ_MMSI, 0, 0, "No MMSI response from Brelix2.\r\nTry to connect again."},
    {5, QueryVER, REQ_VER, 0, 0, "No VER response from Brelix2.\r\nTry to connect again."},
    {6, get(Keyword::NMEASPD), REQ_BAUD, 0, 0, "No Baud response from Brelix2.\r\nTry to connect again."},
    {7, get(Keyword::MUX), REQ_MUX, 0, 0, nullptr},
    {8, get(Keyword::ALM), REQ_ALM, 0, 0, nullptr},
    {9, get(Keyword::VSWR), REQ_VSWR, 0, 0, nullptr},
    {10, get(Keyword::DFILT), REQ_DFILT, 0, 0, nullptr},
    {11, get(Keyword::CPA), REQ_CPA, 0, 0, "No CPA response from Brelix2.\r\nTry to connect again."},
    {12, get(Keyword::GPSCONF), REQ_GPS, 0, 0, "No GPS-CFG response from Brelix2.\r\nTry to connect again."},
};

// What the window shows when a step's retries are used up without an error.
void showSkipped(LinkView& view, int step)
{
    // Has a case for each row whose error is nullptr. A further row of that kind needs its own
    // case, or nothing is rendered when it is skipped.
    switch (step) {
    case 7:
        view.render(Reply::Mux{0, Reply::Mux::Group::Unchanged, {}});
        break;
    case 8:
        view.render(Reply::AlarmOutput{0});
        break;
    case 9:
        view.render(Reply::Vswr{false, false});
        break;
    case 10:
        view.render(Reply::TargetFilter{0, std::nullopt});
        view.render(Reply::TargetFilterGroup{false});
        break;
    }
}

} // namespace

ConfigRead::ConfigRead(const LinkParts& parts) : m_parts(parts)
{
    // Step 1 is registered by Connection, whose identification hands over by moving to step 2.
    m_parts.machine.registerSteps(0, 0, [this] { step0(); });
    m_parts.machine.registerSteps(2, 12, [this] { readStep(m_parts.records.Scan.Schritt); });
    m_parts.machine.registerSteps(13, 13, [this] { step13(); });
    m_parts.machine.registerSteps(14, 14, [this] { step14(); });
}

void ConfigRead::next(int step) { m_parts.machine.nextStep(step); }

void ConfigRead::fail(const char* text)
{
    m_parts.view.error(QStringLiteral("Error"), QString::fromLatin1(text));
    // Step 0 also runs after an error, so Save and Disconnect become available although the read
    // stopped early.
    next(0);
}

void ConfigRead::readStep(int step)
{
    const ReadStep& s = ReadSteps[step - 2];
    m_parts.view.setProgress(step);

    ScanMachine::RequestStep r;
    r.body = s.body;
    r.request = s.request;
    r.setTries = s.setTries;
    r.pauseAfterFirstSend = s.pauseAfterFirstSend;
    // Both callbacks capture step by reference, so they may only be called before readStep
    // returns.
    r.onReply = [&] {
        // The counterpart is in showSkipped, which renders false when the DFILT request gets no
        // reply.
        if (step == 10)
            m_parts.view.render(Reply::TargetFilterGroup{true});
        next(step + 1);
    };
    r.onTriesUsedUp = [&] {
        if (s.error)
            return fail(s.error);
        showSkipped(m_parts.view, step);
        next(step + 1);
    };
    m_parts.machine.runRequestStep(r);
}

void ConfigRead::step13()
{
    m_parts.view.setProgress(13);
    const TScanStatus status = m_parts.records.Scan.Status;
    // The first pass sends the requests and starts the timer; a later pass with ScanOn or ScanOK
    // moves on. No confirmation of the DEBUG sentences is checked.
    if (status == ScanStart) {
        m_parts.link.SendNMEA(debug(Report::ADC, true));
        m_parts.time.pause(200);
        m_parts.link.SendNMEA(debug(Report::LED, true));
        m_parts.time.pause(200);
        m_parts.link.SendNMEA(debug(Report::SD, true));
        m_parts.machine.StartTimerScan(100, ScanOn);
    } else if (status == ScanOn || status == ScanOK) {
        m_parts.link.SendNMEA(get(Keyword::SD));
        next(14);
    }
}

void ConfigRead::step14()
{
    m_parts.view.setProgress(14);
    const TScanStatus status = m_parts.records.Scan.Status;
    if (status == ScanStart) {
        TDUT_Status& dut = m_parts.records.DUT_Status;
        // What this unit reported, never what the pages show: a group the unit did not report
        // shows another unit's choice, and Disconnect must not write that back.
        const std::optional<DeviceReply> reported = m_parts.records.settings.unitValue(UnitSettings::Key::GpsOutputs);
        const auto* gps = reported ? std::get_if<Reply::GpsOutputs>(&*reported) : nullptr;
        // Without a reported value both codes become NoValue, and Disconnect then sends no GPS
        // setting.
        dut.GPS_Output_1 = gps ? gpsOutputCode(gps->output1) : NoValue;
        dut.GPS_Output_2 = gps ? gpsOutputCode(gps->output2) : NoValue;
        // Sent only after the codes are stored, because it replaces the unit's own output choice
        // with 3 for both outputs.
        m_parts.link.SendNMEA(setGpsConf(3, 3));
        m_parts.machine.StartTimerScan(100, ScanOn);
    } else if (status == ScanOn || status == ScanOK) {
        m_parts.link.SendNMEA(get(Keyword::LED));
        next(0);
        m_parts.view.restartOwnReportAges();
        m_parts.records.Suppress_AIVD = false;
    }
}

void ConfigRead::step0()
{
    // The read ends here whether it ran through or stopped at an error; either way the traffic
    // views take AIS sentences again.
    m_parts.machine.endSequence();
    m_parts.view.setEnabled(LinkControl::Save, true);
    m_parts.view.setEnabled(LinkControl::Disconnect, true);
}
