#pragma once
// The reception-range window: the polar diagram of the last run (wedges out to each sector's
// greatest range, rings at round nautical-mile steps, the report count of a sector on hover)
// and "Save as…" to a PNG picture or an SVG drawing.

#include "ReceptionRange.h"

#include <QDialog>
#include <QWidget>

class Dialogs;
class QPushButton;

// The diagram; grows with its window.
class TReceptionView : public QWidget {
    Q_OBJECT
public:
    explicit TReceptionView(QWidget* parent = nullptr);

    void setRange(const TReceptionRange& range, const QString& title);
    const QString& title() const { return m_title; }
    // Paints the diagram into `area` (the view, or a picture being saved).
    void paintDiagram(QPainter& painter, const QRectF& area) const;
    // The hover text at a point of the view; empty outside the diagram.
    QString textAt(QPointF pos) const;
    // Where the plot stands in the view now: it follows the view's size and font.
    QPointF plotCentre() const { return geometryFor(QRectF(rect())).centre; }
    double plotRadius() const { return geometryFor(QRectF(rect())).radius; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Geometry {
        QRectF titleRect;
        QPointF centre;
        double radius = 0;
    };
    Geometry geometryFor(const QRectF& area) const;

    TReceptionRange m_range;
    QString m_title;
};

class TForm_Reception : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Reception(Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the range of a run over `period` modally.
    void ShowModal(const TReceptionRange& range, const QString& period, const QString& workDir);
    void setData(const TReceptionRange& range, const QString& period, const QString& workDir);
    void BitBtn_SaveAsClick();

    TReceptionView* View;
    QPushButton* BitBtn_SaveAs;

private:
    bool savePicture(const QString& path, QString* error) const;

    Dialogs& m_dialogs;
    TReceptionRange m_range;
    QString m_period;
    QString m_workDir;
};
