#pragma once
// The "VDL Analyzer" page: the chart Chart_VDL of the data-link load. The points come from
// VdlLoad (link/); this page draws them and offers "Clear".

#include "VdlLoad.h"

#include <QWidget>

class QPushButton;
class TxTrialsBarsItem;

class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

class VdlPage : public QWidget {
    Q_OBJECT
public:
    explicit VdlPage(QWidget* parent = nullptr);
    ~VdlPage() override;

    // Draws the points of `vdl` from now on (the page exists before the link logic).
    void attach(VdlLoad& vdl);

    QChartView* Chart_VDL;
    QLineSeries* Series_VDM;
    // The bars' tops, on the bottom and right axes; the bars themselves are drawn over the plot
    // area in their own colours.
    QScatterSeries* Series_TxTrials;
    QPushButton* Button_ClearCDL;

    // Bar colours as the chart shows them.
    static QColor barColour(TxTrialsBar::Colour colour);

private:
    void onVdmPoint(const VdlPoint& point, int dropped);
    void onBar(const TxTrialsBar& bar, int dropped);
    void onCleared();
    void updateTimeRange();

    VdlLoad* m_vdl = nullptr;
    QChart* m_chart;
    QDateTimeAxis* m_time;
    TxTrialsBarsItem* m_bars;
};
