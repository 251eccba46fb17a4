/*
 * Turns a program's arguments into a verdict: run on, or stop with ready-made texts and an exit
 * status. The constructor and the two setup calls fill one QCommandLineParser, so they must come
 * before parse(). parse() prints nothing and ends nothing; it returns values, and reportVerdict()
 * does the writing. Refusals from parse() and from a program's own checks both go through
 * refuse(), so they look alike.
 */
#include "ProgramCommandLine.h"

#include "BrelixVersion.h"

namespace {

struct WindowSystemOption {
    const char* name;
    bool takesValue;
};

// QGuiApplication's and QApplication's own options, with and without a value.
constexpr WindowSystemOption kWindowSystemOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true}, {"qwindowicon", true}, {"icon", true},
    {"qwindowtitle", true}, {"title", true}, {"style", true}, {"stylesheet", true},
    {"session", true}, {"display", true}, {"name", true}, {"qmljsdebugger", true},
    {"reverse", false}, {"widgetcount", false}, {"nograb", false}, {"dograb", false}, {"sync", false},
};

} // namespace

ProgramCommandLine::ProgramCommandLine(const QString& program, const QString& description)
    : m_program(program)
{
    // One dash or two mean the same long option, as QApplication reads its own.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setApplicationDescription(description);
    // Our own help option: the built-in one adds --help-all, which means nothing here.
    m_parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("Displays help on commandline options.")));
    m_parser.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                          QStringLiteral("Displays version information.")));
}

void ProgramCommandLine::allowPositional(const QString& name, const QString& description, const QString& syntax, int max)
{
    m_parser.addPositionalArgument(name, description, syntax);
    // The limit covers all positional arguments together, and a later call replaces it. While it
    // stays 0, parse() refuses the first plain argument.
    m_maxPositional = max;
}

void ProgramCommandLine::acceptWindowSystemOptions()
{
    for (const WindowSystemOption& o : kWindowSystemOptions) {
        // A non-empty value name is what makes QCommandLineParser expect a value. Without it,
        // "-platform offscreen" would leave "offscreen" behind as a positional argument.
        QCommandLineOption option = o.takesValue
            ? QCommandLineOption(QLatin1String(o.name), QString(), QStringLiteral("value"))
            : QCommandLineOption(QLatin1String(o.name), QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        m_parser.addOption(option);
    }
}

CommandLineVerdict ProgramCommandLine::parse(const QStringList& arguments)
{
    if (!m_parser.parse(arguments))
        return refuse(m_parser.errorText());
    // Checked after the parse, so an unknown option beside --help still ends in status 2. Help
    // wins over --version and over surplus arguments.
    if (m_parser.isSet(QStringLiteral("help")))
        return {false, 0, usage(), {}};
    if (m_parser.isSet(QStringLiteral("version")))
        return {false, 0, versionLine() + QLatin1Char('\n'), {}};
    // The limit is also the index of the first surplus argument: with a limit of 1 and the
    // arguments a b c, the message names b.
    if (m_parser.positionalArguments().size() > m_maxPositional)
        return refuse(QStringLiteral("Unexpected argument '%1'.")
                          .arg(m_parser.positionalArguments().value(m_maxPositional)));
    return {};
}

CommandLineVerdict ProgramCommandLine::refuse(const QString& problem) const
{
    return {false, 2, {}, m_program + QStringLiteral(": ") + problem + QLatin1Char('\n') + usage()};
}

QString ProgramCommandLine::usage() const
{
    // The parser names the program by the path it was started with; the usage names it plainly.
    QString text = m_parser.helpText();
    const QString head = QStringLiteral("Usage: ");
    // The name runs from index 7, just past "Usage: ", to the next blank. A text that opens
    // differently, as a translated one may, is returned unchanged.
    const qsizetype nameEnd = text.indexOf(QLatin1Char(' '), head.size());
    if (text.startsWith(head) && nameEnd > 0)
        text.replace(head.size(), nameEnd - head.size(), m_program);
    return text;
}

QString ProgramCommandLine::versionLine() const
{
    return m_program + QLatin1Char(' ') + QStringLiteral(BRELIX_VERSION);
}

int reportVerdict(const CommandLineVerdict& verdict, std::FILE* out, std::FILE* err)
{
    if (!verdict.out.isEmpty())
        std::fputs(verdict.out.toLocal8Bit().constData(), out);
    if (!verdict.err.isEmpty())
        std::fputs(verdict.err.toLocal8Bit().constData(), err);
    // Pushes buffered text out before the caller acts on the returned status.
    std::fflush(out);
    return verdict.exitCode;
}
