#include "Provisioning.h"

#include "DeviceCommands.h"
#include "SettingSteps.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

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
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// The boxes' texts break lines with CR LF; a terminal wants LF alone.
QString forTerminal(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

} // namespace

Provisioning::Provisioning(TimeSource& time, SerialPorts& serial, TcpClient& tcp, QTextStream& err)
    : m_err(err), m_session(m_view, time, serial, tcp),
      m_program(LinkParts{m_session.link, m_session.machine, m_view, time, m_session.records, m_session.server}, m_view),
      m_wait(runEventLoop)
{
    // Settings answers outside a request (the anchor and switch reads) update the settings.
    QObject::connect(&m_session.link, &DeviceLink::RES_Packet, &m_session.link, [this](const QString& line) {
        if (std::optional<DeviceReply> v = SettingSteps::settingsAnswer(line, m_session.records))
            m_view.render(*v);
    });
}

ConnectChoice Provisioning::choiceFor(const QString& target)
{
    ConnectChoice c;
    const int colon = target.lastIndexOf(QLatin1Char(':'));
    bool isPort = false;
    if (colon > 0)
        target.mid(colon + 1).toInt(&isPort);
    if (isPort && !target.startsWith(QLatin1Char('/'))) {
        c.tcp = true;
        c.host = target.left(colon);
        c.tcpPort = target.mid(colon + 1);
    } else {
        c.portName = target;
    }
    return c;
}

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
    return parser.isSet(ExportOption) || parser.isSet(ImportOption);
}

int Provisioning::run(const QCommandLineParser& parser)
{
    if (!parser.isSet(ConnectOption) || (parser.isSet(ExportOption) && parser.isSet(ImportOption))) {
        m_err << "--export-settings and --import-settings want --connect, and only one of them.\n";
        m_err.flush();
        return 2;
    }
    const QString target = parser.value(ConnectOption);
    return parser.isSet(ExportOption) ? exportSettings(target, parser.value(ExportOption))
                                      : importSettings(target, parser.value(ImportOption));
}

bool Provisioning::fail(const QString& text)
{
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
    m_view.choice = choiceFor(target);
    m_view.clearOutcome();
    m_session.connection.BitBtn_ConnectClick();
    // The identification gives up after about 3 s, the read after 3 s per missing answer.
    m_wait([this] { return m_view.readDone || m_view.connectAgain || m_view.fatal; }, 60000);
    if (!m_view.readDone) {
        reportErrors();
        return fail(m_view.lastEvent.isEmpty() ? QStringLiteral("Connection failed.") : m_view.lastEvent);
    }
    if (!m_view.errors.isEmpty()) {
        reportErrors();
        disconnect();
        return false;
    }
    // The configuration read leaves out the anchor alarm and the switch function; the pages
    // read them when shown, and so does this.
    using namespace DeviceCommands;
    m_session.link.SendNMEA(get(Keyword::ANCHOR));
    m_wait([this] { return m_view.anchorRead; }, 3000);
    m_session.link.SendNMEA(get(Keyword::SWITCH));
    m_wait([this] { return m_view.switchRead; }, 3000);
    if (!m_view.anchorRead || !m_view.switchRead) {
        fail(m_view.anchorRead ? QStringLiteral("No response of Switch-Function from Brelix2.")
                               : QStringLiteral("No response of Anchor-Alarm from Brelix2."));
        disconnect();
        return false;
    }
    return true;
}

void Provisioning::disconnect()
{
    m_session.connection.BitBtn_DisconnectClick();
    // Lets the last sentences leave before the program ends.
    m_wait([] { return false; }, 300);
}

bool Provisioning::runSequence(const std::function<void()>& start, const QString& what)
{
    m_view.errors.clear();
    m_view.informations.clear();
    start();
    m_wait([this] { return m_program.idle(); }, 60000);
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
    if (!connectAndRead(target))
        return 1;
    const SettingsProfile::Parsed read = m_view.profile();
    disconnect();
    if (!read.profile)
        return fail(QStringLiteral("The unit's settings are no profile: ") + read.error), 1;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(read.profile->toFile()) < 0 || !out.commit())
        return fail(QStringLiteral("Cannot write %1: %2").arg(file, out.errorString())), 1;
    return 0;
}

int Provisioning::importSettings(const QString& target, const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read %1: %2").arg(file, in.errorString())), 1;
    const SettingsProfile::Parsed parsed = SettingsProfile::fromFile(in.readAll());
    if (!parsed.profile)
        return fail(file + QStringLiteral(": ") + parsed.error), 1;
    const SettingsProfile& wanted = *parsed.profile;

    if (!connectAndRead(target))
        return 1;
    if (!m_view.entries.mmsiValid) {
        disconnect();
        return fail(QStringLiteral("The unit holds no MMSI: program it once in the window, then import the profile.")), 1;
    }
    const SettingsProfile::Parsed unit = m_view.profile();
    wanted.applyTo(m_view.entries, m_view.pages);
    using Group = ProgramSequence::Group;
    // The groups first: Save ends with the unit storing everything it holds.
    const struct { bool differs; Group group; const char* what; } groups[] = {
        {!unit.profile || unit.profile->cpaDiffers(wanted), Group::Cpa, "Program CPA-Settings"},
        {!unit.profile || unit.profile->anchorDiffers(wanted), Group::Anchor, "Program  Anchor-Alarm Settings"},
        {!unit.profile || unit.profile->switchDiffers(wanted), Group::Switch, "Switch-Settings"},
    };
    for (const auto& g : groups)
        if (g.differs && !runSequence([this, g] { m_program.start(g.group); }, QLatin1String(g.what)))
            return disconnect(), 1;
    if (!runSequence([this] { m_program.BitBtn_SaveClick(); }, QStringLiteral("Save to Brelix2")))
        return disconnect(), 1;
    disconnect();

    // Read back on a fresh connection: what the unit holds once the program has let go of it.
    if (!connectAndRead(target))
        return 1;
    const SettingsProfile::Parsed back = m_view.profile();
    disconnect();
    if (!back.profile)
        return fail(QStringLiteral("The unit's settings read back are no profile: ") + back.error), 1;
    const QStringList differences = back.profile->differences(wanted);
    if (differences.isEmpty())
        return 0;
    fail(QStringLiteral("The unit does not hold the profile (read back instead of wanted):"));
    for (const QString& d : differences)
        fail(QStringLiteral("  ") + d);
    return 1;
}
