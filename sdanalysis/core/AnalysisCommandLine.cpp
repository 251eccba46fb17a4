/*
 * Turns the program's arguments into a mode, with the data that mode needs. One table of batch
 * options drives both their registration with the parser and the collecting of their values
 * afterwards. Options have to be registered before the parse; then the verdict is looked at first,
 * the index listing second and the batch run third. With none of these and no directory, the
 * default window mode remains.
 */
#include "AnalysisCommandLine.h"

namespace {

struct BatchOption {
    const char* name;
    const char* valueName; // nullptr: a switch
    const char* description;
};

// A row added here is registered and handed on to the batch run without further code. The row
// order is also the order of the collected arguments.
const BatchOption kBatchOptions[] = {
    {"kml", "file", "Batch run: write the KML file of the period to FILE."},
    {"xls", "file", "Batch run: write the ship list as a workbook to FILE (needs LibreOffice Calc)."},
    {"list", "file", "Batch run: write the ship list as CSV to FILE."},
    {"from", "time", "Batch run: start of the period, \"YYYY-MM-DD HH:MM\"."},
    {"to", "time", "Batch run: end of the period, \"YYYY-MM-DD HH:MM\"."},
    {"own-track", nullptr, "Batch run: the KML file holds the own vessel's track only."},
    {"full-data", nullptr, "Batch run: keep every position (Reduced Data off)."},
};

QCommandLineOption optionFor(const BatchOption& o, bool basic)
{
    QCommandLineOption option = o.valueName
        ? QCommandLineOption(QLatin1String(o.name), QLatin1String(o.description), QLatin1String(o.valueName))
        : QCommandLineOption(QLatin1String(o.name), QLatin1String(o.description));
    // The basic build keeps --xls only to say that it has no workbook export.
    if (basic && qstrcmp(o.name, "xls") == 0)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// Rebuilds the batch part in a uniform shape: "--to T --kml=a.kml DIR" becomes "--kml a.kml --to T
// DIR". A repeated option with a value keeps each value, so the receiver can see the repetition,
// while a repeated switch appears once.
QStringList batchArguments(const QCommandLineParser& parser)
{
    QStringList out;
    for (const BatchOption& o : kBatchOptions) {
        const QString name = QLatin1String(o.name);
        if (!o.valueName && parser.isSet(name))
            out << QStringLiteral("--") + name;
        if (o.valueName) {
            for (const QString& value : parser.values(name))
                out << QStringLiteral("--") + name << value;
        }
    }
    return out + parser.positionalArguments();
}

} // namespace

AnalysisCommandLine ParseAnalysisCommandLine(const QStringList& arguments, bool basic)
{
    ProgramCommandLine commandLine(
        basic ? QStringLiteral("sdanalysis-basic") : QStringLiteral("sdanalysis"),
        QStringLiteral("Analyse the logs of a Brelix2 SD card. Without options the window opens;\n"
                       "--index lists a log directory's date index; %1 with --from\n"
                       "and --to run the analysis of DIR without a window.")
            .arg(basic ? QStringLiteral("--kml or --list") : QStringLiteral("--kml, --xls or --list")));
    commandLine.acceptWindowSystemOptions();
    QCommandLineParser& parser = commandLine.parser();
    const QCommandLineOption indexOption(QStringLiteral("index"),
        QStringLiteral("List the date index of the log directory DIR on standard output."), QStringLiteral("dir"));
    parser.addOption(indexOption);
    for (const BatchOption& o : kBatchOptions)
        parser.addOption(optionFor(o, basic));
    commandLine.allowPositional(QStringLiteral("DIR"), QStringLiteral("Log directory of a batch run."),
                                QStringLiteral("[DIR]"), 1);

    AnalysisCommandLine result;
    result.verdict = commandLine.parse(arguments);
    // A verdict not to run is passed on unchanged, before any option is looked at.
    if (!result.verdict.run) {
        result.mode = AnalysisCommandLine::Mode::Exit;
        return result;
    }
    // The list ends with the positional arguments, so it is longer than they are just when a batch
    // option was given. "--own-track" alone compares 1 with 0 and is a batch run; "DIR" alone
    // compares 1 with 1 and is refused below; no arguments compare 0 with 0 and open the window.
    const QStringList batch = batchArguments(parser);
    if (parser.isSet(indexOption)) {
        // A non-empty batch list covers both batch options and a stray directory, so "--index A B"
        // is refused just like "--index A --index B".
        if (!batch.isEmpty() || parser.values(indexOption).size() > 1) {
            result.mode = AnalysisCommandLine::Mode::Exit;
            result.verdict = commandLine.refuse(QStringLiteral("--index takes one directory and no other option."));
            return result;
        }
        result.mode = AnalysisCommandLine::Mode::Index;
        result.indexDir = parser.value(indexOption);
    } else if (batch.size() > parser.positionalArguments().size()) {
        result.mode = AnalysisCommandLine::Mode::Batch;
        result.batchArguments = batch;
    } else if (!batch.isEmpty()) {
        result.mode = AnalysisCommandLine::Mode::Exit;
        result.verdict = commandLine.refuse(QStringLiteral("A directory is read by a batch run only (--kml, --xls or --list)."));
    }
    return result;
}
