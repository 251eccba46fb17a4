// Speed and memory of the analysis run: a generated directory of daily logs with the traffic of
// 2,000 vessels (by default 30 files of 1,000,000 lines), evaluated with a warm file cache.
//
//   BM_PlainFullDecode  every line classified and every AIS message decoded in full by the codec
//   BM_Evaluate         the run alone: period = everything, Reduced Data on
//   BM_EvaluateFullData the run with Reduced Data off: every position stored, bytes per point
//   BM_FullKmlRun       scan, run and KML file, as `sdanalysis --kml` does
//   BM_FullGpxRun       scan, run and GPX file, as `sdanalysis --gpx` does (same tracks)
//   BM_FullListRun      scan, run and ship list CSV, as `sdanalysis --list` does
//   BM_OwnTrackKml      one day's file, Own Track, scan + run + KML
//   BM_GpsbabelOwnTrack the same file through `gpsbabel -i nmea -f LOG -o kml -F OUT`
//
//   bench_sdanalysis_analysisrun [--days=N] [--lines=N] [--vessels=N] [--dir=PATH] [benchmark options]
//
// --dir keeps the generated directory at PATH (and reuses it when it already holds logs), for
// profiling and for running other programs on the same logs.

#include "SdLogGenerator.h"
#include "AnalysisRun.h"
#include "GpxWriter.h"
#include "KmlWriter.h"
#include "LogCalendar.h"
#include "LogFileLines.h"
#include "ShipListTable.h"

#include "AIS_Codec.h"
#include "AIS_Payload.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

using namespace AnalysisCodec;

namespace {

SdLogSpec g_spec;
QString g_dirPath;
int64_t g_bytes = 0;

TSD_Info directoryInfo()
{
    TSD_Info info;
    info.DirectoryName = g_dirPath + QLatin1Char('/');
    FindLogFiles(info.DirectoryName, info.FileListe);
    return info;
}

// Period = everything: from the first indexed day 0:00 to the last one 23:59.
TRunRange wholePeriod(const TLogList& list)
{
    return RunRangeOf(list, DateOfValue(list.front().LogDate), 0, 0, DateOfValue(list.back().LogDate), 23, 59);
}

// The tracks' memory: points, records kept whole (own fixes) and kept time texts.
size_t trackBytes(const TShipDatabase& db)
{
    size_t bytes = 0;
    for (const TStatic& e : db)
        bytes += e.aPlot.memoryBytes();
    return bytes;
}

// The ship database's own memory: entries and their tracks.
double databaseMB(const TShipDatabase& db)
{
    return double(db.capacity() * sizeof(TStatic) + trackBytes(db)) / (1 << 20);
}

size_t pointCount(const TShipDatabase& db)
{
    size_t n = 0;
    for (const TStatic& e : db)
        n += e.aPlot.size();
    return n;
}

// Every line through the classifier, every AIS message through its full decoder, every time
// sentence through its reader: what a plain decode of the log costs.
void decodeFile(const QString& path, int64_t& messages)
{
    LogFileLines file;
    if (!file.open(path))
        return;
    TFieldViews fields;
    TLogFragments fragments;
    for (int i = 0; i < file.lineCount(); ++i) {
        const int kind = ClassifyLogLine(file.line(i), fields);
        if (kind == LogLineRMC || kind == LogLineZDA) {
            double value = 0;
            benchmark::DoNotOptimize(kind == LogLineRMC ? RMC_TimeValue(fields, value) : ZDA_TimeValue(fields, value));
            benchmark::DoNotOptimize(kind == LogLineRMC ? RMC_ISOTime(fields) : ZDA_ISOTime(fields));
            continue;
        }
        std::string_view payload;
        if (kind > LogLineVDO || !fragments.take(fields, payload))
            continue;
        ++messages;
        switch (GetMsgID(payload)) {
        case 1:
        case 2:
        case 3:
            benchmark::DoNotOptimize(Msg1_To_Dyn(Msg1Decode(payload)));
            break;
        case 18:
            benchmark::DoNotOptimize(Msg18_To_Dyn(Msg18Decode(payload)));
            break;
        case 5:
            benchmark::DoNotOptimize(Msg5_To_Stat(Msg5Decode(payload)));
            break;
        case kMsgID24A:
            benchmark::DoNotOptimize(Msg24A_To_Stat(Msg24ADecode(payload)));
            break;
        case kMsgID24B:
            benchmark::DoNotOptimize(Msg24B_To_Stat(Msg24BDecode(payload)));
            break;
        case 14:
            benchmark::DoNotOptimize(Msg14_To_Stat(Msg14Decode(payload)));
            break;
        default:
            break;
        }
    }
}

void BM_PlainFullDecode(benchmark::State& state)
{
    const TSD_Info info = directoryInfo();
    int64_t messages = 0;
    for (auto _ : state) {
        messages = 0;
        for (const QString& name : info.FileListe)
            decodeFile(info.DirectoryName + name, messages);
    }
    state.SetBytesProcessed(state.iterations() * g_bytes);
    state.counters["messages"] = double(messages);
}

void BM_Evaluate(benchmark::State& state)
{
    const TSD_Info info = directoryInfo();
    const LogScanResult scan = ScanLogFiles(info, 2026, {});
    const TRunRange range = wholePeriod(scan.LogList);
    TShipListEvaluation eval;
    for (auto _ : state)
        EvaluateRunRange(eval, info, scan.LogList, range, {});
    state.SetBytesProcessed(state.iterations() * g_bytes);
    state.counters["vessels"] = double(eval.ShipDatabase.size());
    state.counters["points"] = double(pointCount(eval.ShipDatabase));
    state.counters["dynamic"] = double(eval.DynamicCount);
    state.counters["database_MB"] = databaseMB(eval.ShipDatabase);
    state.counters["peak_rss_MB"] = double(PeakRssKb()) / 1024.0;
}

// The run with "Reduced Data" off: every position is stored. bytes_per_point is the tracks'
// memory per stored point, the figure that decides how many positions fit.
void BM_EvaluateFullData(benchmark::State& state)
{
    const TSD_Info info = directoryInfo();
    const LogScanResult scan = ScanLogFiles(info, 2026, {});
    const TRunRange range = wholePeriod(scan.LogList);
    TShipListEvaluation eval;
    eval.ReducedData = false;
    for (auto _ : state)
        EvaluateRunRange(eval, info, scan.LogList, range, {});
    state.SetBytesProcessed(state.iterations() * g_bytes);
    const size_t points = pointCount(eval.ShipDatabase);
    state.counters["points"] = double(points);
    state.counters["bytes_per_point"] = points ? double(trackBytes(eval.ShipDatabase)) / double(points) : 0.0;
    state.counters["database_MB"] = databaseMB(eval.ShipDatabase);
    state.counters["peak_rss_MB"] = double(PeakRssKb()) / 1024.0;
}

// Scan, run and KML file, as the batch mode does it.
void kmlRun(const TSD_Info& info, bool ownTrack, const QString& out, TShipListEvaluation& eval)
{
    const LogScanResult scan = ScanLogFiles(info, 2026, {});
    eval.OwnEntryOnly = ownTrack;
    EvaluateRunRange(eval, info, scan.LogList, wholePeriod(scan.LogList), {});
    TKmlOptions options;
    options.OwnTrackOnly = ownTrack;
    WriteKmlFile(out, eval.ShipDatabase, options);
}

void BM_FullKmlRun(benchmark::State& state)
{
    const TSD_Info info = directoryInfo();
    QTemporaryDir outDir(QDir::tempPath() + QStringLiteral("/bench-kml-XXXXXX"));
    const QString out = outDir.filePath(QStringLiteral("SD_Brelix2.kml"));
    TShipListEvaluation eval;
    for (auto _ : state)
        kmlRun(info, false, out, eval);
    state.SetBytesProcessed(state.iterations() * g_bytes);
    state.counters["kml_MB"] = double(QFileInfo(out).size()) / (1 << 20);
    state.counters["database_MB"] = databaseMB(eval.ShipDatabase);
    state.counters["peak_rss_MB"] = double(PeakRssKb()) / 1024.0;
}

// Scan, run and one other output, as the batch mode does it: the time goes to the run and the
// writing, which the GPX writer must do at about the KML writer's speed.
template <typename Write>
void outputRun(benchmark::State& state, const QString& name, Write write)
{
    const TSD_Info info = directoryInfo();
    QTemporaryDir outDir(QDir::tempPath() + QStringLiteral("/bench-out-XXXXXX"));
    const QString out = outDir.filePath(name);
    TShipListEvaluation eval;
    for (auto _ : state) {
        const LogScanResult scan = ScanLogFiles(info, 2026, {});
        EvaluateRunRange(eval, info, scan.LogList, wholePeriod(scan.LogList), {});
        write(out, eval.ShipDatabase);
    }
    state.SetBytesProcessed(state.iterations() * g_bytes);
    state.counters["out_MB"] = double(QFileInfo(out).size()) / (1 << 20);
}

void BM_FullGpxRun(benchmark::State& state)
{
    outputRun(state, QStringLiteral("SD_Brelix2.gpx"),
              [](const QString& out, const TShipDatabase& db) { WriteGpxFile(out, db, {}, nullptr); });
}

void BM_FullListRun(benchmark::State& state)
{
    outputRun(state, QStringLiteral("ships.csv"),
              [](const QString& out, const TShipDatabase& db) { WriteShipListCsv(out, db, nullptr); });
}

// The first day's file alone, in a folder of its own.
struct OneDay {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/bench-oneday-XXXXXX")};
    QString log;
    OneDay()
    {
        const TSD_Info all = directoryInfo();
        log = dir.filePath(all.FileListe.first());
        QFile::copy(all.DirectoryName + all.FileListe.first(), log);
    }
};

void BM_OwnTrackKml(benchmark::State& state)
{
    OneDay day;
    TSD_Info info;
    info.DirectoryName = day.dir.path() + QLatin1Char('/');
    info.FileListe << QFileInfo(day.log).fileName();
    TShipListEvaluation eval;
    for (auto _ : state)
        kmlRun(info, true, day.dir.filePath("own.kml"), eval);
    state.SetBytesProcessed(state.iterations() * QFileInfo(day.log).size());
    state.counters["own_points"] = double(eval.ShipDatabase.empty() ? 0 : eval.ShipDatabase[0].aPlot.size());
}

void BM_GpsbabelOwnTrack(benchmark::State& state)
{
    OneDay day;
    const std::string command = "gpsbabel -i nmea -f '" + day.log.toStdString() + "' -o kml -F '"
        + day.dir.filePath("babel.kml").toStdString() + "' 2>/dev/null";
    if (std::system("command -v gpsbabel >/dev/null 2>&1") != 0) {
        state.SkipWithError("gpsbabel is not installed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    state.SetBytesProcessed(state.iterations() * QFileInfo(day.log).size());
}

} // namespace

BENCHMARK(BM_PlainFullDecode)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Evaluate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EvaluateFullData)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FullKmlRun)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FullGpxRun)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FullListRun)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OwnTrackKml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_GpsbabelOwnTrack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

int main(int argc, char** argv)
{
    g_spec.vessels = 2000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--days=", 7) == 0)
            g_spec.days = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--lines=", 8) == 0)
            g_spec.linesPerDay = std::atoll(argv[i] + 8);
        else if (std::strncmp(argv[i], "--vessels=", 10) == 0)
            g_spec.vessels = std::atoi(argv[i] + 10);
    }
    QString keep;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dir=", 6) == 0)
            keep = QString::fromLocal8Bit(argv[i] + 6);
    }
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench-sdanalysis-run-XXXXXX"));
    g_dirPath = keep.isEmpty() ? dir.path() : keep;
    QDir().mkpath(g_dirPath);
    if (directoryInfo().FileListe.isEmpty()) {
        if (WriteSdLogDirectory(g_dirPath.toStdString(), g_spec) < 0)
            return 1;
    }
    for (const QString& name : directoryInfo().FileListe)
        g_bytes += QFileInfo(g_dirPath + QLatin1Char('/') + name).size();
    benchmark::AddCustomContext("log_bytes", std::to_string(g_bytes));
    benchmark::AddCustomContext("vessels", std::to_string(g_spec.vessels));
    // A first pass outside the timing warms the file cache.
    for (const QString& name : directoryInfo().FileListe) {
        LogFileLines f;
        f.open(g_dirPath + QLatin1Char('/') + name);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
