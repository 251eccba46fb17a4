// The teletype emulation of the terminal screen: control characters, wrap at 82 columns, the
// 500-row history and the optional line stamp.
#include "TtyEmulation.h"

#include <QTest>

// Feeds bytes to TtyEmulation and compares the rows, cursor and bell count that result. The table
// covers single control characters and the wrap; the other tests cover the row limit, the line
// stamp and the text for saving. Rows are numbered from the oldest one kept, so numbers shift once
// the history is full.
class TestTtyEmulation : public QObject {
    Q_OBJECT
private slots:
    void screen_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("cursorRow");
        QTest::addColumn<int>("cursorColumn");
        QTest::addColumn<int>("bells");
        const QByteArray full(82, 'x');
        const QString fullRow(82, QLatin1Char('x'));
        using S = QStringList;
        // There is always at least the one row the cursor stands on.
        QTest::newRow("nothing") << QByteArray() << S{""} << 0 << 0 << 0;
        QTest::newRow("text") << QByteArray("$GPRMC") << S{"$GPRMC"} << 0 << 6 << 0;
        QTest::newRow("cr lf") << QByteArray("ab\r\ncd") << S{"ab", "cd"} << 1 << 2 << 0;
        // A line feed moves straight down; the two columns to the left are filled with blanks once
        // c is written.
        QTest::newRow("lf keeps the column") << QByteArray("ab\ncd") << S{"ab", "  cd"} << 1 << 4 << 0;
        // CR erases nothing, so "cd" stays.
        QTest::newRow("cr returns and overwrites") << QByteArray("abcd\rxy") << S{"xycd"} << 0 << 2 << 0;
        QTest::newRow("backspace then overwrite") << QByteArray("abc\bX") << S{"abX"} << 0 << 3 << 0;
        QTest::newRow("backspace stops at column 0") << QByteArray("\b\ba") << S{"a"} << 0 << 1 << 0;
        // Stops are 8 columns apart: from column 1 to 8, where b goes, leaving the cursor on 9.
        QTest::newRow("tab to the next stop") << QByteArray("a\tb") << S{"a       b"} << 0 << 9 << 0;
        QTest::newRow("tab from a stop") << QByteArray("12345678\tx") << S{"12345678        x"} << 0 << 17 << 0;
        // The tabs go from column 78 to 80 and then to 81, the last one. The z lands there after
        // three blanks.
        QTest::newRow("tab stops at the last column")
            << (QByteArray(78, 'a') + "\t\tz") << S{QString(78, QLatin1Char('a')) + "   z"} << 0 << 81 << 0;
        QTest::newRow("bell rings, shows nothing") << QByteArray("a\ab\a") << S{"ab"} << 0 << 2 << 2;
        // The length is given because the text contains a zero byte, at which the constructor
        // would otherwise stop.
        QTest::newRow("other controls ignored") << QByteArray("a\x00\x1b\x7f\x85z", 6) << S{"az"} << 0 << 2 << 0;
        QTest::newRow("latin-1 shown") << QByteArray("20\xb0") << S{QString::fromLatin1("20\xb0")} << 0 << 3 << 0;
        // The wrap is held back until another printable character comes, so the cursor waits on
        // column 81.
        QTest::newRow("full row holds the cursor on its last column") << full << S{fullRow} << 0 << 81 << 0;
        QTest::newRow("83rd character wraps") << (full + "y") << S{fullRow, "y"} << 1 << 1 << 0;
        // CR cancels the held wrap; wrapping at once would put an empty row between the two.
        QTest::newRow("full row then cr lf leaves no blank row") << (full + "\r\nN") << S{fullRow, "N"} << 1 << 1 << 0;
        // Backspace uses up the held wrap without moving left, so y replaces the last x.
        QTest::newRow("backspace in a held wrap stays on the row")
            << (full + "\by") << S{QString(81, QLatin1Char('x')) + "y"} << 0 << 81 << 0;
        QTest::newRow("blank lines stay") << QByteArray("a\r\n\r\nb") << S{"a", "", "b"} << 2 << 1 << 0;
    }
    void screen()
    {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, rows);
        QFETCH(int, cursorRow);
        QFETCH(int, cursorColumn);
        QFETCH(int, bells);
        TtyEmulation tty;
        int rung = 0;
        tty.onBell = [&rung] { ++rung; };
        tty.feed(input);
        QCOMPARE(tty.rows(), rows);
        QCOMPARE(tty.cursorRow(), cursorRow);
        QCOMPARE(tty.cursorColumn(), cursorColumn);
        QCOMPARE(tty.bellCount(), bells);
        QCOMPARE(rung, bells);

        // The same bytes one at a time give the same screen: nothing depends on read sizes.
        TtyEmulation bytewise;
        // Puts a read border inside CR LF pairs and held wraps, so that state has to survive
        // between calls.
        for (const char c : input)
            bytewise.feed(QByteArray(1, c));
        QCOMPARE(bytewise.rows(), rows);
        QCOMPARE(bytewise.cursorColumn(), cursorColumn);
    }

    void keepsTheLast500Rows()
    {
        TtyEmulation tty;
        for (int i = 1; i <= 600; ++i)
            tty.feed(QStringLiteral("line %1\r\n").arg(i).toLatin1());
        // 600 lines and the empty row the cursor waits on: the oldest 101 are gone.
        QCOMPARE(tty.rowCount(), 500);
        QCOMPARE(tty.droppedRows(), 101);
        QCOMPARE(tty.row(0), QStringLiteral("line 102"));
        QCOMPARE(tty.row(498), QStringLiteral("line 600"));
        QCOMPARE(tty.row(499), QString());
        QCOMPARE(tty.cursorRow(), 499);
        tty.feed("tail");
        QCOMPARE(tty.row(499), QStringLiteral("tail"));
    }

    void wrappedRowsCountAgainstTheLimit()
    {
        TtyEmulation tty;
        // 501 full rows without a line feed. The last wrap is still held, so there is no further
        // row and just one is dropped.
        tty.feed(QByteArray(82 * 501, 'w'));
        QCOMPARE(tty.rowCount(), 500);
        QCOMPARE(tty.cursorRow(), 499);
    }

    void lineStampStartsEachReceivedLine()
    {
        TtyEmulation tty;
        int n = 0;
        tty.setLineStamp([&n] { return QStringLiteral("%1> ").arg(++n); });
        // After the CR, X overwrites the first character of the stamp: "2> cd" becomes "X> cd".
        tty.feed("ab\r\ncd\rX\r\n");
        // The stamp takes 3 of the 82 columns, so 79 characters fit and 3 wrap.
        tty.feed(QByteArray(82, 'w'));
        // A stamp for each line after a line feed; none for the CR overwrite or the wrapped rest.
        QCOMPARE(tty.rows(), (QStringList{"1> ab", "X> cd", QStringLiteral("3> ") + QString(79, QLatin1Char('w')),
                                          QString(3, QLatin1Char('w'))}));
        QCOMPARE(n, 3);
    }

    void textForSaving()
    {
        TtyEmulation tty;
        tty.feed("$GPGGA,1  \r\n\r\n!AIVDM,2\r\n");
        // Trailing blanks are cut and the empty cursor row is left out, but the blank line in the
        // middle stays.
        QCOMPARE(tty.text(), QStringLiteral("$GPGGA,1\n\n!AIVDM,2\n"));
        tty.feed("partial");
        // An unfinished line is saved too and gets its own line end.
        QCOMPARE(tty.text(), QStringLiteral("$GPGGA,1\n\n!AIVDM,2\npartial\n"));
        tty.clear();
        // A cleared screen still has one empty row, yet its text is empty and not a lone line end.
        QCOMPARE(tty.text(), QString());
        QCOMPARE(tty.rows(), QStringList{""});
    }
};

QTEST_APPLESS_MAIN(TestTtyEmulation)
#include "tst_ttyemulation.moc"
