#include "DesktopIdentity.h"
#include "Dialogs.h"
#include "FormMain.h"
#include "ProgramCommandLine.h"
#include "SerialPort.h"
#include "TimeSource.h"
#include "Provisioning.h"
#include "SerialPorts.h"
#include "TcpClient.h"
#include "pages/UnitReset.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace {

// `--connect` fills the connection group as a user would and presses "Connect" once the window
// is up: HOST:PORT picks the TCP link, anything else is taken as a serial device path.
void connectOnStart(TFormMain& form, const QString& target)
{
    StaticPage& page = *form.pages().Static;
    const ConnectChoice choice = Provisioning::choiceFor(target);
    if (choice.tcp) {
        page.RadioButton_TCPIP->click();
        page.Edit_TCPIP->setText(choice.host);
        page.Edit_TCP_Port->setText(choice.tcpPort);
    } else {
        page.RadioButton_COM->click();
        page.ComboBox_Port->setEditText(choice.portName);
    }
    page.BitBtn_Connect->click();
}

// A line from standard input; not echoed when it is a terminal.
QString readSecret(const char* prompt)
{
    std::fputs(prompt, stderr);
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    char buffer[256] = {};
    const bool got = std::fgets(buffer, sizeof buffer, stdin) != nullptr;
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fputs("\n", stderr);
    }
    QString text = got ? QString::fromLocal8Bit(buffer) : QString();
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// `configtool --set-service-password NAME`: the installer's way to set a service password. Only
// its salted hash is written, into the installation's settings file.
int setServicePassword(const QString& name)
{
    const std::optional<ServicePasswords::Function> f = ServicePasswords::byKey(name);
    if (!f) {
        std::fprintf(stderr, "Unknown service password \"%s\" (factoryReset, rawData, testMode).\n", qPrintable(name));
        return 2;
    }
    const QString first = readSecret("New password: ");
    const QString second = readSecret("Repeat it: ");
    if (first.isEmpty() || first != second) {
        std::fputs("The two entries are empty or differ; nothing was changed.\n", stderr);
        return 1;
    }
    const ServicePasswords passwords;
    if (const QString failure = passwords.store(*f, first); !failure.isEmpty()) {
        std::fprintf(stderr, "%s.\nOnly the administrator may change it (sudo).\n", qPrintable(failure));
        return 1;
    }
    std::fprintf(stderr, "Written to %s.\n", qPrintable(passwords.settingsFile()));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The command line is read before any window exists, so --help, --version and the password
    // setting need no display.
    std::optional<QString> connectTarget;
    {
        QCoreApplication core(argc, argv);
        ProgramCommandLine commandLine(QStringLiteral("configtool"),
                                       QStringLiteral("Configure and watch a Brelix2 transponder."));
        commandLine.acceptWindowSystemOptions();
        QCommandLineParser& options = commandLine.parser();
        const QCommandLineOption connectOption(
            QStringLiteral("connect"),
            QStringLiteral("Connect at start: HOST:PORT over TCP, or a serial device path."),
            QStringLiteral("target"));
        options.addOption(connectOption);
        const QCommandLineOption passwordOption(QStringLiteral("set-service-password"),
            QStringLiteral("Set a service password (factoryReset, rawData or testMode): asks for the new text without "
                           "echo and writes its salted hash into ") + ServicePasswords::installationFile() + QStringLiteral("."),
            QStringLiteral("name"));
        options.addOption(passwordOption);
        Provisioning::addOptions(options);
        const CommandLineVerdict verdict = commandLine.parse(QCoreApplication::arguments());
        if (!verdict.run)
            return reportVerdict(verdict);
        if (options.isSet(passwordOption))
            return setServicePassword(options.value(passwordOption));
        if (Provisioning::wanted(options)) {
            // Provisioning shows no window and needs no display.
            RealTimeSource time;
            SerialPort port;
            SocketTcpClient tcp;
            SystemSerialPorts serial(port);
            QTextStream err(stderr);
            // An interrupted import stops between steps and leaves the unit as Disconnect does.
            for (int sig : {SIGINT, SIGTERM})
                std::signal(sig, [](int) { Provisioning::interrupt(); });
            return Provisioning(time, serial, tcp, err).run(options);
        }
        if (options.isSet(connectOption)) {
            connectTarget = options.value(connectOption);
            if (const QString problem = Provisioning::targetProblem(*connectTarget); !problem.isEmpty()) {
                QTextStream(stderr) << problem << '\n';
                return 2;
            }
        }
    }

    QApplication app(argc, argv);
    DesktopIdentity::apply(app, QStringLiteral("configtool"));
    RealTimeSource time;
    QtDialogs dialogs;
    SerialPort port;
    SocketTcpClient tcp;
    SystemSerialPorts serial(port);
    // The update window talks to the bootloader through a serial port of its own.
    SerialPort bootSerial;
    SerialBootPort bootPort(bootSerial);
    TFormMain form(time, dialogs, serial, tcp, &bootPort);
    dialogs.setParent(&form);
    form.show();
    if (connectTarget)
        QTimer::singleShot(0, &form, [&form, target = *connectTarget] { connectOnStart(form, target); });
    return app.exec();
}
