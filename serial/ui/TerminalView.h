#pragma once
// The terminal screen of a serial port: a black text screen that shows every byte the port
// receives through a teletype emulation, with a blinking block cursor and a scroll-back.
// Typed characters go to the port without local echo; navigation keys stay with the window.
// Repaints are batched so a fast stream (115200 baud) never floods the event loop.

#include "TtyEmulation.h"

#include <QAbstractScrollArea>
#include <memory>

class Dialogs;
class Link;
class Timer;
class TimeSource;

class TerminalView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int BlinkIntervalMs = 200;
    // At most one repaint per this interval while data streams in.
    static constexpr int RefreshIntervalMs = 40;

    explicit TerminalView(TimeSource& time, QWidget* parent = nullptr);
    ~TerminalView() override;

    // Binds the view to a port: received bytes are shown, typed keys are written to it.
    void setLink(Link* link);
    // Where "Save…" asks for a file name and reports a failed write.
    void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }

    const TtyEmulation& emulation() const { return m_tty; }
    bool cursorShown() const { return m_cursorOn; }
    int firstVisibleRow() const;
    int visibleRowCount() const;

    // Optional receive time stamp at the start of every line (off by default).
    void setTimeStamps(bool on);
    bool timeStamps() const { return m_tty.hasLineStamp(); }

    // Writes the scroll-back as a UTF-8 text file; false with *error set when that fails.
    bool saveScrollBack(const QString& fileName, QString* error) const;
    // Asks for a file name and saves the scroll-back there.
    void saveScrollBackAs();
    void clearScreen();

    QSize sizeHint() const override;

public slots:
    void feed(const QByteArray& bytes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void refresh();
    void blink();
    void updateScrollBars();
    QRectF cellRect(int row, int column) const;
    qreal charWidth() const;
    int lineHeight() const;

    TimeSource& m_time;
    TtyEmulation m_tty;
    Link* m_link = nullptr;
    Dialogs* m_dialogs = nullptr;
    std::unique_ptr<Timer> m_blinkTimer;
    std::unique_ptr<Timer> m_refreshTimer;
    bool m_cursorOn = true;
    qint64 m_droppedAtRefresh = 0;
};
