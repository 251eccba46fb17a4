/*
 * Runs the device as a small state machine fed by received bytes and by timers. receive() cuts the
 * bytes of a link into lines, handleLine() checks them, handleCommand() fetches the answers and
 * applyAction() carries out what the command asks for, while tick() produces the periodic output.
 * A restart and the bootloader both suspend commands and periodic output, through m_restarting and
 * m_boot. Whatever is sent passes emitSend(), where a dead line swallows it. start() has to run
 * before any periodic output appears, as it creates the replay and traffic sources and starts the
 * tick timer.
 */
#include "TransponderModel.h"

#include "ReplaySource.h"
#include "SimNmea.h"
#include "StatusReports.h"
#include "TrafficGenerator.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>

namespace {

constexpr int BootWakeTimeoutMs = 5000;    // the bootloader starts the firmware when nobody wakes it
constexpr int BootIdleTimeoutMs = 30000;   // and gives up a transfer that stalls
// Twenty lines every 10 ms make at most 2000 lines per second of the time source.
constexpr int FastReplayBatch = 20;
constexpr int FastReplayIntervalMs = 10;

} // namespace

// Members are initialized in the order of their declaration. m_config has to stay declared ahead
// of those that read it, as the parameter is empty-handed after the move, and m_settings and
// m_status ahead of m_protocol.
TransponderModel::TransponderModel(TimeSource& time, SimConfig config, QObject* parent)
    : QObject(parent),
      m_time(time),
      m_config(std::move(config)),
      m_settings(m_config.settings),
      m_saved(m_config.settings),
      m_status(m_config.status),
      m_protocol(m_settings, m_status),
      m_own(m_config.start, m_config.sog, m_config.cog),
      m_rng(m_config.seed)
{
    m_protocol.setMuted(m_config.muted);
    m_tickTimer = m_time.createTimer();
    m_tickTimer->onTimeout = [this] { tick(); };
    m_restartTimer = m_time.createTimer();
    m_restartTimer->setSingleShot(true);
    m_restartTimer->onTimeout = [this] {
        m_restarting = false;
        emit journal("# running");
    };
    m_delayTimer = m_time.createTimer();
    m_delayTimer->setSingleShot(true);
    m_delayTimer->onTimeout = [this] { flushDelayed(); };
    m_bootTimer = m_time.createTimer();
    m_bootTimer->setSingleShot(true);
    m_bootTimer->onTimeout = [this] {
        emit journal("# bootloader timed out");
        leaveBootloader();
        restart(m_config.restartMs);
    };
    m_fastTimer = m_time.createTimer();
    // The timer keeps firing during a restart or a bootloader session but takes no lines, so the
    // replay pauses and goes on where it stopped.
    m_fastTimer->onTimeout = [this] {
        if (m_restarting || m_boot)
            return;
        for (const QByteArray& line : m_replay->nextLines(FastReplayBatch))
            emitSend(AllLinks, line);
        if (m_replay->atEnd()) {
            m_fastTimer->stop();
            emit journal("# replay finished");
        }
    };
}

TransponderModel::~TransponderModel() = default;

bool TransponderModel::start(QString* error)
{
    if (!m_config.replayFile.isEmpty()) {
        m_replay = std::make_unique<ReplaySource>();
        if (!m_replay->load(m_config.replayFile, error))
            return false;
        if (m_replay->skipped() > 0)
            emit verbose(QStringLiteral("replay: %1 AIS lines with a wrong checksum left out").arg(m_replay->skipped()));
        if (m_config.replayFast)
            m_fastTimer->start(FastReplayIntervalMs);
    }
    // The traffic has a generator of its own, so the random values the model draws for its own
    // reports do not change the fleet.
    if (m_config.targets > 0)
        m_traffic = std::make_unique<TrafficGenerator>(m_config.targets, m_config.start, m_config.seed);
    m_status.ledMask = ledMask();
    m_tickTimer->start(1000);
    return true;
}

void TransponderModel::receive(int link, const QByteArray& bytes)
{
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        // Checked on each pass, because a line handled a moment ago may have entered the
        // bootloader. The rest of the same chunk then goes to it as raw bytes, line feeds
        // included. Other links still go through the line path and are turned away in
        // handleLine().
        if (m_boot && link == m_bootLink) {
            feedBootloader(bytes.mid(pos));
            return;
        }
        const qsizetype lf = bytes.indexOf('\n', pos);
        const qsizetype end = lf < 0 ? bytes.size() : lf;
        QByteArray& buffer = m_lineBuffers[link];
        if (!m_overlong.contains(link))
            buffer += bytes.mid(pos, end - pos);
        // 1024 bytes before the LF are accepted, 1025 are not; a CR counts. Clearing the buffer
        // and adding nothing more until the LF keeps memory bounded however long the line gets.
        if (buffer.size() > MaxLineBytes) {
            // Keep reading, but the line as a whole is dropped at its LF.
            m_overlong.insert(link);
            buffer.clear();
        }
        pos = end + 1;
        if (lf < 0)
            break;
        if (m_overlong.remove(link)) {
            emit verbose(QStringLiteral("link %1: over-long line ignored").arg(link));
            emit journal("# over-long line ignored");
            continue;
        }
        // The buffer is emptied before the line is handled, because the command may clear the line
        // buffers through restart() or enterBootloader().
        handleLine(link, std::exchange(m_lineBuffers[link], {}));
    }
}

void TransponderModel::linkClosed(int link)
{
    // Drops a half-received line, so that a later connection with the same link number does not
    // begin with it.
    m_lineBuffers.remove(link);
    m_overlong.remove(link);
}

void TransponderModel::handleLine(int link, QByteArray line)
{
    while (line.endsWith('\r'))
        line.chop(1);
    emit journal(line);
    if (m_silent || m_restarting || m_boot) {
        emit verbose(QStringLiteral("not listening (silent, restarting or in the bootloader): ")
                     + QString::fromLatin1(line));
        return;
    }
    // The update program's restart text puts a few "_" before the sentence: that one restart
    // goes into the bootloader instead of the firmware.
    const bool padded = line.startsWith('_');
    while (line.startsWith('_'))
        line.remove(0, 1);
    const SimNmea::ParsedLine p = SimNmea::parse(line);
    // Only '$' sentences with a correct checksum count as commands. A line with a correct checksum
    // but another start character is reported as "ignored (ok)". The texts are indexed by the
    // LineCheck value, so their order has to follow that enum.
    if (p.check != SimNmea::LineCheck::Ok || p.start != '$') {
        static const char* const Reasons[] = {"ok", "no start", "no checksum", "wrong checksum"};
        emit verbose(QStringLiteral("ignored (%1): ").arg(QLatin1String(Reasons[int(p.check)]))
                     + QString::fromLatin1(line.left(120)));
        return;
    }
    if (padded) {
        if (p.body == "PKSV,SET,RESET")
            enterBootloader(link);
        else
            emit verbose(QStringLiteral("ignored padded sentence: ") + QString::fromLatin1(p.body));
        return;
    }
    handleCommand(link, p.body);
}

void TransponderModel::handleCommand(int link, const QByteArray& body)
{
    // Settings may have changed since the last tick, so the mask is brought up to date before the
    // protocol handles the command.
    m_status.ledMask = ledMask();
    const CommandResult r = m_protocol.handle(body);
    if (!r.ignored.isEmpty())
        emit verbose(QStringLiteral("ignored (%1): ").arg(r.ignored) + QString::fromLatin1(body));
    // Answers go out ahead of the action. With an answer delay they are merely queued here, and a
    // restart caused by the same command discards them, since restart() empties the queue.
    for (const QByteArray& answer : r.replies)
        reply(link, SimNmea::frame(answer));
    applyAction(r);
}

void TransponderModel::applyAction(const CommandResult& r)
{
    using Action = CommandResult::Action;
    switch (r.action) {
    case Action::None:
        break;
    case Action::Save:
        // m_settings is the working set, m_saved the content of the settings memory. saveState()
        // writes the latter, so the copy has to come first.
        m_saved = m_settings;
        saveState();
        break;
    case Action::Restart:
        emit journal("# restart");
        restart(m_config.restartMs);
        break;
    case Action::Factory:
        // Factory values go to the settings memory at once, as a power cycle must not undo them.
        m_settings.restoreFactory();
        m_saved = m_settings;
        emit journal("# factory settings");
        if (!m_config.stateFile.isEmpty())
            saveState();
        break;
    case Action::FormatSd:
        // The count drops at the start of each tick, so 4 shows state 5 for two ticks (3 and 2),
        // state 1 for one tick, and then the configured state again.
        if (m_config.status.sdState != 0)
            m_sdBusy = 4;
        break;
    case Action::Debug:
        m_debug[r.debugKey] = r.debugValue;
        break;
    }
}

void TransponderModel::reply(int link, const QByteArray& framed)
{
    if (m_config.answerDelayMs <= 0) {
        emitSend(link, framed);
        return;
    }
    // The delay is the same for every answer, so the queue is ordered by due time and its front is
    // the next one. A running timer already waits for that front and must not be pushed back.
    m_delayed.push_back({m_time.elapsedMs() + m_config.answerDelayMs, link, framed});
    if (!m_delayTimer->isActive())
        m_delayTimer->start(m_config.answerDelayMs);
}

void TransponderModel::flushDelayed()
{
    const qint64 now = m_time.elapsedMs();
    while (!m_delayed.empty() && m_delayed.front().due <= now) {
        emitSend(m_delayed.front().link, m_delayed.front().bytes);
        m_delayed.pop_front();
    }
    // The timer is single-shot, so it is started again for what remains until the next answer is
    // due.
    if (!m_delayed.empty())
        m_delayTimer->start(int(m_delayed.front().due - now));
}

void TransponderModel::emitSend(int link, const QByteArray& bytes)
{
    if (!m_silent)
        emit send(link, bytes);
}

void TransponderModel::broadcastBody(const QByteArray& body, char start)
{
    emitSend(AllLinks, SimNmea::frame(body, start));
}

int TransponderModel::ledMask() const
{
    using namespace StatusReports;
    const bool switchSilent = m_status.hardwareSwitchClosed && m_settings.switchFunction == 0;
    // Computed from scratch out of the current state, so a lamp goes off by itself once its cause
    // is gone. A healthy unit that has just transmitted gives 0x02 | 0x40 = 0x42.
    int mask = LedAllOk;
    if (m_settings.silentSoft || switchSilent)
        mask |= LedRxOnly;
    if (m_config.noFix || !m_settings.mmsiProgrammed())
        mask |= LedWarning;
    if (m_rxLit > 0)
        mask |= LedRx;
    if (m_txLit > 0)
        mask |= LedTx;
    if (m_alarms.active())
        mask |= LedAlarm;
    return mask;
}

void TransponderModel::tick()
{
    // The count also runs during a restart, in the bootloader and on a dead line, so everything
    // scheduled by m_second keeps its place in time. The first tick is second 1.
    ++m_second;
    if (m_config.silentAfterSec > 0 && m_second >= m_config.silentAfterSec && !m_silent) {
        emit journal("# line silent");
        m_silent = true;
    }
    if (m_sdBusy > 0)
        --m_sdBusy;
    // Formatting: "Formating" for a few seconds, then "Initializing", then the card's state.
    m_status.sdState = m_sdBusy > 1 ? 5 : m_sdBusy == 1 ? 1 : m_config.status.sdState;
    // The own vessel, traffic and alarms stand still from here on while the device is away; the SD
    // countdown above does not.
    if (m_restarting || m_boot)
        return;
    m_own.advance(1.0);
    sendGps();
    sendTraffic();
    sendOwnReports();
    sendAlarms();
    // Comes after the senders that light the lamps and before the debug reports, so an LED report
    // shows the current second.
    m_status.ledMask = ledMask();
    sendDebugReports();
    sendFaults();
    // Counted down after the mask was made: a lamp set to 2 in this tick is still lit in the next
    // tick's mask, with 1, and off in the one after.
    m_txLit = std::max(0, m_txLit - 1);
    m_rxLit = std::max(0, m_rxLit - 1);
}

void TransponderModel::sendGps()
{
    const auto selection = GpsSentences::selectionFor(m_settings.gpsOut2);
    for (const QByteArray& body : GpsSentences::secondOutput(m_time.utcNow(), m_own, !m_config.noFix, selection))
        broadcastBody(body);
}

void TransponderModel::sendDebugReports()
{
    if (debugReport("ADC"))
        broadcastBody(StatusReports::adc(m_rng, false));
    if (debugReport("LED"))
        broadcastBody(m_protocol.resBody("LED"));
    // During formatting the state is reported every second instead of every fifth. Once m_sdBusy
    // has reached 0, the card's final state waits for the next multiple of five.
    if (debugReport("SD") && (m_second % 5 == 0 || m_sdBusy > 0))
        broadcastBody(m_protocol.resBody("SD"));
}

void TransponderModel::sendTraffic()
{
    QByteArrayList lines;
    if (m_traffic) {
        const bool filtered = (m_settings.filterOutputs & 2) && m_settings.filterRangeSq > 0;
        // The setting holds the square of the range: 100 means 10 nautical miles. A filter
        // distance of 0 tells the traffic generator to pass everything.
        const double filterNm = filtered ? std::sqrt(double(m_settings.filterRangeSq)) : 0.0;
        lines << m_traffic->tick(m_second, m_own.position(), filterNm);
    }
    if (m_replay && !m_config.replayFast)
        lines << m_replay->nextSecond();
    for (const QByteArray& line : lines)
        emitSend(AllLinks, line);
    if (!lines.isEmpty())
        m_rxLit = 2;
}

void TransponderModel::sendOwnReports()
{
    // The same condition as in ledMask(). Change both together, or the receive-only lamp no longer
    // matches what is transmitted.
    const bool switchSilent = m_status.hardwareSwitchClosed && m_settings.switchFunction == 0;
    // No transmissions without an MMSI or in receive-only mode.
    if (!m_settings.mmsiProgrammed() || m_settings.silentSoft || switchSilent)
        return;
    const QByteArrayList lines = m_transmissions.due(m_second, m_settings, m_own, !m_config.noFix,
                                                     m_debug.value("TXRATE", 0) != 0,
                                                     m_time.utcNow().time().second(), m_rng);
    for (const QByteArray& line : lines)
        emitSend(AllLinks, line);
    if (!lines.isEmpty())
        m_txLit = 2;
}

void TransponderModel::sendAlarms()
{
    // With a named empty vector both branches of the conditional below are constant lvalues of one
    // type, so the fleet is passed without being copied.
    static const std::vector<TrafficGenerator::Vessel> NoTargets;
    const bool switchArms = m_status.hardwareSwitchClosed && m_settings.switchFunction == 1;
    m_alarms.update(m_settings, switchArms, m_own, m_traffic ? m_traffic->vessels() : NoTargets);
    for (const QByteArray& body : m_alarms.sentences(m_time.utcNow()))
        broadcastBody(body);
}

void TransponderModel::sendFaults()
{
    // Seconds 7, 27, 47 and so on. The cycle is driven by its own counter, so a restart delays an
    // entry but does not skip one.
    if (m_config.selfTestReports && m_second % 20 == 7)
        broadcastBody(StatusReports::selfTestSentence(m_selfTestCount++, m_time.utcNow()));
    if (m_config.garbageEverySec > 0 && m_second % m_config.garbageEverySec == 0)
        for (const QByteArray& line : StatusReports::garbage(m_rng))
            emitSend(AllLinks, line);
}

void TransponderModel::enterBootloader(int link)
{
    emit journal("# restart into the bootloader");
    m_boot = std::make_unique<Bootloader>(m_config.bootFaults);
    m_bootLink = link;
    m_lineBuffers.remove(link);
    // From here on m_boot being set stops commands and periodic output. Without a successful
    // wake-up this timer ends the session and starts the firmware again.
    m_bootTimer->start(BootWakeTimeoutMs);
}

void TransponderModel::feedBootloader(const QByteArray& bytes)
{
    // Taken before the bytes are fed, as the changes are found by comparison afterwards. One chunk
    // may complete several blocks: going from 2 to 4 notes blocks 2 and 3.
    const bool wasInitialized = m_boot->initialized();
    const int blocksBefore = m_boot->blocksReceived();
    const QByteArrayList answers = m_boot->feed(bytes);
    if (!wasInitialized && m_boot->initialized()) {
        emit journal("# bootloader initialized");
        emit lineSpeed(m_bootLink, 115200);
    }
    for (int b = blocksBefore; b < m_boot->blocksReceived(); ++b)
        emit journal("# bootloader block " + QByteArray::number(b));
    for (const QByteArray& a : answers) {
        emit journal("# bootloader answers " + a.trimmed());
        emitSend(m_bootLink, a);
    }
    // Once initialized, each arrival of bytes renews the idle timeout. Before that the wake
    // timeout runs on, so stray bytes cannot hold the device in the bootloader.
    if (m_boot->initialized())
        m_bootTimer->start(BootIdleTimeoutMs);
    if (!m_boot->finished())
        return;
    if (m_boot->succeeded()) {
        if (!m_config.firmwareOut.isEmpty()) {
            QSaveFile out(m_config.firmwareOut);
            if (!out.open(QIODevice::WriteOnly) || out.write(m_boot->image()) < 0 || !out.commit())
                emit verbose(QStringLiteral("cannot write %1: %2").arg(m_config.firmwareOut, out.errorString()));
        }
        m_settings.swVersion = m_boot->version();
        // Only the version is copied to the saved set, so settings changed without SAVE do not
        // slip into the state file.
        m_saved.swVersion = m_boot->version();
        if (!m_config.stateFile.isEmpty())
            saveState();
        // Noted last, so whoever waits for the note finds the image written.
        emit journal("# firmware " + m_boot->version() + " installed");
    } else {
        emit journal("# firmware update failed: " + m_boot->failure().toLatin1());
    }
    leaveBootloader();
    restart(m_config.restartMs);
}

void TransponderModel::leaveBootloader()
{
    m_bootTimer->stop();
    // The speed was raised only if the bootloader had been initialized. This has to be asked
    // before m_boot is reset.
    if (m_boot && m_boot->initialized())
        emit lineSpeed(m_bootLink, 38400);
    m_boot.reset();
    m_bootLink = -1;
}

void TransponderModel::restart(int silenceMs)
{
    // Half-received lines and queued answers belong to the device before the restart and are
    // dropped. Ticks continue but stay quiet until the restart timer clears m_restarting. Of the
    // debug settings only TXRATE is forgotten; the report switches stay as they were.
    m_restarting = true;
    m_debug.remove("TXRATE");
    m_lineBuffers.clear();
    m_overlong.clear();
    m_delayed.clear();
    m_delayTimer->stop();
    m_transmissions.restartAt(m_second);
    m_restartTimer->start(silenceMs);
}

void TransponderModel::saveState()
{
    // This note is meant for the SAVE command, so the factory reset and the firmware update check
    // for a state file before they call here.
    if (m_config.stateFile.isEmpty()) {
        emit journal("# SAVE without a state file");
        return;
    }
    QString error;
    if (!saveSettings(m_config.stateFile, m_saved, &error))
        emit verbose(QStringLiteral("cannot save %1: %2").arg(m_config.stateFile, error));
    else
        emit journal("# settings saved");
}
