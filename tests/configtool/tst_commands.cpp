// The sentence bodies sent to the transponder: encodings of the values they carry.

#include "DeviceCommands.h"

#include <QtTest>

using namespace DeviceCommands;

// Compares sentence bodies built by the DeviceCommands functions with the exact text expected.
// Each row calls one builder while the table is set up, and body() only compares the two strings.
// The bodies carry neither the leading "$" nor a checksum.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void body_data();
    void body();
};

void TestCommands::body_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mmsi padded to 9 digits") << setMMSI(1234567) << "PKSV,SET,MMSI,001234567";
    QTest::newRow("mmsi full") << setMMSI(211234560) << "PKSV,SET,MMSI,211234560";
    // The first field is the squared distance, 6 * 6 = 36; the second has one bit per output, 2
    // for the second output alone.
    QTest::newRow("6 nm on output 2") << setDFilt(2, false, true) << "PKSV,SET,DFILT,36,2";
    // 99 * 99 = 9801, and both outputs give 1 + 2 = 3.
    QTest::newRow("99 nm on both") << setDFilt(6, true, true) << "PKSV,SET,DFILT,9801,3";
    QTest::newRow("no filter") << setDFilt(0, false, false) << "PKSV,SET,DFILT,0,0";
    QTest::newRow("cpa half mile") << setCPA(0.5, 30, true) << "PKSV,SET,CPA,50,30,1";
    // The distance goes out in hundredths of a mile. 0.27 has no exact binary form, so the scaled
    // value must not slip to 26 by truncation.
    QTest::newRow("cpa 0.27 nm not 26") << setCPA(0.27, 6, false) << "PKSV,SET,CPA,27,6,0";
    QTest::newRow("gps outputs") << setGpsConf(3, 0) << "PKSV,SET,GPSCONF,2,3,0";
    // Name and call sign go out as given, without filling up to a fixed length.
    QTest::newRow("ssd not padded") << setSSD("DK5", "SEA GULL", 12, 3, 2, 3) << "AISSD,DK5,SEA GULL,12,3,2,3,0,AI";
    QTest::newRow("vsd") << setVSD(37) << "AIVSD,37,,,,,,,,";
    QTest::newRow("mux") << setMux(1, false, true) << "PKSV,SET,MUX,1,0,1";
    QTest::newRow("mux short") << setMuxShort(0) << "PKSV,SET,MUX,0";
    QTest::newRow("anchor") << setAnchor(55, true) << "PKSV,SET,ANCHOR,55,1";
    QTest::newRow("hook") << setHook(1, "2006", "2087", false) << "PKSV,SET,HOOK,1,2006,2087,0";
    QTest::newRow("gps force ext") << setGpsForceExt(true) << "PKSV,SET,GPS_FORCE_EXT,1";
    QTest::newRow("silent") << setSM(true) << "PKSV,SET,SM,1";
    QTest::newRow("get keyword") << get(Keyword::GPS_FORCE_EXT) << "PKSV,GET,GPS_FORCE_EXT";
    QTest::newRow("get led") << get(Keyword::LED) << "PKSV,GET,LED";
    QTest::newRow("reports off") << debug(Report::SD, false) << "PKSV,DEBUG,SD,0";
    QTest::newRow("reports on") << debug(Report::ADC, true) << "PKSV,DEBUG,ADC,1";
}

void TestCommands::body()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
