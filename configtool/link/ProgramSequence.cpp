/*
 * Checks what the user entered for Save and drives the programming steps through the polling
 * machine. The constructor registers a handler for each step number; starting a sequence makes its
 * first number current, and a step leads to the next through its callbacks. A request step's
 * handler is entered with ScanStart to send, and again with the answer or a timeout to judge it,
 * both in run(). Between these entries the wanted values live in the shared records, while the
 * flags set back by begin() collect what the closing text and a requested stop depend on.
 */
#include "ProgramSequence.h"
#include "ProgramStep.h"

#include "AIS_Payload.h"

#include "DeviceCommands.h"
#include "DeviceLink.h"
#include "LinkView.h"
#include "ScanMachine.h"
#include "SettingUnits.h"
#include "TimeSource.h"
#include "UnitStatic.h"

#include <QStringList>
#include <cmath>

using namespace DeviceCommands;


// A Step is built afresh at every entry of its handler, so nothing kept inside it survives from
// sending to answer; whatever must last belongs in the records or in members. The handlers capture
// this, so the object has to stay in place for as long as the machine may call them.
ProgramSequence::ProgramSequence(const LinkParts& parts, ProgramView& view) : m_parts(parts), m_view(view)
{
    // Every step of Save and of the settings groups is one function: a request step it builds,
    // or a closing step it runs.
    using Build = Step (ProgramSequence::*)();
    static const std::pair<int, Build> Requests[] = {{20, &ProgramSequence::step20Mmsi},
        {21, &ProgramSequence::step21StaticData}, {22, &ProgramSequence::step22ShipType},
        {23, &ProgramSequence::step23OutputBaud}, {24, &ProgramSequence::step24Mux},
        {25, &ProgramSequence::step25AlarmOutput}, {26, &ProgramSequence::step26TargetFilter},
        {27, &ProgramSequence::step27GpsOutputs}, {30, &ProgramSequence::step30Cpa}, {40, &ProgramSequence::step40Hook},
        {41, &ProgramSequence::step41Mux}, {42, &ProgramSequence::step42AisToMux}, {50, &ProgramSequence::step50Anchor},
        {60, &ProgramSequence::step60Switch}, {70, &ProgramSequence::step70RxOnly}, {80, &ProgramSequence::step80Vswr}};
    using Close = void (ProgramSequence::*)();
    static const std::pair<int, Close> Closings[] = {{28, &ProgramSequence::step28}, {31, &ProgramSequence::closeWithBox},
        {43, &ProgramSequence::step43}, {51, &ProgramSequence::closeSilently}, {61, &ProgramSequence::closeWithBox},
        {71, &ProgramSequence::closeWithBox}, {81, &ProgramSequence::closeWithBox}};
    for (const auto& [step, build] : Requests)
        m_parts.machine.registerSteps(step, step, [this, step = step, build = build] {
            if (stoppedBeforeStep())
                return;
            showSaveProgress(step);
            run((this->*build)());
        });
    for (const auto& [step, close] : Closings)
        m_parts.machine.registerSteps(step, step, [this, step = step, close = close] {
            if (stoppedBeforeStep())
                return;
            showSaveProgress(step);
            (this->*close)();
        });
}

void ProgramSequence::showSaveProgress(int step)
{
    // Step 20 sets the range to 8 and the value to 0; step 27 shows 7 and the closing step 28
    // fills the bar. The settings groups start at 30 and leave the bar alone.
    if (step == 20)
        m_parts.view.setProgressRange(8);
    if (step >= 20 && step <= 28)
        m_parts.view.setProgress(step - 20);
}

bool ProgramSequence::idle() const { return m_parts.machine.idle(); }

QChar ProgramSequence::forbiddenCharacter(const QString& text)
{
    // What the six-bit character set can carry, less the characters that delimit, frame or
    // escape NMEA sentences, and "@", which the transponder reads back as the end of the text.
    static const QString Reserved = QStringLiteral(",*$!\\^~@");
    for (const QChar c : text)
        if (!IsSixBitTextChar(c.unicode()) || Reserved.contains(c))
            return c;
    return QChar();
}

// Validates the entries one after the other and leaves at the first failure with a box that names
// it. The values go into OwnShip because steps 20 to 22 build their sentences from there and
// compare some of the answers with it.
void ProgramSequence::BitBtn_SaveClick()
{
    if (!idle())
        return;
    UnitStatic& rec = m_parts.records;
    TOwnShip& own = rec.OwnShip;
    const StaticEntries e = m_view.staticEntries();
    const QString info = QStringLiteral("Information");

    bool ok1 = false, ok2 = false;
    // Read as 64 bits so that a number with too many digits, such as 9999999999, still converts
    // and is turned down by the range check. An empty entry does not convert and counts as not a
    // number.
    const qint64 mmsi = e.mmsi.trimmed().toLongLong(&ok1);
    const qint64 mmsi2 = e.mmsi2.trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2)
        return m_view.information(info, QStringLiteral("MMSI must be a number!"));
    if (mmsi != mmsi2)
        return m_view.information(info, QStringLiteral("MMSI entries are not equal!"));
    if (mmsi <= 0 || mmsi > 999999999)
        return m_view.information(info, QStringLiteral("MMSI must be greater then \"0\" and less than \"999999999\"!"));
    // The range check makes the narrowing lossless: 999999999 fits into 32 bits.
    own.MMSI = static_cast<qint32>(mmsi);

    own.ShipsName = e.shipsName.toUpper();
    own.CallSign = e.callSign.toUpper();
    m_view.showUpperCase(own.ShipsName, own.CallSign);
    for (const auto& [text, what] : {std::pair{own.ShipsName, "the ship's name"}, std::pair{own.CallSign, "the call sign"}})
        if (const QChar c = forbiddenCharacter(text); !c.isNull()) {
            // A control character would be invisible or break the line in the box, so it is
            // described in words.
            const QString shown = c.unicode() < 0x20 ? QStringLiteral("line break or control") : QString(c);
            return m_view.information(info, QStringLiteral("Character \"%1\" is not allowed in %2.").arg(shown, QLatin1String(what)));
        }

    int dims[4];
    const QString texts[4] = {e.a, e.b, e.c, e.d};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // "12.5" and an empty entry both fail here, as toInt takes whole numbers only.
        dims[i] = texts[i].trimmed().toInt(&ok);
        if (!ok)
            return m_view.information(info, QStringLiteral("Dimension must be rounded to meter!"));
    }
    own.A = dims[0];
    own.B = dims[1];
    own.C = dims[2];
    own.D = dims[3];
    using namespace SettingUnits;
    if (!within(DimBowStern, own.A) || !within(DimBowStern, own.B) || !within(DimPortStarboard, own.C)
        || !within(DimPortStarboard, own.D))
        return m_view.information(info, QStringLiteral("Dimension must be in the right range!"));

    bool typeOk = false;
    // The item has to begin with its two-digit code: one starting with "36" gives 36. With nothing
    // selected the conversion fails and Save ends without a box.
    own.ShipTyp = e.shipTypeItem.left(2).toInt(&typeOk);
    if (!typeOk)
        return;

    if (!e.mmsiValid
        && m_view.askMmsi(QStringLiteral("MMSI-Check"),
               QStringLiteral("Attention: Is the MMSI correct ? You cannot change that later !!!"))
            != MmsiAnswer::Yes)
        return;

    // The question above waits for the user: a sequence may have started meanwhile.
    if (m_parts.machine.startSequence(20, true)) {
        // The flags are reset only after the machine has accepted the start; doing it earlier
        // would wipe those of a sequence that is still running.
        begin();
        m_parts.view.setBusy(true);
    }
}

bool ProgramSequence::start(Group group)
{
    // The value of the group is also the number of its first step, so Group::Anchor starts at step
    // 50.
    if (!m_parts.machine.startSequence(static_cast<int>(group), group == Group::Admin))
        return false;
    begin();
    return true;
}

void ProgramSequence::begin()
{
    m_notWritten.clear();
    m_wroteSomething = false;
    m_stopAfterStep = false;
}

void ProgramSequence::stopAfterStep()
{
    // A request made while idle is dropped, as there is no step to wait for.
    if (!idle())
        m_stopAfterStep = true;
}

bool ProgramSequence::stoppedBeforeStep()
{
    // With any other status the step has already sent its request, and run() must still see the
    // answer or the timeout. Closing steps pass through here too, so a stopped sequence shows no
    // closing box.
    if (!m_stopAfterStep || m_parts.records.Scan.Status != ScanStart)
        return false;
    m_stopAfterStep = false;
    end();
    m_parts.view.setBusy(false);
    return true;
}

QString ProgramSequence::closingText() const
{
    const QString success = QStringLiteral("Programming was successful.");
    if (m_notWritten.isEmpty())
        return success;
    // With two settings passed over and one written, the box shows the success line and then the
    // two notes, each on its own line; with nothing written, the notes alone.
    const QString skipped = m_notWritten.join(QStringLiteral("\r\n"));
    return m_wroteSomething ? success + QStringLiteral("\r\n") + skipped : skipped;
}

DeviceReply settingShown(const PageSettings& p, UnitSettings::Key key)
{
    using Key = UnitSettings::Key;
    switch (key) {
    case Key::OutputBaud:
        return Reply::OutputBaud{p.baudIndex};
    case Key::Multiplexer:
        return Reply::Mux{p.muxBaudIndex, Reply::Mux::Group::Shown, p.muxOutputs};
    case Key::AlarmOutput:
        return Reply::AlarmOutput{p.alarmIndex};
    case Key::Vswr:
        return Reply::Vswr{p.vswrOff, true};
    case Key::TargetFilter:
        return Reply::TargetFilter{p.rangeIndex, p.rangeOutputs};
    case Key::GpsOutputs:
        return Reply::GpsOutputs{p.gpsOut1, p.gpsOut2};
    case Key::Cpa:
        // A label that the unit table does not know counts as 0.
        return Reply::Cpa{SettingUnits::fromLabel(SettingUnits::CpaDistance, p.cpaNmLabel).value_or(0),
            SettingUnits::fromLabel(SettingUnits::CpaTime, p.cpaMinuteLabel).value_or(0), p.cpaOn};
    case Key::Anchor:
        return Reply::Anchor{SettingUnits::fromLabel(SettingUnits::AnchorRadius, p.anchorMetreLabel).value_or(0), p.anchorOn, 0};
    case Key::SwitchFunction:
        return Reply::SwitchFunction{p.switchIndex};
    case Key::RxOnly:
        return Reply::Silent{p.rxOnly};
    case Key::Receivers:
        return Reply::Hook{p.rxSelect, p.channel1, p.channel2, p.closedGroup};
    case Key::AisToMux:
        return Reply::GpsForceExt{p.aisToMux};
    }
    return Reply::OutputBaud{p.baudIndex};
}

void ProgramSequence::next(int step) { m_parts.machine.nextStep(step); }

void ProgramSequence::end() { m_parts.machine.endSequence(); }

void ProgramSequence::stop(const QString& caption, const QString& text, bool isError)
{
    if (isError)
        m_parts.view.error(caption, text);
    else
        m_view.information(caption, text);
    end();
    m_parts.view.setBusy(false);
}

void ProgramSequence::information(const QString& text) { m_view.information(QStringLiteral("Information"), text); }

// Carries one request step through sending, judging and repeating. An entry with ScanStart sends
// or passes the step over; a later one accepts the answer, sends again or gives up.
void ProgramSequence::run(const Step& step)
{
    TScan& scan = m_parts.records.Scan;
    const auto send = [&] {
        for (const QString& s : step.sets())
            m_parts.link.SendNMEA(s);
        m_parts.time.pause(300);
        m_parts.link.SendNMEA(step.get);
    };
    if (scan.Status == ScanStart) {
        // Both ways of passing over go on through onAccepted, but only the setting the unit never
        // reported is noted for the closing box.
        if (step.setting && !m_parts.records.settings.known(*step.setting)) {
            m_notWritten << UnitSettings::notWritten(*step.setting);
            return step.onAccepted();
        }
        if (step.hasValue && !step.hasValue())
            return step.onAccepted();
        // Must come before send(), because the SET sentences of many steps are built from the
        // values stored here.
        if (step.onEntry)
            step.onEntry();
        if (step.setting)
            m_parts.records.settings.writing(settingShown(m_view.pageSettings(), *step.setting));
        m_wroteSomething = true;
        scan.Tries = 4;
        // The wait is set up before the sentences go out, so that the answer to the GET finds its
        // request registered.
        m_parts.machine.StartTimerScan(1000, step.request);
        send();
        return;
    }
    if (scan.Status == ScanOK) {
        const std::optional<DeviceReply>& answer = m_parts.machine.lastAnswer;
        // Without an acceptance test the ScanOK status is enough; with one, a missing answer
        // counts as a failed test.
        if (!step.accept || (answer && step.accept(*answer)))
            return step.onAccepted();
    }
    // A timeout, or an answer that is not what was written. A stop asked for ends it here:
    // the value was asked back once, and is not written again.
    if (m_stopAfterStep) {
        m_stopAfterStep = false;
        end();
        m_parts.view.setBusy(false);
    } else if (--scan.Tries > 0) {
        if (step.beforeRepeat)
            step.beforeRepeat();
        m_parts.machine.StartTimerScan(1000, step.request);
        send();
    } else {
        step.onTriesUsedUp();
    }
}

