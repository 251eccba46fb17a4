/*
 * Plays the part of the user at a window: it calls the session's button handlers and waits through
 * m_wait until m_view's flags and lists show how each step ended. run() checks the command line
 * and picks the export or the import, and both start with connectAndRead(), which fills the
 * settings records and the view from the unit's answers. An import then passes each differing
 * group and the Save through runSequence(), disconnects, and connects a second time to compare.
 * The interrupt flag and m_saved last through the whole run and decide which closing line the user
 * gets about the unit's contents.
 */
#include "Provisioning.h"

#include "DeviceCommands.h"
#include "SettingSteps.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <csignal>

namespace {

const QString ExportOption = QStringLiteral("export-settings");
const QString ImportOption = QStringLiteral("import-settings");
const QString ConnectOption = QStringLiteral("connect");
const QString Success = QStringLiteral("Programming was successful.");

// The real event loop, until `done` or the time is up.
bool runEventLoop(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // The condition is tested before the clock, so one that already holds gives true whatever
        // the timeout, and false means that the time ran out.
        if (clock.elapsed() > timeoutMs)
            return false;
        // Answers and timers arrive as events, so `done` can change only if they are processed
        // here. The limit of 20 ms brings the loop back to the condition and the clock.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Set by SIGINT or SIGTERM, read by the waiting loop.
volatile std::sig_atomic_t Interrupted = 0;

// The boxes' texts break lines with CR LF; a terminal wants LF alone.
QString forTerminal(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

} // namespace

// m_session takes m_view and m_program takes parts of m_session, and members are built in the
// order the class declares them. Moving these declarations would pass on objects that are not
// built yet.
Provisioning::Provisioning(TimeSource& time, SerialPorts& serial, TcpClient& tcp, QTextStream& err)
    : m_err(err), m_session(m_view, time, serial, tcp),
      m_program(LinkParts{m_session.link, m_session.machine, m_view, time, m_session.records, m_session.server}, m_view),
      m_wait(runEventLoop)
{
    // Whether the unit was told to store what it holds, however the run ends.
    QObject::connect(&m_session.link, &DeviceLink::transmitted, &m_session.link, [this](const QString& text) {
        // The flag is not set back, so it still holds during an import's second connection, where
        // stopInterrupted() needs it.
        if (text.contains(QLatin1String("PKSV,SET,SAVE")))
            m_saved = true;
    });
    // Settings answers outside a request (the anchor and switch reads) update the settings.
    QObject::connect(&m_session.link, &DeviceLink::RES_Packet, &m_session.link, [this](const QString& line) {
        // This is the path by which anchorRead and switchRead become true in connectAndRead(),
        // which sends those two requests straight through the link. A line that yields no reply is
        // ignored.
        if (std::optional<DeviceReply> v = SettingSteps::settingsAnswer(line, m_session.records))
            m_view.render(m_session.records.settings.take(*v));
    });
}

ConnectChoice Provisioning::choiceFor(const QString& target)
{
    ConnectChoice c;
    // The last colon splits the target, so a host that contains colons stays whole. "boat:5101"
    // has its colon at 4 and gives host "boat" and port "5101"; "COM3" has none and becomes a port
    // name.
    const int colon = target.lastIndexOf(QLatin1Char(':'));
    bool isPort = false;
    if (colon > 0)
        target.mid(colon + 1).toInt(&isPort);
    // The slash test keeps a device path that happens to end in a colon and a number from being
    // taken for a host.
    if (isPort && !target.startsWith(QLatin1Char('/'))) {
        c.tcp = true;
        c.host = target.left(colon);
        c.tcpPort = target.mid(colon + 1);
    } else {
        c.portName = target;
    }
    return c;
}

QString Provisioning::targetProblem(const QString& target)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return QStringLiteral("--connect wants HOST:PORT or a serial device path.");
    // Only the form is checked, not whether the device exists. The match is case-sensitive and
    // covers the whole text: "COM3" passes, while "com3" goes on and is refused for its missing
    // port.
    if (t.startsWith(QLatin1Char('/')) || QRegularExpression(QStringLiteral("^COM\\d+$")).match(t).hasMatch())
        return QString();
    const int colon = t.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return QStringLiteral("--connect %1: no TCP port; give HOST:PORT (the unit's port is 5101), or a serial "
                              "device path such as /dev/ttyUSB0.").arg(t);
    bool ok = false;
    const int port = t.mid(colon + 1).toInt(&ok);
    // The host is checked before the port number, so ":abc" is reported for its missing host.
    // "boat:70000" converts well and is stopped by the range, "boat:abc" by `ok`.
    if (colon == 0)
        return QStringLiteral("--connect %1: no host before the port.").arg(t);
    if (!ok || port < 1 || port > 65535)
        return QStringLiteral("--connect %1: the TCP port must be a whole number from 1 to 65535.").arg(t);
    return QString();
}

// Nothing clears the flag again, so after the first signal the later waits that ask interrupted()
// end at their first check.
void Provisioning::interrupt() { Interrupted = 1; }

bool Provisioning::interrupted() const { return Interrupted != 0; }

void Provisioning::addOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(ExportOption,
        QStringLiteral("With --connect and without a window: read the unit and write its settings profile to FILE."),
        QStringLiteral("file")));
    parser.addOption(QCommandLineOption(ImportOption,
        QStringLiteral("With --connect and without a window: program the settings profile in FILE into the unit, "
                       "read it back and compare (exit 1 listing what differs)."),
        QStringLiteral("file")));
}

bool Provisioning::wanted(const QCommandLineParser& parser)
{
    // Also true when both options are given; run() is the one that refuses the pair.
    return parser.isSet(ExportOption) || parser.isSet(ImportOption);
}

int Provisioning::run(const QCommandLineParser& parser)
{
    // Exit code 2 stands for a command line that cannot be carried out, found before the unit is
    // contacted. Call this only when wanted() is true: with neither option set, the last statement
    // would start an import with an empty file name.
    if (!parser.isSet(ConnectOption) || (parser.isSet(ExportOption) && parser.isSet(ImportOption))) {
        m_err << "--export-settings and --import-settings want --connect, and only one of them.\n";
        m_err.flush();
        return 2;
    }
    const QString target = parser.value(ConnectOption);
    if (const QString problem = targetProblem(target); !problem.isEmpty()) {
        m_err << problem << '\n';
        m_err.flush();
        return 2;
    }
    return parser.isSet(ExportOption) ? exportSettings(target, parser.value(ExportOption))
                                      : importSettings(target, parser.value(ImportOption));
}

bool Provisioning::fail(const QString& text)
{
    // The result is false in each case so that a bool method can report and leave in one
    // statement; the int methods drop it with a comma and return 1.
    m_err << forTerminal(text) << '\n';
    m_err.flush();
    return false;
}

void Provisioning::reportErrors()
{
    for (const QString& e : std::as_const(m_view.errors))
        fail(e);
}

bool Provisioning::connectAndRead(const QString& target)
{
    // The click handler takes no arguments, so the choice has to be in the view first. The outcome
    // must be cleared as well: a readDone left from an import's first connection would end the
    // read-back's wait at once.
    m_view.choice = choiceFor(target);
    m_view.clearOutcome();
    m_session.connection.BitBtn_ConnectClick();
    // The identification gives up after about 3 s, the read after 3 s per missing answer.
    m_wait([this] { return m_view.readDone || m_view.connectAgain || m_view.fatal || interrupted(); }, 60000);
    if (interrupted())
        return false;
    // The wait's own result is not used, because the flags tell more: without readDone the attempt
    // was refused, broke off or ran out of time.
    if (!m_view.readDone)
        return fail(connectionProblem());
    // A read can finish and still have left messages. It counts as failed then, so that incomplete
    // settings are neither exported nor compared.
    if (!m_view.errors.isEmpty()) {
        reportErrors();
        disconnect();
        return false;
    }
    // The configuration read leaves out the anchor alarm and the switch function; the pages
    // read them when shown, and so does this.
    using namespace DeviceCommands;
    // The requests go out one at a time, the second after the first is answered or its 3 s are
    // over. If both answers are missing, the message below names only the anchor alarm.
    m_session.link.SendNMEA(get(Keyword::ANCHOR));
    m_wait([this] { return m_view.anchorRead || interrupted(); }, 3000);
    m_session.link.SendNMEA(get(Keyword::SWITCH));
    m_wait([this] { return m_view.switchRead || interrupted(); }, 3000);
    if (interrupted())
        return false;
    if (!m_view.anchorRead || !m_view.switchRead) {
        fail(m_view.anchorRead ? QStringLiteral("No response of Switch-Function from Brelix2.")
                               : QStringLiteral("No response of Anchor-Alarm from Brelix2."));
        disconnect();
        return false;
    }
    return true;
}

// What stopped the connection, in a user's words: not the event log's own lines.
QString Provisioning::connectionProblem() const
{
    const QString target = m_view.choice.tcp ? m_view.choice.host + QLatin1Char(':') + m_view.choice.tcpPort : m_view.choice.portName;
    QString why;
    // section() with -1 keeps what follows the last ": ", so the first example below becomes
    // "Connection refused". A text without that separator is kept whole, and one with nothing
    // after it is passed over for the next. With no errors at all, as after a plain timeout, the
    // general reason below is used.
    for (const QString& e : m_view.errors) {
        // "Client: OnConnected fired: Connection refused", "Client: OnError: 1…"
        why = e.section(QStringLiteral(": "), -1).trimmed();
        if (!why.isEmpty())
            break;
    }
    if (why.isEmpty())
        why = QStringLiteral("no answer from a Brelix2 unit");
    return QStringLiteral("Cannot connect to %1: %2.").arg(target, why);
}

void Provisioning::holds(const QString& text)
{
    m_err << text << '\n';
    m_err.flush();
}

// The sequence under way has ended after its current step; the unit keeps in its working
// memory what was written (no SAVE follows), and Disconnect switches the reports off and
// gives the unit its GPS outputs back.
int Provisioning::stopInterrupted()
{
    m_session.machine.endSequence();
    QStringList written;
    const UnitSettings& settings = m_session.records.settings;
    // The cast relies on the keys being numbered from 0 to KeyCount - 1 without gaps. The list is
    // complete before disconnect() is called.
    for (int k = 0; k < UnitSettings::KeyCount; ++k) {
        const auto key = UnitSettings::Key(k);
        if (settings.wasWritten(key))
            written << UnitSettings::name(key)
                    + (settings.state(key) == UnitSettings::State::Confirmed ? QStringLiteral(" (confirmed)")
                                                                             : QStringLiteral(" (not confirmed)"));
    }
    disconnect();
    fail(QStringLiteral("Interrupted."));
    // Must be tested before the list is used: once SAVE was sent, the values are no longer only in
    // working memory and the sentence about the restart would be untrue.
    if (m_saved)
        return holds(QStringLiteral("The unit saved the profile; reading it back was interrupted.")), InterruptedExit;
    holds(written.isEmpty() ? QStringLiteral("Nothing was written to the unit.")
                            : QStringLiteral("Written to the unit's working memory without SAVE (gone at its next "
                                             "restart): ") + written.join(QStringLiteral(", ")) + QLatin1Char('.'));
    return InterruptedExit;
}

void Provisioning::disconnect()
{
    m_session.connection.BitBtn_DisconnectClick();
    // Lets the last sentences leave before the program ends.
    m_wait([] { return false; }, 300);
}

bool Provisioning::runSequence(const std::function<void()>& start, const QString& what)
{
    // Both lists are emptied so that the verdict below rests on this sequence's messages alone.
    m_view.errors.clear();
    m_view.informations.clear();
    start();
    // An interruption lets the step under way have its answer or its timeout: a value written
    // is always asked back, and the unit's answer tells what it holds.
    m_wait([this] {
        if (interrupted())
            m_program.stopAfterStep();
        return m_program.idle();
    }, 60000);
    if (interrupted())
        return false;
    // idle() is asked again because the wait may have ended by its timeout. all_of() is true for
    // an empty list, so a sequence that shows no message passes; an information other than the
    // success text fails it.
    const bool ok = m_program.idle() && m_view.errors.isEmpty()
        && std::all_of(m_view.informations.cbegin(), m_view.informations.cend(), [](const QString& t) { return t == Success; });
    if (!ok) {
        fail(what + QStringLiteral(":"));
        reportErrors();
        for (const QString& i : std::as_const(m_view.informations))
            if (i != Success)
                fail(i);
    }
    return ok;
}

int Provisioning::exportSettings(const QString& target, const QString& file)
{
    const QString unchanged = QStringLiteral("Nothing was written to the unit.");
    if (!connectAndRead(target))
        return interrupted() ? stopInterrupted() : (holds(unchanged), 1);
    // Built while the connection is still up, from the view and records that the read has filled.
    const SettingsProfile::Parsed read = m_view.profile(m_session.records.settings);
    disconnect();
    if (!read.profile)
        return fail(QStringLiteral("The unit's settings are no profile: ") + read.error), holds(unchanged), 1;
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure in
    // any of the three steps leaves an existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(read.profile->toFile()) < 0 || !out.commit())
        return fail(QStringLiteral("Cannot write %1: %2").arg(file, out.errorString())), holds(unchanged), 1;
    holds(QStringLiteral("Nothing was written to the unit; its settings are in %1.").arg(file));
    return 0;
}

int Provisioning::importSettings(const QString& target, const QString& file)
{
    const QString unchanged = QStringLiteral("Nothing was written to the unit.");
    QFile in(file);
    // The file is read and parsed before connecting, so a bad one ends the run without the unit
    // being contacted.
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read %1: %2").arg(file, in.errorString())), holds(unchanged), 1;
    const SettingsProfile::Parsed parsed = SettingsProfile::fromFile(in.readAll());
    if (!parsed.profile)
        return fail(file + QStringLiteral(": ") + parsed.error), holds(unchanged), 1;
    const SettingsProfile& wanted = *parsed.profile;

    if (!connectAndRead(target))
        return interrupted() ? stopInterrupted() : (holds(unchanged), 1);
    if (!m_view.entries.mmsiValid) {
        disconnect();
        fail(QStringLiteral("The unit holds no MMSI: program it once in the window, then import the profile."));
        return holds(unchanged), 1;
    }
    // Has to come before applyTo(), which puts the wanted values into the same view; taken later,
    // the comparison would no longer be with the unit's own values.
    const SettingsProfile::Parsed unit = m_view.profile(m_session.records.settings);
    wanted.applyTo(m_view.entries, m_view.pages);
    SettingsProfile::markChosen(m_view.pages, m_session.records.settings);
    using Group = ProgramSequence::Group;
    // The groups first: Save ends with the unit storing everything it holds.
    const struct { bool differs; Group group; const char* what; } groups[] = {
        {!unit.profile || unit.profile->cpaDiffers(wanted), Group::Cpa, "Program CPA-Settings"},
        {!unit.profile || unit.profile->anchorDiffers(wanted), Group::Anchor, "Program  Anchor-Alarm Settings"},
        {!unit.profile || unit.profile->switchDiffers(wanted), Group::Switch, "Switch-Settings"},
    };
    const QString unchecked = QStringLiteral("The unit saved the profile, but what it holds was not checked.");
    // Evaluated when called, so m_saved tells whether the failure came before or after SAVE was
    // sent.
    const auto stopped = [&] {
        if (interrupted())
            return stopInterrupted();
        disconnect();
        holds(m_saved ? unchecked
                      : QStringLiteral("The unit may hold part of the profile in its working memory; nothing was saved."));
        return 1;
    };
    // An equal group is skipped, and the first failing one ends the import before Save is reached.
    for (const auto& g : groups)
        if (g.differs && !runSequence([this, g] { m_program.start(g.group); }, QLatin1String(g.what)))
            return stopped();
    // Runs even when no group differs.
    if (!runSequence([this] { m_program.BitBtn_SaveClick(); }, QStringLiteral("Save to Brelix2")))
        return stopped();
    disconnect();

    // Read back on a fresh connection: what the unit holds once the program has let go of it.
    if (!connectAndRead(target)) {
        if (interrupted())
            return stopInterrupted();
        fail(QStringLiteral("The read-back failed."));
        return holds(unchecked), 1;
    }
    const SettingsProfile::Parsed back = m_view.profile(m_session.records.settings);
    disconnect();
    if (!back.profile)
        return fail(QStringLiteral("The unit's settings read back are no profile: ") + back.error), holds(unchecked), 1;
    // Called on the values read back with the wanted ones as argument, the order that the heading
    // below announces.
    const QStringList differences = back.profile->differences(wanted);
    if (differences.isEmpty()) {
        holds(QStringLiteral("The unit holds the profile in %1 (saved, read back and compared).").arg(file));
        return 0;
    }
    fail(QStringLiteral("The unit does not hold the profile (read back instead of wanted):"));
    for (const QString& d : differences)
        fail(QStringLiteral("  ") + d);
    holds(QStringLiteral("The unit saved the profile but holds other values, listed above."));
    return 1;
}
