#pragma once
// The drawing of the target plot: own ship in the centre, range rings with labels, the alarm
// rings, and each target as the plot's values say (class A a triangle, class B a smaller one,
// pointing along its COG with a six-minute speed vector; grey when stale; a SART a red circle
// with a cross). The canvas fills its page and grows with the window; the hover shows a target's
// figures. Painting works on any QPainter, so a benchmark draws into an image.

#include "TargetPlot.h"

#include <QFontMetricsF>
#include <QWidget>

struct PlotScene {
    TargetPlot::Picture picture;
    TargetPlot::Motion own;
    bool courseUp = false;
    std::optional<double> cpaRingNm;    // the CPA alarm is on
    std::optional<double> anchorRingNm; // the anchor alarm is on
    // The bearing drawn upwards: north, or the own COG when it is known and course up is chosen.
    double upDeg() const { return courseUp && own.cog ? *own.cog : 0.0; }
};

void paintPlot(QPainter& p, const QRectF& area, const PlotScene& scene);
// The target drawn nearest to `point` within a few pixels, or none.
const TargetPlot::Target* targetAt(const PlotScene& scene, const QRectF& area, const QFontMetricsF& fm, QPointF point);

class TargetPlotCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TargetPlotCanvas(QWidget* parent = nullptr);
    void setScene(PlotScene scene);
    const PlotScene& scene() const { return m_scene; }
    QSize sizeHint() const override;

signals:
    // The mouse wheel: +1 one range out, -1 one in.
    void rangeStep(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    PlotScene m_scene;
};
