// The firmware transfer against a fake port with scripted bootloader lines, in virtual time.

#include "BootLView.h"
#include "BootLoader.h"
#include "FakeBootPort.h"
#include "TimeSource.h"

#include <QtTest>

namespace {

// 35 bytes, closed by the blank line that separates header from payload. The tests expect this
// part to stay off the wire: only what follows it is sent in blocks.
const QByteArray Header = "SWver: 2.13\r\nHWmin: 3\r\nHWmax: 7\r\n\r\n";

QByteArray payload(int size)
{
    QByteArray p(size, '\0');
    // 7 and 256 share no factor, so any 256 bytes in a row hold each value exactly once. Byte 0 is
    // 13 (CR) and byte 219 is 10 (LF).
    for (int i = 0; i < size; ++i)
        p[i] = char((i * 7 + 13) & 0xFF); // every byte value, CR and LF included
    return p;
}

// Strict double of the update window: boxes must be expected, in order; what is left over or
// comes unexpected fails the test in cleanup().
class StrictView final : public BootLView {
public:
    // Set by Rig after construction, because the BootLoader needs the view first and the view
    // needs the BootLoader to report its closing.
    BootLoader* boot = nullptr;
    QStringList log;
    // -1 means that no progress has been reported yet, which a real position of 0 could not tell
    // apart.
    int position = -1, maximum = -1;
    bool startEnabled = true;
    int closes = 0;
    QStringList expected, failures, shown;
    // Runs while the next box is open (lines arriving meanwhile).
    std::function<void()> whileOpen;

    void expect(const QString& box) { expected << box; }
    void addLog(const QString& line) override { log << line; }
    void setProgress(int p, int m) override { position = p, maximum = m; }
    void setStartEnabled(bool enabled) override { startEnabled = enabled; }
    void information(const QString& c, const QString& t) override { box("information", c, t); }
    void warning(const QString& c, const QString& t) override { box("warning", c, t); }
    void error(const QString& c, const QString& t) override { box("error", c, t); }
    void closeWindow() override
    {
        // Counted before the call back into the BootLoader, so a window closed twice in one
        // transfer shows as 2 where the tests want 1.
        ++closes;
        boot->windowClosed();
    }

private:
    // Compares kind, caption and text with the front of the queue. A box that does not match
    // leaves the queue as it is, so cleanup() can report both the unexpected box and the one that
    // never came.
    void box(const QString& kind, const QString& caption, const QString& text)
    {
        const QString b = kind + '|' + caption + '|' + text;
        shown << b;
        if (expected.isEmpty() || expected.first() != b)
            failures << "unexpected box " + b + (expected.isEmpty() ? QString() : " instead of " + expected.first());
        else
            expected.removeFirst();
        // The hook is taken out before it runs, so it fires for one box only. A second box opened
        // from inside it finds no hook and cannot recurse.
        if (auto f = std::exchange(whileOpen, nullptr))
            f();
    }
};

// Members are initialised in the order they stand here, and several depend on earlier ones: `path`
// on `dir`, the references on `port`, `boot` on `time`, `port` and `view`. Reordering them would
// use objects before they exist. Destruction runs backwards, so the BootLoader goes first.
struct Rig {
    QTemporaryDir dir;
    QString path = dir.filePath("update.ksv");
    VirtualTimeSource time;
    FakeBootPort port;
    FakeLink& link = port.fake;
    QString& portName = port.portName;
    QList<qint32>& bauds = port.bauds;
    StrictView view;
    BootLoader boot{time, port, view};

    Rig() { view.boot = &boot; }

    void writeFile(const QByteArray& content)
    {
        // The file closes when the function returns, so the whole content is on disk before a
        // transfer opens it. Opening for writing also drops any earlier content.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Opens the window, starts, and answers like the bootloader up to the opening block.
    void runToOpeningBlock(const QByteArray& announcement = "BootL Ver: 2.04\r\n")
    {
        QVERIFY(boot.windowOpened("ttyBoot"));
        boot.startUpdate(path);
        time.advance(1);   // state 1: restart
        time.advance(500); // state 2: wake-up
        // Both lines come in one delivery, so the version has to be judged before the line that
        // starts the data phase. wrongBootloader() relies on this.
        link.deliver(announcement + "BOOTLDR INITIALIZED\r\n");
        time.advance(1); // DataStart
        time.advance(1); // opening block
    }
    // The first three writes are the restart sentence, the wake-up and "DataStart"; from index 3
    // on each write is one block. This no longer holds once a test has cleared `link.written`.
    QList<int> blockSizes() const
    {
        QList<int> sizes;
        for (qsizetype i = 3; i < link.written.size(); ++i)
            sizes << int(link.written[i].size());
        return sizes;
    }
};

} // namespace

// Each test gets a fresh Rig from init() and plays the device's side by hand: it delivers a
// bootloader line, advances the virtual clock by a tick so the state machine acts on it, then
// checks what was written, logged and set. Boxes are announced with expect() before the step that
// opens them, and cleanup() fails the test on any difference.
class TestBootLoader : public QObject {
    Q_OBJECT

private slots:
    void init() { m_rig = std::make_unique<Rig>(); }
    void cleanup();

    void transferInBlocks();
    void bootloaderScripts_data();
    void bootloaderScripts();
    void doneWhileTheCorruptionBoxIsOpen();
    void wrongBootloader();
    void strayLinesOutsideATransfer_data();
    void strayLinesOutsideATransfer();
    void fileChangesDuringTransfer_data();
    void fileChangesDuringTransfer();
    void startChecks_data();
    void startChecks();
    void portCannotBeOpened_data();
    void portCannotBeOpened();
    void closingMidTransferKeepsStateAndStartsAgain();

private:
    std::unique_ptr<Rig> m_rig;
};

// Runs after each test, also after a failed one. If a check here returns early, the old rig stays
// until the next init() replaces it.
void TestBootLoader::cleanup()
{
    const StrictView& v = m_rig->view;
    QVERIFY2(v.failures.isEmpty(), qPrintable(v.failures.join('\n')));
    QVERIFY2(v.expected.isEmpty(), qPrintable("boxes that never came: " + v.expected.join(", ")));
    m_rig.reset();
}

void TestBootLoader::transferInBlocks()
{
    Rig& r = *m_rig;
    // Three blocks: the opening one of 32 bytes, a full one of 1552, and a rest of 100.
    const QByteArray data = payload(32 + 1552 + 100);
    r.writeFile(Header + data);
    r.runToOpeningBlock();

    QCOMPARE(r.portName, "ttyBoot");
    // 09 is the NMEA checksum, the XOR of the characters between "$" and "*"; the underscores in
    // front do not count.
    QCOMPARE(r.link.written.value(0), "\r\n_____$PKSV,SET,RESET*" + QByteArray("09") + "\r\n");
    QCOMPARE(r.link.written.value(1), "___KSbootload\r\n");
    QCOMPARE(r.link.written.value(2), "______DataStart");
    QCOMPARE(r.blockSizes(), QList<int>{32});
    // The port is opened at 38400 and switched to 115200 for the data. Going back to 38400 is
    // checked at the end.
    QCOMPARE(r.bauds, (QList<qint32>{38400, 115200}));
    // Progress counts in steps of 256 bytes, header included: (35 + 1684) / 256 = 6.
    QCOMPARE(r.view.maximum, (Header.size() + data.size()) / 256);
    QVERIFY(!r.view.startEnabled);

    r.link.deliver("Next\r\n");
    r.time.advance(1);
    QCOMPARE(r.blockSizes(), (QList<int>{32, 1552}));
    // After 32 + 1552 = 1584 bytes the bar already stands at its maximum of 6, although 100 bytes
    // are still to go. The bar therefore says nothing about the end; the log line does.
    QCOMPARE(r.view.position, 6);
    QVERIFY(!r.view.log.contains("Transmission finished"));
    r.link.deliver("Next\r\n");
    r.time.advance(1);
    QCOMPARE(r.blockSizes(), (QList<int>{32, 1552, 100}));
    QCOMPARE(r.view.log.last(), "Transmission finished");
    // Skipping the first three writes leaves the blocks joined together, which must equal the
    // payload without the header.
    QCOMPARE(r.link.allWritten().mid(r.link.written[0].size() + r.link.written[1].size() + r.link.written[2].size()), data);

    r.view.expect("information|Information|Update successfully finished.");
    r.link.deliver("Done\r\n");
    r.time.advance(1);
    QCOMPARE(r.boot.ComState, 0);
    QCOMPARE(r.view.closes, 1);
    QCOMPARE(r.bauds.last(), 38400);
    QCOMPARE(r.view.position, 0);
    QVERIFY(r.view.startEnabled);
    QVERIFY(!r.link.isOpen());
    // The log shows the sentences without their line breaks: the restart went out with CR LF on
    // both sides.
    QCOMPARE(r.view.log.mid(0, 4), (QStringList{"Sending Initstring.", "SER_Out: _____$PKSV,SET,RESET*09",
                                       "SER_Out: ___KSbootload", "SER_In: BootL Ver: 2.04"}));
    QVERIFY(r.view.log.contains("Got init sequence"));
    QVERIFY(r.view.log.contains("SER_Out: ______DataStart"));
}

void TestBootLoader::bootloaderScripts_data()
{
    QTest::addColumn<QByteArrayList>("answers"); // one answer per tick after the opening block
    QTest::addColumn<QList<int>>("blocks");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("finished");

    // "Done" counts as success only when the last block has gone out and no corruption was
    // reported. The rows below try each of these conditions.
    const QString ok = "information|Information|Update successfully finished.";
    const QString failed = "error|Error|Update failed!";
    // "Repeat" sends the last 100 bytes again and logs "Transmission finished" again, hence 100
    // twice in the blocks and a count of 2.
    QTest::newRow("repeat after the last block")
        << QByteArrayList{"Next\r\n", "Next\r\n", "Repeat\r\n", "Done\r\n"} << QList<int>{32, 1552, 100, 100}
        << QStringList{ok} << 2;
    QTest::newRow("repeat of the opening block")
        << QByteArrayList{"Repeat\r\n", "Next\r\n", "Next\r\n", "Done\r\n"} << QList<int>{32, 32, 1552, 100}
        << QStringList{ok} << 1;
    QTest::newRow("done before the last block") << QByteArrayList{"Next\r\n", "Done\r\n"} << QList<int>{32, 1552}
                                                << QStringList{failed} << 0;
    // Both lines arrive in one delivery, within a single tick. The corruption box still has to
    // come first and the failure box second.
    QTest::newRow("data corrupted after the last block")
        << QByteArrayList{"Next\r\n", "Next\r\n", "Data Corrupted\r\nDone\r\n"} << QList<int>{32, 1552, 100}
        << QStringList{"error|ERROR|Data currupted - Cancel", failed} << 1;
    QTest::newRow("data corrupted midway") << QByteArrayList{"Next\r\n", "Data Corrupted\r\n", "Done\r\n"}
                                           << QList<int>{32, 1552} << QStringList{"error|ERROR|Data currupted - Cancel", failed}
                                           << 0;
}

void TestBootLoader::bootloaderScripts()
{
    QFETCH(QByteArrayList, answers);
    QFETCH(QList<int>, blocks);
    QFETCH(QStringList, boxes);
    QFETCH(int, finished);

    Rig& r = *m_rig;
    r.writeFile(Header + payload(32 + 1552 + 100));
    r.runToOpeningBlock();
    for (const QString& b : boxes)
        r.view.expect(b);
    for (const QByteArray& answer : answers) {
        r.link.deliver(answer);
        // One tick per answer lets the state machine act before the next line arrives.
        r.time.advance(1);
    }
    QCOMPARE(r.blockSizes(), blocks);
    QCOMPARE(r.view.log.count("Transmission finished"), finished);
    QCOMPARE(r.boot.ComState, 0);
    QCOMPARE(r.view.closes, 1);
    QCOMPARE(r.bauds.last(), 38400);
}

void TestBootLoader::doneWhileTheCorruptionBoxIsOpen()
{
    Rig& r = *m_rig;
    r.writeFile(Header + payload(32 + 100));
    r.runToOpeningBlock();
    r.link.deliver("Next\r\n");
    r.time.advance(1);
    r.view.expect("error|ERROR|Data currupted - Cancel");
    r.view.expect("error|Error|Update failed!");
    // Delivers "Done" from inside the open corruption box, as an event loop running under a modal
    // box would. The hook runs during the deliver() below, while the rig is still alive.
    r.view.whileOpen = [&r] { r.link.deliver("Done\r\n"); };
    r.link.deliver("Data Corrupted\r\n");
    QCOMPARE(r.boot.ComState, 10); // the later "Done" decides, not the box closed after it
    r.time.advance(1);
    QCOMPARE(r.boot.ComState, 0);
    QCOMPARE(r.view.closes, 1);
}

void TestBootLoader::wrongBootloader()
{
    Rig& r = *m_rig;
    r.writeFile(Header + payload(100));
    r.view.expect("information|Information|Wrong Bootloader!");
    // The helper goes on delivering and ticking after the refusal, so the two writes counted below
    // also show that the "BOOTLDR INITIALIZED" right behind the version starts nothing.
    r.runToOpeningBlock("BootL Ver: 1.9\r\n");
    QCOMPARE(r.link.written.size(), 2); // restart and wake-up, no data
    QCOMPARE(r.view.closes, 1);
    QVERIFY(r.view.log.contains("Wrong Bootloader!"));
    QVERIFY(!r.bauds.contains(115200));
    QVERIFY(!r.link.isOpen());
}

void TestBootLoader::strayLinesOutsideATransfer_data()
{
    QTest::addColumn<bool>("afterTransfer");
    QTest::addColumn<QByteArray>("line");
    // Two situations times five lines make ten rows.
    for (const bool after : {false, true}) {
        const char* when = after ? "after a transfer" : "before any transfer";
        for (const char* line : {"Repeat\r\n", "Done\r\n", "Next\r\n", "BOOTLDR INITIALIZED\r\n", "Data Corrupted\r\n"})
            QTest::addRow("%s: %s", when, QByteArray(line).trimmed().constData()) << after << QByteArray(line);
    }
}

void TestBootLoader::strayLinesOutsideATransfer()
{
    QFETCH(bool, afterTransfer);
    QFETCH(QByteArray, line);
    Rig& r = *m_rig;
    // 40 bytes make an opening block of 32 and a last one of 8, so a single "Next" completes the
    // transfer.
    r.writeFile(Header + payload(40));
    if (afterTransfer) {
        r.runToOpeningBlock();
        r.link.deliver("Next\r\n");
        r.time.advance(1);
        r.view.expect("information|Information|Update successfully finished.");
        r.link.deliver("Done\r\n");
        r.time.advance(1);
        QCOMPARE(r.view.closes, 1);
    }
    QVERIFY(r.boot.windowOpened("ttyBoot"));
    r.link.written.clear();
    // An accepted version line goes first, so the stray line is ignored because no update was
    // started, not because the bootloader was refused.
    r.link.deliver("BootL Ver: 2.04\r\n" + line);
    r.time.advance(10);
    QVERIFY(r.link.written.isEmpty());
    QCOMPARE(r.boot.ComState, 0);
    QVERIFY(r.view.startEnabled);
}

void TestBootLoader::fileChangesDuringTransfer_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("file shrinks") << false;
    QTest::newRow("file removed") << true;
}

void TestBootLoader::fileChangesDuringTransfer()
{
    QFETCH(bool, remove);
    Rig& r = *m_rig;
    r.writeFile(Header + payload(32 + 1552 + 100));
    r.runToOpeningBlock();
    r.link.deliver("Next\r\n");
    r.time.advance(1);
    QCOMPARE(r.blockSizes(), (QList<int>{32, 1552}));
    // On POSIX systems a removed file stays readable through an open handle, so this row needs the
    // path to be looked at again for each block. The shrunk file keeps 50 of the last 100 bytes,
    // and the short rest must not be sent.
    if (remove)
        QVERIFY(QFile::remove(r.path));
    else
        QVERIFY(QFile::resize(r.path, Header.size() + 32 + 1552 + 50));

    r.view.expect("error|Error|Update failed!");
    r.link.deliver("Next\r\n");
    r.time.advance(5);
    QCOMPARE(r.blockSizes(), (QList<int>{32, 1552})); // no further block
    QVERIFY(!r.view.log.contains("Transmission finished"));
    QCOMPARE(r.boot.ComState, 0);
    QCOMPARE(r.view.closes, 1);
    QCOMPARE(r.bauds.last(), 38400);
}

void TestBootLoader::startChecks_data()
{
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QString>("file"); // "" = no path, "missing", "noheader"
    // Compared as a beginning only, so "Failed to open " matches whatever follows it.
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("box");

    QTest::newRow("port not open") << false << "update.ksv" << "Please press \"Connect\" to COM-Port first."
                                   << "warning|Warning|Close this window and then \"Connect\" to COM-Port first.";
    QTest::newRow("no file chosen") << true << "" << "Please choose \"Update file\" first."
                                    << "warning|Warning|Please choose \"Update file\" first.";
    QTest::newRow("file missing") << true << "missing.ksv" << "Failed to open " << "warning|Warning|Please open update file!";
    QTest::newRow("no header end") << true << "noheader.ksv" << "Failed to open "
                                   << "warning|Warning|Please open update file!";
}

void TestBootLoader::startChecks()
{
    QFETCH(bool, portOpen);
    QFETCH(QString, file);
    QFETCH(QString, log);
    QFETCH(QString, box);
    Rig& r = *m_rig;
    r.writeFile(Header + payload(64));
    QFile noHeader(r.dir.filePath("noheader.ksv"));
    QVERIFY(noHeader.open(QIODevice::WriteOnly));
    // No blank line follows, so the end of the header cannot be found.
    noHeader.write("SWver: 1\r\nno end\r\n");
    noHeader.close();
    if (portOpen)
        QVERIFY(r.boot.windowOpened("ttyBoot"));
    r.view.expect(box);
    r.boot.startUpdate(file.isEmpty() ? QString() : r.dir.filePath(file));
    // Longer than the 1 ms and 500 ms steps of a real start, so a transfer begun by mistake would
    // have written its restart by now.
    r.time.advance(600);
    QVERIFY(r.link.written.isEmpty());
    QCOMPARE(r.boot.ComState, 0);
    QVERIFY(r.view.log.last().startsWith(log));
}

void TestBootLoader::portCannotBeOpened_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("box");
    QTest::newRow("busy") << QString() << "error|ERROR|Could not open COM-Port for bootloader.";
    QTest::newRow("no permission") << "Permission denied: add your user to the group dialout and log in again."
                                   << "error|ERROR|Could not open COM-Port for bootloader.\r\n"
                                      "Permission denied: add your user to the group dialout and log in again.";
}

void TestBootLoader::portCannotBeOpened()
{
    QFETCH(QString, hint);
    QFETCH(QString, box);
    Rig& r = *m_rig;
    r.link.failOpen = true;
    r.link.failOpenHint = hint;
    // Expected beforehand, because the box opens inside windowOpened(), which then closes the
    // window itself and returns false.
    r.view.expect(box);
    QVERIFY(!r.boot.windowOpened("ttyBusy"));
    QCOMPARE(r.view.closes, 1);
    QCOMPARE(r.bauds, QList<qint32>{38400});
}

void TestBootLoader::closingMidTransferKeepsStateAndStartsAgain()
{
    Rig& r = *m_rig;
    const QByteArray data = payload(32 + 100);
    r.writeFile(Header + data);
    r.runToOpeningBlock();
    r.boot.windowClosed();
    QVERIFY(!r.link.isOpen());
    // Closing the window shuts the port but leaves the state where it was. The next opening has to
    // make the old state harmless.
    QCOMPARE(r.boot.ComState, 6);

    QVERIFY(r.boot.windowOpened("ttyBoot"));
    QVERIFY(r.view.startEnabled);
    r.link.written.clear();
    r.link.deliver("Next\r\n"); // the old transfer is over: nothing is sent
    r.time.advance(5);
    QVERIFY(r.link.written.isEmpty());

    r.boot.startUpdate(r.path);
    r.time.advance(1);
    // The new start begins again with the restart sentence instead of going on from state 6.
    QCOMPARE(r.boot.ComState, 2);
    QVERIFY(r.link.written.value(0).startsWith("\r\n_____$PKSV,SET,RESET*"));
}

QTEST_GUILESS_MAIN(TestBootLoader)
#include "tst_bootloader.moc"
