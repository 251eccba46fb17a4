#pragma once
// One analysis of a log folder as the window and the batch mode both run it: the folder's files
// and date index, the evaluation of a period, and the outputs written from the result, each with
// the message it ends with. The rules and the texts live here once; the callers only show
// progress and messages their own way.

#include "AnalysisRun.h"
#include "KmlWriter.h"
#include "LogIndex.h"
#include "Unit_ShipList.h"

#include <QString>
#include <QStringList>

#include <functional>

enum class TAnalysisOutput { Kml, Gpx, Workbook, List, Reception };

struct TOutputOptions {
    bool OwnTrackOnly = false; // KML and GPX: entry 0 only
    bool Basic = false;        // sdanalysis-basic
    std::function<void(int, int)> progress; // KML: per entry written
    QString ReceptionPeriod; // the reception range's title
};

struct TOutputResult {
    bool Written = false;
    QString Message; // the text shown when it failed
    QString Detail;  // why, where the message does not say it already
    QString text() const { return Detail.isEmpty() ? Message : Message + QLatin1Char('\n') + Detail; }
};

class TAnalysisSession {
public:
    TSD_Info Info;
    TLogList LogList;
    TShipListEvaluation Evaluation; // the ship database and the log's clock, kept between runs

    // Lists the log files of `directory` (a separator is appended); false when it holds none.
    bool findFiles(const QString& directory);
    // Indexes the files found; LogList holds the index as far as built.
    LogScanResult scan(int currentYear, const LogScanHooks& hooks);

    // Evaluates the range. `memo` gets the detail lines on the way: each entry read, and the
    // lines of an entry that could not be read (those files are then in unreadableFiles()).
    // The other hooks are the caller's.
    TRunOutcome run(const TRunRange& range, TRunHooks hooks, const std::function<void(const QStringList&)>& memo);
    // The files whose lines could not all be read in the last run, and the message saying so
    // (empty when there were none).
    const QStringList& unreadableFiles() const { return m_unreadable; }
    QString unreadableMessage() const;

    // Writes the last run's result.
    TOutputResult write(TAnalysisOutput kind, const QString& path, const TOutputOptions& options = {}) const;

private:
    QStringList m_unreadable;
};
