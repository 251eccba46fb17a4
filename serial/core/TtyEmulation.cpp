/*
 * Interprets received bytes as a teletype would and keeps the result as rows of text plus a
 * cursor. feed() handles the control bytes itself and sends printable ones through
 * writeStampIfDue() and put(), which calls lineFeed() when a row wraps. There is always at least
 * one row, and the cursor always stands in the last one. The state carries over between calls, so
 * a stream may be split anywhere.
 */
#include "TtyEmulation.h"

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char BS = '\b';
constexpr char HT = '\t';
constexpr char BEL = '\a';

bool isPrintable(uchar b) { return (b >= 0x20 && b < 0x7F) || b >= 0xA0; }

} // namespace

TtyEmulation::TtyEmulation(int columns, int maxRows)
    : m_columns(qMax(1, columns)), m_maxRows(qMax(1, maxRows))
{
    clear();
}

void TtyEmulation::clear()
{
    m_rows.clear();
    m_rows.emplace_back();
    m_cursorRow = 0;
    m_cursorColumn = 0;
    m_wrapPending = false;
    // The dropped-row and bell counts are not reset here; they run on.
    m_stampDue = true;
}

void TtyEmulation::feed(const QByteArray& bytes)
{
    for (const char ch : bytes) {
        switch (ch) {
        case CR:
            m_cursorColumn = 0;
            m_wrapPending = false;
            break;
        case LF:
            // A teletype's line feed: down one row, same column.
            m_wrapPending = false;
            lineFeed();
            m_stampDue = true;
            break;
        case BS:
            // From a held wrap the cursor is already on the last character, so BS SP BS
            // erases it as it does anywhere else on the row.
            if (m_wrapPending)
                m_wrapPending = false;
            else if (m_cursorColumn > 0)
                --m_cursorColumn;
            break;
        case HT:
            // Tab moves to the next multiple of 8, so 3 goes to 8 and 8 to 16, but not past the
            // last column. It writes nothing; put() fills the gap with blanks later.
            if (!m_wrapPending)
                m_cursorColumn = qMin((m_cursorColumn / TabWidth + 1) * TabWidth, m_columns - 1);
            break;
        case BEL:
            ++m_bellCount;
            if (onBell)
                onBell();
            break;
        default:
            if (isPrintable(uchar(ch))) {
                writeStampIfDue();
                put(QChar(uchar(ch)));
            }
            break;
        }
    }
}

void TtyEmulation::writeStampIfDue()
{
    if (!m_stampDue)
        return;
    // Cleared even when no stamp is set, so one installed in mid-line first shows after the next
    // line feed.
    m_stampDue = false;
    if (m_lineStamp) {
        for (const QChar c : m_lineStamp())
            put(c);
    }
}

void TtyEmulation::put(QChar c)
{
    if (m_wrapPending) {
        m_wrapPending = false;
        m_cursorColumn = 0;
        lineFeed();
    }
    QString& line = m_rows[size_t(m_cursorRow)];
    if (line.size() < m_cursorColumn)
        line.append(QString(m_cursorColumn - line.size(), QLatin1Char(' ')));
    if (line.size() == m_cursorColumn)
        line.append(c);
    else
        line[m_cursorColumn] = c;
    // With 82 columns, writing column 81 leaves the cursor at 81 with the wrap held, not at 82.
    if (++m_cursorColumn == m_columns) {
        m_cursorColumn = m_columns - 1;
        m_wrapPending = true;
    }
}

void TtyEmulation::lineFeed()
{
    ++m_cursorRow;
    if (m_cursorRow == rowCount())
        m_rows.emplace_back();
    // With a limit of 500, the 501st row pushes out the top one, and the cursor index goes from
    // 500 to 499 to stay on the same row.
    if (rowCount() > m_maxRows) {
        m_rows.pop_front();
        --m_cursorRow;
        ++m_droppedRows;
    }
}

// Includes the empty row that a final line feed leaves, which text() omits.
QStringList TtyEmulation::rows() const
{
    QStringList list;
    list.reserve(rowCount());
    for (const QString& r : m_rows)
        list << r;
    return list;
}

QString TtyEmulation::text() const
{
    QString all;
    // The row the cursor waits on after a final line feed holds nothing yet.
    const size_t count = m_rows.back().isEmpty() ? m_rows.size() - 1 : m_rows.size();
    for (size_t i = 0; i < count; ++i) {
        const QString& r = m_rows[i];
        qsizetype end = r.size();
        while (end > 0 && r.at(end - 1) == QLatin1Char(' '))
            --end;
        all += QStringView(r).left(end);
        all += QLatin1Char('\n');
    }
    return all;
}
