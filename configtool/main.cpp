#include "Dialogs.h"
#include "FormMain.h"
#include "SerialPort.h"
#include "TimeSource.h"
#include "link/TcpClient.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    RealTimeSource time;
    QtDialogs dialogs;
    SerialPort port;
    SocketTcpClient tcp;
    SerialAccess serial{&port, &SerialPort::portNames, [&port](const QString& name) { port.setPortName(name); }};
    TFormMain form(time, dialogs, serial, tcp);
    dialogs.setParent(&form);
    form.show();
    return app.exec();
}
