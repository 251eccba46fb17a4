#pragma once
// `sdanalysis --kml OUT.kml|--gpx OUT.gpx|--xls OUT.xls|--list OUT.csv --from "YYYY-MM-DD HH:MM"
// --to "YYYY-MM-DD HH:MM" [--own-track] [--full-data] [--coverage OUT.csv|OUT.svg] DIR`: the scan,
// the analysis run and one output (and/or the reception range) without a window, for many cards and for scripts. The two days are set as a user sets
// the calendars, and moved onto indexed days as the run does; the detail lines go to stderr.

#include <QStringList>

#include <cstdio>
#include <functional>

// Where a test steps in between the scan and the run (to cut a file, say).
struct TBatchHooks {
    std::function<void()> afterScan;
};

// `args` without the program name. `basic`: the sdanalysis-basic build (no workbook export).
// Exit code 1 also when index entries could not be read during the run: the output is written
// without them, and their files are named on `err`.
int RunBatchCommand(const QStringList& args, bool basic, int currentYear, std::FILE* err,
                    const TBatchHooks& batchHooks = {});
