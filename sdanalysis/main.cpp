// Start of the analysis program: the main window with its settings file and dialogs, or, with
// `--index DIR`, the directory scan alone with its listing on standard output.

#include "Dialogs.h"
#include "IndexCommand.h"
#include "TimeSource.h"
#include "UnitMain.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

int runIndex(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s --index DIR\n", qPrintable(args.value(0)));
        return 2;
    }
    RealTimeSource time;
    return RunIndexCommand(args.at(2), time.localNow().date().year(), stdout, stderr);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "--index") == 0)
        return runIndex(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sdanalysis"));
    RealTimeSource time;
    QtDialogs dialogs;
    TFormMain FormMain(time, dialogs);
    dialogs.setParent(&FormMain);
    FormMain.show();
    return app.exec();
}
