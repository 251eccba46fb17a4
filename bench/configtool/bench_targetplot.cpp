// One paint of the target plot with 2,000 targets within range, into an 800 x 800 image (the
// drawing the page's canvas does on every redraw), and building that picture from a grid of
// 2,000 vessels. Goal: a paint well under 10 ms on one core.

#include "ShipList.h"
#include "pages/TargetPlotCanvas.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int Targets = 2000;

PlotScene scene()
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> range(0.05, 8.0), angle(0, 360), speed(0, 20);
    PlotScene s;
    s.picture.rangeNm = 8;
    s.own = {6.0, 45.0};
    s.cpaRingNm = 0.5;
    s.anchorRingNm = 0.05;
    for (int i = 0; i < Targets; ++i) {
        TargetPlot::Target t;
        t.row = i + 1;
        t.mmsi = QString::number(211000000 + i);
        t.classA = i % 2 == 0;
        t.stale = i % 7 == 0;
        t.sart = i % 500 == 0;
        t.rangeNm = range(rng);
        t.bearingDeg = angle(rng);
        t.offsetNm = TargetPlot::offset(t.rangeNm, t.bearingDeg);
        t.motion = {speed(rng), angle(rng)};
        s.picture.shown.push_back(t);
    }
    return s;
}

void PaintPlot(benchmark::State& state)
{
    const PlotScene s = scene();
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        paintPlot(p, QRectF(0, 0, 800, 800), s);
    }
    state.counters["targets"] = Targets;
}
BENCHMARK(PaintPlot)->Unit(benchmark::kMillisecond);

void CollectPicture(benchmark::State& state)
{
    ShipGrid grid;
    const TGeoCoor own{QStringLiteral("54.0"), QStringLiteral("10.0")};
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> d(-0.1, 0.1);
    for (int i = 0; i < Targets; ++i) {
        ConfigCodec::TDynamic r;
        r.AISclass.assign(1, i % 2 ? 'A' : 'B');
        r.MMSI = QString::number(211000000 + i).toStdString();
        r.Lat = QString::number(54.0 + d(rng), 'f', 6).toStdString();
        r.Lon = QString::number(10.0 + d(rng), 'f', 6).toStdString();
        r.Speed = "8.5";
        r.COG = "123.4";
        grid.AddDynamic(r, own, true, 46000.5);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TargetPlot::collect(grid, 8, 46000.5));
}
BENCHMARK(CollectPicture)->Unit(benchmark::kMillisecond);

} // namespace
