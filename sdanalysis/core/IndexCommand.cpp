/*
 * Lists a folder's log files, scans them and prints the resulting date index. The listing goes to
 * `out` and errors to `err`, with exit code 1 when no file is found or loading fails.
 */
#include "IndexCommand.h"

#include "AnalysisRun.h"
#include "LogIndex.h"

#include <QDir>

namespace {

void printLine(std::FILE* out, const QString& line)
{
    const QByteArray bytes = line.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
    std::fputc('\n', out);
}

} // namespace

int RunIndexCommand(const QString& directory, int currentYear, std::FILE* out, std::FILE* err)
{
    TSD_Info info;
    // File names are appended directly to DirectoryName, so it has to end with a separator.
    info.DirectoryName = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    if (!QDir(info.DirectoryName).exists() || !FindLogFiles(info.DirectoryName, info.FileListe)) {
        std::fprintf(err, "%s\n", kNoLogFiles);
        return 1;
    }
    for (const QString& name : info.FileListe)
        printLine(out, ListingName(name));
    printLine(out, FileCountMemoLine(int(info.FileListe.size())));

    LogScanHooks hooks;
    hooks.fileLoaded = [out](int f, int n) { printLine(out, FileLinesMemoLine(f, n)); };
    const LogScanResult result = ScanLogFiles(info, currentYear, hooks);
    if (result.outcome == LogScanOutcome::LoadFailed) {
        // Pushes out the buffered listing first, so that the error follows it when both streams
        // share a terminal.
        std::fflush(out);
        std::fprintf(err, "%s\n", kNoLogFiles);
        return 1;
    }
    for (const QString& line : LogListMemoLines(result.LogList))
        printLine(out, line);
    return 0;
}
