#pragma once
// An explanatory picture drawn at paint time instead of shown as a bitmap: sharp at every scale
// factor and device pixel ratio, its texts in the window's font. The drawing is given in design
// units (the picture's designed size at the design font); the picture is placed and scaled with
// the window's other controls, and the letters keep their real size, not the stretched one.

#include <QWidget>

#include <functional>

class QIcon;

class QPainter;

class VectorPicture : public QWidget {
    Q_OBJECT
public:
    using Drawing = std::function<void(QPainter& painter)>;
    VectorPicture(QSize designSize, Drawing drawing, QWidget* parent = nullptr);

    QSize designSize() const { return m_designSize; }
    // Draws the picture into `area` with `font` for its texts, at whatever resolution the painter
    // has (a window, an image with a device pixel ratio, a printer).
    void draw(QPainter& painter, const QRectF& area, const QFont& font) const;

    QSize sizeHint() const override { return m_designSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_designSize;
    Drawing m_drawing;
};

// An icon drawn by `drawing` on a square of `size` design units, sharp at the screen's device
// pixel ratio (made at one and two times the size).
QIcon vectorIcon(int size, const std::function<void(QPainter& painter, qreal side)>& drawing);
