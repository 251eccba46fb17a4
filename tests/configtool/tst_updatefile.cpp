// The update file's header: where it ends, the version lines it carries, and the hardware check.

#include "UpdateFile.h"

#include <QBuffer>
#include <QtTest>

// Feeds small in-memory files to UpdateFile::readHeader and version ranges to
// UpdateFile::hardwareFits, one table row at a time. Qt Test runs header and hardwareFits once per
// row of the slot with the same name plus _data, and QFETCH finds a column by its name and type,
// so both slots must change together. The header rows check the parsed fields and also where the
// device is left, because the payload is read on from that position.
class TestUpdateFile : public QObject {
    Q_OBJECT

private slots:
    void header_data();
    void header();
    void unreadableFile();
    void hardwareFits_data();
    void hardwareFits();
};

void TestUpdateFile::header_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("swVersion");
    QTest::addColumn<int>("hwMin");
    QTest::addColumn<int>("hwMax");
    // Compared only in rows that expect Ok; the empty payload in the other rows is a filler.
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("all three lines") << QByteArray("SWver: 2.13\r\nHWmin: 3\r\nHWmax: 7\r\n\r\nPAY") << int(UpdateHeader::Ok)
                                     << "2.13" << 3 << 7 << QByteArray("PAY");
    QTest::newRow("hardware lines missing count as 0")
        << QByteArray("SWver: 2.20\r\n\r\nX") << int(UpdateHeader::Ok) << "2.20" << 0 << 0 << QByteArray("X");
    // The lower-case swver line comes first, yet 3 is expected and not 9: keys match by exact
    // case.
    QTest::newRow("other lines shown, not evaluated")
        << QByteArray("Brelix2 firmware\r\nswver: 9\r\nSWver: 3\r\n\r\n\x01") << int(UpdateHeader::Ok) << "3" << 0 << 0
        << QByteArray("\x01");
    // HWmax is still expected as 7, so a bad HWmin must not end the evaluation of the later lines.
    QTest::newRow("HWmin not an integer") << QByteArray("SWver: 2\r\nHWmin: three\r\nHWmax: 7\r\n\r\nP")
                                          << int(UpdateHeader::BadHwVersion) << "2" << 0 << 7 << QByteArray();
    QTest::newRow("HWmax empty") << QByteArray("HWmax: \r\n\r\nP") << int(UpdateHeader::BadHwVersion) << QString() << 0
                                 << 0 << QByteArray();
    QTest::newRow("four LF only") << QByteArray("SWver: 1.5\nHWmax: 9\n\n\n\nP") << int(UpdateHeader::Ok) << "1.5" << 0
                                  << 9 << QByteArray("P");
    // Six line-end characters follow the version. The first four close the header, so the offset
    // is 8 + 4 = 12 and the last CR LF stays in the payload.
    QTest::newRow("line end after the run belongs to the payload")
        << QByteArray("SWver: 1\r\n\r\n\r\nP") << int(UpdateHeader::Ok) << "1" << 0 << 0 << QByteArray("\r\nP");
    // Two runs of three, parted by P: the count must restart at P, or 3 + 3 would pass as an end.
    // The version is reported even so.
    QTest::newRow("three line ends are no end") << QByteArray("SWver: 1\r\n\rP\r\n\r") << int(UpdateHeader::NoHeaderEnd)
                                                << "1" << 0 << 0 << QByteArray();
    QTest::newRow("empty file") << QByteArray() << int(UpdateHeader::NoHeaderEnd) << QString() << 0 << 0 << QByteArray();
}

void TestUpdateFile::header()
{
    QFETCH(QByteArray, file);
    QFETCH(int, result);
    QFETCH(QString, swVersion);
    QFETCH(int, hwMin);
    QFETCH(int, hwMax);
    QFETCH(QByteArray, payload);

    QBuffer in(&file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const UpdateHeader h = UpdateFile::readHeader(in);
    QCOMPARE(int(h.result), result);
    QCOMPARE(h.swVersion, swVersion);
    QCOMPARE(h.hwMin, hwMin);
    QCOMPARE(h.hwMax, hwMax);
    // Both results mean that the header's end was found, so the text and the offset hold even when
    // a hardware line is bad.
    if (h.result == UpdateHeader::Ok || h.result == UpdateHeader::BadHwVersion) {
        QCOMPARE(h.text, file.left(h.payloadOffset));
        QCOMPARE(in.pos(), h.payloadOffset);
    }
    // Has to follow the position check, since readAll moves the device to its end.
    if (h.result == UpdateHeader::Ok)
        QCOMPARE(in.readAll(), payload);
}

void TestUpdateFile::unreadableFile()
{
    QTemporaryDir dir;
    QCOMPARE(int(UpdateFile::readHeader(dir.filePath("missing.ksv")).result), int(UpdateHeader::Unreadable));
}

void TestUpdateFile::hardwareFits_data()
{
    QTest::addColumn<int>("hwMin");
    QTest::addColumn<int>("hwMax");
    QTest::addColumn<QString>("hwVer");
    QTest::addColumn<bool>("fits");

    QTest::newRow("above") << 3 << 7 << "8" << false;
    QTest::newRow("below") << 3 << 7 << "2" << false;
    QTest::newRow("within") << 3 << 7 << "5" << true;
    QTest::newRow("bounds included") << 3 << 7 << "7" << true;
    QTest::newRow("no version read yet") << 3 << 7 << "" << true;
    // Missing hardware lines leave the range 0 to 0, which shuts out device 1 and admits only
    // device 0.
    QTest::newRow("no hardware lines, device 1") << 0 << 0 << "1" << false;
    QTest::newRow("no hardware lines, device 0") << 0 << 0 << "0" << true;
}

void TestUpdateFile::hardwareFits()
{
    QFETCH(int, hwMin);
    QFETCH(int, hwMax);
    QFETCH(QString, hwVer);
    QFETCH(bool, fits);
    UpdateHeader h;
    h.hwMin = hwMin;
    h.hwMax = hwMax;
    QCOMPARE(UpdateFile::hardwareFits(h, hwVer), fits);
}

QTEST_GUILESS_MAIN(TestUpdateFile)
#include "tst_updatefile.moc"
