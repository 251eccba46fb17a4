// The serial line capture: LF ends a line, CR stays, 999-byte cap, split and joined reads.
#include "LineCapture.h"

#include <QSignalSpy>
#include <QTest>

// Feeds byte chunks to LineCapture and collects its message signals through a spy, which has to be
// connected before the first feed() to see them all. The chunks stand for serial reads, whose
// borders must not matter: an unfinished line waits inside the object for the next one.
class TestLineCapture : public QObject {
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("lines");
        using L = QList<QByteArray>;
        QTest::newRow("cr kept") << L{"$PKSV,RES,CPA,0026,030,1*hh\r\n"} << L{"$PKSV,RES,CPA,0026,030,1*hh\r"};
        QTest::newRow("two in one read") << L{"$A\r\n$B\r\n"} << L{"$A\r", "$B\r"};
        QTest::newRow("split over reads") << L{"$GP", "RMC,1", "\r", "\n"} << L{"$GPRMC,1\r"};
        QTest::newRow("no end yet") << L{"$GPRMC"} << L{};
        // A line feed with nothing before it still gives a message, an empty one.
        QTest::newRow("empty line") << L{"\n\n"} << L{"", ""};
        QTest::newRow("next starts after lf") << L{"x\ny", "z\n"} << L{"x", "yz"};
        // 501 + 999 = 1500 bytes come in before the end; the first 501 are dropped, which leaves
        // just the b's.
        QTest::newRow("long line keeps last 999")
            << L{QByteArray(501, 'a') + QByteArray(999, 'b'), "\n"} << L{QByteArray(999, 'b')};
        // The line feed itself does not count towards the cap.
        QTest::newRow("exactly 999") << L{QByteArray(999, 'c') + "\n"} << L{QByteArray(999, 'c')};
    }
    void lines()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, lines);
        LineCapture capture;
        QSignalSpy spy(&capture, &LineCapture::message);
        for (const auto& c : chunks)
            capture.feed(c);
        QList<QByteArray> got;
        for (const auto& args : spy)
            got << args.at(0).toByteArray();
        QCOMPARE(got, lines);
    }

    void offDropsPartialAndResumes()
    {
        LineCapture capture;
        QSignalSpy spy(&capture, &LineCapture::message);
        capture.feed("$half");
        // Switching off discards "$half"; otherwise the message after switching on again would
        // begin with it.
        capture.setActive(false);
        capture.feed("ignored\n");
        capture.setActive(true);
        capture.feed("$new\n");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("$new"));
    }

    void multiByteEndMark()
    {
        LineCapture capture;
        capture.setEndMark("\r\n");
        QSignalSpy spy(&capture, &LineCapture::message);
        capture.feed("Next\r");
        // The mark is split over two reads, so it must be looked for in the collected bytes and
        // not in each chunk. It is removed whole, CR included.
        capture.feed("\nDone\r\n");
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("Next"));
        QCOMPARE(spy.at(1).at(0).toByteArray(), QByteArray("Done"));
    }
};

QTEST_GUILESS_MAIN(TestLineCapture)
#include "tst_linecapture.moc"
