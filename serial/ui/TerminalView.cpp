/*
 * Paints a teletype emulation as a grid of character cells and sends typed characters to a link.
 * Received bytes enter the emulation at once in feed(), while the screen follows through a
 * single-shot timer, so many chunks share one refresh(). The vertical scroll bar counts rows and
 * the horizontal one pixels; painting and cellRect() take their origin from them, so
 * updateScrollBars() has to run after the row count or the viewport size changes. Link and dialogs
 * are plain pointers that may be null and are tested before use.
 */
#include "TerminalView.h"

#include "Dialogs.h"
#include "Link.h"
#include "TimeSource.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <cmath>

namespace {

constexpr int Margin = 2;

// "Terminal" at 8 pt where that face exists; elsewhere the system's fixed-pitch face, since a
// proportional fallback would break the column grid.
QFont terminalFont()
{
    QFont font(QStringLiteral("Terminal"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(8);
    // QFontInfo describes the font actually matched; asking the QFont itself would only return the
    // fixed pitch requested above.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(8);
    }
    return font;
}

// Tested before keyBytes() is asked, since Tab carries a text of its own and would otherwise go
// down the line.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_Tab: case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// The bytes a key sends down the line; empty for keys that send nothing.
QByteArray keyBytes(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return QByteArrayLiteral("\r");
    case Qt::Key_Backspace: return QByteArrayLiteral("\b");
    case Qt::Key_Escape: return QByteArrayLiteral("\x1b");
    default: break;
    }
    const QString text = event->text();
    // toLatin1() would replace a character above 0xFF with a substitute, so the whole text is
    // refused instead. "é" (0xE9) goes out as one byte, "€" (0x20AC) sends nothing.
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return {};
    }
    return text.toLatin1();
}

} // namespace

TerminalView::TerminalView(TimeSource& time, QWidget* parent)
    : QAbstractScrollArea(parent), m_time(time), m_blinkTimer(time.createTimer()),
      m_refreshTimer(time.createTimer())
{
    setFont(terminalFont());
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // Promises Qt that paintEvent() covers every pixel, so no background is erased first;
    // paintEvent() must therefore keep filling the whole viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);
    setAccessibleName(QStringLiteral("Terminal"));

    m_tty.onBell = [] { QApplication::beep(); };
    m_blinkTimer->onTimeout = [this] { blink(); };
    m_blinkTimer->start(BlinkIntervalMs);
    // Being single-shot, the timer is inactive again after it fires, which is the condition feed()
    // tests before starting it.
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->onTimeout = [this] { refresh(); };
    updateScrollBars();
}

// Defined here because deleting the unique_ptr timers needs the complete Timer type, which the
// header only declares.
TerminalView::~TerminalView() = default;

// Dropping the old connection first keeps a former link's bytes off the screen and avoids a double
// connection when the same link is set again. Null unbinds the view. A link must stay alive while
// it is bound, as the pointer is used here and on key presses.
void TerminalView::setLink(Link* link)
{
    if (m_link)
        disconnect(m_link, &Link::bytesReceived, this, &TerminalView::feed);
    m_link = link;
    if (m_link)
        connect(m_link, &Link::bytesReceived, this, &TerminalView::feed);
}

void TerminalView::feed(const QByteArray& bytes)
{
    m_tty.feed(bytes);
    // A running timer is left alone: restarting it for each chunk would let a steady stream
    // postpone the repaint indefinitely.
    if (!m_refreshTimer->isActive())
        m_refreshTimer->start(RefreshIntervalMs);
}

void TerminalView::refresh()
{
    QScrollBar* bar = verticalScrollBar();
    // Read before updateScrollBars() changes the range, otherwise new rows would make a bar at the
    // bottom look scrolled back.
    const bool following = bar->value() >= bar->maximum();
    // Rows dropped off the top move a scrolled-back page up; keep showing the same text.
    const int dropped = int(m_tty.droppedRows() - m_droppedAtRefresh);
    m_droppedAtRefresh = m_tty.droppedRows();
    // With the bar at row 500 and 20 rows dropped, row 480 now holds the same text. If that text
    // is gone too, the view stops at row 0.
    const int keep = qMax(0, bar->value() - dropped);
    // The new range has to be in place before setValue(), which clamps to it.
    updateScrollBars();
    bar->setValue(following ? bar->maximum() : keep);
    viewport()->update();
}

void TerminalView::blink()
{
    m_cursorOn = !m_cursorOn;
    // Only the cursor's cell is repainted. toAlignedRect() rounds outwards, so a fractional cell
    // width leaves no sliver behind.
    viewport()->update(cellRect(m_tty.cursorRow(), m_tty.cursorColumn()).toAlignedRect());
}

void TerminalView::setTimeStamps(bool on)
{
    // The lambda reads the clock each time the emulation calls it, not when stamps are switched
    // on; an empty function switches them off.
    if (on)
        m_tty.setLineStamp([this] { return m_time.localNow().toString(QStringLiteral("hh:mm:ss.zzz ")); });
    else
        m_tty.setLineStamp({});
}

bool TerminalView::saveScrollBack(const QString& fileName, QString* error) const
{
    // QSaveFile collects the data in a temporary file and replaces the target only in commit(), so
    // a failed save keeps the previous file. An earlier write error also makes commit() return
    // false, which is why write() is not tested by itself.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write(m_tty.text().toUtf8());
        if (file.commit())
            return true;
    }
    if (error)
        *error = QStringLiteral("Could not write %1: %2").arg(fileName, file.errorString());
    return false;
}

void TerminalView::saveScrollBackAs()
{
    if (!m_dialogs)
        return;
    const QString fileName = m_dialogs->saveFileName(QStringLiteral("Save terminal text"), QString(),
                                                     QStringLiteral("Text files (*.txt);;All files (*)"));
    // An empty name means the user cancelled, which is not an error.
    if (fileName.isEmpty())
        return;
    QString error;
    if (!saveScrollBack(fileName, &error))
        m_dialogs->error(QStringLiteral("Error"), error);
}

void TerminalView::clearScreen()
{
    m_tty.clear();
    // Brings the count up to date so that the next refresh() does not take rows dropped before the
    // clearing for scroll movement.
    m_droppedAtRefresh = m_tty.droppedRows();
    updateScrollBars();
    viewport()->update();
}

int TerminalView::firstVisibleRow() const { return verticalScrollBar()->value(); }

int TerminalView::visibleRowCount() const
{
    // Counts whole rows only: a 404 pixel viewport with 16 pixel lines gives (404 - 4) / 16 = 25.
    // At least 1 is returned, so the page step never becomes 0.
    return qMax(1, (viewport()->height() - 2 * Margin) / lineHeight());
}

int TerminalView::lineHeight() const { return qMax(1, fontMetrics().height()); }

// Kept fractional because cellRect() multiplies it by the column: half a pixel lost per character
// would be 40 pixels at column 80.
qreal TerminalView::charWidth() const { return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('M')); }

QRectF TerminalView::cellRect(int row, int column) const
{
    const qreal advance = charWidth();
    const qreal x = Margin - horizontalScrollBar()->value() + column * advance;
    const qreal y = Margin + (row - firstVisibleRow()) * lineHeight();
    return QRectF(x, y, advance, lineHeight());
}

void TerminalView::updateScrollBars()
{
    const int rows = visibleRowCount();
    // The value is the top row shown, so 100 rows with 25 visible give the range 0 to 75, and 75
    // shows the last page.
    verticalScrollBar()->setRange(0, qMax(0, m_tty.rowCount() - rows));
    verticalScrollBar()->setPageStep(rows);
    const int contentWidth = 2 * Margin + int(std::ceil(m_tty.columns() * charWidth()));
    horizontalScrollBar()->setRange(0, qMax(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void TerminalView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::black);
    painter.setFont(font());
    painter.setPen(Qt::white);
    const int ascent = fontMetrics().ascent();
    const int first = firstVisibleRow();
    // One extra row covers the partly visible line at the bottom; the second bound keeps row()
    // within the rows that exist.
    const int count = qMin(visibleRowCount() + 1, m_tty.rowCount() - first);
    const int x = Margin - horizontalScrollBar()->value();
    for (int i = 0; i < count; ++i)
        painter.drawText(x, Margin + i * lineHeight() + ascent, m_tty.row(first + i));

    if (!m_cursorOn)
        return;
    const int row = m_tty.cursorRow();
    const int column = m_tty.cursorColumn();
    const QRectF cell = cellRect(row, column);
    if (!cell.intersects(viewport()->rect()))
        return;
    painter.fillRect(cell, Qt::white);
    const QString& text = m_tty.row(row);
    // The cursor can stand beyond the end of its row's text, where there is no character to redraw
    // in black on the white block.
    if (column < text.size()) {
        painter.setPen(Qt::black);
        painter.drawText(QPointF(cell.x(), cell.y() + ascent), QString(text.at(column)));
    }
}

void TerminalView::scrollContentsBy(int, int)
{
    // The vertical bar counts rows, not pixels, so the viewport is repainted, not shifted.
    viewport()->update();
}

void TerminalView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Taken before the range changes, so a view at the bottom stays there when a lower window
    // raises the maximum.
    const bool following = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    updateScrollBars();
    if (following)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TerminalView::keyPressEvent(QKeyEvent* event)
{
    // With no open link, or for a key without bytes, the event falls through to the base class.
    if (!isNavigationKey(event->key()) && m_link && m_link->isOpen()) {
        const QByteArray bytes = keyBytes(event);
        if (!bytes.isEmpty()) {
            m_link->write(bytes);
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TerminalView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* save = menu.addAction(QStringLiteral("&Save…"), this, &TerminalView::saveScrollBackAs);
    save->setEnabled(m_dialogs != nullptr);
    QAction* stamps = menu.addAction(QStringLiteral("&Time stamps"));
    stamps->setCheckable(true);
    // Set before connecting, so showing the present state does not itself call setTimeStamps().
    stamps->setChecked(timeStamps());
    connect(stamps, &QAction::toggled, this, &TerminalView::setTimeStamps);
    menu.addAction(QStringLiteral("&Clear"), this, &TerminalView::clearScreen);
    menu.exec(event->globalPos());
}

QSize TerminalView::sizeHint() const
{
    // Wide enough for all columns beside the vertical bar, and 25 rows high; margins and frame
    // count on both sides.
    const int width = 2 * Margin + int(std::ceil(m_tty.columns() * charWidth())) + verticalScrollBar()->sizeHint().width();
    return QSize(width + 2 * frameWidth(), 25 * lineHeight() + 2 * Margin + 2 * frameWidth());
}
