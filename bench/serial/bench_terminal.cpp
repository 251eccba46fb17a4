// How much headroom the terminal screen has over a 115200 baud stream (about 11.5 KB/s): the
// teletype emulation's throughput, and the cost of one full repaint of the terminal view.
#include "TerminalView.h"
#include "TimeSource.h"
#include "TtyEmulation.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// One second of a busy transponder at 115200 baud: AIS and GPS lines, 11520 bytes.
QByteArray oneSecondAt115200()
{
    const QByteArray lines[] = {
        "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n",
        "$GPRMC,120000,A,5400.000,N,01000.000,E,0.0,0.0,010626,,,A*7A\r\n",
        "!AIVDM,2,1,3,B,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0*3E\r\n",
        "$GPGSV,3,1,10,03,39,230,19,08,31,170,29,10,07,058,30,11,65,149,34*7D\r\n",
    };
    QByteArray stream;
    for (int i = 0; stream.size() < 11520; ++i)
        stream += lines[i % 4];
    return stream.left(11520);
}

void BM_TtyFeed(benchmark::State& state)
{
    const QByteArray stream = oneSecondAt115200();
    TtyEmulation tty;
    for (auto _ : state) {
        for (qsizetype i = 0; i < stream.size(); i += 64)
            tty.feed(stream.mid(i, 64));
        benchmark::DoNotOptimize(tty.cursorRow());
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_TtyFeed)->Unit(benchmark::kMicrosecond);

void BM_TerminalRepaint(benchmark::State& state)
{
    VirtualTimeSource time;
    TerminalView view(time);
    view.resize(593, 350);
    view.feed(oneSecondAt115200().repeated(5));
    time.advance(TerminalView::RefreshIntervalMs);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        view.render(&image);
}
BENCHMARK(BM_TerminalRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
