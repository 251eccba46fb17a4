/*
 * Walks the widgets below a window and compares the pixels each text needs, from its font's
 * metrics and the style's margins, with the pixels its widget has. clipped() sends each widget to
 * the helper for its type; the helpers append a readable line per problem to one shared list,
 * mostly through need(), so an empty list means success. The other checks return lists in the same
 * form, about screen size, reachability by scrolling, names, bitmaps and style sheets. Geometry is
 * only meaningful once the window is laid out, so showAndSettle() comes before the measuring
 * checks, and an AppFont must be in place before that.
 */
#include "TextRoom.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>

namespace TextRoom {

namespace {

// Identifies a widget in a report as its class and a quoted name, such as QLabel "speed"; the
// object name stands in when there is no accessible name.
QString name(const QWidget& w)
{
    const QString n = w.accessibleName().isEmpty() ? w.objectName() : w.accessibleName();
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w.metaObject()->className()), n);
}

// A text without its mnemonic marks, as it is drawn.
QString drawn(QString text)
{
    // A doubled mark stands for a real ampersand, so it is parked as \x01 while the single ones
    // are removed: "R&&D &Go" becomes "R\x01D Go" and then "R&D Go".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Measures line by line, because horizontalAdvance() takes no notice of line breaks. An empty text
// gives 0.
int widest(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

void need(QStringList& out, const QWidget& w, const QString& what, int needed, int room)
{
    // An exact fit passes. Room can be negative after margins are taken off, and is then reported
    // for any text.
    if (needed > room)
        out << QStringLiteral("%1: %2 needs %3 px, has %4").arg(name(w), what).arg(needed).arg(room);
}

void label(QStringList& out, const QLabel& l)
{
    // Wrapped and rich texts are laid out by other rules than one line per line break, so this
    // measure would not hold for them.
    if (l.text().isEmpty() || l.wordWrap() || Qt::mightBeRichText(l.text()))
        return;
    const QFontMetrics fm(l.font());
    // QLabel treats "&" as a mnemonic mark only when it has a buddy; otherwise the character is
    // drawn and takes room.
    const QString text = l.buddy() ? drawn(l.text()) : l.text();
    const QRect room = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    // A negative indent means that QLabel chooses one itself; it counts as 0 here.
    need(out, l, l.text(), widest(fm, text) + std::max(0, l.indent()), room.width());
    // Two line breaks make three lines, so at a font height of 15 the label needs 45 px.
    need(out, l, l.text() + QStringLiteral(" (height)"), fm.height() * int(text.count(QLatin1Char('\n')) + 1), room.height());
}

// Check boxes and radio buttons need room for their indicator and its gap; other buttons need it
// for a margin and frame on both sides.
void button(QStringList& out, const QAbstractButton& b)
{
    if (b.text().isEmpty())
        return;
    const QFontMetrics fm(b.font());
    QStyle& style = *b.style();
    int needed = fm.horizontalAdvance(drawn(b.text()));
    // The icon stands beside the text, so its width and a 4 px gap come out of the same room.
    if (!b.icon().isNull())
        needed += b.iconSize().width() + 4;
    if (qobject_cast<const QCheckBox*>(&b) || qobject_cast<const QRadioButton*>(&b)) {
        const bool check = qobject_cast<const QCheckBox*>(&b);
        needed += style.pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, &b)
            + style.pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, &b);
    } else {
        // The button margin covers both sides, so half of it goes to each. With a margin of 6 and
        // a frame of 2, this adds 2 * (3 + 2) = 10 px.
        needed += 2 * (style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b) / 2
            + style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b));
    }
    need(out, b, b.text(), needed, b.width());
    need(out, b, b.text() + QStringLiteral(" (height)"), fm.height(), b.height());
}

void lineEdit(QStringList& out, const QLineEdit& e)
{
    // In the other echo modes the text is not drawn as it is stored, so its width says nothing.
    if (e.text().isEmpty() || e.echoMode() != QLineEdit::Normal)
        return;
    QStyleOptionFrame opt;
    opt.initFrom(&e);
    // The style takes the frame off the contents rectangle by this width, so a frameless edit must
    // pass 0 or it would seem narrower than it is.
    opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
    const QRect r = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e)
        .marginsRemoved(e.textMargins());
    // QLineEdit keeps two pixels either side of the text.
    need(out, e, e.text(), QFontMetrics(e.font()).horizontalAdvance(e.text()), r.width() - 4);
    need(out, e, e.text() + QStringLiteral(" (height)"), QFontMetrics(e.font()).height(), r.height());
}

// Measures the current text only, not the other entries. The style is asked for the edit field,
// which leaves out the arrow.
void comboBox(QStringList& out, const QComboBox& c)
{
    if (c.currentText().isEmpty())
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(&c);
    opt.editable = c.isEditable();
    opt.frame = c.hasFrame();
    const QRect r = c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c);
    need(out, c, c.currentText(), QFontMetrics(c.font()).horizontalAdvance(c.currentText()), r.width() - 4);
}

// Tells which children may not overlap a group's title. A label counts only with a text, but an
// input control counts even when empty, since it would still cover the title.
bool hasText(const QWidget& w)
{
    if (auto* l = qobject_cast<const QLabel*>(&w))
        return !l->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w)
        || qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w);
}

// Checks that the title fits, then that no direct child with text starts above the contents
// rectangle. Both tops are in the box's own coordinates, so they compare directly; a box without a
// title has nothing to cover.
void groupBox(QStringList& out, const QGroupBox& g)
{
    if (!g.title().isEmpty()) {
        const QFontMetrics fm(g.font());
        // The frame starts under the title's middle; the title sits inside the box's width.
        need(out, g, g.title(), fm.horizontalAdvance(drawn(g.title())) + 16, g.width());
    }
    // Texts under the title, not on the frame line (pictures may reach into it).
    for (const QWidget* child : g.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (hasText(*child) && !child->isHidden() && child->y() < g.contentsRect().top() && !g.title().isEmpty())
            out << QStringLiteral("%1 sits on the title of %2 (top %3, title ends at %4)")
                       .arg(name(*child), name(g))
                       .arg(child->y())
                       .arg(g.contentsRect().top());
}

void tabBar(QStringList& out, const QTabBar& t)
{
    const QFontMetrics fm(t.font());
    for (int i = 0; i < t.count(); ++i) {
        const QRect r = t.tabRect(i);
        need(out, t, t.tabText(i), fm.horizontalAdvance(drawn(t.tabText(i))), r.width() - 8);
        // right() is the last pixel inside the rectangle, hence the + 1: a tab at x 100 that is 50
        // wide ends at 149 and needs a bar of 150. This catches tabs that are wide enough but
        // pushed beyond the bar's end.
        need(out, t, t.tabText(i) + QStringLiteral(" (in the bar)"), r.right() + 1, t.width());
    }
}

// Cells: the item view draws a text with a focus-frame margin plus one pixel either side.
void table(QStringList& out, const QTableView& v)
{
    const QAbstractItemModel* model = v.model();
    if (!model)
        return;
    const QHeaderView& header = *v.horizontalHeader();
    // With a focus margin of 2 a cell loses 2 * (2 + 1) = 6 px to its two sides.
    const int margin = 2 * (v.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1);
    const QFontMetrics fm(v.font());
    for (int c = 0; c < model->columnCount(); ++c) {
        if (v.isColumnHidden(c) || v.columnWidth(c) == 0)
            continue;
        // The grid line is drawn inside the column and takes one pixel of it.
        const int room = v.columnWidth(c) - (v.showGrid() ? 1 : 0);
        if (!header.isHidden()) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            need(out, v, QStringLiteral("title ") + title,
                QFontMetrics(header.font()).horizontalAdvance(title)
                    + 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header),
                header.sectionSize(c));
        }
        // Only a stretched column may cut its text, and only if the tooltip equals the full text;
        // a different tooltip does not excuse it.
        const bool stretched = header.sectionResizeMode(c) == QHeaderView::Stretch;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            // A text the list stretches to the rest of its width shows whole as its tooltip.
            if (stretched && index.data(Qt::ToolTipRole).toString() == text)
                continue;
            need(out, v, QStringLiteral("cell %1,%2 ").arg(r).arg(c) + text, fm.horizontalAdvance(text) + margin, room);
        }
        // Compares with the default row height; rows resized one by one are not looked at.
        need(out, v, QStringLiteral("row height"), fm.height(), v.verticalHeader()->defaultSectionSize());
    }
}

void memo(QStringList& out, const QPlainTextEdit& m)
{
    // The scroll bar has a range only when some line is wider than the viewport, so the layout
    // must be up to date. A memo that wraps its lines normally passes.
    if (m.horizontalScrollBar()->maximum() > 0)
        out << QStringLiteral("%1: its lines are wider than the memo").arg(name(m));
}

// Reports a widget that lies partly outside its parent. A parent named "qt_..." is one of Qt's
// own, such as a scroll area's viewport, whose contents may be larger than itself.
void insideParent(QStringList& out, const QWidget& w)
{
    const QWidget* p = w.parentWidget();
    if (!p || w.isWindow() || p->objectName().startsWith(QLatin1String("qt_")))
        return;
    // Controls placed wholly beyond the edge wait there for a widened window.
    if (p->rect().intersects(w.geometry()) && !p->rect().contains(w.geometry()))
        out << QStringLiteral("%1 sticks out of %2 (%3,%4 %5x%6 in %7x%8)")
                   .arg(name(w), name(*p))
                   .arg(w.x())
                   .arg(w.y())
                   .arg(w.width())
                   .arg(w.height())
                   .arg(p->width())
                   .arg(p->height());
}

// True if the widget would show once the window does, so it also works before show(). A hidden
// ancestor makes it false, as for the page of a tab that is not current.
bool shown(const QWidget& w, const QWidget& window) { return w.isVisibleTo(&window); }

} // namespace

QStringList clipped(QWidget& window)
{
    QStringList out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Dialogs and other windows owned by this one are among its children, but have their own
        // geometry.
        if (w->isWindow() || !shown(*w, window))
            continue;
        // Qt's own parts of compound widgets (a spin box's editor, a calendar's buttons) are
        // placed by Qt; a scroll area's parts scroll.
        if (const QWidget* p = w->parentWidget(); p && (qobject_cast<const QAbstractSpinBox*>(p)
                                                         || qobject_cast<const QComboBox*>(p)))
            continue;
        // The first matching type decides. A spin box matches none, and its editor was skipped
        // above, so its text is not measured.
        if (auto* l = qobject_cast<QLabel*>(w))
            label(out, *l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !w->objectName().startsWith(QLatin1String("qt_")))
            button(out, *b);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            lineEdit(out, *e);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            comboBox(out, *c);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            groupBox(out, *g);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            tabBar(out, *t);
        else if (auto* v = qobject_cast<QTableView*>(w))
            table(out, *v);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            memo(out, *m);
        // Applies to widgets of every type that get this far, including those without text.
        insideParent(out, *w);
    }
    return out;
}

// The frame counts only once the window system has given the window one; before that,
// frameGeometry() equals the plain geometry. A window exactly as large as the available area
// passes.
QStringList largerThanScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return {QStringLiteral("%1 is on no screen").arg(name(window))};
    const QRect room = screen->availableGeometry();
    const QRect outer = window.frameGeometry();
    if (outer.width() <= room.width() && outer.height() <= room.height())
        return {};
    return {QStringLiteral("%1 \"%2\" is %3x%4 with its frame, the screen has %5x%6")
                .arg(name(window), window.windowTitle())
                .arg(outer.width())
                .arg(outer.height())
                .arg(room.width())
                .arg(room.height())};
}

namespace {

// Tells which widgets a user must be able to reach. The children of an item view, such as its
// headers, are left out, while the view itself counts as a scroll area.
bool isControl(const QWidget& w)
{
    if (w.objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (const QWidget* p = w.parentWidget(); p && (qobject_cast<const QAbstractSpinBox*>(p)
                                                 || qobject_cast<const QComboBox*>(p)
                                                 || qobject_cast<const QAbstractItemView*>(p)))
        return false; // a part of a compound control
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w)
        || qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w)
        || qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QTabBar*>(&w);
}

} // namespace

// Resizes the window and moves its scroll bars, and leaves both that way, so a check that needs
// the opening size must run before it or resize again.
QStringList unreachableAtMinimum(QWidget& window)
{
    // Takes the larger value in each direction: a minimum of 200x0 with a hint of 150x120 gives
    // 200x120. The 1x1 covers a window that has neither, whose hint is negative.
    window.resize(window.minimumSize().expandedTo(window.minimumSizeHint()).expandedTo({1, 1}));
    // The second round handles what was posted while the first one ran, such as layout requests
    // after the resize.
    QApplication::processEvents();
    QApplication::processEvents();
    QStringList out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !shown(*w, window) || !isControl(*w))
            continue;
        // Controls placed wholly beyond their parent's edge wait there for a widened window.
        if (!w->parentWidget()->rect().intersects(w->geometry()))
            continue;
        // Goes from the innermost scroll area outwards, so nested areas each bring the control
        // into their view. The isAncestorOf() test leaves out an area's own scroll bars, which do
        // not move with its contents.
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w)) {
                // The whole control, not only its text cursor, as far as the view holds it.
                const QPoint centre = w->mapTo(area->widget(), w->rect().center());
                // The margins reach from the centre past both edges: for a width of 100 the centre
                // is 49 and the margin 51, which covers -2 to 100.
                area->ensureVisible(centre.x(), centre.y(), w->width() / 2 + 1, w->height() / 2 + 1);
            }
        // The part of the control its parents leave in view.
        QRect seen = w->rect();
        // Each step moves the rectangle into the parent's coordinates and cuts it to the parent. A
        // control 100 wide at x 80 in a parent 150 wide keeps 80 to 149, so 70 px are in view. The
        // loop ends in the window's coordinates.
        for (QWidget* c = w; c != &window; c = c->parentWidget())
            seen = seen.translated(c->pos()) & c->parentWidget()->rect();
        // The part in view must be as large as the control or half the window, whichever is less.
        // In a window 300 wide, a control of 80 must show all 80 px and one of 500 must show 150.
        const QRect whole(w->mapTo(&window, QPoint(0, 0)), w->size());
        // A control larger than the window scrolls itself: half the window of it is enough.
        const bool reachable = seen.width() >= std::min(whole.width(), window.width() / 2)
            && seen.height() >= std::min(whole.height(), window.height() / 2);
        if (!reachable)
            out << QStringLiteral("%1: %2x%3 of %4x%5 in view in a %6x%7 window")
                       .arg(name(*w))
                       .arg(std::max(0, seen.width()))
                       .arg(std::max(0, seen.height()))
                       .arg(whole.width())
                       .arg(whole.height())
                       .arg(window.width())
                       .arg(window.height());
    }
    return out;
}

// Looks at hidden labels too, so a picture on a page that is not current is also found.
QStringList bitmapPictures(QWidget& window)
{
    QStringList out;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->window() == &window && !l->pixmap().isNull())
            out << QStringLiteral("%1 shows a %2x%3 bitmap").arg(name(*l)).arg(l->pixmap().width()).arg(l->pixmap().height());
    return out;
}

// Qt wraps a widget's style in its internal QStyleSheetStyle when a style sheet applies to it,
// whether set on the widget, a parent or the application. That class is private, so it is
// recognised by name.
QStringList tabsNotDrawnByStyle(QWidget& window)
{
    QStringList out;
    for (QTabBar* t : window.findChildren<QTabBar*>())
        if (t->window() == &window && t->style()->inherits("QStyleSheetStyle"))
            out << QStringLiteral("%1: a style sheet draws its tabs").arg(name(*t));
    return out;
}

// Visibility plays no part here: controls on hidden pages need a name as well.
QStringList unnamed(QWidget& window)
{
    QStringList out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (const QWidget* p = w->parentWidget(); p && (qobject_cast<const QAbstractSpinBox*>(p)
                                                         || qobject_cast<const QComboBox*>(p)))
            continue; // the editor inside a spin box or combo box: the box carries the name
        if (qobject_cast<const QAbstractItemView*>(w->parentWidget()))
            continue; // a grid's own corner button
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)
            && !qobject_cast<QAbstractSpinBox*>(w))
            continue;
        // What a screen reader reads: the accessible name, else the buddy label's or the button's text.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        // A name of blanks alone counts as none. The parent is added to the report because a
        // control without a name is hard to find by itself.
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            out << QStringLiteral("%1 in %2").arg(name(*w), name(*w->parentWidget()));
    }
    return out;
}

// Belongs in a test's _data() function, the place where Qt Test accepts columns and rows. Only the
// size changes in the second row; the family stays the default one.
void addFontRows()
{
    QFont ten = QApplication::font();
    ten.setPointSize(10);
    QTest::addColumn<QFont>("font");
    QTest::newRow("default font") << QApplication::font();
    QTest::newRow("10 pt") << ten;
}

// The current font is saved in the initialiser list, before the body replaces it.
AppFont::AppFont(const QFont& font) : m_saved(QApplication::font()) { QApplication::setFont(font); }

// Nested instances must end in reverse order, as local variables do, or an inner font would be put
// back last.
AppFont::~AppFont() { QApplication::setFont(m_saved); }

void savePicture(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("BRELIX_READABLE_SHOTS");
    if (folder.isEmpty())
        return;
    // Only used in the file name, so that runs at different scale factors do not overwrite each
    // other's pictures: "main" at 10 points and no factor set gives main-10pt-x1.png.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    window.grab().save(QStringLiteral("%1/%2-%3pt-x%4.png").arg(folder, name).arg(window.font().pointSize()).arg(scale));
}

// Layout and resize events are delivered through the event loop, so sizes read straight after
// show() could still be the old ones.
void showAndSettle(QWidget& window)
{
    window.show();
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace TextRoom
