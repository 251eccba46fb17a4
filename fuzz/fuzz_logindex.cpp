// The log index on a fuzzed log file: the scan of a folder holding it, its listing lines, and
// every line of the file read in order and by jumps.
#include "FuzzSupport.h"
#include "LogFileLines.h"
#include "LogIndex.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::application();
    static QTemporaryDir dir;
    static const QString path = dir.filePath("AIS_0001.LOG");
    FuzzSupport::writeFile(path, data, size);

    TSD_Info info;
    info.DirectoryName = dir.path() + QDir::separator();
    if (!FindLogFiles(dir.path(), info.FileListe) || info.FileListe.size() != 1)
        __builtin_trap();
    const LogScanResult result = ScanLogFiles(info, 2026, {});
    if (result.outcome != LogScanOutcome::Completed)
        __builtin_trap(); // the file stays as it is: nothing may fail to read
    for (const TLogDateTime& e : result.LogList) {
        if (e.File_Index != 0 || e.Line_Start < 0 || e.Line_End < e.Line_Start)
            __builtin_trap();
    }
    LogListMemoLines(result.LogList);

    LogFileLines lines;
    if (!lines.open(path))
        __builtin_trap();
    int64_t total = 0;
    for (int i = 0; i < lines.lineCount(); ++i)
        total += int64_t(lines.line(i).size());
    if (total > int64_t(size))
        __builtin_trap();
    for (int i = lines.lineCount() - 1; i >= 0; i -= 1 + i / 3)
        lines.line(i);
    if (lines.failed())
        __builtin_trap();
    return 0;
}
