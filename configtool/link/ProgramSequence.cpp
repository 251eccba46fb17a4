#include "ProgramSequence.h"

#include "AIS_Payload.h"

#include "DeviceCommands.h"
#include "DeviceLink.h"
#include "LinkView.h"
#include "ScanMachine.h"
#include "TimeSource.h"
#include "UnitStatic.h"

#include <QStringList>

using namespace DeviceCommands;

namespace {

const QString Success = QStringLiteral("Programming was successful.");

// The number before a label's unit ("0.27 nm", "30 minutes", "50 meter").
QString withoutUnit(const QString& label, int unitLength) { return label.left(label.size() - unitLength); }

template <class T> const T* answerAs(const std::optional<DeviceReply>& answer)
{
    return answer ? std::get_if<T>(&*answer) : nullptr;
}

} // namespace

// One request of a sequence: the SET sentences, 300 ms, the GET; repeated on a timeout or a
// failed acceptance test while the four tries last.
struct ProgramSequence::Step {
    TScanStatus request;
    std::function<QStringList()> sets;
    QString get;
    std::function<void()> onEntry;      // stores the wanted values
    std::function<void()> beforeRepeat; // puts them back into the controls
    std::function<bool(const DeviceReply&)> accept; // empty: any answer of the awaited kind
    std::function<void()> onAccepted;
    std::function<void()> onTriesUsedUp;
};

ProgramSequence::ProgramSequence(const LinkParts& parts, ProgramView& view) : m_parts(parts), m_view(view)
{
    m_parts.machine.registerSteps(20, 27, [this] { saveStep(m_parts.records.Scan.Schritt); });
    m_parts.machine.registerSteps(28, 28, [this] { step28(); });
    for (int first : {30, 40, 50, 60, 70, 80})
        m_parts.machine.registerSteps(first, first + (first == 40 ? 3 : 1), [this] { groupStep(m_parts.records.Scan.Schritt); });
}

bool ProgramSequence::idle() const { return m_parts.records.Scan.Schritt == 0; }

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

void ProgramSequence::BitBtn_SaveClick()
{
    if (!idle())
        return;
    UnitStatic& rec = m_parts.records;
    TOwnShip& own = rec.OwnShip;
    const StaticEntries e = m_view.staticEntries();
    const QString info = QStringLiteral("Information");

    bool ok1 = false, ok2 = false;
    const qint64 mmsi = e.mmsi.trimmed().toLongLong(&ok1);
    const qint64 mmsi2 = e.mmsi2.trimmed().toLongLong(&ok2);
    if (!ok1 || !ok2)
        return m_view.information(info, QStringLiteral("MMSI must be a number!"));
    if (mmsi != mmsi2)
        return m_view.information(info, QStringLiteral("MMSI entries are not equal!"));
    if (mmsi <= 0 || mmsi > 999999999)
        return m_view.information(info, QStringLiteral("MMSI must be greater then \"0\" and less than \"999999999\"!"));
    own.MMSI = static_cast<qint32>(mmsi);

    own.ShipsName = e.shipsName.toUpper();
    own.CallSign = e.callSign.toUpper();
    m_view.showUpperCase(own.ShipsName, own.CallSign);
    for (const auto& [text, what] : {std::pair{own.ShipsName, "the ship's name"}, std::pair{own.CallSign, "the call sign"}})
        if (const QChar c = forbiddenCharacter(text); !c.isNull()) {
            const QString shown = c.unicode() < 0x20 ? QStringLiteral("line break or control") : QString(c);
            return m_view.information(info, QStringLiteral("Character \"%1\" is not allowed in %2.").arg(shown, QLatin1String(what)));
        }

    int dims[4];
    const QString texts[4] = {e.a, e.b, e.c, e.d};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        dims[i] = texts[i].trimmed().toInt(&ok);
        if (!ok)
            return m_view.information(info, QStringLiteral("Dimension must be rounded to meter!"));
    }
    own.A = dims[0];
    own.B = dims[1];
    own.C = dims[2];
    own.D = dims[3];
    if (own.A < 0 || own.A > 511 || own.B < 0 || own.B > 511 || own.C < 0 || own.C > 63 || own.D < 0 || own.D > 63) {
        rec.Scan.Schritt = 0;
        return m_view.information(info, QStringLiteral("Dimension must be in the right range!"));
    }

    bool typeOk = false;
    own.ShipTyp = e.shipTypeItem.left(2).toInt(&typeOk);
    if (!typeOk) {
        rec.Scan.Schritt = 0;
        return;
    }

    if (!e.mmsiValid
        && m_view.askMmsi(QStringLiteral("MMSI-Check"),
               QStringLiteral("Attention: Is the MMSI correct ? You cannot change that later !!!"))
            != MmsiAnswer::Yes)
        return;

    rec.Suppress_AIVD = true;
    next(20);
    m_parts.view.setBusy(true);
}

bool ProgramSequence::start(Group group)
{
    if (!idle())
        return false;
    if (group == Group::Admin)
        m_parts.records.Suppress_AIVD = true;
    next(static_cast<int>(group));
    return true;
}

void ProgramSequence::next(int step)
{
    m_parts.records.Scan.Schritt = step;
    m_parts.machine.StartTimerScan(100, ScanStart);
}

void ProgramSequence::stop(const QString& caption, const QString& text, bool isError)
{
    if (isError)
        m_parts.view.error(caption, text);
    else
        m_view.information(caption, text);
    m_parts.records.Scan.Schritt = 0;
    m_parts.view.setBusy(false);
}

void ProgramSequence::information(const QString& text) { m_view.information(QStringLiteral("Information"), text); }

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
        if (step.onEntry)
            step.onEntry();
        scan.Tries = 4;
        m_parts.machine.StartTimerScan(1000, step.request);
        send();
        return;
    }
    if (scan.Status == ScanOK) {
        const std::optional<DeviceReply>& answer = m_parts.machine.lastAnswer;
        if (!step.accept || (answer && step.accept(*answer)))
            return step.onAccepted();
    }
    // A timeout, or an answer that is not what was written.
    if (--scan.Tries > 0) {
        if (step.beforeRepeat)
            step.beforeRepeat();
        m_parts.machine.StartTimerScan(1000, step.request);
        send();
    } else {
        step.onTriesUsedUp();
    }
}

// The multiplexer step of Save and of the administrator sequence: a baud rate the transponder
// does not take is no reason to stop; "4800" is shown and the sequence goes on.
ProgramSequence::Step ProgramSequence::muxStep(bool shortFormFirst, std::function<void()> goOn)
{
    TDUT_Status& dut = m_parts.records.DUT_Status;
    Step step;
    step.request = REQ_MUX;
    step.onEntry = [this, &dut] {
        const PageSettings p = m_view.pageSettings();
        dut.MuxBaud = p.muxBaudIndex;
        dut.MuxOutput_NMEA = p.muxOutputs.output1;
        dut.MuxOutput_USB = p.muxOutputs.output2;
    };
    step.beforeRepeat = [this, &dut] {
        m_parts.view.render(Reply::Mux{dut.MuxBaud, Reply::Mux::Group::Unchanged, {}});
        m_view.showMuxOutputs({dut.MuxOutput_NMEA, dut.MuxOutput_USB});
    };
    step.sets = [&dut, shortFormFirst] {
        QStringList sets{setMux(dut.MuxBaud, dut.MuxOutput_NMEA, dut.MuxOutput_USB)};
        if (shortFormFirst)
            sets.prepend(setMuxShort(dut.MuxBaud));
        return sets;
    };
    step.get = get(Keyword::MUX);
    step.accept = [&dut](const DeviceReply& r) {
        const auto* v = std::get_if<Reply::Mux>(&r);
        return v && v->baudIndex == dut.MuxBaud;
    };
    step.onAccepted = goOn;
    step.onTriesUsedUp = [this, goOn] {
        m_parts.view.render(Reply::Mux{0, Reply::Mux::Group::Unchanged, {}});
        goOn();
    };
    return step;
}

void ProgramSequence::saveStep(int s)
{
    UnitStatic& rec = m_parts.records;
    TOwnShip& own = rec.OwnShip;
    TDUT_Status& dut = rec.DUT_Status;
    LinkView& view = m_parts.view;
    if (s == 20) {
        view.setProgressRange(8);
        view.setProgress(0);
    } else {
        view.setProgress(s - 20);
    }
    const QString error = QStringLiteral("Error");
    const auto fail = [this, error](const char* text) { return [this, error, text] { stop(error, QString::fromLatin1(text), true); }; };
    const auto goOn = [this, s] { next(s + 1); };

    Step step;
    step.onAccepted = goOn;
    switch (s) {
    case 20:
        step.request = REQ_MMSI;
        step.onEntry = step.beforeRepeat = [this] { m_view.clearMmsiEntry(); };
        step.sets = [&own] { return QStringList{setMMSI(own.MMSI)}; };
        step.get = get(Keyword::MMSI);
        step.accept = [&own](const DeviceReply& r) {
            const auto* v = std::get_if<Reply::Mmsi>(&r);
            bool ok = false;
            return v && v->mmsi.toInt(&ok) == own.MMSI && ok;
        };
        step.onTriesUsedUp = [this] { stop(QStringLiteral("Information"), QStringLiteral("The MMSI cannot be changed!"), false); };
        break;
    case 21:
        step.request = REQ_SSD;
        step.onEntry = step.beforeRepeat = [this] { m_view.clearCallSignEntry(); };
        step.sets = [&own] { return QStringList{setSSD(own.CallSign, own.ShipsName, own.A, own.B, own.C, own.D)}; };
        step.get = QuerySSD;
        step.accept = [&own](const DeviceReply& r) {
            const auto* v = std::get_if<Reply::StaticData>(&r);
            return v && v->callSign == own.CallSign;
        };
        step.onTriesUsedUp = [this] { stop(QStringLiteral("Information"), QStringLiteral("The Call-Sign cannot be changed!"), false); };
        break;
    case 22:
        step.request = REQ_VSD;
        step.sets = [&own] { return QStringList{setVSD(own.ShipTyp)}; };
        step.get = QueryVSD;
        step.accept = [&own](const DeviceReply& r) {
            const auto* v = std::get_if<Reply::ShipType>(&r);
            return v && v->code == QString::number(own.ShipTyp);
        };
        step.onTriesUsedUp = fail("No response from Brelix2.\r\nTry to connect again.");
        break;
    case 23:
        step.request = REQ_BAUD;
        step.onEntry = [this, &dut] { dut.Baudrate422 = m_view.pageSettings().baudIndex; };
        step.beforeRepeat = [&view, &dut] { view.render(Reply::OutputBaud{dut.Baudrate422}); };
        step.sets = [&dut] { return QStringList{setNmeaSpeed(dut.Baudrate422)}; };
        step.get = get(Keyword::NMEASPD);
        step.accept = [&dut](const DeviceReply& r) {
            const auto* v = std::get_if<Reply::OutputBaud>(&r);
            return v && v->index == dut.Baudrate422;
        };
        step.onTriesUsedUp = fail("No Baud response from Brelix2.\r\nTry to connect again.");
        break;
    case 24:
        step = muxStep(false, goOn);
        break;
    case 25:
        step.request = REQ_ALM;
        step.onEntry = [this, &dut] { dut.AlarmInhibit = m_view.pageSettings().alarmIndex; };
        step.beforeRepeat = [&view, &dut] { view.render(Reply::AlarmOutput{dut.AlarmInhibit}); };
        step.sets = [&dut] { return QStringList{setAlm(dut.AlarmInhibit)}; };
        step.get = get(Keyword::ALM);
        step.accept = [&dut](const DeviceReply& r) {
            const auto* v = std::get_if<Reply::AlarmOutput>(&r);
            return v && v->index == dut.AlarmInhibit;
        };
        step.onTriesUsedUp = [&view, goOn] {
            view.render(Reply::AlarmOutput{0});
            goOn();
        };
        break;
    case 26:
        step.request = REQ_DFILT;
        step.onEntry = [this, &dut] {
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
            return v && v->rangeIndex == dut.Dist_Filter_Index && (!v->outputs || *v->outputs == wanted);
        };
        step.onTriesUsedUp = [&view, goOn] {
            view.render(Reply::TargetFilter{0, std::nullopt});
            goOn();
        };
        break;
    case 27:
        step.request = REQ_GPS;
        step.sets = [this, &dut] {
            const PageSettings p = m_view.pageSettings();
            dut.GPS_Output_1 = gpsOutputCode(p.gpsOut1);
            dut.GPS_Output_2 = gpsOutputCode(p.gpsOut2);
            return QStringList{setGpsConf(dut.GPS_Output_1, dut.GPS_Output_2)};
        };
        step.get = get(Keyword::GPSCONF);
        step.onAccepted = [this, goOn] {
            m_parts.link.SendNMEA(Save);
            goOn();
        };
        step.onTriesUsedUp = fail("No GPS-conf. response from Brelix2.\r\nTry to connect again.");
        break;
    }
    run(step);
}

void ProgramSequence::step28()
{
    m_parts.link.SendNMEA(setGpsConf(3, 3));
    m_parts.view.setProgress(8);
    information(Success);
    m_parts.records.Scan.Schritt = 0;
    m_parts.view.setBusy(false);
    m_parts.records.Suppress_AIVD = false;
}

void ProgramSequence::groupStep(int s)
{
    UnitStatic& rec = m_parts.records;
    TDUT_Status& dut = rec.DUT_Status;
    const auto idleWith = [this, &rec](const char* error, bool releaseAis) {
        return [this, &rec, error, releaseAis] {
            m_parts.view.error(QStringLiteral("Error"), QString::fromLatin1(error));
            rec.Scan.Schritt = 0;
            if (releaseAis)
                rec.Suppress_AIVD = false;
        };
    };
    const auto close = [this, &rec](bool box, bool releaseAis) {
        if (box)
            information(Success);
        rec.Scan.Schritt = 0;
        if (releaseAis)
            rec.Suppress_AIVD = false;
    };
    const auto goOn = [this, s] { next(s + 1); };
    // The settings that firmware before the feature does not know: the error points to an update.
    const auto flagStep = [&](TScanStatus request, Keyword keyword, const char* error, std::function<void()> store,
                              std::function<QString()> set) {
        Step f;
        f.request = request;
        f.onEntry = std::move(store);
        f.sets = [set] { return QStringList{set()}; };
        f.get = get(keyword);
        f.onAccepted = goOn;
        f.onTriesUsedUp = [this, &rec, error] {
            m_parts.view.error(QStringLiteral("Error"),
                QString::fromLatin1(error) + QStringLiteral("\r\nVerify firmware version and do an update if needed."));
            rec.Scan.Schritt = 0;
        };
        return f;
    };

    Step step;
    step.onAccepted = goOn;
    switch (s) {
    case 30:
        step.request = REQ_CPA;
        step.onEntry = [this, &dut] { dut.CPA_Alarm = m_view.pageSettings().cpaOn; };
        step.sets = [this, &dut] {
            const PageSettings p = m_view.pageSettings();
            const double nm = withoutUnit(p.cpaNmLabel, 3).toDouble();
            return QStringList{setCPA(nm, withoutUnit(p.cpaMinuteLabel, 8).toInt(), dut.CPA_Alarm)};
        };
        step.get = get(Keyword::CPA);
        step.onTriesUsedUp = idleWith("No CPA-conf. response from Brelix2.\r\nTry to connect again.", true);
        break;
    case 31:
        return close(true, true);
    case 40:
        step.request = REQ_HOOK;
        step.onEntry = [this, &dut] { dut.Closed_User = m_view.pageSettings().closedGroup; };
        step.sets = [this, &dut] {
            const PageSettings p = m_view.pageSettings();
            return QStringList{setHook(p.rxSelect, p.channel1, p.channel2, dut.Closed_User)};
        };
        step.get = get(Keyword::HOOK);
        step.onTriesUsedUp = idleWith("No HOOK-conf. response from Brelix2.\r\nTry to connect again.", true);
        break;
    case 41:
        step = muxStep(true, goOn);
        break;
    case 42:
        step.request = REQ_DEMO;
        step.onEntry = [this, &dut] { dut.Demo_Mode = m_view.pageSettings().aisToMux; };
        step.sets = [&dut] { return QStringList{setGpsForceExt(dut.Demo_Mode)}; };
        step.get = get(Keyword::GPS_FORCE_EXT);
        step.onTriesUsedUp = idleWith("No DEMO response from Brelix2.\r\nTry to connect again.", true);
        break;
    case 43:
        information(Success);
        m_parts.link.SendNMEA(Reset);
        rec.Scan.Schritt = 0;
        return;
    case 50:
        step = flagStep(REQ_ANCHOR, Keyword::ANCHOR, "No response of Anchor-Alarm from Brelix2.",
            [this, &dut] { dut.Anchor_Alarm = m_view.pageSettings().anchorOn; },
            [this, &dut] { return setAnchor(withoutUnit(m_view.pageSettings().anchorMetreLabel, 6).toInt(), dut.Anchor_Alarm); });
        break;
    case 51:
        return close(false, false);
    case 60:
        step = flagStep(REQ_SWH, Keyword::SWITCH, "No response of Switch-Function from Brelix2.",
            [this, &dut] { dut.Switch = m_view.pageSettings().switchIndex; },
            [&dut] { return setSwitch(dut.Switch == 1 ? 1 : 0); });
        break;
    case 70:
        step = flagStep(REQ_SIL, Keyword::SM, "No response of RxOnly from Brelix2.",
            [this, &dut] { dut.SilMode_Soft = m_view.pageSettings().rxOnly; }, [&dut] { return setSM(dut.SilMode_Soft); });
        break;
    case 80:
        step = flagStep(REQ_VSWR, Keyword::VSWR, "No response of VSWR-Off from Brelix2.",
            [this, &dut] { dut.VSWR_Off = m_view.pageSettings().vswrOff; }, [&dut] { return setVswr(dut.VSWR_Off); });
        break;
    case 61:
    case 71:
    case 81:
        return close(true, false);
    default:
        return;
    }
    run(step);
}
