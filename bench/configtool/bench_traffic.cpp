// Messages per second through VDM_Packet into a list of 2,000 vessels, and the cost of one
// ageing pass, with the grid on screen (QT_QPA_PLATFORM=offscreen is set when not given) and
// its pending repaints processed every 100 messages, as an event loop would.

#include "AIS_Encoder.h"
#include "ShipList.h"
#include "UnitReceive.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int Vessels = 2000;
const TGeoCoor Own{QStringLiteral("54.37"), QStringLiteral("10.16")};
constexpr double Now = 46000.5;

// One position report per vessel and a static report for every fourth, mixed classes A and B.
std::vector<QString> generateFeed()
{
    using namespace AisEncoder;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> dLat(-0.5, 0.5), dLon(-0.8, 0.8);
    std::vector<QString> lines;
    for (int i = 0; i < Vessels; ++i) {
        const uint32_t mmsi = 211000000 + static_cast<uint32_t>(i) * 7;
        const double lat = 54.37 + dLat(rng), lon = 10.16 + dLon(rng);
        if (i % 2 == 0) {
            Msg1 m;
            m.MMSI = mmsi;
            m.NavStatus = 0;
            m.SOG = 100 + i % 80;
            m.COG = static_cast<unsigned>(i * 13 % 3600);
            m.Lat = DegreesToRaw(lat);
            m.Lon = DegreesToRaw(lon);
            lines.push_back(QString::fromStdString(EncodeSentences(m).front()));
        } else {
            Msg18 m;
            m.MMSI = mmsi;
            m.SOG = 50 + i % 60;
            m.COG = static_cast<unsigned>(i * 17 % 3600);
            m.Lat = DegreesToRaw(lat);
            m.Lon = DegreesToRaw(lon);
            lines.push_back(QString::fromStdString(EncodeSentences(m, Source::VDM, 'B').front()));
        }
        if (i % 4 == 1) {
            Msg24B b;
            b.MMSI = mmsi;
            b.ShipType = 37;
            b.CallSign = "DK" + std::to_string(i);
            b.DimA = 5;
            b.DimB = 4;
            lines.push_back(QString::fromStdString(EncodeSentences(b).front()));
        }
    }
    std::shuffle(lines.begin(), lines.end(), rng);
    return lines;
}

struct Screen {
    ShipGrid grid;
    QTableView view;
    Screen()
    {
        view.setModel(&grid);
        view.verticalHeader()->hide();
        view.resize(1150, 470);
        view.show();
    }
};

void VdmPacket(benchmark::State& state)
{
    Screen s;
    const std::vector<QString> feed = generateFeed();
    for (const QString& l : feed) // all 2,000 listed before timing
        VDM_Packet(l, false, s.grid, Own, true, Now);
    QCoreApplication::processEvents();
    std::size_t i = 0;
    for (auto _ : state) {
        VDM_Packet(feed[i % feed.size()], false, s.grid, Own, true, Now);
        if (++i % 100 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    if (s.grid.ShipList().size() != Vessels)
        state.SkipWithError("vessel count changed");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["vessels"] = static_cast<double>(s.grid.ShipList().size());
}
BENCHMARK(VdmPacket)->Unit(benchmark::kMicrosecond);

// One pass over 2,000 vessels that all stay (ages, bearings and ranges refreshed) plus the
// repaint it causes.
void AgeingPass(benchmark::State& state)
{
    Screen s;
    for (const QString& l : generateFeed())
        VDM_Packet(l, false, s.grid, Own, true, Now);
    QCoreApplication::processEvents();
    double now = Now;
    for (auto _ : state) {
        now += 2.0 / 86400;
        s.grid.Update_Rx_LastReport(Own, true, now);
        QCoreApplication::processEvents();
    }
    state.counters["vessels"] = static_cast<double>(s.grid.ShipList().size());
}
BENCHMARK(AgeingPass)->Unit(benchmark::kMillisecond);

} // namespace
