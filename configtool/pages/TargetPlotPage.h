#pragma once
// The "Target Plot" page: the received vessels around the own ship as a picture, with the range
// buttons, the "Course up" toggle and a status line under the plot. It redraws at most twice a
// second, whatever the traffic, from the same grid the "Received data" page shows.

#include "TargetPlotCanvas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <functional>
#include <memory>

class OtherStations;
class ShipGrid;
class Timer;
class TimeSource;

class TargetPlotPage : public QWidget {
    Q_OBJECT
public:
    explicit TargetPlotPage(QWidget* parent = nullptr);
    ~TargetPlotPage() override;

    // The alarm rings the plot shows, asked for at every redraw.
    struct Rings {
        std::optional<double> cpaNm, anchorNm;
    };
    // The grid to show, the clock of the stale test and the redraw timer, and the alarm settings.
    void attach(const ShipGrid& grid, TimeSource& time, std::function<Rings()> rings);
    // Base stations, aids to navigation and SAR aircraft shown with the vessels.
    void attachStations(const OtherStations& stations) { m_stations = &stations; }
    // The own speed and course, from the own position reports.
    void showOwn(const TargetPlot::Motion& own);

    double range() const { return m_range; }
    void setRange(double nm);
    // Recomputes the picture now (the timer calls this when something changed).
    void refresh();

    TargetPlotCanvas* Plot;
    QCheckBox* CheckBox_CourseUp;
    QButtonGroup RangeButtons;
    QLabel* Label_PlotStatus;

private:
    void changed() { m_dirty = true; }

    const ShipGrid* m_grid = nullptr;
    const OtherStations* m_stations = nullptr;
    TimeSource* m_time = nullptr;
    std::unique_ptr<Timer> m_timer;
    std::function<Rings()> m_rings;
    TargetPlot::Motion m_own;
    double m_range = 4;
    bool m_dirty = true;
};
