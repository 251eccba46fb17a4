// The received-targets list and the own transmissions without a window: range and bearing,
// the row bookkeeping of ShipList and its grid, merging of reports, ageing, and the values of
// the "Sent data" page.

#include "AIS_Encoder.h"
#include "LinkFixture.h"
#include "LiveViews.h"
#include "UnitReceive.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace AisEncoder;

namespace {

// Feeds encoded AIS sentences through VDM_Packet into a ShipGrid and through VDO_Packet into a
// UnitSent, then compares the cell texts and replies that come out. The clock is an argument:
// reports and refresh passes take a time in days, built from T0, so ageing is tested without
// waiting. Tests make their own grid or sender and share no rows, but inside a test the order of
// packets and passes decides rows and ages. The timer test runs the same path through LiveViews,
// where an advanced test clock triggers the refreshes.
const double T0 = 46000.5; // some day at noon, in days

// A day has 1440 minutes, so the result can be added straight to T0: minutes(10.5) is about
// 0.00729 days. Seconds are added as n / 86400 for the same reason.
double minutes(double m) { return m / 1440.0; }

// at() throws when the index is past the end, so an encoder that yields nothing stops the test
// instead of handing on an empty line. A message of several sentences has to be looped over, as
// the message 5 test does.
QString line(const std::vector<std::string>& sentences, std::size_t i = 0) { return QString::fromStdString(sentences.at(i)); }

// Speed and course are in tenths: 62 is 6.2 knots and shows as "6 kn", 1234 is 123.4 degrees and
// shows as "123°". Tests that read those cells rely on these constants.
QString position18(uint32_t mmsi, double lat, double lon, AisEncoder::Source source = Source::VDM)
{
    Msg18 m;
    m.MMSI = mmsi;
    m.SOG = 62;
    m.COG = 1234;
    m.Lat = DegreesToRaw(lat);
    m.Lon = DegreesToRaw(lon);
    return line(EncodeSentences(m, source, 'B'));
}

// The speed of 105 is 10.5 knots and is expected as "11 kn", so a conversion that cut off the
// tenths instead of rounding would be noticed.
QString position1(uint32_t mmsi, double lat, double lon)
{
    Msg1 m;
    m.MMSI = mmsi;
    m.NavStatus = 0;
    m.SOG = 105;
    m.COG = 900;
    m.Lat = DegreesToRaw(lat);
    m.Lon = DegreesToRaw(lon);
    return line(EncodeSentences(m));
}

// Own position for most grid tests. A target at 54.5, 10.0 lies 30 minutes of latitude due north
// of it, which gives the "30.0 nm" and "0°" expected below.
const TGeoCoor Kiel{QStringLiteral("54.000000"), QStringLiteral("10.000000")};

class NoTone final : public TonePlayer {
public:
    // QFAIL marks the running test as failed but returns from play only; the test function that
    // caused the tone carries on.
    void play(int, int) override { QFAIL("no tone expected"); }
};

} // namespace

// QtTest finds tests through the private slots, so a new one must be declared here to run.
// rangeAndBearing_data is tied to rangeAndBearing by its name alone.
class TestTraffic : public QObject {
    Q_OBJECT

private slots:
    void rangeAndBearing_data();
    void rangeAndBearing();
    void firstVesselsFillRows();
    void expiredEntriesGoOverPasses();
    void onlyVesselRemovedThenRowReused();
    void deleteEmptiesGrid();
    void mmsiComparedAsText();
    void positionThenStaticMerge();
    void parts24AAnd24B();
    void ageTextAndRefresh();
    void suppressedAndUnlisted();
    void ownPositionReport();
    void ownStaticReports();
    void ownReportAges();
    void timerDuties();
};

// One minute of arc counts as one nautical mile, so a degree of latitude gives 60.0. The east and
// west rows lie on the equator because elsewhere a degree of longitude is shorter.
void TestTraffic::rangeAndBearing_data()
{
    QTest::addColumn<QString>("ownLat");
    QTest::addColumn<QString>("ownLon");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<bool>("fix");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("bearing");
    auto row = [](const char* name, const char* oLat, const char* oLon, const char* lat, const char* lon, bool fix,
                   const char* range, const char* bearing) {
        // Values are streamed in the order of the columns above. Most are strings, so two swapped
        // ones would not be caught by a type check.
        QTest::newRow(name) << QString::fromLatin1(oLat) << QString::fromLatin1(oLon) << QString::fromLatin1(lat)
                            << QString::fromLatin1(lon) << fix << QString::fromLatin1(range)
                            << QString::fromLatin1(bearing);
    };
    row("north, 60' apart", "54.0", "10.0", "55.0", "10.0", true, "60.0", "0");
    row("south", "54.0", "10.0", "53.0", "10.0", true, "60.0", "180");
    row("east on the equator", "0.0", "10.0", "0.0", "11.0", true, "60.0", "90");
    row("west on the equator", "0.0", "10.0", "0.0", "9.0", true, "60.0", "270");
    // Without a distance there is no direction; the row pins the 90 that comes out, so a changed
    // treatment of zero differences shows up.
    row("same position", "54.0", "10.0", "54.0", "10.0", true, "0.0", "90");
    // The longitude difference has to wrap: -179.9 - 179.9 = -359.8, and adding 360 leaves 0.2
    // degrees, or 12.0 nm to the east. Unwrapped it would be 21588 nm to the west.
    row("across 180 degrees eastwards", "0.0", "179.9", "0.0", "-179.9", true, "12.0", "90");
    row("across 180 degrees westwards", "0.0", "-179.9", "0.0", "179.9", true, "12.0", "270");
    // 91 and 181 are the AIS values for latitude and longitude not available. They are proper
    // numbers, so a check that the text parses would not be enough to reject them.
    row("own position unknown", "91", "181", "54.0", "10.0", true, "n.a.", "n.a.");
    row("no valid fix", "54.0", "10.0", "55.0", "10.0", false, "n.a.", "n.a.");
    row("target n.a.", "54.0", "10.0", "n.a.", "n.a.", true, "n.a.", "n.a.");
    row("empty own", "", "10.0", "55.0", "10.0", true, "n.a.", "n.a.");
    // The decimal comma must make the whole result "n.a." rather than count as 54 or 0.
    row("not a number", "54,0", "10.0", "55.0", "10.0", true, "n.a.", "n.a.");
}

void TestTraffic::rangeAndBearing()
{
    QFETCH(QString, ownLat);
    QFETCH(QString, ownLon);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(bool, fix);
    const TGeoCoor own{ownLat, ownLon}, target{lat, lon};
    // QTEST compares with the named column of the current row. Range and bearing are computed by
    // separate calls, so each has to reject unusable input by itself.
    QTEST(CalcRange(own, target, fix), "range");
    QTEST(CalcBearing(own, target, fix), "bearing");
}

void TestTraffic::firstVesselsFillRows()
{
    ShipGrid g;
    // RowCount() includes the title row, and an empty grid already has 3 rows. The first vessel
    // therefore fills row 1 without growth, and the second brings the count to 4.
    QCOMPARE(g.RowCount(), 3);
    QVERIFY(VDM_Packet(position18(211000001, 54.5, 10.0), false, g, Kiel, true, T0));
    QCOMPARE(g.RowCount(), 3);
    QCOMPARE(g.cell(MMSI, 1), QStringLiteral("211000001"));
    QCOMPARE(g.cell(AISClass, 1), QStringLiteral("B"));
    QCOMPARE(g.cell(SOG, 1), QStringLiteral("6 kn"));
    QCOMPARE(g.cell(COG, 1), QStringLiteral("123°"));
    QCOMPARE(g.cell(Range, 1), QStringLiteral("30.0 nm"));
    QCOMPARE(g.cell(Bearing, 1), QStringLiteral("0°"));
    QCOMPARE(g.cell(LastRep, 1), QStringLiteral("0:00"));
    QCOMPARE(g.cell(Lat, 1), QStringLiteral("54° 30.0000' N"));
    VDM_Packet(position1(211000002, 54.0, 10.0), false, g, Kiel, true, T0);
    QCOMPARE(g.RowCount(), 4);
    QCOMPARE(g.cell(MMSI, 2), QStringLiteral("211000002"));
    QCOMPARE(g.cell(AISClass, 2), QStringLiteral("A"));
    QCOMPARE(g.rowCount(), 3); // the model leaves out the title row
    // Values and titles in the middle of their cells, across and up and down.
    const Qt::Alignment centre = Qt::AlignCenter;
    // Model row 0 is cell row 1, so an index made for the model is one lower than the row given to
    // cell().
    QCOMPARE(g.data(g.index(0, MMSI), Qt::TextAlignmentRole).value<Qt::Alignment>(), centre);
    QCOMPARE(g.headerData(MMSI, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), centre);
    // A second report of the first vessel stays in its row.
    VDM_Packet(position18(211000001, 54.0, 10.5), false, g, Kiel, true, T0);
    QCOMPARE(g.RowCount(), 4);
    QCOMPARE(g.ShipList().size(), std::size_t(2));
    // The new position is on Kiel's latitude and to the east. The cell read "0°" before, so this
    // also proves that the row was rewritten, not just found.
    QCOMPARE(g.cell(Bearing, 1), QStringLiteral("90°"));
}

void TestTraffic::expiredEntriesGoOverPasses()
{
    ShipGrid g;
    // The grid is the view's model: rows added, updated and removed keep the model contract.
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::QtTest);
    VDM_Packet(position18(1001, 54.1, 10.0), false, g, Kiel, true, T0);
    VDM_Packet(position18(1002, 54.2, 10.0), false, g, Kiel, true, T0);
    VDM_Packet(position18(1003, 54.3, 10.0), false, g, Kiel, true, T0 + minutes(5));
    // Three vessels make five rows: the count grows with each vessel after the first, from 3 to 4
    // to 5.
    QCOMPARE(g.RowCount(), 5);
    // 1001 and 1002 are both 10.5 minutes old here and due to go, 1003 only 5.5. One pass still
    // removes just one of the two, so an expired vessel can stay listed until a later pass.
    g.Update_Rx_LastReport(Kiel, true, T0 + minutes(10.5));
    // The first went; the second moved into its place and waits for the next pass.
    QCOMPARE(g.ShipList().size(), std::size_t(2));
    QCOMPARE(g.RowCount(), 4);
    QCOMPARE(g.cell(MMSI, 1), QStringLiteral("1002"));
    QCOMPARE(g.cell(MMSI, 2), QStringLiteral("1003"));
    QCOMPARE(g.cell(MMSI, 3), QString());
    g.Update_Rx_LastReport(Kiel, true, T0 + minutes(10.6));
    QCOMPARE(g.ShipList().size(), std::size_t(1));
    QCOMPARE(g.RowCount(), 3);
    QCOMPARE(g.cell(MMSI, 1), QStringLiteral("1003"));
    // Reported at minute 5 and refreshed at 10.6, the age is 5.6 minutes, which is 5 minutes and
    // 36 seconds.
    QCOMPARE(g.cell(LastRep, 1), QStringLiteral("5:36"));
    // The index follows the move: a new report of 1003 lands in row 1.
    VDM_Packet(position18(1003, 54.4, 10.0), false, g, Kiel, true, T0 + minutes(11));
    QCOMPARE(g.RowCount(), 3);
    QCOMPARE(g.cell(LastRep, 1), QStringLiteral("0:00"));
}

void TestTraffic::onlyVesselRemovedThenRowReused()
{
    ShipGrid g;
    VDM_Packet(position18(1001, 54.1, 10.0), false, g, Kiel, true, T0);
    // The two passes bracket the expiry limit: an age of 9.9 minutes keeps the vessel, 10.1
    // removes it.
    g.Update_Rx_LastReport(Kiel, true, T0 + minutes(9.9));
    QCOMPARE(g.ShipList().size(), std::size_t(1));
    g.Update_Rx_LastReport(Kiel, true, T0 + minutes(10.1));
    QVERIFY(g.ShipList().empty());
    // Removing the only vessel takes a row away as well, from 3 to 2, and leaves row 1 blank. The
    // next vessel fills that blank row, so the count stays at 2, whereas a fresh grid has 3 rows
    // with one vessel.
    QCOMPARE(g.RowCount(), 2);
    QCOMPARE(g.cell(MMSI, 1), QString());
    VDM_Packet(position18(1002, 54.1, 10.0), false, g, Kiel, true, T0 + minutes(11));
    QCOMPARE(g.RowCount(), 2);
    QCOMPARE(g.cell(MMSI, 1), QStringLiteral("1002"));
}

void TestTraffic::deleteEmptiesGrid()
{
    ShipGrid g;
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (uint32_t m = 1001; m < 1006; ++m)
        VDM_Packet(position18(m, 54.1, 10.0), false, g, Kiel, true, T0);
    // Five vessels give seven rows, so Delete has to drop four to get back to the 3 of a fresh
    // grid.
    QCOMPARE(g.RowCount(), 7);
    g.Delete();
    QCOMPARE(g.RowCount(), 3);
    QVERIFY(g.ShipList().empty());
    QCOMPARE(g.cell(MMSI, 1), QString());
    QCOMPARE(g.cell(MMSI, 2), QString());
    // 1003 stood in row 3 before Delete. Landing in row 1 now shows that the lookup by MMSI was
    // emptied with the list; a leftover entry would point to a row that is gone.
    VDM_Packet(position18(1003, 54.1, 10.0), false, g, Kiel, true, T0);
    QCOMPARE(g.cell(MMSI, 1), QStringLiteral("1003"));
    QCOMPARE(g.RowCount(), 3);
}

void TestTraffic::mmsiComparedAsText()
{
    // The records are built by hand because the encoder takes the MMSI as a number, which cannot
    // carry a leading zero.
    ShipGrid g;
    ConfigCodec::TDynamic a;
    a.MMSI = "012345678";
    a.AISclass = "B";
    ConfigCodec::TDynamic b = a;
    b.MMSI = "12345678";
    g.AddDynamic(a, Kiel, true, T0);
    g.AddDynamic(b, Kiel, true, T0);
    // The third report must find the first entry again. A numeric comparison would merge both
    // vessels into one, and a failed lookup would make three.
    g.AddDynamic(a, Kiel, true, T0);
    QCOMPARE(g.ShipList().size(), std::size_t(2));
    QCOMPARE(g.cell(MMSI, 2), QStringLiteral("12345678"));
}

void TestTraffic::positionThenStaticMerge()
{
    ShipGrid g;
    VDM_Packet(position1(211000007, 54.5, 10.0), false, g, Kiel, true, T0);
    Msg5 m;
    m.MMSI = 211000007;
    m.CallSign = "DABC";
    m.ShipName = "NORDLICHT";
    m.ShipType = 70;
    m.DimA = 50;
    m.DimB = 20;
    m.DimC = 5;
    m.DimD = 7;
    // Message 5 is too long for one sentence and is split in two, so this is the test that covers
    // reassembly.
    const auto sentences = EncodeSentences(m, Source::VDM, 'A', 3);
    QCOMPARE(sentences.size(), std::size_t(2));
    // The first sentence alone holds no complete message; its part has to be kept until the second
    // arrives, so they go in one after the other and in order.
    for (const std::string& s : sentences)
        VDM_Packet(QString::fromStdString(s), false, g, Kiel, true, T0 + minutes(1));
    QCOMPARE(g.ShipList().size(), std::size_t(1));
    QCOMPARE(g.cell(ShipName, 1).trimmed(), QStringLiteral("NORDLICHT"));
    QCOMPARE(g.cell(CallSign, 1).trimmed(), QStringLiteral("DABC"));
    // Length is A + B = 50 + 20, beam is C + D = 5 + 7.
    QCOMPARE(g.cell(Dimension, 1), QStringLiteral("70m / 12m"));
    QVERIFY(!g.cell(ShipType, 1).isEmpty());
    // The position cells stay.
    QCOMPARE(g.cell(AISClass, 1), QStringLiteral("A"));
    QCOMPARE(g.cell(SOG, 1), QStringLiteral("11 kn"));
    QCOMPARE(g.cell(Range, 1), QStringLiteral("30.0 nm"));
    // The entry holds the message 5 data only.
    QVERIFY(g.ShipList().front().ShipName.starts_with("NORDLICHT"));
    // The age counts from the latest report of either kind. Comparing doubles exactly works
    // because both sides come from the same expression.
    QCOMPARE(g.ShipList().front().LastReport, T0 + minutes(1));
}

void TestTraffic::parts24AAnd24B()
{
    ShipGrid g;
    Msg24A a;
    a.MMSI = 211000009;
    a.Name = "SEA GULL";
    Msg24B b;
    b.MMSI = 211000009;
    b.ShipType = 37;
    b.VendorID = "KSV";
    b.CallSign = "DK5";
    b.DimA = 5;
    b.DimB = 4;
    b.DimC = 1;
    b.DimD = 2;
    VDM_Packet(line(EncodeSentences(a)), false, g, Kiel, true, T0);
    VDM_Packet(line(EncodeSentences(b)), false, g, Kiel, true, T0);
    QCOMPARE(g.ShipList().size(), std::size_t(1));
    // Part B came last and carries no name, so this shows that it leaves the name from part A
    // standing.
    QCOMPARE(g.cell(ShipName, 1).trimmed(), QStringLiteral("SEA GULL"));
    QCOMPARE(g.cell(CallSign, 1).trimmed(), QStringLiteral("DK5"));
    // 5 + 4 metres long and 1 + 2 metres wide, all four taken from part B.
    QCOMPARE(g.cell(Dimension, 1), QStringLiteral("9m / 3m"));
    QVERIFY(g.cell(VendID, 1).startsWith(QStringLiteral("KSV")));
    QVERIFY(!g.cell(ShipType, 1).isEmpty());
    // Static reports leave the position cells empty.
    QCOMPARE(g.cell(AISClass, 1), QString());
    QCOMPARE(g.cell(Range, 1), QString());
}

void TestTraffic::ageTextAndRefresh()
{
    ShipGrid g;
    VDM_Packet(position18(1001, 54.5, 10.0), false, g, Kiel, false, T0);
    // Without a fix the number is replaced but the unit is still appended, hence "n.a. nm" and
    // "n.a.°".
    QCOMPARE(g.cell(Range, 1), QStringLiteral("n.a. nm"));
    QCOMPARE(g.cell(Bearing, 1), QStringLiteral("n.a.°"));
    // Seven seconds on top of three minutes check that the seconds are padded to two digits.
    g.Update_Rx_LastReport(Kiel, true, T0 + minutes(3) + 7.0 / 86400);
    QCOMPARE(g.cell(LastRep, 1), QStringLiteral("3:07"));
    // The refresh takes the new fix and own position.
    QCOMPARE(g.cell(Range, 1), QStringLiteral("30.0 nm"));
    QCOMPARE(g.cell(Bearing, 1), QStringLiteral("0°"));
}

void TestTraffic::suppressedAndUnlisted()
{
    ShipGrid g;
    // The sentence itself is well formed, so the suppress flag alone accounts for the false.
    QVERIFY(!VDM_Packet(position18(1001, 54.5, 10.0), true, g, Kiel, true, T0));
    QVERIFY(!VDM_Packet(QString(), false, g, Kiel, true, T0));
    QVERIFY(!VDM_Packet(QStringLiteral("!AIVDM,garbage"), false, g, Kiel, true, T0));
    Msg14 m;
    m.MMSI = 1002;
    m.Text = "HELLO";
    // True means that the sentence was decoded, not that a vessel was listed: a safety text has
    // neither position nor static data and adds no entry.
    QVERIFY(VDM_Packet(line(EncodeSentences(m)), false, g, Kiel, true, T0));
    QVERIFY(g.ShipList().empty());
    // Serial lines keep their CR.
    QVERIFY(VDM_Packet(position18(1003, 54.5, 10.0) + QStringLiteral("\r"), false, g, Kiel, true, T0));
    QCOMPARE(g.cell(Range, 1), QStringLiteral("30.0 nm"));
}

void TestTraffic::ownPositionReport()
{
    TGeoCoor own{QStringLiteral("91"), QStringLiteral("181")};
    // UnitSent works on the caller's coordinate: reports passed to sent change own, as the checks
    // below show. So own has to outlive sent.
    UnitSent sent(own);
    Msg18 m;
    m.MMSI = 211234560;
    m.SOG = 62;
    m.COG = 900;
    m.PA = 1; // still shown as low accuracy
    m.Lat = DegreesToRaw(54.5);
    m.Lon = DegreesToRaw(10.25);
    // The replies come in a fixed order: the report line, the position, then the transmitter
    // state. They are picked by index, and std::get throws if another kind stands in that place.
    const auto values = sent.VDO_Packet(line(EncodeSentences(m, Source::VDO, 'B')), false, T0);
    QCOMPARE(values.size(), std::size_t(3));
    const auto pos = std::get<Reply::OwnPosition>(values[1]);
    QCOMPARE(pos.channel, QStringLiteral("B"));
    QCOMPARE(pos.mmsi, QStringLiteral("211234560"));
    QCOMPARE(pos.sog, QStringLiteral("6 knots"));
    QCOMPARE(pos.accuracy, QStringLiteral("Low ( > 10 m )"));
    QCOMPARE(pos.cog, QStringLiteral("90 degrees T"));
    QCOMPARE(pos.lat, QStringLiteral("54° 30.0000' N"));
    QCOMPARE(pos.time, QStringLiteral("0 minutes, 0 seconds"));
    QVERIFY(std::holds_alternative<Reply::TransmitterOk>(values[2]));
    QVERIFY(std::holds_alternative<Reply::OwnReportLine>(values[0]));
    QCOMPARE(own.Lat.toDouble(), 54.5);
    QCOMPARE(own.Lon.toDouble(), 10.25);
    // Position not available: labels and OwnCoord read "n.a.", so do range and bearing.
    Msg18 na;
    na.MMSI = 211234560;
    // Lat and Lon keep their defaults here, which encode as not available. The 54.5 and 10.25 of
    // the earlier report must be overwritten, or ranges would go on being measured from an old
    // position.
    const auto v2 = sent.VDO_Packet(line(EncodeSentences(na, Source::VDO)), false, T0);
    QCOMPARE(std::get<Reply::OwnPosition>(v2[1]).lat, QStringLiteral("n.a."));
    QCOMPARE(own, (TGeoCoor{QStringLiteral("n.a."), QStringLiteral("n.a.")}));
    QCOMPARE(CalcRange(own, Kiel, true), QStringLiteral("n.a."));
    // Suppressed, the same sentence yields no replies at all, not even the report line.
    QVERIFY(sent.VDO_Packet(line(EncodeSentences(na, Source::VDO)), true, T0).empty());
}

void TestTraffic::ownStaticReports()
{
    TGeoCoor own;
    UnitSent sent(own);
    Msg24A a;
    a.MMSI = 211234560;
    a.Name = "SEA GULL";
    auto values = sent.VDO_Packet(line(EncodeSentences(a, Source::VDO, 'A')), false, T0);
    auto s = std::get<Reply::OwnStatic>(values[1]);
    QCOMPARE(s.name->trimmed(), QStringLiteral("SEA GULL"));
    QCOMPARE(s.channel, QStringLiteral("A"));
    // Static reports write their age without the comma that position reports have after "minutes".
    QCOMPARE(s.time, QStringLiteral("0 minutes 0 seconds"));
    // An empty optional says that the report did not carry the field, which differs from a blank
    // text. Part B below leaves the name empty in the same way.
    QVERIFY(!s.callSign);
    Msg24B b;
    b.MMSI = 211234560;
    b.CallSign = "DK5";
    b.DimA = 5;
    values = sent.VDO_Packet(line(EncodeSentences(b, Source::VDO, 'B')), false, T0 + minutes(1));
    s = std::get<Reply::OwnStatic>(values[1]);
    QCOMPARE(s.a, std::optional<QString>(QStringLiteral("5 meters")));
    QCOMPARE(s.callSign->trimmed(), QStringLiteral("DK5"));
    QVERIFY(!s.name);
    // The parts are stamped separately: part B, a minute later, must not make part A look newer.
    QCOMPARE(sent.TimeStamp_old.Msg24A, T0);
    QCOMPARE(sent.TimeStamp_old.Msg24B, T0 + minutes(1));
    // Own position untouched by static reports.
    QCOMPARE(own, TGeoCoor{});
}

void TestTraffic::ownReportAges()
{
    TGeoCoor own;
    UnitSent sent(own);
    // A whole day has passed by the clock, yet no ages come back, because Init_Time_Stamp has not
    // set a start.
    QVERIFY(!sent.Update_Time_Stamp(T0 + 1)); // before a connection: "Standby" stays
    sent.Init_Time_Stamp(T0);
    QCOMPARE(sent.Update_Time_Stamp(T0)->msg18, QStringLiteral("0 minutes, 0 seconds"));
    // One Init_Time_Stamp starts the ages of message 18 and message 24 alike, so both read the
    // same until a report arrives.
    const auto ages = sent.Update_Time_Stamp(T0 + minutes(2) + 5.0 / 86400);
    QCOMPARE(ages->msg18, QStringLiteral("2 minutes, 5 seconds"));
    QCOMPARE(ages->msg24, QStringLiteral("2 minutes, 5 seconds"));
}

// Timer_Err_Warn: ages every second; the targets' first pass ten seconds after start, then every
// two seconds; the own-report ages once the connection is complete.
void TestTraffic::timerDuties()
{
    LinkFixture fx;
    NoTone tone;
    // LiveViews is handed the session, the view, the clock and the tone player, so these are
    // declared first and destroyed after it.
    LiveViews live(*fx.session, fx.view, fx.time, tone);
    // Both a valid fix and the own position are set before the clock moves, as the refresh passes
    // use them for range and bearing.
    fx.session->records.DUT_Status.ValidFix = QStringLiteral("OK");
    live.OwnCoord = Kiel;
    fx.session->link.EvalMessage(position18(1001, 54.5, 10.0));
    QCOMPARE(fx.view.last<Reply::ReceiverOk>().has_value(), true);
    fx.time.advance(9000);
    // Nine seconds on, the cell still shows the age from the arrival of the report, because no
    // pass has run. The checks at 10, 11 and 12 seconds then show a pass, none, and a pass.
    QCOMPARE(live.grid.cell(LastRep, 1), QStringLiteral("0:00"));
    QVERIFY(!fx.view.last<Reply::OwnReportAges>());
    fx.time.advance(1000);
    QCOMPARE(live.grid.cell(LastRep, 1), QStringLiteral("0:10"));
    fx.time.advance(1000);
    QCOMPARE(live.grid.cell(LastRep, 1), QStringLiteral("0:10"));
    fx.time.advance(1000);
    QCOMPARE(live.grid.cell(LastRep, 1), QStringLiteral("0:12"));
    fx.view.restartOwnReportAges(); // the fake only counts; the window calls Init_Time_Stamp
    // The clock stands at 12 seconds here. The ages start from this call, so 3 seconds later they
    // read 3, not 15.
    live.Init_Time_Stamp();
    fx.time.advance(3000);
    QCOMPARE(fx.view.last<Reply::OwnReportAges>()->msg18, QStringLiteral("0 minutes, 3 seconds"));
    // Suppressed while the device link programs or reads.
    fx.session->records.Suppress_AIVD = true;
    fx.session->link.EvalMessage(position18(1002, 54.5, 10.0));
    // The report of 1002 is dropped, while 1001, listed before the suppression, stays.
    QCOMPARE(live.grid.ShipList().size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(TestTraffic)
#include "tst_traffic.moc"
