#pragma once
// Geometry that follows the font. The windows place their controls at fixed positions drawn for
// an 8-point sans-serif font at 96 dpi; the platform's font is usually wider and taller. One pair
// of factors (the font's average character width and line height over the design font's, as
// dialog units do; vertically at least the room the style keeps for a group's title) turns every
// designed position and size into one that fits; it is never below one, so nothing becomes
// smaller than designed. Qt's own device-pixel scaling (QT_SCALE_FACTOR,
// high-dpi screens) comes on top and needs nothing here.
//
// Windows that can grow: a window opens at its designed size (scaled) and can be enlarged; the
// controls that hold data follow the growth by fractions of it, the rest keeps its place.

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;
class QScrollArea;
class QWidget;

namespace FontScale {

// The design font's average width of A-Z a-z and its line height, in pixels.
inline constexpr double DesignCharWidth = 5.5;
inline constexpr double DesignLineHeight = 13.0;
// How far below a group's top its first row starts.
inline constexpr int DesignGroupContentsTop = 16;

struct Factors {
    double x = 1.0;
    double y = 1.0;
    int dx(int v) const;
    int dy(int v) const;
    QSize size(QSize s) const { return {dx(s.width()), dy(s.height())}; }
    QRect rect(const QRect& r) const;
};

Factors factorsFor(const QFont& font);
// The factors of the widget's own font.
Factors factorsOf(const QWidget& widget);

// Scales the designed geometry of every control under `root` once (a second call leaves the
// scaled ones alone): controls placed by position, not those a layout manages or a Qt widget
// places inside itself. Call it when the window is assembled; it also sets up the growing.
void apply(QWidget& root);

// A control that follows its window's growth: each edge moves by its fraction of the growth, in
// the order left, top, right, bottom. {0, 0, 1, 1} fills to the right and bottom; two lists
// side by side share the width with {0, 0, 0.5, 1} and {0.5, 0, 1, 1}.
void follow(QWidget& control, const QRectF& edges = {0, 0, 1, 1});
// Whether the control follows its window's growth.
bool follows(const QWidget& control);

// The largest client size a window can have on its screen: the screen's available area less the
// window manager's frame (estimated while the window has none yet).
QSize roomOnScreen(const QWidget& window);
// `size`, no larger than the room on the window's screen.
QSize fitScreen(const QWidget& window, QSize size);

// A page of fixed controls, none of which grows and all within `designSize`: grown, the page
// keeps them together in its middle instead of leaving the new room on one side; false (and
// nothing changed) for other pages. Call before apply().
bool centreWhenGrown(QWidget& page, QSize designSize);

// Resizes a window to its designed client size (scaled), plus `extra` (menu and status bars
// that already follow the font), at least `atLeast`, but never larger than its screen; the growth
// of the following controls counts from this size.
void resizeWindow(QWidget& window, QSize designSize, QSize extra = QSize(0, 0), QSize atLeast = QSize(0, 0));

// Sets a window's width to a designed width (scaled), at least `atLeast`, keeping its height and
// staying on the screen; the growth of the following controls counts from this width.
void setWindowWidth(QWidget& window, int designWidth, int atLeast = 0);

// Puts the window's contents (a main window's central widget, else the controls placed on the
// window) on a page that scrolls when the window is smaller than `designedContents`, so every
// control stays reachable on a small screen or a large font; larger, the following controls
// grow by the room beyond it. The window can then shrink to `minimum`. Called again, it takes
// the new designed size.
QScrollArea& scrollWhenSmaller(QWidget& window, QSize designedContents, QSize minimum);

// A designed rectangle for a control placed later (after apply): scaled by its parent's font.
void place(QWidget& control, const QRect& designRect);

// For a picture drawn in designed positions beside placed controls: the painter draws in design
// units from here on, its texts at the widget's font as before.
void paintInDesignUnits(QPainter& painter, const QWidget& picture);

} // namespace FontScale
