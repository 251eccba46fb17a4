// Indexing speed and memory of the log directory scan: a generated directory of daily logs
// (by default 30 files of 1,000,000 lines, about 1.5 GB) is written to a temporary folder,
// indexed repeatedly with a warm file cache, and deleted at the end.
//
//   bench_sdanalysis_logindex [--days=N] [--lines=N] [benchmark options]

#include "LogFileLines.h"
#include "LogIndex.h"
#include "SdLogGenerator.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

SdLogSpec g_spec;
QTemporaryDir* g_dir = nullptr;
int64_t g_bytes = 0;

TSD_Info directoryInfo()
{
    TSD_Info info;
    info.DirectoryName = g_dir->path() + QLatin1Char('/');
    FindLogFiles(info.DirectoryName, info.FileListe);
    return info;
}

void BM_IndexDirectory(benchmark::State& state)
{
    const TSD_Info info = directoryInfo();
    size_t entries = 0;
    for (auto _ : state) {
        const LogScanResult result = ScanLogFiles(info, 2026, {});
        entries = result.LogList.size();
        benchmark::DoNotOptimize(result.LogList.data());
    }
    state.SetBytesProcessed(state.iterations() * g_bytes);
    state.counters["files"] = double(info.FileListe.size());
    state.counters["entries"] = double(entries);
    state.counters["peak_rss_MB"] = double(PeakRssKb()) / 1024.0;
}

// One file: the line count pass alone.
void BM_CountLinesOneFile(benchmark::State& state)
{
    const TSD_Info info = directoryInfo();
    const QString path = info.DirectoryName + info.FileListe.first();
    int lines = 0;
    for (auto _ : state) {
        LogFileLines file;
        file.open(path);
        lines = file.lineCount();
    }
    state.counters["lines"] = lines;
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

} // namespace

BENCHMARK(BM_CountLinesOneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexDirectory)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--days=", 7) == 0)
            g_spec.days = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--lines=", 8) == 0)
            g_spec.linesPerDay = std::atoll(argv[i] + 8);
    }
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench-sdanalysis-XXXXXX"));
    g_dir = &dir;
    g_bytes = WriteSdLogDirectory(dir.path().toStdString(), g_spec);
    if (g_bytes < 0)
        return 1;
    benchmark::AddCustomContext("log_bytes", std::to_string(g_bytes));
    benchmark::AddCustomContext("peak_rss_after_generation_MB", std::to_string(PeakRssKb() / 1024));
    // A first pass outside the timing warms the file cache.
    ScanLogFiles(directoryInfo(), 2026, {});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0; // the temporary directory is removed here
}
