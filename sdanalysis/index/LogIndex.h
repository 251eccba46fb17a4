#pragma once
// The date index of a directory of SD-card logs: for every calendar day found in every file,
// the line range of that day and the first and last time seen for it. The index is built by
// probing lines with a halving search for the places where the date changes, so only a few
// lines per file are ever parsed. No windows here: the main window and the batch mode both
// call ScanLogFiles and show its progress their own way.

#include "LogTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct TSD_Info {
    QString DirectoryName; // ends with a separator once a scan has accepted it
    QStringList FileListe; // names without directory, in scan order
};

struct TLogDateTime {
    double LogDateTime_Start = 0;
    double LogDateTime_End = 0;
    double LogDate = 0;
    int32_t File_Index = 0;
    int32_t Line_Start = 0;
    int32_t Line_End = 0;
    bool operator==(const TLogDateTime&) const = default;
};

using TLogList = std::vector<TLogDateTime>;

// Adds every regular file of `dir` whose name ends in ".log" (any case) and that is not hidden,
// sorted by name. A folder or a link to one is no log, whatever its name (`up.log -> ..` once
// failed the whole scan). True if any name was added.
bool FindLogFiles(const QString& dir, QStringList& list);

// A file name as listings print it, one name per line: control characters as "\xHH" and the
// backslash doubled, so a name holding a line break cannot forge lines of its own.
QString ListingName(const QString& name);

// The lines of one file as the index sees them: how many, and the time of line i if it has one.
class LogLineTimes {
public:
    virtual ~LogLineTimes() = default;
    virtual int lineCount() const = 0;
    virtual std::optional<LogStamp> timeAt(int line) = 0;
};

// The index rules themselves, fed one file after another. The open entry, the last time read
// and the first line of the open entry carry over from file to file.
class LogIndexBuilder {
public:
    explicit LogIndexBuilder(TLogList& list) : m_list(list) {}

    // Indexes file `fileIndex`; `probed` gets the line reached after every probe and may set
    // `stop`, which ends the file early (its open entry is still closed).
    void indexFile(int32_t fileIndex, LogLineTimes& lines, const std::function<void(int)>& probed, bool& stop);
    bool foundTime() const { return m_foundTime; }

private:
    void append(double start, double end, double date, int32_t file, int32_t first, int32_t last);

    TLogList& m_list;
    int32_t m_openDate = 0;
    double m_openStart = 0;
    double m_openEnd = 0;
    double m_lastTime = 0;
    int32_t m_lastDate = 0;
    int32_t m_openFirstLine = 0;
    bool m_foundTime = false;
};

// Progress of a scan, for the window or the batch output. All members are optional.
struct LogScanHooks {
    std::function<void(int fileIndex, int lineCount)> fileLoaded;
    std::function<void(int line)> probed; // after every probe; may ask to stop
    std::function<void(int filesDone)> fileDone;
    std::function<bool()> stopRequested;
};

enum class LogScanOutcome { Completed, Interrupted, LoadFailed };

struct LogScanResult {
    LogScanOutcome outcome = LogScanOutcome::Completed;
    TLogList LogList;
    bool foundTime = false; // at least one time sentence was read
};

// Puts the entries in time order (by day, then start time), whatever order their files came in:
// the calendars and the period rules walk the index assuming it.
void SortLogList(TLogList& list);

// Indexes the files of `info` through LogFileLines, in the order of the first time each holds
// (FileListe order where they hold none), and sorts the index. File_Index still counts in
// FileListe. A file that cannot be
// read, or fails while it is probed, ends the scan as LoadFailed with the index as far as built.
// `currentYear` places two-digit years.
LogScanResult ScanLogFiles(const TSD_Info& info, int currentYear, const LogScanHooks& hooks);

// The detail listing lines of a completed scan: per entry the separator and six lines.
QStringList LogListMemoLines(const TLogList& list);
QStringList InterruptMemoLines();
QString FileLinesMemoLine(int fileIndex, int lineCount);
QString FileCountMemoLine(int count);
