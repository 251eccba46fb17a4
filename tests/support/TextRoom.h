#pragma once
// Checks over a window's widget tree that the programs' window tests share: every text has the
// room it needs at the current font, every input control has a name for screen readers.

#include <QFont>
#include <QStringList>

class QWidget;

namespace TextRoom {

// One line per text wider (or taller) than the room its widget gives it, and per control that
// sticks out of its parent or into a group's title; empty when all is readable. Only widgets
// shown (or shown when their window is) count.
QStringList clipped(QWidget& window);

// One line per line edit, combo box, spin box, check box, radio button or push button that has
// neither a text nor an accessible name.
QStringList unnamed(QWidget& window);

// One line when the window, its frame included, is larger than the available area of its
// screen.
QStringList largerThanScreen(QWidget& window);

// Shrinks the window to the smallest size it allows and lists every shown control that cannot be
// brought into view there, scrolling where the window scrolls.
QStringList unreachableAtMinimum(QWidget& window);

// One line per tab bar whose tabs a style sheet draws instead of the style: the style marks the
// current tab, a style sheet's flat tabs hardly do.
QStringList tabsNotDrawnByStyle(QWidget& window);

// One line per label that shows a bitmap: explanatory pictures are drawn at paint time, so they
// are as sharp as the text beside them at every scale factor.
QStringList bitmapPictures(QWidget& window);

// The fonts every window must be readable at, as a test's data column "font": the platform's
// default and 10 points.
void addFontRows();

// The application's font for as long as it lives.
class AppFont {
public:
    explicit AppFont(const QFont& font);
    ~AppFont();
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    QFont m_saved;
};

// With BRELIX_READABLE_SHOTS set to a folder, saves the window's picture there as
// <name>-<font point size>pt-x<scale factor>.png, to look at what the checks saw.
void savePicture(QWidget& window, const QString& name);

// Shows the window offscreen and lets it lay itself out, so the checks see real geometry.
void showAndSettle(QWidget& window);

} // namespace TextRoom
