#pragma once
// The small pictures of the analysis windows (group picture, button glyphs, logo), drawn in code
// so the program needs no picture files besides the help pages. Drawn at paint time (a
// VectorPicture, icons made at two resolutions), they stay sharp at every scale factor.

#include <QIcon>
#include <QPixmap>
#include <QSizeF>

class QPainter;

namespace Pictures {
// Each on a square of `side` units from the painter's origin; texts in the painter's font family.
void drawSdCard(QPainter& p, qreal side);      // the directory group's picture
void drawSpreadsheet(QPainter& p, qreal side); // ship list button
void drawGlobe(QPainter& p, qreal side);       // globe viewer button
void drawLogo(QPainter& p, QSizeF size);

QPixmap sdCard(int size); // the window's icon
QIcon spreadsheetIcon(int size);
QIcon globeIcon(int size);
} // namespace Pictures
