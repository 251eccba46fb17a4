// The reply parsers as one table: a line offered while a request state is outstanding, the
// value it gives (none = not taken as the answer) and what it leaves in the device records.
// No window is built.

#include "ReplyParsers.h"
#include "SimProcess.h"

#include <QtTest>

using namespace Reply;
using Value = std::optional<DeviceReply>;
// A wrapper, so the table's meta type does not ask for an ordering the values do not have.
struct Expected {
    Value value;
};
// The column types of the table travel through QVariant, so each type of our own has to be known
// to the meta type system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(TScanStatus)
Q_DECLARE_METATYPE(Expected)

namespace {

// Builds the complete sentence round a body and strips the line end, so that answer() can add its
// own CR.
QString line(const char* body) { return QString::fromLatin1(SimProcess::frame(body).trimmed()); }

// The record fields the parsers write: version texts, anchor switch state, hardware silent mode.
QString recordOf(const UnitStatic& r)
{
    // Puts what the parsers store into one comparable text. The row "ver S variant" leaves
    // "SN4711/3.36/8|0|0": serial number, software, hardware, then anchor switch and hardware
    // silent mode. The product name in the sentence appears nowhere in it.
    return QStringLiteral("%1/%2/%3|%4|%5")
        .arg(r.OwnShip.SNO, r.OwnShip.SWver, r.OwnShip.HWver)
        .arg(r.DUT_Status.Anchor_Alarm_Switch)
        .arg(r.DUT_Status.SilMode_Hard ? 1 : 0);
}

// The text of records nobody has written to: three empty versions and two zeros.
const QString Untouched = QStringLiteral("//|0|0");

} // namespace

class TestParsers : public QObject {
    Q_OBJECT

private slots:
    void answer_data();
    void answer();
    void identification();
    void derivedTexts_data();
    void derivedTexts();
};

void TestParsers::answer_data()
{
    QTest::addColumn<TScanStatus>("status");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Expected>("expected");
    QTest::addColumn<QString>("record");

    // The record defaults to Untouched, so a row that names none also checks that the parser left
    // the device records alone.
    auto row = [](const char* name, TScanStatus status, const char* body, Value value, QString record = Untouched) {
        QTest::newRow(name) << status << line(body) << Expected{std::move(value)} << record;
    };
    // Nine zeros are still an answer. They must come back as a value, because none would mean that
    // the request is still open.
    row("mmsi not programmed", REQ_MMSI, "PKSV,RES,MMSI,000000000", Mmsi{"000000000"});
    row("mmsi programmed", REQ_MMSI, "PKSV,RES,MMSI,211234560", Mmsi{"211234560"});
    row("mmsi too short", REQ_MMSI, "PKSV,RES,MMSI,21", std::nullopt);
    // The sentence carries the call sign first and the name second, while StaticData starts with
    // the name. The @ padding goes, but the dimensions stay texts with their leading zeros.
    row("ssd padded", REQ_SSD, "AISSD,DK5@@@@,SEA GULL@@@@@@@@@@@@,012,003,02,03,0,AI",
        StaticData{"SEA GULL", "DK5", "012", "003", "02", "03"});
    row("ssd full width", REQ_SSD, "AISSD,ABCDEFG,ABCDEFGHIJKLMNOPQRST,511,000,63,00,0,AI",
        StaticData{"ABCDEFGHIJKLMNOPQRST", "ABCDEFG", "511", "000", "63", "00"});
    row("vsd pleasure craft", REQ_VSD, "AIVSD,037,,,,,,,,", ShipType{"37"});
    // The type is read by position, not as a field: the second and third characters after the
    // comma. From "037," that is "37", from "99," it is "9,".
    row("vsd two digits", REQ_VSD, "AIVSD,99,,,,,,,,", ShipType{"9,"});
    row("ver S variant", REQ_VER, "AIVER,1,1,SN4711,Brelix2,3.36,8", Version{true}, "SN4711/3.36/8|0|0");
    // Empty fields are dropped before the positions are counted, so "1,,1,SN9" reads like
    // "1,1,SN9" and the serial number is still found.
    row("ver plain, empty fields dropped", REQ_VER, "AIVER,1,,1,SN9, Brelix2,3.20,7", Version{false},
        "SN9/3.20/7|0|0");
    row("ver six fields taken, nothing stored", REQ_VER, "AIVER,1,SN1,X,3.3", Version{});
    // The texts are stored before the hardware number is checked. No value therefore does not mean
    // unchanged records, as "SN5/3.36/HW" shows.
    row("ver hardware not a number", REQ_VER, "AIVER,1,1,SN5,B,3.36,HW", std::nullopt, "SN5/3.36/HW|0|0");
    row("talker of ver not tested", REQ_VER, "GPVER,1,1,SN7,B,3.1,2", Version{false}, "SN7/3.1/2|0|0");
    row("nmeaspd 4800", REQ_BAUD, "PKSV,RES,NMEASPD,0", OutputBaud{0});
    row("nmeaspd other", REQ_BAUD, "PKSV,RES,NMEASPD,7", OutputBaud{1});
    row("mux short form hides outputs", REQ_MUX, "PKSV,RES,MUX,0", Mux{0, Mux::Group::Hidden, {}});
    row("mux with outputs", REQ_MUX, "PKSV,RES,MUX,1,0,1", Mux{1, Mux::Group::Shown, {false, true}});
    row("mux not a digit", REQ_MUX, "PKSV,RES,MUX,x,0,1", std::nullopt);
    row("alm no", REQ_ALM, "PKSV,RES,ALM,1", AlarmOutput{1});
    row("alm not a digit", REQ_ALM, "PKSV,RES,ALM,-", std::nullopt);
    row("vswr off", REQ_VSWR, "PKSV,RES,VSWR,1", Vswr{true});
    row("vswr on", REQ_VSWR, "PKSV,RES,VSWR,0", Vswr{false});
    // The two numbers after the leading 2 become list indices: 3 gives index 0, 1 and 2 both give
    // index 1, and 0 gives index 2.
    row("gpsconf all/none", REQ_GPS, "PKSV,RES,GPSCONF,2,3,0", GpsOutputs{0, 2});
    row("gpsconf norm/norm", REQ_GPS, "PKSV,RES,GPSCONF,2,1,2", GpsOutputs{1, 1});
    // The unit reports the range squared: 9 is 3 nm, 81 is 9 nm and 9801 is 99 nm. The last number
    // holds one bit for each output, so 1 is the first, 2 the second and 3 both.
    row("dfilt 9 is 3 nm", REQ_DFILT, "PKSV,RES,DFILT,00009,1", TargetFilter{1, Outputs{true, false}});
    row("dfilt 0 is no filter", REQ_DFILT, "PKSV,RES,DFILT,00000,3", TargetFilter{0, Outputs{true, true}});
    row("dfilt 50 is 6 nm", REQ_DFILT, "PKSV,RES,DFILT,00050,2", TargetFilter{2, Outputs{false, true}});
    row("dfilt 9801 is 99 nm", REQ_DFILT, "PKSV,RES,DFILT,09801,0", TargetFilter{6, Outputs{false, false}});
    // Without the second number the outputs are unknown, which is kept apart from both being off.
    row("dfilt range only", REQ_DFILT, "PKSV,RES,DFILT,00081", TargetFilter{3, std::nullopt});
    row("dfilt range not a number", REQ_DFILT, "PKSV,RES,DFILT,0x036,3", std::nullopt);
    row("cpa on", REQ_CPA, "PKSV,RES,CPA,0050,030,1", Cpa{50, 30, true});
    row("cpa off", REQ_CPA, "PKSV,RES,CPA,0027,006,0", Cpa{27, 6, false});
    row("cpa broken time", REQ_CPA, "PKSV,RES,CPA,0050,0x0,1", std::nullopt);
    // The last number goes two ways, into the value and into the anchor switch state of the
    // records.
    row("anchor by switch", REQ_ANCHOR, "PKSV,RES,ANCHOR,0055,0,1", Anchor{55, false, 1}, "//|1|0");
    row("anchor enabled", REQ_ANCHOR, "PKSV,RES,ANCHOR,0100,1,0", Anchor{100, true, 0});
    row("anchor broken", REQ_ANCHOR, "PKSV,RES,ANCHOR,0100,1,x", std::nullopt);
    row("switch anchor", REQ_SWH, "PKSV,RES,SWITCH,1", SwitchFunction{1});
    row("sm software", REQ_SIL, "PKSV,RES,SM,1,0", Silent{true});
    // Only the first number is the value. The second, the hardware switch, shows up in the records
    // alone.
    row("sm hardware", REQ_SIL, "PKSV,RES,SM,0,1", Silent{false}, "//|0|1");
    row("hook prop/ais", REQ_HOOK, "PKSV,RES,HOOK,1,2006,2087,0", Hook{1, "2006", "2087", false});
    row("hook prop/prop", REQ_HOOK, "PKSV,RES,HOOK,2,1001,3007,1", Hook{2, "1001", "3007", true});
    row("hook too short", REQ_HOOK, "PKSV,RES,HOOK,2,1001", std::nullopt);
    row("gps force ext on", REQ_DEMO, "PKSV,RES,GPS_FORCE_EXT,1", GpsForceExt{true});
    row("gps force ext off", REQ_DEMO, "PKSV,RES,GPS_FORCE_EXT,0", GpsForceExt{false});
    row("other keyword is not the answer", REQ_CPA, "PKSV,RES,ANCHOR,0055,0,1", std::nullopt);
    // The same line is taken under REQ_CPA above, so here it is the state alone that refuses it.
    row("nothing is awaited outside requests", ScanStart, "PKSV,RES,CPA,0050,030,1", std::nullopt);
}

void TestParsers::answer()
{
    QFETCH(TScanStatus, status);
    QFETCH(QString, line);
    QFETCH(Expected, expected);
    QFETCH(QString, record);
    UnitStatic records;
    // Serial lines keep their CR; the parsers must not care.
    QVERIFY(ReplyParsers::takeAwaitedAnswer(status, line + "\r", records) == expected.value);
    QCOMPARE(recordOf(records), record);
}

void TestParsers::identification()
{
    QVERIFY(ReplyParsers::isIdentification(line("PKSV,RES,MMSI,211234560")));
    // The keyword and its comma are enough, the number itself may be missing. A line cut off
    // inside the keyword is not enough.
    QVERIFY(ReplyParsers::isIdentification(line("PKSV,RES,MMSI,")));
    QVERIFY(!ReplyParsers::isIdentification(line("PKSV,RES,CPA,0050,030,1")));
    QVERIFY(!ReplyParsers::isIdentification(QStringLiteral("$PKSV,RES,MM")));
}

void TestParsers::derivedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half mile") << Cpa{50, 30, true}.nmText() << "0.5 nm";
    // Half a mile is 0.5 x 1852 = 926 metres. For 0.27 nm the product is 500.04, shown as 500.
    QTest::newRow("half mile in metres") << Cpa{50, 30, true}.metreText() << "926 meter";
    QTest::newRow("0.27 nm") << Cpa{27, 6, false}.nmText() << "0.27 nm";
    QTest::newRow("0.27 nm in metres") << Cpa{27, 6, false}.metreText() << "500 meter";
    QTest::newRow("one mile") << Cpa{100, 10, false}.nmText() << "1 nm";
    QTest::newRow("minutes") << Cpa{27, 6, false}.minuteText() << "6 minutes";
    QTest::newRow("anchor metres") << Anchor{55, false, 1}.metreText() << "55 meter";
    QTest::newRow("anchor feet") << Anchor{55, false, 1}.feetText() << "180 feet";
    // 30 metres are 98.4 feet, shown as 98.
    QTest::newRow("anchor feet rounded") << Anchor{30, false, 0}.feetText() << "98 feet";
}

void TestParsers::derivedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

QTEST_MAIN(TestParsers)
#include "tst_parsers.moc"
