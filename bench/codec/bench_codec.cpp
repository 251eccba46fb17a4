// Throughput of the log-line classifier and of the analysis program's full decode over a
// generated 1,000,000-line log; a plain newline scan gives the yardstick. With BENCH_CODEC_LOG
// set, the log is read from that file instead (written by codec_gen_log): profiling runs then
// spend no time generating it.
#include "AIS_Codec.h"
#include "LogGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kLines = 1000000;

// Lines without their CR LF, as the analysis program reads them.
std::string LogText()
{
    if (const char* path = std::getenv("BENCH_CODEC_LOG")) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return GenerateLog(kLines);
}

struct Log {
    std::string text = LogText();
    std::vector<std::string_view> lines;
    Log()
    {
        lines.reserve(kLines);
        std::string_view rest = text;
        std::size_t nl;
        while ((nl = rest.find('\n')) != std::string_view::npos) {
            std::string_view l = rest.substr(0, nl);
            if (!l.empty() && l.back() == '\r')
                l.remove_suffix(1);
            lines.push_back(l);
            rest.remove_prefix(nl + 1);
        }
    }
};

const Log& TheLog()
{
    static const Log log;
    return log;
}

void BM_NewlineScan(benchmark::State& state)
{
    const auto& log = TheLog();
    for (auto _ : state) {
        std::size_t count = 0;
        const char* p = log.text.data();
        const char* end = p + log.text.size();
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
            ++count;
            ++p;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.text.size()));
}

void BM_ClassifyLogLine(benchmark::State& state)
{
    const auto& log = TheLog();
    TFieldViews fields;
    for (auto _ : state) {
        int kinds[5] = {};
        for (const auto line : log.lines)
            ++kinds[ClassifyLogLine(line, fields)];
        benchmark::DoNotOptimize(kinds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.text.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * log.lines.size()));
}

// The analysis program's road: classify, fragment rules, message identifier, decoder and
// conversion into its target records. Returns the number of decoded messages. Not inlined, so
// that `valgrind --tool=callgrind --toggle-collect='*DecodeLogOnce*'` counts one pass alone.
[[gnu::noinline]] int64_t DecodeLogOnce(const Log& log)
{
    using namespace AnalysisCodec;
    TFieldViews f;
    TLogFragments fragments;
    int64_t messages = 0;
    for (const auto line : log.lines) {
        const int kind = ClassifyLogLine(line, f);
        std::string_view payload;
        if ((kind != LogLineVDM && kind != LogLineVDO) || !fragments.take(f, payload))
            continue;
        switch (GetMsgID(payload)) {
        case 1: case 2: case 3: benchmark::DoNotOptimize(Msg1_To_Dyn(Msg1Decode(payload))); break;
        case 5: benchmark::DoNotOptimize(Msg5_To_Stat(Msg5Decode(payload))); break;
        case 14: benchmark::DoNotOptimize(Msg14_To_Stat(Msg14Decode(payload))); break;
        case 18: benchmark::DoNotOptimize(Msg18_To_Dyn(Msg18Decode(payload))); break;
        case kMsgID24A: benchmark::DoNotOptimize(Msg24A_To_Stat(Msg24ADecode(payload))); break;
        case kMsgID24B: benchmark::DoNotOptimize(Msg24B_To_Stat(Msg24BDecode(payload))); break;
        default: continue;
        }
        ++messages;
    }
    return messages;
}

// Items are decoded messages.
void BM_AnalysisDecode(benchmark::State& state)
{
    const auto& log = TheLog();
    int64_t messages = 0, perPass = 0;
    for (auto _ : state) {
        perPass = DecodeLogOnce(log);
        messages += perPass;
    }
    state.SetItemsProcessed(messages);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.text.size()));
    state.counters["messages_per_pass"] = static_cast<double>(perPass);
}

// One message type at a time, payload already split: where the decode time goes.
template <class Decode>
void DecodeOne(benchmark::State& state, std::string_view payload, Decode decode)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decode(payload));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_Msg1(benchmark::State& s)
{
    DecodeOne(s, "15RTgt0PAso;90TKcjM8h6g208CQ", [](auto p) { return AnalysisCodec::Msg1_To_Dyn(AnalysisCodec::Msg1Decode(p)); });
}
void BM_Msg18(benchmark::State& s)
{
    DecodeOne(s, "B52K>;h00Fc>jpUlNV@ikwpUoP06", [](auto p) { return AnalysisCodec::Msg18_To_Dyn(Msg18Decode(p)); });
}
void BM_Msg5(benchmark::State& s)
{
    DecodeOne(s, "55NOvQP1u>QIL@O??SL985`u>0EQ18E=>222221J1p`884i6N344Sll1@m80TRA1iH88880",
              [](auto p) { return AnalysisCodec::Msg5_To_Stat(AnalysisCodec::Msg5Decode(p)); });
}

} // namespace

BENCHMARK(BM_Msg1);
BENCHMARK(BM_Msg18);
BENCHMARK(BM_Msg5);
BENCHMARK(BM_NewlineScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyLogLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisDecode)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
