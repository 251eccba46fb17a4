// Start of the analysis program: the main window with its settings file and dialogs; with
// `--index DIR` the directory scan alone with its listing on standard output; with --kml, --xls or
// --list the whole run and one output file without a window (BatchCommand.h).

#include "BatchCommand.h"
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

#ifdef SDANALYSIS_BASIC
constexpr bool kBasic = true;
#else
constexpr bool kBasic = false;
#endif

int runBatch(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    RealTimeSource time;
    return RunBatchCommand(QCoreApplication::arguments().mid(1), kBasic, time.localNow().date().year(), stderr);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "--index") == 0)
        return runIndex(argc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (IsBatchCommand(arguments))
        return runBatch(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sdanalysis"));
    RealTimeSource time;
    QtDialogs dialogs;
    TFormMain FormMain(time, dialogs);
    dialogs.setParent(&FormMain);
    FormMain.show();
    return app.exec();
}
