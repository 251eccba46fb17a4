// A fuzzed log through the whole batch run: the scan, the evaluation of every day, and each
// writer (KML, GPX, ship list, reception range as table and diagram) into a temporary folder.
#include "FuzzSupport.h"
#include "BatchCommand.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::application();
    static QTemporaryDir logs;
    static QTemporaryDir out;
    static std::FILE* err = std::fopen("/dev/null", "w");
    FuzzSupport::writeFile(logs.filePath("AIS_0001.LOG"), data, size);

    const QStringList range{"--from", "2000-01-01 00:00", "--to", "2099-12-31 23:59"};
    const QList<QStringList> runs{
        {"--kml", out.filePath("out.kml"), "--own-track", "--full-data"},
        {"--gpx", out.filePath("out.gpx")},
        {"--list", out.filePath("out.csv"), "--coverage", out.filePath("range.svg")},
        {"--coverage", out.filePath("range.csv")},
    };
    for (const QStringList& run : runs)
        RunBatchCommand(run + range + QStringList{logs.path()}, true, 2026, err);
    return 0;
}
