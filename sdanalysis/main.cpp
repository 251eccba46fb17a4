// Start of the analysis program: the main window with its settings file and dialogs; with
// `--index DIR` the directory scan alone with its listing on standard output; with --kml, --xls or
// --list the whole run and one output file without a window (BatchCommand.h). The command line
// is read before any window exists, so these modes, --help and --version need no display.

#include "AnalysisCommandLine.h"
#include "BatchCommand.h"
#include "DesktopIdentity.h"
#include "Dialogs.h"
#include "IndexCommand.h"
#include "TimeSource.h"
#include "UnitMain.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

#ifdef SDANALYSIS_BASIC
constexpr bool kBasic = true;
#else
constexpr bool kBasic = false;
#endif

// Runs a mode without a window; returns false when the window is wanted.
bool runWithoutWindow(int argc, char* argv[], int* exitCode)
{
    QCoreApplication app(argc, argv);
    const AnalysisCommandLine line = ParseAnalysisCommandLine(QCoreApplication::arguments(), kBasic);
    RealTimeSource time;
    switch (line.mode) {
    case AnalysisCommandLine::Mode::Exit:
        *exitCode = reportVerdict(line.verdict);
        return true;
    case AnalysisCommandLine::Mode::Index:
        *exitCode = RunIndexCommand(line.indexDir, time.localNow().date().year(), stdout, stderr);
        return true;
    case AnalysisCommandLine::Mode::Batch:
        *exitCode = RunBatchCommand(line.batchArguments, kBasic, time.localNow().date().year(), stderr);
        return true;
    case AnalysisCommandLine::Mode::Window:
        break;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    int exitCode = 0;
    if (runWithoutWindow(argc, argv, &exitCode))
        return exitCode;

    QApplication app(argc, argv);
    DesktopIdentity::apply(app, kBasic ? QStringLiteral("sdanalysis-basic") : QStringLiteral("sdanalysis"));
    RealTimeSource time;
    QtDialogs dialogs;
    TFormMain FormMain(time, dialogs);
    dialogs.setParent(&FormMain);
    FormMain.show();
    return app.exec();
}
