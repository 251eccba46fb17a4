#include "BatchCommand.h"

#include "AnalysisRun.h"
#include "InterruptCleanup.h"
#include "GpxWriter.h"
#include "KmlWriter.h"
#include "ReceptionDiagram.h"
#include "LogCalendar.h"
#include "ShipListTable.h"
#include "Workbook.h"

#include <QDateTime>
#include <QDir>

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
            const QString& value = args[++i];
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
            problem = QStringLiteral("unexpected argument \"%1\"").arg(arg);
            return false;
        } else {
            a.dir = arg;
        }
    }
    if (a.output == Output::None && a.coveragePath.isEmpty())
        problem = QStringLiteral("give one of --kml, --gpx, --xls and --list, or --coverage");
    else if (!a.from.isValid() || !a.to.isValid())
        problem = QStringLiteral("--from and --to are both needed");
    else if (a.dir.isEmpty())
        problem = QStringLiteral("the log directory is missing");
    return problem.isEmpty();
}

// Writes the output file; false with the message when it cannot.
bool writeOutput(const BatchArgs& a, const TShipListEvaluation& eval, bool basic, QString& message)
{
    switch (a.output) {
    case Output::Kml: {
        TKmlOptions options;
        options.OwnTrackOnly = a.ownTrack;
        options.Basic = basic;
        QString why;
        const TKmlResult r = WriteKmlFile(a.outPath, eval.ShipDatabase, options, &why);
        if (r != TKmlResult::Written)
            message = QString::fromUtf8(r == TKmlResult::CannotCreate ? kKmlCannotCreate : kKmlWriteFailed)
                + QLatin1Char('\n') + why;
        return r == TKmlResult::Written;
    }
    case Output::Gpx: {
        TGpxOptions options;
        options.OwnTrackOnly = a.ownTrack;
        QString error;
        if (!WriteGpxFile(a.outPath, eval.ShipDatabase, options, &error))
            message = QStringLiteral("The GPX file could not be written: ") + error;
        return message.isEmpty();
    }
    case Output::Xls: {
        const TWorkbookResult r = ExportWorkbook(eval.ShipDatabase, a.outPath);
        if (r.Status == TWorkbookStatus::NoApplication)
            message = QStringLiteral("No spreadsheet application (LibreOffice Calc) is installed: no workbook.");
        else if (r.Status == TWorkbookStatus::Failed)
            message = QStringLiteral("The workbook could not be written: ") + r.Error;
        else if (r.Status == TWorkbookStatus::NotReplaced)
            message = r.Error;
        return r.Status == TWorkbookStatus::Saved;
    }
    case Output::List: {
        QString error;
        if (!WriteShipListCsv(a.outPath, eval.ShipDatabase, &error))
            message = QStringLiteral("The ship list could not be written: ") + error;
        return message.isEmpty();
    }
    case Output::None:
        return true;
    }
    return false;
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
    if (basic && a.output == Output::Xls) {
        std::fprintf(err, "sdanalysis-basic has no workbook export; use --list or --kml.\n");
        return 2;
    }
    const auto fail = [&](const QString& message) {
        std::fprintf(err, "%s\n", message.toLocal8Bit().constData());
        return 1;
    };

    // Ended by SIGINT or SIGTERM, the run leaves no temporary file or folder behind.
    InterruptCleanup::install();

    TSD_Info info;
    info.DirectoryName = a.dir.endsWith(QLatin1Char('/')) ? a.dir : a.dir + QLatin1Char('/');
    if (!QDir(info.DirectoryName).exists() || !FindLogFiles(info.DirectoryName, info.FileListe))
        return fail(QString::fromUtf8(kNoLogFiles));
    for (const QString& name : info.FileListe)
        printLines(err, {ListingName(name)});
    printLines(err, {FileCountMemoLine(int(info.FileListe.size()))});
    LogScanHooks scanHooks;
    scanHooks.fileLoaded = [err](int f, int n) { printLines(err, {FileLinesMemoLine(f, n)}); };
    const LogScanResult scan = ScanLogFiles(info, currentYear, scanHooks);
    if (scan.outcome == LogScanOutcome::LoadFailed)
        return fail(QString::fromUtf8(kNoLogFiles));
    if (!scan.foundTime)
        return fail(QString::fromUtf8(a.output == Output::Kml || a.output == Output::Gpx ? kNoDataGoogle : kNoDataSpreadsheet));
    const TLogList& list = scan.LogList;
    if (batchHooks.afterScan)
        batchHooks.afterScan();

    // As the run does with the calendars: both days move onto indexed days, the times stay.
    const TCalendarDays picked = StartCalendarClick(list, a.from.date(), a.to.date());
    const TCalendarDays days = EndCalendarClick(list, picked.start, picked.end);
    const TRunRange range = RunRangeOf(list, days.start, a.from.time().hour(), a.from.time().minute(), days.end,
                                       a.to.time().hour(), a.to.time().minute());
    if (range.StartTime > range.EndTime)
        return fail(QString::fromUtf8(kEndBeforeStart));

    TShipListEvaluation eval;
    eval.ReducedData = !a.fullData;
    eval.Basic = basic;
    eval.OwnEntryOnly = (a.output == Output::Kml || a.output == Output::Gpx) && a.ownTrack;
    TRunHooks hooks;
    hooks.afterEntry = [&](int, const TLogDateTime& e) {
        printLines(err, RunEntryMemoLines(info.FileListe.value(e.File_Index), e));
    };
    QStringList unreadable;
    hooks.unreadable = [&](int, const TLogDateTime& e) {
        const QString name = info.FileListe.value(e.File_Index);
        printLines(err, {RunUnreadableMemoLine(name, e)});
        if (!unreadable.contains(name))
            unreadable << name;
    };
    EvaluateRunRange(eval, info, list, range, hooks);
    printLines(err, RunCountMemoLines(eval));
    QString message;
    if (!writeOutput(a, eval, basic, message))
        return fail(message);
    if (!a.coveragePath.isEmpty()
        && !WriteReceptionFile(a.coveragePath, eval.Reception, ReceptionPeriodText(range.StartTime, range.EndTime), &message))
        return fail(QStringLiteral("The reception range could not be written: ") + message);
    if (!unreadable.isEmpty())
        return fail(QStringLiteral("Lines of %1 could not be read and are missing from the output.")
                        .arg(unreadable.join(QStringLiteral(", "))));
    return 0;
}
