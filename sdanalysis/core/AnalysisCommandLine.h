#pragma once
// The command line of sdanalysis and sdanalysis-basic: the window (no options), the index
// listing (`--index DIR`) or the batch run (--kml/--xls/--list ... DIR, see BatchCommand.h).
// Only the options are read here; the batch run checks its own combination of them.

#include "ProgramCommandLine.h"

#include <QStringList>

struct AnalysisCommandLine {
    enum class Mode { Window, Index, Batch, Exit };
    Mode mode = Mode::Window;
    CommandLineVerdict verdict; // what to print and the exit status, for Mode::Exit
    QString indexDir;
    QStringList batchArguments; // the batch options as --name value pairs, then the directory
};

// `arguments` includes the program path. `basic`: the build without the workbook export.
AnalysisCommandLine ParseAnalysisCommandLine(const QStringList& arguments, bool basic);
