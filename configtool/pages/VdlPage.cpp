/*
 * Shows the data-link load on a chart with two vertical axes: a line for the channel load and
 * coloured bars for the carrier-sense trials. attach() copies what a VdlLoad already holds and
 * connects its signals; after that each new point or bar is appended and the time axis refitted.
 * The bars are painted by a separate graphics item that reads them from the VdlLoad itself, while
 * an invisible scatter series lends it the right axis' coordinates. The VdlLoad is not owned and
 * has to stay alive while the page draws.
 */
#include "VdlPage.h"

#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsObject>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>

// Draws the bars of Series_TxTrials, each in the colour of its value, from the right axis' zero
// to its height. A bar series of the chart library cannot stand on a date-time axis.
class TxTrialsBarsItem final : public QGraphicsObject {
public:
    // Being a child of the chart, the item is placed in its coordinates and deleted with it.
    TxTrialsBarsItem(QChart* chart, QScatterSeries* anchor) : QGraphicsObject(chart), m_chart(chart), m_anchor(anchor)
    {
        // Above grid and axes, below the line of the channel load.
        setZValue(3.5);
    }
    void setLoad(const VdlLoad* vdl) { m_vdl = vdl; }
    QRectF boundingRect() const override { return m_chart->plotArea(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        if (!m_vdl)
            return;
        painter->setClipRect(m_chart->plotArea());
        for (const TxTrialsBar& bar : m_vdl->txTrialsBars()) {
            const double x = double(bar.x.toMSecsSinceEpoch());
            // The anchor series selects the axes for the mapping: time below, trials on the right.
            // Values above 10 are cut to the axis' top, so a bar of 14 is drawn as high as one of
            // 10.
            const QPointF top = m_chart->mapToPosition(QPointF(x, std::min(bar.y, 10)), m_anchor);
            const QPointF base = m_chart->mapToPosition(QPointF(x, 0), m_anchor);
            // The bar is 4 pixels wide whatever the time range, 2 on each side of its moment.
            painter->fillRect(QRectF(QPointF(top.x() - 2, top.y()), QPointF(top.x() + 2, base.y())),
                VdlPage::barColour(bar.colour));
        }
    }

private:
    QChart* m_chart;
    QScatterSeries* m_anchor;
    const VdlLoad* m_vdl = nullptr;
};

QColor VdlPage::barColour(TxTrialsBar::Colour colour)
{
    switch (colour) {
    case TxTrialsBar::Green: return QColor(0, 128, 0);
    case TxTrialsBar::Lime: return QColor(0, 255, 0);
    case TxTrialsBar::Red: return QColor(255, 0, 0);
    }
    return QColor(0, 128, 0);
}

VdlPage::VdlPage(QWidget* parent) : QWidget(parent)
{
    m_chart = new QChart;
    m_chart->setTitle(QStringLiteral("VHF-Data-Link  Load (AIS-Channels)"));
    m_chart->legend()->hide();

    m_time = new QDateTimeAxis;
    m_time->setTitleText(QStringLiteral("Time"));
    m_time->setFormat(QStringLiteral("HH:mm:ss"));
    auto* load = new QValueAxis;
    load->setTitleText(QStringLiteral("Channel Load / %"));
    load->setRange(0, 100);
    auto* trials = new QValueAxis;
    trials->setTitleText(QStringLiteral("Carrier-Sense Trials"));
    trials->setRange(0, 10);
    trials->setTickCount(11); // a step of 1
    trials->setLabelFormat(QStringLiteral("%d"));
    m_chart->addAxis(m_time, Qt::AlignBottom);
    m_chart->addAxis(load, Qt::AlignLeft);
    m_chart->addAxis(trials, Qt::AlignRight);

    Series_VDM = new QLineSeries;
    QPen pen(QColor(68, 102, 163));
    pen.setWidth(3);
    Series_VDM->setPen(pen);
    Series_VDM->setPointsVisible(false);
    // The chart must hold both the series and the axes before attachAxis() can join them; it also
    // takes ownership of them.
    m_chart->addSeries(Series_VDM);
    Series_VDM->attachAxis(m_time);
    Series_VDM->attachAxis(load);

    Series_TxTrials = new QScatterSeries;
    // Without size, pen or brush the markers stay unseen; the series is there for its axes.
    Series_TxTrials->setMarkerSize(0);
    Series_TxTrials->setPen(Qt::NoPen);
    Series_TxTrials->setBrush(Qt::NoBrush);
    m_chart->addSeries(Series_TxTrials);
    Series_TxTrials->attachAxis(m_time);
    Series_TxTrials->attachAxis(trials);
    m_bars = new TxTrialsBarsItem(m_chart, Series_TxTrials);
    // The bars' pixel positions follow from the plot area, so they are repainted when it changes.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { m_bars->update(); });

    Chart_VDL = new QChartView(m_chart, this);
    Chart_VDL->setRenderHint(QPainter::Antialiasing);
    Chart_VDL->setAccessibleName(QStringLiteral("VHF-Data-Link Load"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Chart_VDL);

    // A child of the chart view and outside the layout, so the button floats over the chart's
    // corner.
    Button_ClearCDL = new QPushButton(QStringLiteral("&Clear"), Chart_VDL);
    Button_ClearCDL->setGeometry(6, 6, 60, 24);
    // Has to come after m_bars is created, since it repaints that item. With no data yet it shows
    // the present time.
    updateTimeRange();
}

// Call once per page: a second call would connect again and append the stored points to those
// already in the series.
void VdlPage::attach(VdlLoad& vdl)
{
    m_vdl = &vdl;
    m_bars->setLoad(&vdl);
    connect(Button_ClearCDL, &QPushButton::clicked, &vdl, &VdlLoad::clear);
    connect(&vdl, &VdlLoad::vdmPointAdded, this, &VdlPage::onVdmPoint);
    connect(&vdl, &VdlLoad::txTrialsBarAdded, this, &VdlPage::onBar);
    connect(&vdl, &VdlLoad::cleared, this, &VdlPage::onCleared);
    for (const VdlPoint& p : vdl.vdmPoints())
        Series_VDM->append(double(p.x.toMSecsSinceEpoch()), p.y);
    for (const TxTrialsBar& b : vdl.txTrialsBars())
        Series_TxTrials->append(double(b.x.toMSecsSinceEpoch()), b.y);
    updateTimeRange();
}

VdlPage::~VdlPage() = default;

void VdlPage::onVdmPoint(const VdlPoint& point, int dropped)
{
    // `dropped` counts the oldest points to take off the front before the new one is added. The
    // cap keeps the removal inside the series: 2 dropped with 1 point present removes 1.
    if (dropped > 0)
        Series_VDM->removePoints(0, std::min(dropped, int(Series_VDM->count())));
    Series_VDM->append(double(point.x.toMSecsSinceEpoch()), point.y);
    updateTimeRange();
}

void VdlPage::onBar(const TxTrialsBar& bar, int dropped)
{
    if (dropped > 0)
        Series_TxTrials->removePoints(0, std::min(dropped, int(Series_TxTrials->count())));
    Series_TxTrials->append(double(bar.x.toMSecsSinceEpoch()), bar.y);
    updateTimeRange();
}

void VdlPage::onCleared()
{
    Series_VDM->clear();
    Series_TxTrials->clear();
    updateTimeRange();
}

void VdlPage::updateTimeRange()
{
    // Only the first and last element of each list are looked at, so both lists must be in time
    // order.
    QDateTime first, last;
    auto widen = [&](const QDateTime& x) {
        if (!first.isValid() || x < first)
            first = x;
        if (!last.isValid() || x > last)
            last = x;
    };
    if (m_vdl && !m_vdl->vdmPoints().empty()) {
        widen(m_vdl->vdmPoints().front().x);
        widen(m_vdl->vdmPoints().back().x);
    }
    if (m_vdl && !m_vdl->txTrialsBars().empty()) {
        widen(m_vdl->txTrialsBars().front().x);
        widen(m_vdl->txTrialsBars().back().x);
    }
    // With nothing to show, the axis is centred on now and spans 30 seconds each way.
    if (!first.isValid())
        first = last = QDateTime::currentDateTime();
    // A little room on both sides, so the first and the last bar are not cut in half.
    const qint64 margin = std::max<qint64>(first.secsTo(last) / 50, 30);
    m_time->setRange(first.addSecs(-margin), last.addSecs(margin));
    m_bars->update();
}
