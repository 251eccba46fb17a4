/*
 * Runs one analysis from command line arguments and turns its result into an exit code. parse()
 * checks the arguments before any log is looked at. One session then finds the files, scans them,
 * evaluates the period and writes the outputs, each step building on what the one before left in
 * the session. Progress lines and errors both go to `err`. The code is 2 for unusable arguments, 1
 * for a failure after that and 0 otherwise.
 */
#include "BatchCommand.h"

#include "AnalysisSession.h"
#include "InterruptCleanup.h"
#include "ReceptionDiagram.h"

#include <QDateTime>

#include <map>

namespace {

enum class Output { None, Kml, Gpx, Xls, List };

struct BatchArgs {
    Output output = Output::None;
    QString outPath;
    QString coveragePath; // the reception range as CSV or SVG, beside or instead of the output
    QDateTime from, to;
    bool ownTrack = false;
    bool fullData = false;
    QString dir;
};

const QString kPeriodFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// Output::None has no entry and at() throws for it, so the caller tests for None first.
const std::map<Output, TAnalysisOutput> kOutputOf{{Output::Kml, TAnalysisOutput::Kml},
                                                  {Output::Gpx, TAnalysisOutput::Gpx},
                                                  {Output::Xls, TAnalysisOutput::Workbook},
                                                  {Output::List, TAnalysisOutput::List}};

const char* const kUsage =
    "usage: sdanalysis --kml OUT.kml|--gpx OUT.gpx|--xls OUT.xls|--list OUT.csv --from \"YYYY-MM-DD HH:MM\" "
    "--to \"YYYY-MM-DD HH:MM\" [--own-track] [--full-data] [--coverage OUT.csv|OUT.svg] DIR";

void printLines(std::FILE* err, const QStringList& lines)
{
    for (const QString& l : lines)
        std::fprintf(err, "%s\n", l.toLocal8Bit().constData());
}

// Reads the arguments; on failure `problem` says why.
bool parse(const QStringList& args, BatchArgs& a, QString& problem)
{
    // A second output option is refused even when it repeats the first, since there is one outPath
    // for all of them.
    const auto outputOption = [&](Output o, const QString& value) {
        if (a.output != Output::None) {
            problem = QStringLiteral("give exactly one of --kml, --gpx, --xls and --list");
            return false;
        }
        a.output = o;
        a.outPath = value;
        return true;
    };
    const auto time = [&](const QString& name, const QString& value, QDateTime& into) {
        into = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!into.isValid())
            problem = QStringLiteral("%1 needs a day and time as \"YYYY-MM-DD HH:MM\", not \"%2\"").arg(name, value);
        return into.isValid();
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--own-track")) {
            a.ownTrack = true;
        } else if (arg == QLatin1String("--full-data")) {
            a.fullData = true;
        } else if (arg == QLatin1String("--kml") || arg == QLatin1String("--gpx") || arg == QLatin1String("--xls")
                   || arg == QLatin1String("--list") || arg == QLatin1String("--coverage")
                   || arg == QLatin1String("--from") || arg == QLatin1String("--to")) {
            if (!hasValue) {
                problem = arg + QStringLiteral(" needs a value");
                return false;
            }
            // Taking the value moves `i` on, so the loop does not see it as an argument of its
            // own. It is taken whatever it looks like, even with leading dashes.
            const QString& value = args[++i];
            // The last branch can only be --to, because the condition above lets no other name
            // through. The comma expression stores the path and yields true, as --coverage has
            // nothing to check. When --coverage, --from or --to is repeated, the last one counts.
            const bool ok = arg == QLatin1String("--kml")  ? outputOption(Output::Kml, value)
                : arg == QLatin1String("--gpx")            ? outputOption(Output::Gpx, value)
                : arg == QLatin1String("--xls")            ? outputOption(Output::Xls, value)
                : arg == QLatin1String("--list")           ? outputOption(Output::List, value)
                : arg == QLatin1String("--coverage")       ? (a.coveragePath = value, true)
                : arg == QLatin1String("--from")           ? time(arg, value, a.from)
                                                           : time(arg, value, a.to);
            if (!ok)
                return false;
        } else if (arg.startsWith(QLatin1String("--")) || !a.dir.isEmpty()) {
            // Reached for an unknown option and also for a second directory, as only one is
            // accepted.
            problem = QStringLiteral("unexpected argument \"%1\"").arg(arg);
            return false;
        } else {
            a.dir = arg;
        }
    }
    // These checks wait for the end of the loop because the options may come in any order. Only
    // the first thing missing is reported.
    if (a.output == Output::None && a.coveragePath.isEmpty())
        problem = QStringLiteral("give one of --kml, --gpx, --xls and --list, or --coverage");
    else if (!a.from.isValid() || !a.to.isValid())
        problem = QStringLiteral("--from and --to are both needed");
    else if (a.dir.isEmpty())
        problem = QStringLiteral("the log directory is missing");
    return problem.isEmpty();
}

} // namespace

int RunBatchCommand(const QStringList& args, bool basic, int currentYear, std::FILE* err,
                    const TBatchHooks& batchHooks)
{
    BatchArgs a;
    QString problem;
    if (!parse(args, a, problem)) {
        std::fprintf(err, "%s\n%s\n", problem.toLocal8Bit().constData(), kUsage);
        return 2;
    }
    // Tested apart from parse(), which does not know which build is running.
    if (basic && a.output == Output::Xls) {
        std::fprintf(err, "sdanalysis-basic has no workbook export; use --list or --kml.\n");
        return 2;
    }
    // Returns the exit code along with printing, so that a step can end the run with `return
    // fail(...)`.
    const auto fail = [&](const QString& message) {
        std::fprintf(err, "%s\n", message.toLocal8Bit().constData());
        return 1;
    };

    // Ended by SIGINT or SIGTERM, the run leaves no temporary file or folder behind.
    InterruptCleanup::install();

    TAnalysisSession session;
    if (!session.findFiles(a.dir))
        return fail(QString::fromUtf8(kNoLogFiles));
    const TSD_Info& info = session.Info;
    for (const QString& name : info.FileListe)
        printLines(err, {ListingName(name)});
    printLines(err, {FileCountMemoLine(int(info.FileListe.size()))});
    LogScanHooks scanHooks;
    scanHooks.fileLoaded = [err](int f, int n) { printLines(err, {FileLinesMemoLine(f, n)}); };
    const LogScanResult scan = session.scan(currentYear, scanHooks);
    if (scan.outcome == LogScanOutcome::LoadFailed)
        return fail(QString::fromUtf8(kNoLogFiles));
    // Without any time in the logs there is no period to choose from. A run with --coverage alone
    // gets the spreadsheet text, like --xls and --list.
    if (!scan.foundTime)
        return fail(QString::fromUtf8(a.output == Output::Kml || a.output == Output::Gpx ? kNoDataGoogle : kNoDataSpreadsheet));
    const TLogList& list = session.LogList;
    if (batchHooks.afterScan)
        batchHooks.afterScan();

    // A command line for scripts: exactly the period given, never moved onto logged days as a
    // calendar click would.
    const TRunRange range = RunRangeOf(list, a.from.date(), a.from.time().hour(), a.from.time().minute(),
                                       a.to.date(), a.to.time().hour(), a.to.time().minute());
    // Equal times pass: a period may start and end at the same minute.
    if (range.StartTime > range.EndTime)
        return fail(QString::fromUtf8(kEndBeforeStart));
    const QString from = a.from.toString(kPeriodFormat), to = a.to.toString(kPeriodFormat);
    printLines(err, {QStringLiteral("Period analysed: %1 to %2").arg(from, to)});
    const auto noData = [&] { return fail(QStringLiteral("No AIS data between %1 and %2").arg(from, to)); };
    // Must come before the run. With logged days 3, 5 and 9, a period from day 6 to day 8 gives
    // first = 2 and last = 1, and EvaluateRunRange() would still read entry 2.
    if (!RunRangeHasDays(list, range))
        return noData();

    TShipListEvaluation& eval = session.Evaluation;
    // The evaluation's switches are set before run(), which works by them. OwnEntryOnly is limited
    // to KML and GPX, the outputs that --own-track applies to; with --list or --xls the option
    // does not narrow the evaluation.
    eval.ReducedData = !a.fullData;
    eval.Basic = basic;
    eval.ReceptionWanted = !a.coveragePath.isEmpty();
    eval.OwnEntryOnly = (a.output == Output::Kml || a.output == Output::Gpx) && a.ownTrack;
    session.run(range, {}, [err](const QStringList& lines) { printLines(err, lines); });
    printLines(err, RunCountMemoLines(eval));
    // The earlier test compares whole days only, so 20:00 to 21:00 passes it on a day logged only
    // in the morning. This one follows the run and stops before an output file is written.
    if (!eval.SawPeriodTime)
        return noData();
    TOutputOptions options;
    options.OwnTrackOnly = a.ownTrack;
    options.Basic = basic;
    options.ReceptionPeriod = ReceptionPeriodText(range.StartTime, range.EndTime);
    const auto written = [&](TAnalysisOutput kind, const QString& path) {
        const TOutputResult r = session.write(kind, path, options);
        if (!r.Written)
            printLines(err, {r.text()});
        return r.Written;
    };
    // The main output goes first; when it fails, the reception range is not written either.
    if (a.output != Output::None && !written(kOutputOf.at(a.output), a.outPath))
        return 1;
    if (!a.coveragePath.isEmpty() && !written(TAnalysisOutput::Reception, a.coveragePath))
        return 1;
    // Checked last, so that unreadable files change the exit code but do not keep the outputs from
    // being written.
    if (!session.unreadableFiles().isEmpty())
        return fail(session.unreadableMessage());
    return 0;
}
