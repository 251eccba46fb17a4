#pragma once
// One analysis run over the date index: which entries a chosen period covers, and the loop that
// evaluates them one after the other. The main window and the batch mode drive it; what they
// show on the way goes through the hooks.

#include "Unit_ShipList.h"
#include "LogIndex.h"

#include <QDate>
#include <QStringList>

#include <functional>

// The run's messages, shared by the window and the batch mode.
inline constexpr const char* kNoLogFiles = "No AIS (*.LOG) files found!";
inline constexpr const char* kNoDataSpreadsheet = "No Data for Spreadsheet availabel!";
inline constexpr const char* kNoDataGoogle = "No Data for GoogleEarth availabel!";
inline constexpr const char* kEndBeforeStart = "End-Timestamp must be greater than Start-Timestamp!";
inline constexpr const char* kNotWholeNumbers = "Hour and minute must be whole numbers!";
inline constexpr const char* kKmlCannotCreate = "Google-Datei konnte nicht angelegt werden.";
inline constexpr const char* kKmlWriteFailed = "The KML file could not be written completely; the previous file is unchanged.";

struct TRunRange {
    int first = 0; // lowest entry whose day is on or after the start day; 0 if none
    int last = 0;  // highest entry whose day is on or before the end day; 0 if none
    double StartTime = 0;
    double EndTime = 0;
};

// Seconds are not given, so an end of 23:59 leaves out 23:59:01 to 23:59:59.
TRunRange RunRangeOf(const TLogList& list, const QDate& startDay, int startHour, int startMinute,
                     const QDate& endDay, int endHour, int endMinute);

// Whether any index entry lies on a day of the range's period.
bool RunRangeHasDays(const TLogList& list, const TRunRange& range);

struct TRunHooks {
    std::function<void(int k, const TLogDateTime& entry)> beforeEntry;
    std::function<void(int k, const TLogDateTime& entry)> afterEntry;
    // Asked after every entry but the first; true ends the run without output.
    std::function<bool()> stopRequested;
    // Lines firstLost..Line_End of the entry could not be read (the file went away, shrank since
    // the scan or failed on the way; the lines before firstLost were evaluated): the run goes on
    // without them, but the result lacks them and must say so.
    std::function<void(int k, const TLogDateTime& entry, int32_t firstLost)> unreadable;
};

enum class TRunOutcome { Completed, Interrupted };

// Evaluates entries range.first..range.last into `eval`, the first one with Reset. A range that
// cannot be read (beyond the end of its file, which shrank since the scan, or a failed read) is
// skipped and handed to hooks.unreadable.
TRunOutcome EvaluateRunRange(TShipListEvaluation& eval, const TSD_Info& info, const TLogList& list,
                             const TRunRange& range, const TRunHooks& hooks);

// The detail lines of a run: per entry, and the counts at its end.
QStringList RunEntryMemoLines(const QString& fileName, const TLogDateTime& entry);
QStringList RunCountMemoLines(const TShipListEvaluation& eval);
// The line that tells of an entry's lines firstLost..Line_End, skipped because they could not be
// read.
QString RunUnreadableMemoLine(const QString& fileName, const TLogDateTime& entry, int32_t firstLost);
