// The simulated bootloader: block protocol, its faults, the image format with its CRC, and how
// the transponder model enters and leaves it.

#include "Bootloader.h"
#include "FirmwareImage.h"
#include "SimRig.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fills the image with a pattern that repeats after 256 bytes. A block of 1552 bytes is no
// multiple of that (6 * 256 + 16), so neighbouring blocks differ (byte 0 is 7, byte 1552 is 247)
// and a lost or doubled block shows up when the images are compared.
QByteArray testImage(int size)
{
    QByteArray image;
    for (int i = 0; i < size; ++i)
        image += char((i * 31 + 7) & 0xFF);
    return image;
}

const QByteArray Wake = "\r\n___KSbootload\r\n";
const QByteArray DataStart = "______DataStart";

// Sends the payload block by block the way the update program does, answering each answer;
// returns all answers in order.
QByteArrayList runTransfer(Bootloader& boot, const QByteArray& payload, int chunk)
{
    // The wake-up word has to bring at least one answer, because the loop below reads
    // answers.last().
    QByteArrayList answers = boot.feed(Wake);
    answers += boot.feed(DataStart);
    qsizetype pos = 0;
    int blockSize = FirmwareImage::OpeningBlockSize;
    QByteArray lastBlock;
    // pos may equal the payload size, so that a "Repeat" for the last block still gets its resend.
    while (!boot.finished() && pos <= payload.size()) {
        QByteArray block = answers.last() == "Repeat\r\n" ? lastBlock : payload.mid(pos, blockSize);
        // Position and block size move on only with a fresh block; a resend leaves both alone. The
        // first block has 32 bytes, the later ones up to 1552.
        if (answers.last() != "Repeat\r\n") {
            pos += block.size();
            blockSize = Bootloader::BlockSize;
        }
        lastBlock = block;
        // The payload is used up but the bootloader still waits; without this exit the loop would
        // never end.
        if (block.isEmpty())
            break;
        // Pieces are cut within one block and never span two. With a chunk larger than the block
        // it goes out whole.
        for (qsizetype i = 0; i < block.size(); i += chunk)
            answers += boot.feed(block.mid(i, chunk));
    }
    return answers;
}

QByteArrayList nexts(int n) { return QByteArrayList(n, "Next\r\n"); }

// The second line alone is what the old bootloader sends, see the last row of faults_data().
const QByteArrayList Announce = {"BootL Ver: 2.04\r\n", "BOOTLDR INITIALIZED\r\n"};

} // namespace

// The format, transfer and fault tests use FirmwareImage and Bootloader alone, with runTransfer()
// in the part of the update program. The model tests send the same bytes through SimRig and also
// check when the transponder changes between firmware and bootloader.
class TestSimBootloader : public QObject {
    Q_OBJECT
private slots:
    void imageFormat();
    void transfer_data();
    void transfer();
    void faults_data();
    void faults();
    void modelEntersOnlyOnTheUpdateRestart();
    void modelInstallsFirmware();
    void modelGivesUpWithoutWakeUp();
};

void TestSimBootloader::imageFormat()
{
    // The usual check value of CRC-32: the checksum of the nine digits "123456789".
    QCOMPARE(FirmwareImage::crc32("123456789"), 0xCBF43926u);
    const QByteArray image = testImage(100);
    const QByteArray file = FirmwareImage::makeUpdateFile(image, "2.13", 3, 7);
    const QByteArray header = "SWver: 2.13\r\nHWmin: 3\r\nHWmax: 7\r\n\r\n";
    QVERIFY(file.startsWith(header));
    QCOMPARE(file.size(), header.size() + 32 + 100);
    const FirmwareImage::OpeningBlock b = FirmwareImage::parseOpeningBlock(file.mid(header.size(), 32));
    QVERIFY(b.valid);
    QCOMPARE(b.length, 100u);
    QCOMPARE(b.crc, FirmwareImage::crc32(image));
    QCOMPARE(b.version, QByteArray("2.13"));
    // A block of the right length is still refused when its content is not that of an opening
    // block.
    QVERIFY(!FirmwareImage::parseOpeningBlock(QByteArray(32, 'B')).valid);
    // A comma would also split the version field in the comma-separated VER answer.
    QVERIFY(!FirmwareImage::isValidVersion("2,13"));
}

void TestSimBootloader::transfer_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("nexts");   // after the opening block and every block but the last
    QTest::newRow("one byte") << 1 << 4096 << 1;
    // An exactly full block is the last one and gets "Done", so the single "Next" belongs to the
    // opening block. One byte more, as in the following row, makes a second block and a second
    // "Next".
    QTest::newRow("one full block") << 1552 << 4096 << 1;
    QTest::newRow("block and a byte") << 1553 << 4096 << 2;
    QTest::newRow("32+1552+100 byte by byte") << 1652 << 1 << 2;
    // The opening block and three full blocks give four "Next". Pieces of 97 bytes cut a full
    // block into 16 and the last 100 bytes into 97 + 3.
    QTest::newRow("several blocks in odd pieces") << 3 * 1552 + 100 << 97 << 4;
}

void TestSimBootloader::transfer()
{
    QFETCH(int, size);
    QFETCH(int, chunk);
    QFETCH(int, nexts);
    const QByteArray image = testImage(size);
    Bootloader boot;
    const QByteArrayList answers =
        runTransfer(boot, FirmwareImage::makeOpeningBlock(image, "3.0") + image, chunk);
    // The column variable hides the helper of the same name, hence the ::.
    QCOMPARE(answers, Announce + ::nexts(nexts) + QByteArrayList{"Done\r\n"});
    QVERIFY(boot.succeeded());
    QCOMPARE(boot.image(), image);
    QCOMPARE(boot.version(), QByteArray("3.0"));
}

void TestSimBootloader::faults_data()
{
    QTest::addColumn<int>("repeatBlock");
    QTest::addColumn<int>("corruptBlock");
    QTest::addColumn<bool>("oldVersion");
    QTest::addColumn<bool>("badCrc");
    QTest::addColumn<QByteArrayList>("answers");
    // "Done" also ends a failed transfer, so it means success only when no "Data Corrupted" came
    // before it.
    const QByteArrayList corrupted = {"Data Corrupted\r\n", "Done\r\n"};
    const QByteArrayList done = {"Done\r\n"};
    const QByteArrayList repeat = {"Repeat\r\n"};
    // Image of 32 + 1552 + 100 bytes: blocks 0 (opening), 1 and 2.
    QTest::newRow("repeat opening block") << 0 << -1 << false << false << Announce + repeat + nexts(2) + done;
    QTest::newRow("repeat last block") << 2 << -1 << false << false << Announce + nexts(2) + repeat + done;
    QTest::newRow("corrupted at block 1") << -1 << 1 << false << false << Announce + nexts(1) + corrupted;
    // A wrong CRC is noticed after the last block, so both earlier blocks still get their "Next".
    // The corrupted block 1 in the row above ends the transfer at once.
    QTest::newRow("bad CRC") << -1 << -1 << false << true << Announce + nexts(2) + corrupted;
    QTest::newRow("old bootloader") << -1 << -1 << true << false
                                    << QByteArrayList{"BOOTLDR INITIALIZED\r\n"} + nexts(2) + done;
}

void TestSimBootloader::faults()
{
    QFETCH(int, repeatBlock);
    QFETCH(int, corruptBlock);
    QFETCH(bool, oldVersion);
    QFETCH(bool, badCrc);
    QFETCH(QByteArrayList, answers);
    const QByteArray image = testImage(1652);
    QByteArray payload = FirmwareImage::makeOpeningBlock(image, "3.0") + image;
    // Byte 40 is byte 8 of the image, behind the 32 bytes of the opening block. It is changed
    // after the opening block was made, so the CRC stored there no longer fits.
    if (badCrc)
        payload[40] = char(payload[40] ^ 0x01);
    Bootloader::Faults f;
    f.repeatBlock = repeatBlock;
    f.corruptBlock = corruptBlock;
    f.oldVersion = oldVersion;
    Bootloader boot(f);
    QCOMPARE(runTransfer(boot, payload, 4096), answers);
    QCOMPARE(boot.succeeded(), answers.last() == "Done\r\n" && !answers.contains("Data Corrupted\r\n"));
}

void TestSimBootloader::modelEntersOnlyOnTheUpdateRestart()
{
    SimRig rig;
    // An ordinary restart comes back as the firmware, which ignores the wake-up word.
    rig.command("PKSV,SET,RESET");
    rig.time.advance(2000);
    rig.clear();
    rig.model.receive(1, Wake);
    QVERIFY(!rig.model.inBootloader());
    QVERIFY(rig.sent.isEmpty());
    // The update program's restart text: CR LF, five "_", the framed sentence.
    rig.model.receive(1, "\r\n_____" + SimNmea::frame("PKSV,SET,RESET"));
    QVERIFY(rig.model.inBootloader());
    rig.command("PKSV,GET,MMSI", 2);
    // 3 s stay below the 5 s after which the bootloader gives up, see modelGivesUpWithoutWakeUp().
    rig.time.advance(3000);
    QVERIFY(rig.sent.isEmpty());   // no output while the bootloader waits, no answers on other links
}

void TestSimBootloader::modelInstallsFirmware()
{
    QTemporaryDir dir;
    SimConfig config;
    config.firmwareOut = dir.filePath(QStringLiteral("fw.bin"));
    SimRig rig(config);
    const QByteArray image = testImage(2000);
    // Restart, wake-up word and data start arrive in one piece, so the model has to hand the rest
    // of the bytes to the bootloader in the middle of a buffer.
    rig.model.receive(0, "\r\n_____" + SimNmea::frame("PKSV,SET,RESET") + Wake + DataStart);
    rig.model.receive(0, FirmwareImage::makeOpeningBlock(image, "2.20"));
    rig.model.receive(0, image.left(1552));
    rig.clear();
    // The remaining 448 bytes are the last block. The output was cleared before, so "Done" must be
    // the one line on the link.
    rig.model.receive(0, image.mid(1552));
    QCOMPARE(rig.lines(0), QByteArrayList{"Done"});
    // The line goes up to 115200 baud for the transfer and returns to 38400 afterwards.
    QCOMPARE(rig.speeds, (QList<int>{115200, 38400}));
    QFile out(config.firmwareOut);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), image);
    rig.time.advance(2000);
    QVERIFY(rig.ask("AIAIQ,VER", 0).contains(",2.20,"));
}

void TestSimBootloader::modelGivesUpWithoutWakeUp()
{
    SimRig rig;
    rig.model.receive(0, "\r\n_____" + SimNmea::frame("PKSV,SET,RESET"));
    // One millisecond before the 5 s limit the bootloader must still be waiting, and at the limit
    // it must be gone.
    rig.time.advance(4999);
    QVERIFY(rig.model.inBootloader());
    rig.time.advance(1);
    QVERIFY(!rig.model.inBootloader());
    rig.time.advance(2000);
    QVERIFY(!rig.ask("PKSV,GET,MMSI", 0).isEmpty());
}

QTEST_GUILESS_MAIN(TestSimBootloader)
#include "tst_sim_bootloader.moc"
