// The steps of Save (20 to 28) and of the settings groups (30 to 81), one function each. A
// request step stores the wanted value, builds its SET from the pages and knows what to do with
// the answer and when its four tries are used up.
#include "DeviceCommands.h"
#include "DeviceLink.h"
#include "LinkView.h"
#include "ProgramStep.h"
#include "SettingUnits.h"

using namespace DeviceCommands;

// Returns the move to the next step as a callback instead of making it, because a step is built
// before its answer is known.
std::function<void()> ProgramSequence::goOnTo(int step)
{
    return [this, step] { next(step); };
}

// The callback keeps the bare pointer, so the text must outlive the step; the callers pass string
// literals. After the box, stop() also ends the busy state that Save switched on.
std::function<void()> ProgramSequence::stopWithError(const char* text)
{
    return [this, text] { stop(QStringLiteral("Error"), QString::fromLatin1(text), true); };
}

// Unlike stopWithError this leaves the busy state alone, since start() does not switch it on for a
// group.
std::function<void()> ProgramSequence::endWithError(const char* text)
{
    return [this, text] {
        m_parts.view.error(QStringLiteral("Error"), QString::fromLatin1(text));
        end();
    };
}

// ---- Save -----------------------------------------------------------------------------------

ProgramSequence::Step ProgramSequence::step20Mmsi()
{
    // The reference names the record itself and not a local copy, so the callbacks may use it
    // after this function has returned. The dut references of the later steps work the same way.
    const TOwnShip& own = m_parts.records.OwnShip;
    Step step;
    step.request = REQ_MMSI;
    // The edits are emptied before every transmission, so what they show afterwards comes from the
    // answer and not from typing.
    step.onEntry = step.beforeRepeat = [this] { m_view.clearMmsiEntry(); };
    step.sets = [&own] { return QStringList{setMMSI(own.MMSI)}; };
    step.get = get(Keyword::MMSI);
    step.accept = [&own](const DeviceReply& r) {
        const auto* v = std::get_if<Reply::Mmsi>(&r);
        bool ok = false;
        // Compared as numbers, so leading zeros in the answer make no difference. The ok flag is
        // tested last because toInt sets it in the operand to its left; a null v, meaning an
        // answer of another kind, fails first.
        return v && v->mmsi.toInt(&ok) == own.MMSI && ok;
    };
    step.onAccepted = goOnTo(21);
    // Without an accepted MMSI, Save stops here, and neither the later steps nor the permanent
    // storage in step 27 are reached.
    step.onTriesUsedUp = [this] { stop(QStringLiteral("Information"), QStringLiteral("The MMSI cannot be changed!"), false); };
    return step;
}

ProgramSequence::Step ProgramSequence::step21StaticData()
{
    const TOwnShip& own = m_parts.records.OwnShip;
    Step step;
    step.request = REQ_SSD;
    step.onEntry = step.beforeRepeat = [this] { m_view.clearCallSignEntry(); };
    step.sets = [&own] { return QStringList{setSSD(own.CallSign, own.ShipsName, own.A, own.B, own.C, own.D)}; };
    step.get = QuerySSD;
    // The call sign alone decides; the name and the four dimensions in the answer are not
    // compared. Both sides have to be in upper case, which BitBtn_SaveClick has seen to for the
    // wanted one.
    step.accept = [&own](const DeviceReply& r) {
        const auto* v = std::get_if<Reply::StaticData>(&r);
        return v && v->callSign == own.CallSign;
    };
    step.onAccepted = goOnTo(22);
    step.onTriesUsedUp = [this] { stop(QStringLiteral("Information"), QStringLiteral("The Call-Sign cannot be changed!"), false); };
    return step;
}

ProgramSequence::Step ProgramSequence::step22ShipType()
{
    const TOwnShip& own = m_parts.records.OwnShip;
    Step step;
    step.request = REQ_VSD;
    // Like steps 20 and 21 this one names no setting, so it is written on every Save and cannot be
    // passed over.
    step.sets = [&own] { return QStringList{setVSD(own.ShipTyp)}; };
    step.get = QueryVSD;
    step.accept = [&own](const DeviceReply& r) {
        const auto* v = std::get_if<Reply::ShipType>(&r);
        // The code is compared as text with the plain decimal form: type 36 needs the answer "36".
        return v && v->code == QString::number(own.ShipTyp);
    };
    step.onAccepted = goOnTo(23);
    step.onTriesUsedUp = stopWithError("No response from Brelix2.\r\nTry to connect again.");
    return step;
}

ProgramSequence::Step ProgramSequence::step23OutputBaud()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    LinkView& view = m_parts.view;
    Step step;
    step.request = REQ_BAUD;
    step.setting = UnitSettings::Key::OutputBaud;
    step.hasValue = [this] { return hasValue(m_view.pageSettings().baudIndex); };
    // The index is taken from the page once. SET, comparison and repetition then use this copy, so
    // a control that changes while the answer is awaited does not alter what is being written.
    step.onEntry = [this, &dut] { dut.Baudrate422 = m_view.pageSettings().baudIndex; };
    // Shows the wanted rate again before a repetition, since an answer with another rate may have
    // changed the control.
    step.beforeRepeat = [&view, &dut] { view.render(Reply::OutputBaud{dut.Baudrate422}); };
    step.sets = [&dut] { return QStringList{setNmeaSpeed(dut.Baudrate422)}; };
    step.get = get(Keyword::NMEASPD);
    step.accept = [&dut](const DeviceReply& r) {
        const auto* v = std::get_if<Reply::OutputBaud>(&r);
        return v && v->index == dut.Baudrate422;
    };
    step.onAccepted = goOnTo(24);
    // Stopping here also keeps back the permanent storage in step 27, although steps 20 to 22 were
    // already taken by the unit.
    step.onTriesUsedUp = stopWithError("No Baud response from Brelix2.\r\nTry to connect again.");
    return step;
}

// Save sends the full multiplexer sentence alone, without the short form that step 41 puts in
// front.
ProgramSequence::Step ProgramSequence::step24Mux() { return muxStep(false, goOnTo(25)); }

ProgramSequence::Step ProgramSequence::step25AlarmOutput()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    LinkView& view = m_parts.view;
    Step step;
    step.request = REQ_ALM;
    step.setting = UnitSettings::Key::AlarmOutput;
    step.hasValue = [this] { return hasValue(m_view.pageSettings().alarmIndex); };
    // As with the baud rate, the stored index is what gets sent, compared and shown again.
    step.onEntry = [this, &dut] { dut.AlarmInhibit = m_view.pageSettings().alarmIndex; };
    step.beforeRepeat = [&view, &dut] { view.render(Reply::AlarmOutput{dut.AlarmInhibit}); };
    step.sets = [&dut] { return QStringList{setAlm(dut.AlarmInhibit)}; };
    step.get = get(Keyword::ALM);
    step.accept = [&dut](const DeviceReply& r) {
        const auto* v = std::get_if<Reply::AlarmOutput>(&r);
        return v && v->index == dut.AlarmInhibit;
    };
    step.onAccepted = goOnTo(26);
    // An alarm output the transponder does not take: "yes" is shown and Save goes on.
    step.onTriesUsedUp = [&view, goOn = goOnTo(26)] {
        view.render(Reply::AlarmOutput{0});
        goOn();
    };
    return step;
}

ProgramSequence::Step ProgramSequence::step26TargetFilter()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    LinkView& view = m_parts.view;
    Step step;
    step.request = REQ_DFILT;
    step.setting = UnitSettings::Key::TargetFilter;
    step.hasValue = [this] { return hasValue(m_view.pageSettings().rangeIndex); };
    step.onEntry = [this, &dut] {
        // One snapshot supplies all three values, so the range and its two outputs belong to the
        // same state of the page.
        const PageSettings p = m_view.pageSettings();
        dut.Dist_Filter_Index = p.rangeIndex;
        dut.Dist_Filter_Enable_NMEA = p.rangeOutputs.output1;
        dut.Dist_Filter_Enable_USB = p.rangeOutputs.output2;
    };
    step.beforeRepeat = [&view, &dut] {
        view.render(Reply::TargetFilter{dut.Dist_Filter_Index, Reply::Outputs{dut.Dist_Filter_Enable_NMEA, dut.Dist_Filter_Enable_USB}});
    };
    step.sets = [&dut] {
        return QStringList{setDFilt(dut.Dist_Filter_Index, dut.Dist_Filter_Enable_NMEA, dut.Dist_Filter_Enable_USB)};
    };
    step.get = get(Keyword::DFILT);
    step.accept = [&dut](const DeviceReply& r) {
        const auto* v = std::get_if<Reply::TargetFilter>(&r);
        const Reply::Outputs wanted{dut.Dist_Filter_Enable_NMEA, dut.Dist_Filter_Enable_USB};
        // The outputs count only if the answer carries them. With range 2 and output 1 wanted, an
        // answer of range 2 without outputs passes, while range 2 with both outputs on leads to a
        // repetition.
        return v && v->rangeIndex == dut.Dist_Filter_Index && (!v->outputs || *v->outputs == wanted);
    };
    step.onAccepted = goOnTo(27);
    // A range the transponder does not take: "no Filter" is shown and Save goes on.
    step.onTriesUsedUp = [&view, goOn = goOnTo(27)] {
        // No outputs are given here, as the fallback concerns the range.
        view.render(Reply::TargetFilter{0, std::nullopt});
        goOn();
    };
    return step;
}

ProgramSequence::Step ProgramSequence::step27GpsOutputs()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    Step step;
    step.request = REQ_GPS;
    step.setting = UnitSettings::Key::GpsOutputs;
    step.hasValue = [this] {
        const PageSettings p = m_view.pageSettings();
        // One sentence carries both outputs, so a missing code for either of them passes the whole
        // step over.
        return hasValue(gpsOutputCode(p.gpsOut1)) && hasValue(gpsOutputCode(p.gpsOut2));
    };
    // The wanted codes are stored while the sentence is built and not in onEntry, so a repetition
    // reads the page again. There is no acceptance test: any answer of the awaited kind will do.
    step.sets = [this, &dut] {
        const PageSettings p = m_view.pageSettings();
        dut.GPS_Output_1 = gpsOutputCode(p.gpsOut1);
        dut.GPS_Output_2 = gpsOutputCode(p.gpsOut2);
        return QStringList{setGpsConf(dut.GPS_Output_1, dut.GPS_Output_2)};
    };
    step.get = get(Keyword::GPSCONF);
    // The answer (or a group without a value) leads to the permanent storage of all of it,
    // unless the run was stopped: then the unit keeps nothing of it past its next restart.
    step.onAccepted = [this, goOn = goOnTo(28)] {
        // After a requested stop the flag is still set here, and goOn leads to the check in front
        // of step 28, which ends the run. The storage has to be sent in this step, before step 28
        // switches the outputs to their setting for the connection, or that setting would be
        // stored instead of the user's.
        if (!m_stopAfterStep)
            m_parts.link.SendNMEA(Save);
        goOn();
    };
    step.onTriesUsedUp = stopWithError("No GPS-conf. response from Brelix2.\r\nTry to connect again.");
    return step;
}

void ProgramSequence::step28()
{
    // Full GPS output while connected only where Disconnect can give the unit its own back.
    const TDUT_Status& dut = m_parts.records.DUT_Status;
    if (hasValue(dut.GPS_Output_1) && hasValue(dut.GPS_Output_2))
        m_parts.link.SendNMEA(setGpsConf(3, 3));
    // The text is built before end(), while the notes of this run are still in place.
    information(closingText());
    end();
    m_parts.view.setBusy(false);
}

// ---- settings groups ------------------------------------------------------------------------

// The multiplexer step of Save and of the administrator sequence: a baud rate the transponder
// does not take is no reason to stop; "4800" is shown and the sequence goes on.
ProgramSequence::Step ProgramSequence::muxStep(bool shortFormFirst, std::function<void()> goOn)
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    Step step;
    step.request = REQ_MUX;
    step.setting = UnitSettings::Key::Multiplexer;
    step.hasValue = [this] { return hasValue(m_view.pageSettings().muxBaudIndex); };
    // Baud rate and outputs are copied together from one snapshot; the sentence and the repetition
    // use the copies.
    step.onEntry = [this, &dut] {
        const PageSettings p = m_view.pageSettings();
        dut.MuxBaud = p.muxBaudIndex;
        dut.MuxOutput_NMEA = p.muxOutputs.output1;
        dut.MuxOutput_USB = p.muxOutputs.output2;
    };
    step.beforeRepeat = [this, &dut] {
        // The rate and the output boxes are put back by separate calls: this one leaves the output
        // group unchanged and the next one sets it.
        m_parts.view.render(Reply::Mux{dut.MuxBaud, Reply::Mux::Group::Unchanged, {}});
        m_view.showMuxOutputs({dut.MuxOutput_NMEA, dut.MuxOutput_USB});
    };
    step.sets = [&dut, shortFormFirst] {
        QStringList sets{setMux(dut.MuxBaud, dut.MuxOutput_NMEA, dut.MuxOutput_USB)};
        // With the flag set, two SET sentences go out, the short one with the rate alone first and
        // the full one after it, so the full one has the last word. They are followed by a single
        // GET.
        if (shortFormFirst)
            sets.prepend(setMuxShort(dut.MuxBaud));
        return sets;
    };
    step.get = get(Keyword::MUX);
    // The rate alone decides; outputs that differ in the answer cause no repetition.
    step.accept = [&dut](const DeviceReply& r) {
        const auto* v = std::get_if<Reply::Mux>(&r);
        return v && v->baudIndex == dut.MuxBaud;
    };
    step.onAccepted = goOn;
    // Success and failure continue with the same goOn, which is why it is copied into both
    // callbacks.
    step.onTriesUsedUp = [this, goOn] {
        m_parts.view.render(Reply::Mux{0, Reply::Mux::Group::Unchanged, {}});
        goOn();
    };
    return step;
}

// The settings that firmware before the feature does not know: the error points to an update.
ProgramSequence::Step ProgramSequence::flagStep(TScanStatus request, Keyword keyword, const char* error, int nextStep,
    std::function<void()> store, std::function<QString()> set)
{
    // Common frame of the steps whose answer is not compared: an answer of the awaited kind leads
    // to nextStep, and four timeouts end the group with the box. The setting is left empty here,
    // and each caller fills it in so that run() can pass over one the unit never reported.
    Step step;
    step.request = request;
    step.onEntry = std::move(store);
    step.sets = [set = std::move(set)] { return QStringList{set()}; };
    step.get = get(keyword);
    step.onAccepted = goOnTo(nextStep);
    step.onTriesUsedUp = [this, error] {
        m_parts.view.error(QStringLiteral("Error"),
            QString::fromLatin1(error) + QStringLiteral("\r\nVerify firmware version and do an update if needed."));
        end();
    };
    return step;
}

ProgramSequence::Step ProgramSequence::step30Cpa()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    Step step;
    step.request = REQ_CPA;
    step.setting = UnitSettings::Key::Cpa;
    // The on/off choice is stored at entry, whereas distance and time are read from the page at
    // each transmission.
    step.onEntry = [this, &dut] { dut.CPA_Alarm = m_view.pageSettings().cpaOn; };
    step.sets = [this, &dut] {
        const PageSettings p = m_view.pageSettings();
        using namespace SettingUnits;
        // Converted to double before the division so that fractions of a nautical mile, such as
        // the default 0.27, are kept. An unknown label gives 0.
        const double nm = double(fromLabel(CpaDistance, p.cpaNmLabel).value_or(0)) / CpaDistance.perUnit;
        return QStringList{setCPA(nm, fromLabel(CpaTime, p.cpaMinuteLabel).value_or(0), dut.CPA_Alarm)};
    };
    step.get = get(Keyword::CPA);
    step.onAccepted = goOnTo(31);
    step.onTriesUsedUp = endWithError("No CPA-conf. response from Brelix2.\r\nTry to connect again.");
    return step;
}

ProgramSequence::Step ProgramSequence::step40Hook()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    Step step;
    step.request = REQ_HOOK;
    step.setting = UnitSettings::Key::Receivers;
    step.onEntry = [this, &dut] { dut.Closed_User = m_view.pageSettings().closedGroup; };
    // The receiver choice and both channels come from the page at the time of sending; the
    // closed-group flag comes from the record filled at entry.
    step.sets = [this, &dut] {
        const PageSettings p = m_view.pageSettings();
        return QStringList{setHook(p.rxSelect, p.channel1, p.channel2, dut.Closed_User)};
    };
    step.get = get(Keyword::HOOK);
    step.onAccepted = goOnTo(41);
    // Failing here ends the group before the multiplexer steps and before the restart in step 43.
    step.onTriesUsedUp = endWithError("No HOOK-conf. response from Brelix2.\r\nTry to connect again.");
    return step;
}

// Differs from step 24 in sending the short form first and in going on to step 42.
ProgramSequence::Step ProgramSequence::step41Mux() { return muxStep(true, goOnTo(42)); }

ProgramSequence::Step ProgramSequence::step42AisToMux()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    Step step;
    step.request = REQ_DEMO;
    step.setting = UnitSettings::Key::AisToMux;
    step.onEntry = [this, &dut] { dut.Demo_Mode = m_view.pageSettings().aisToMux; };
    // Built from the stored flag, so each repetition sends the same value.
    step.sets = [&dut] { return QStringList{setGpsForceExt(dut.Demo_Mode)}; };
    step.get = get(Keyword::GPS_FORCE_EXT);
    step.onAccepted = goOnTo(43);
    step.onTriesUsedUp = endWithError("No DEMO response from Brelix2.\r\nTry to connect again.");
    return step;
}

void ProgramSequence::step43()
{
    information(closingText());
    // A run in which every step was passed over has changed nothing, so the unit is not restarted
    // for it.
    if (m_wroteSomething)
        m_parts.link.SendNMEA(Reset); // the transponder restarts with its new settings
    end();
}

ProgramSequence::Step ProgramSequence::step50Anchor()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    // The flag is stored at entry, but the radius label is looked up at each transmission and
    // gives 0 if it is not in the table.
    Step step = flagStep(REQ_ANCHOR, Keyword::ANCHOR, "No response of Anchor-Alarm from Brelix2.", 51,
        [this, &dut] { dut.Anchor_Alarm = m_view.pageSettings().anchorOn; },
        [this, &dut] { return setAnchor(SettingUnits::fromLabel(SettingUnits::AnchorRadius, m_view.pageSettings().anchorMetreLabel).value_or(0), dut.Anchor_Alarm); });
    step.setting = UnitSettings::Key::Anchor;
    return step;
}

ProgramSequence::Step ProgramSequence::step60Switch()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    // The stored index goes out as 1 only when it is 1; 0 and the -1 of an empty selection are
    // both sent as 0.
    Step step = flagStep(REQ_SWH, Keyword::SWITCH, "No response of Switch-Function from Brelix2.", 61,
        [this, &dut] { dut.Switch = m_view.pageSettings().switchIndex; },
        [&dut] { return setSwitch(dut.Switch == 1 ? 1 : 0); });
    step.setting = UnitSettings::Key::SwitchFunction;
    return step;
}

ProgramSequence::Step ProgramSequence::step70RxOnly()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    Step step = flagStep(REQ_SIL, Keyword::SM, "No response of RxOnly from Brelix2.", 71,
        [this, &dut] { dut.SilMode_Soft = m_view.pageSettings().rxOnly; }, [&dut] { return setSM(dut.SilMode_Soft); });
    // Set after flagStep returns, as that function takes no key; without it the step would be
    // written even if the unit never reported the setting.
    step.setting = UnitSettings::Key::RxOnly;
    return step;
}

ProgramSequence::Step ProgramSequence::step80Vswr()
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    // Failure shows the box and ends the group, so the closing step 81 is reached only after an
    // answer or when the step was passed over.
    Step step = flagStep(REQ_VSWR, Keyword::VSWR, "No response of VSWR-Off from Brelix2.", 81,
        [this, &dut] { dut.VSWR_Off = m_view.pageSettings().vswrOff; }, [&dut] { return setVswr(dut.VSWR_Off); });
    step.setting = UnitSettings::Key::Vswr;
    return step;
}

void ProgramSequence::closeWithBox()
{
    // The groups that close here have a single request step, so the box holds either the success
    // line or the one note, never both.
    information(closingText());
    end();
}

// The anchor alarm closes without a box, unless there is something the user must know.
void ProgramSequence::closeSilently()
{
    // The list is filled when step 50 was passed over because the unit never reported its anchor
    // setting; the box then holds that note alone.
    if (!m_notWritten.isEmpty())
        information(closingText());
    end();
}
