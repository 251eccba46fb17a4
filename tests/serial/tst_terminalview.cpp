// The terminal screen widget: cursor blink and batched repaints in virtual time, scroll-back
// that follows new text or holds still, keys to the port without echo, saving the scroll-back.
#include "FakeDialogs.h"
#include "FakeLink.h"
#include "TerminalView.h"
#include "TimeSource.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Open to the test, which sets it back to 0 once the first paints are over.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False passes the event on, so the widget still paints itself.
        return false;
    }
};

// Both ends are included, and each line ends in CR LF, so the cursor is left on an empty row below
// the last one.
QByteArray lines(int from, int to)
{
    QByteArray bytes;
    for (int i = from; i <= to; ++i)
        bytes += "line " + QByteArray::number(i) + "\r\n";
    return bytes;
}

} // namespace

// Runs TerminalView on a VirtualTimeSource, so blinking and refreshing happen only when a test
// advances the clock. Bytes reach the view through feed() or a FakeLink and are in emulation() at
// once, while scroll position and painting are checked after RefreshIntervalMs has passed. Tests
// that look at the scroll bar must therefore advance the time after feeding.
class TestTerminalView : public QObject {
    Q_OBJECT
private slots:
    void cursorBlinksEvery200ms()
    {
        VirtualTimeSource time;
        TerminalView view(time);
        QVERIFY(view.cursorShown());
        time.advance(199);
        QVERIFY(view.cursorShown());
        time.advance(1);
        QVERIFY(!view.cursorShown());
        time.advance(200);
        QVERIFY(view.cursorShown());
    }

    void streamIsRepaintedInBatches()
    {
        VirtualTimeSource time;
        TerminalView view(time);
        view.resize(593, 350);
        view.show();
        // Without an exposed window no paint events might come, and the count of 0 below would
        // prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PaintCounter paints;
        // A scroll area paints on its viewport, so the filter goes there and not on the view.
        view.viewport()->installEventFilter(&paints);
        // Lets the paints from showing the window happen before counting starts.
        QCoreApplication::processEvents();
        paints.count = 0;

        // About a second of 115200 baud (11 KB) in serial-port sized reads: the screen model takes it at once,
        // the window repaints only when the refresh interval has passed.
        const QByteArray second = lines(1, 1000);
        for (qsizetype i = 0; i < second.size(); i += 64)
            view.feed(second.mid(i, 64));
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 0);
        // 1000 lines and the empty cursor row are cut to 500 rows, so the last line is in row 498
        // and the cursor in row 499.
        QCOMPARE(view.emulation().row(498), QStringLiteral("line 1000"));

        time.advance(TerminalView::RefreshIntervalMs);
        QCoreApplication::processEvents();
        QCOMPARE(paints.count, 1);
        // The page follows new text: its last row is the last of the 500.
        QCOMPARE(view.firstVisibleRow(), 500 - view.visibleRowCount());
    }

    void scrolledBackPageHoldsStill()
    {
        VirtualTimeSource time;
        TerminalView view(time);
        view.resize(593, 350);
        view.feed(lines(1, 100));
        time.advance(TerminalView::RefreshIntervalMs);
        QCOMPARE(view.firstVisibleRow(), view.verticalScrollBar()->maximum());

        // Leaving the bottom stops the page from following new text.
        view.verticalScrollBar()->setValue(10);
        view.feed(lines(101, 110));
        time.advance(TerminalView::RefreshIntervalMs);
        QCOMPARE(view.firstVisibleRow(), 10);

        // Once the history is full, old rows drop off the top; the page shows the same text.
        view.feed(lines(111, 499));
        time.advance(TerminalView::RefreshIntervalMs);
        view.verticalScrollBar()->setValue(50);
        const QString shown = view.emulation().row(50);
        view.feed(lines(500, 519));
        time.advance(TerminalView::RefreshIntervalMs);
        QCOMPARE(view.firstVisibleRow(), 30);
        QCOMPARE(view.emulation().row(view.firstVisibleRow()), shown);
    }

    void keysGoToThePortWithoutEcho()
    {
        VirtualTimeSource time;
        TerminalView view(time);
        FakeLink link;
        view.setLink(&link);
        QString error;
        QVERIFY(link.open(&error));

        QTest::keyClicks(&view, "$PKSV");
        QTest::keyClick(&view, Qt::Key_Return);
        QTest::keyClick(&view, Qt::Key_Backspace);
        // Page Up and Down send no bytes.
        QTest::keyClick(&view, Qt::Key_PageUp);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(link.allWritten(), QByteArray("$PKSV\r\b"));
        // Just the empty cursor row: typed text appears only if the other end sends it back.
        QCOMPARE(view.emulation().rows(), QStringList{""});

        link.deliver("$GPGSV\r\n");
        QCOMPARE(view.emulation().row(0), QStringLiteral("$GPGSV"));

        link.close();
        // With the link closed, keys are dropped and not kept for later.
        QTest::keyClicks(&view, "x");
        QCOMPARE(link.allWritten(), QByteArray("$PKSV\r\b"));
    }

    void saveScrollBack()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fileName = dir.filePath(QStringLiteral("capture.txt"));
        VirtualTimeSource time;
        TerminalView view(time);
        FakeDialogs dialogs;
        view.setDialogs(&dialogs);
        view.feed("$GPRMC,1\r\n!AIVDM,2\r\n");

        // The answer must be set up before the call that asks for it.
        dialogs.expectChoice(QStringLiteral("Save terminal text"), fileName);
        view.saveScrollBackAs();
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        // Text mode reads CR LF as LF, so this holds for either line ending in the file.
        QCOMPARE(file.readAll(), QByteArray("$GPRMC,1\n!AIVDM,2\n"));

        // Cancelled: nothing written, nothing said.
        dialogs.expectChoice(QStringLiteral("Save terminal text"), QString());
        view.saveScrollBackAs();

        // The folder "missing" is never created, so the file cannot be opened for writing.
        const QString unwritable = dir.filePath(QStringLiteral("missing/capture.txt"));
        dialogs.expectChoice(QStringLiteral("Save terminal text"), unwritable);
        dialogs.expect(QStringLiteral("Error"), QStringLiteral("Could not write ") + unwritable);
        view.saveScrollBackAs();
        QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }

    void timeStampsFromTheTimeSource()
    {
        VirtualTimeSource time;
        TerminalView view(time);
        view.setTimeStamps(true);
        time.advance(1234);
        view.feed("$GPGLL\r\n");
        // Built from the same clock, which has not moved since the feed, and in local time, so the
        // test holds in any time zone.
        const QString stamp = time.localNow().toString(QStringLiteral("hh:mm:ss.zzz "));
        QCOMPARE(view.emulation().row(0), stamp + QStringLiteral("$GPGLL"));
        view.setTimeStamps(false);
        view.feed("$GPVTG\r\n");
        QCOMPARE(view.emulation().row(1), QStringLiteral("$GPVTG"));
    }
};

QTEST_MAIN(TestTerminalView)
#include "tst_terminalview.moc"
