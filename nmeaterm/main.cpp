// nmeaterm: a one-window serial terminal for watching a transponder's NMEA output.
#include "Dialogs.h"
#include "TimeSource.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    RealTimeSource time;
    QtDialogs dialogs;
    TForm1 Form1(dialogs, time);
    dialogs.setParent(&Form1);
    Form1.show();
    return app.exec();
}
