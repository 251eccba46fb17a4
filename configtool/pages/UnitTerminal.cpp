/*
 * Copies the lines of a TerminalLog into a read-only text box, gathering them so that a fast
 * stream costs few repaints. New lines reach onLinesAdded(), wait in m_pending, and go to the box
 * together when the single-shot timer calls flush(). The log is the lasting store and the box a
 * copy of it, so showEvent() can rebuild the box from the log. Closing the window only hides it.
 */
#include "UnitTerminal.h"

#include "FontScale.h"
#include "TimeSource.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// A repaint every 100 ms at most keeps the window responsive under a fast line stream.
constexpr int BatchMs = 100;
} // namespace

TFormTerminal::TFormTerminal(TimeSource& time, QWidget* parent) : QWidget(parent, Qt::Window), m_batch(time.createTimer())
{
    setWindowTitle(QStringLiteral("NMEA-Terminal"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(8, 8, 601, 385);
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("NMEA-Terminal"));
    // The box drops its oldest lines at the log's own limit; without undo (below) the stream
    // leaves no edit history behind.
    Memo1->setMaximumBlockCount(TerminalLog::MaxLines);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setUndoRedoEnabled(false);
    QFont courier(QStringLiteral("Courier New"), 9);
    courier.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(courier);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: silver; }"));

    Button_Stop = new QPushButton(QStringLiteral("S&top"), this);
    Button_Start = new QPushButton(QStringLiteral("&Start"), this);
    Button_Clear = new QPushButton(QStringLiteral("&Clear"), this);
    int x = 8;
    for (QPushButton* b : {Button_Stop, Button_Start, Button_Clear}) {
        b->setGeometry(x, 400, 75, 25);
        FontScale::follow(*b, {0, 1, 0, 1});
        x += 83;
    }
    // The log grows with the window; the buttons stay under it.
    FontScale::follow(*Memo1);
    FontScale::apply(*this);
    // Smaller than designed, the log and its buttons scroll.
    const FontScale::Factors f = FontScale::factorsOf(*this);
    FontScale::scrollWhenSmaller(*this, f.size({616, 433}), f.size({240, 120}));
    FontScale::resizeWindow(*this, {616, 433});
    connect(Button_Stop, &QPushButton::clicked, this, [this] { m_log.StopLog = true; });
    connect(Button_Start, &QPushButton::clicked, this, [this] { m_log.StopLog = false; });
    connect(Button_Clear, &QPushButton::clicked, &m_log, &TerminalLog::clear);

    m_batch->setSingleShot(true);
    m_batch->setInterval(BatchMs);
    m_batch->onTimeout = [this] { flush(); };
    connect(&m_log, &TerminalLog::linesAdded, this, &TFormTerminal::onLinesAdded);
    connect(&m_log, &TerminalLog::cleared, this, &TFormTerminal::onCleared);
}

void TFormTerminal::onLinesAdded(const QStringList& lines)
{
    if (!isVisible())
        return; // shown from the log when the window appears
    // A running timer is not restarted, so a steady stream cannot put the repaint off: the first
    // waiting line appears after about 100 ms.
    m_pending += lines;
    if (!m_batch->isActive())
        m_batch->start();
}

// Defaulted here because the header only forward-declares Timer, and unique_ptr needs the full
// type to delete it.
TFormTerminal::~TFormTerminal() = default;

void TFormTerminal::flush()
{
    m_batch->stop();
    if (m_pending.isEmpty())
        return;
    // A batch this large would push out all older lines anyway, so the box is replaced from the
    // log.
    if (m_pending.size() >= TerminalLog::MaxLines) {
        Memo1->setPlainText(m_log.text());
    } else {
        Memo1->appendPlainText(m_pending.join(QLatin1Char('\n')));
    }
    m_pending.clear();
}

void TFormTerminal::onCleared()
{
    m_pending.clear();
    m_batch->stop();
    Memo1->clear();
}

void TFormTerminal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The log's text is loaded whole below; waiting lines left here would be appended a second
    // time.
    m_pending.clear();
    m_batch->stop();
    Memo1->setPlainText(m_log.text());
    Memo1->moveCursor(QTextCursor::End);
}

void TFormTerminal::closeEvent(QCloseEvent* event)
{
    // Ignoring the event stops Qt from closing the window itself.
    event->ignore();
    hide();
    emit closed();
}
