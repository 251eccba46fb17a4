// nmeaterm: a one-window serial terminal for watching a transponder's NMEA output.
#include "DesktopIdentity.h"
#include "Dialogs.h"
#include "ProgramCommandLine.h"
#include "TimeSource.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Read before the window exists: --help and --version need no display.
    {
        QCoreApplication core(argc, argv);
        ProgramCommandLine commandLine(QStringLiteral("nmeaterm"),
                                       QStringLiteral("Show the NMEA sentences arriving on a serial port."));
        commandLine.acceptWindowSystemOptions();
        const CommandLineVerdict verdict = commandLine.parse(QCoreApplication::arguments());
        if (!verdict.run)
            return reportVerdict(verdict);
    }

    QApplication app(argc, argv);
    DesktopIdentity::apply(app, QStringLiteral("nmeaterm"));
    RealTimeSource time;
    QtDialogs dialogs;
    TForm1 Form1(dialogs, time);
    dialogs.setParent(&Form1);
    Form1.show();
    return app.exec();
}
