#include "Dialogs.h"
#include "FormMain.h"
#include "SerialPort.h"
#include "TimeSource.h"
#include "link/SerialPorts.h"
#include "link/TcpClient.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

namespace {

// `--connect` fills the connection group as a user would and presses "Connect" once the window
// is up: HOST:PORT picks the TCP link, anything else is taken as a serial device path.
void connectOnStart(TFormMain& form, const QString& target)
{
    StaticPage& page = *form.pages().Static;
    const int colon = target.lastIndexOf(QLatin1Char(':'));
    bool isPort = false;
    if (colon > 0)
        target.mid(colon + 1).toInt(&isPort);
    if (isPort && !target.startsWith(QLatin1Char('/'))) {
        page.RadioButton_TCPIP->click();
        page.Edit_TCPIP->setText(target.left(colon));
        page.Edit_TCP_Port->setText(target.mid(colon + 1));
    } else {
        page.RadioButton_COM->click();
        page.ComboBox_Port->setEditText(target);
    }
    page.BitBtn_Connect->click();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Configure and watch a Brelix2 transponder."));
    options.addHelpOption();
    const QCommandLineOption connectOption(
        QStringLiteral("connect"),
        QStringLiteral("Connect at start: HOST:PORT over TCP, or a serial device path."),
        QStringLiteral("target"));
    options.addOption(connectOption);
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
