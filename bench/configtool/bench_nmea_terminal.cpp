// Whether the NMEA terminal keeps up with a transponder left running for days: adding a line at
// the 100,000-line bound, drawing one batch into a full window, and showing a full hidden one.
#include "TimeSource.h"
#include "pages/UnitTerminal.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

const QString Line = QStringLiteral("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r");

void fill(TerminalLog& log, int lines)
{
    for (int i = 0; i < lines; ++i)
        log.AddReceiveText(Line);
}

// One received line once the text holds its 100,000 lines (the oldest goes).
void BM_AddLineAtBound(benchmark::State& state)
{
    TerminalLog log;
    fill(log, TerminalLog::MaxLines);
    for (auto _ : state)
        log.AddReceiveText(Line);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddLineAtBound);

// One batch of N lines drawn into a visible window that already holds 100,000 lines.
void BM_DrawBatchIntoFullWindow(benchmark::State& state)
{
    RealTimeSource time;
    TFormTerminal terminal(time);
    fill(terminal.log(), TerminalLog::MaxLines);
    terminal.show();
    const int batch = int(state.range(0));
    for (auto _ : state) {
        fill(terminal.log(), batch);
        terminal.flush();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    terminal.hide();
}
BENCHMARK(BM_DrawBatchIntoFullWindow)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// Showing the hidden terminal after it logged 100,000 lines.
void BM_ShowFullTerminal(benchmark::State& state)
{
    RealTimeSource time;
    TFormTerminal terminal(time);
    fill(terminal.log(), TerminalLog::MaxLines);
    for (auto _ : state) {
        terminal.show();
        state.PauseTiming();
        terminal.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowFullTerminal)->Unit(benchmark::kMillisecond);

} // namespace
