#pragma once
// The small pictures of the analysis windows (group picture, button glyphs, logo), drawn in code
// so the program needs no picture files besides the help pages.

#include <QPixmap>

namespace Pictures {
QPixmap sdCard(int size);      // the directory group's picture
QPixmap spreadsheet(int size); // ship list button
QPixmap globe(int size);       // globe viewer button
QPixmap logo(int width, int height);
} // namespace Pictures
