#pragma once
// The reception-range diagram as values: a polar plot of 36 wedges, each out to its sector's
// greatest range, with rings at round nautical-mile steps. The window paints it, the batch mode
// writes it as SVG; both take the geometry and the texts from here. The CSV form is the table.

#include "ReceptionRange.h"

#include <QPointF>
#include <QString>

#include <vector>

struct TReceptionRings {
    double stepNm = 1;  // a round step: 1, 2 or 5 times a power of ten
    int count = 1;      // rings from the centre; the outermost is the diagram's edge
    double outerNm() const { return stepNm * count; }
};

// "2011-02-05 08:00 - 2011-02-05 09:00" of a run's period (date-time values).
QString ReceptionPeriodText(double start, double end);

// Rings that hold the greatest range with at most about five of them.
TReceptionRings ReceptionRingsFor(double maxRangeNm);

// "Reception range 2011-02-05 08:00 - 2011-02-05 09:00: 120 reports, greatest range 23.45 nm".
QString ReceptionTitle(const TReceptionRange& range, const QString& period);
// The hover text of a sector: "20-29°: 12 reports, greatest range 8.40 nm".
QString ReceptionSectorText(int sector, const TReceptionSector& s);
// The sector under a point given relative to the centre (y down, as on screen), or -1 beyond
// the outer ring.
int ReceptionSectorAt(QPointF fromCentre, double radius);
// A point at `bearing` degrees (clockwise from north) and `fraction` of the radius, y down.
QPointF ReceptionPoint(QPointF centre, double radius, double bearing, double fraction);

// Where the ring labels go: the middle bearing of the sector with the shortest range (no
// reports: none), the one nearest north-east among equals, so the labels cross no wedge where
// the diagram leaves room.
double ReceptionLabelBearing(const TReceptionRange& range);

// header sector_start_deg,reports,max_range_nm and 36 rows, ranges with two decimals.
QByteArray ReceptionCsv(const TReceptionRange& range);
QByteArray ReceptionSvg(const TReceptionRange& range, const QString& period);

// By the file name's suffix: .svg the diagram, anything else the table. Written through a
// temporary file and renamed; false with a reason in `error`.
bool WriteReceptionFile(const QString& path, const TReceptionRange& range, const QString& period, QString* error);
