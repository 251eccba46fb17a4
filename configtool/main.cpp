#include "Dialogs.h"
#include "FormMain.h"
#include "SerialPort.h"
#include "TimeSource.h"
#include "link/Provisioning.h"
#include "link/SerialPorts.h"
#include "link/TcpClient.h"
#include "pages/UnitReset.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstring>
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

// Provisioning needs no window and no display: it runs before any window system is touched.
bool provisioningAsked(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"--export-settings", "--import-settings"})
            if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
                return true;
    return false;
}

int provision(int argc, char* argv[])
{
    QCoreApplication core(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption(QCommandLineOption(QStringLiteral("connect"), QStringLiteral("HOST:PORT or a serial device path."),
        QStringLiteral("target")));
    Provisioning::addOptions(options);
    options.process(core);
    RealTimeSource time;
    SerialPort port;
    SocketTcpClient tcp;
    SystemSerialPorts serial(port);
    QTextStream err(stderr);
    Provisioning provisioning(time, serial, tcp, err);
    return provisioning.run(options);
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
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--set-service-password") == 0) {
            QCoreApplication core(argc, argv);
            return setServicePassword(QString::fromLocal8Bit(argv[i + 1]));
        }

    if (provisioningAsked(argc, argv))
        return provision(argc, argv);

    QApplication app(argc, argv);

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Configure and watch a Brelix2 transponder."));
    options.addHelpOption();
    const QCommandLineOption connectOption(
        QStringLiteral("connect"),
        QStringLiteral("Connect at start: HOST:PORT over TCP, or a serial device path."),
        QStringLiteral("target"));
    options.addOption(connectOption);
    options.addOption(QCommandLineOption(QStringLiteral("set-service-password"),
        QStringLiteral("Set a service password (factoryReset, rawData or testMode): asks for the new text without "
                       "echo and writes its salted hash into ") + ServicePasswords::installationFile() + QStringLiteral("."),
        QStringLiteral("name")));
    Provisioning::addOptions(options);
    options.process(app);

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
    if (options.isSet(connectOption)) {
        const QString target = options.value(connectOption);
        QTimer::singleShot(0, &form, [&form, target] { connectOnStart(form, target); });
    }
    return app.exec();
}
