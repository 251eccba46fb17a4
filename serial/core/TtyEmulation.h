#pragma once
// A plain teletype on a text screen: bytes in, rows and a cursor out. It knows CR, LF, backspace,
// tab and bell, wraps at the last column and keeps a fixed number of rows of history, dropping
// the oldest. No window is needed, so the screen content can be checked directly.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class TtyEmulation {
public:
    static constexpr int DefaultColumns = 82;
    static constexpr int DefaultMaxRows = 500;
    static constexpr int TabWidth = 8;

    explicit TtyEmulation(int columns = DefaultColumns, int maxRows = DefaultMaxRows);

    // Interprets received bytes. Printable ASCII and Latin-1 (0xA0-0xFF) are shown; control
    // bytes other than CR, LF, BS, HT and BEL are ignored.
    void feed(const QByteArray& bytes);
    void clear();

    int columns() const { return m_columns; }
    int maxRows() const { return m_maxRows; }
    int rowCount() const { return int(m_rows.size()); }
    // Row text without trailing padding; rows are never longer than columns().
    const QString& row(int index) const { return m_rows[size_t(index)]; }
    QStringList rows() const;
    // All rows as text, one line each, trailing blanks removed (for saving the scroll-back).
    QString text() const;

    int cursorRow() const { return m_cursorRow; }
    int cursorColumn() const { return m_cursorColumn; }
    // Rows dropped from the top since start; a view uses it to keep a scrolled-back page still.
    qint64 droppedRows() const { return m_droppedRows; }
    // Counts bell characters; onBell (if set) runs for each.
    int bellCount() const { return m_bellCount; }
    std::function<void()> onBell;

    // When set, its text is written at the start of every line that begins after a line feed
    // (a receive time stamp); lines that begin by wrapping get none.
    void setLineStamp(std::function<QString()> stamp) { m_lineStamp = std::move(stamp); }
    bool hasLineStamp() const { return bool(m_lineStamp); }

private:
    void put(QChar c);
    void lineFeed();
    void writeStampIfDue();

    int m_columns;
    int m_maxRows;
    std::deque<QString> m_rows;
    int m_cursorRow = 0;
    int m_cursorColumn = 0;
    // The last column was just written; the next printable character starts a new row. Holding
    // the wrap back keeps a full-width line followed by CR LF from leaving an empty row.
    bool m_wrapPending = false;
    bool m_stampDue = true;
    qint64 m_droppedRows = 0;
    int m_bellCount = 0;
    std::function<QString()> m_lineStamp;
};
