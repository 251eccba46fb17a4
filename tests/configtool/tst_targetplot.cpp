// The target plot's values without a window: where a point lands on the plot (north up and
// course up), the range steps, CPA and TCPA against hand-worked cases, and which grid rows the
// plot shows and counts.

#include "AIS_Encoder.h"
#include "NMEAChecksum.h"
#include "OtherStations.h"
#include "ShipList.h"
#include "TargetPlot.h"

#include <QtTest>
#include <cmath>

using namespace TargetPlot;
using Dyn = ConfigCodec::TDynamic;

// Lets Motion be a column type for addColumn and QFETCH. It has to stand outside the namespaces
// and before the first use in a test table.
Q_DECLARE_METATYPE(TargetPlot::Motion)

namespace {

// Speed in knots and course in degrees, both known. The members are optional, so a default Motion
// stands for a vessel whose movement is unknown.
Motion moving(double sog, double cog) { return {sog, cog}; }

// Values are text, as the grid takes them, and "n.a." stands for a missing one. The default speed
// and course are the ones staleAndKinds() expects to find again.
Dyn report(const char* mmsi, const char* cls, const char* lat, const char* lon, const char* sog = "10.0", const char* cog = "90.0")
{
    Dyn d;
    d.AISclass = cls;
    d.MMSI = mmsi;
    d.Lat = lat;
    d.Lon = lon;
    d.Speed = sog;
    d.COG = cog;
    d.NavStatus = "n.a.";
    return d;
}

// As the unit is the day, a minute is 1 / 1440. The time is fixed so that the age of a report does
// not depend on when the test runs.
constexpr double Now = 46000.5; // days
const TGeoCoor Own{QStringLiteral("54.0"), QStringLiteral("10.0")};

// Own ship at 54° N 10° E; a class A 3 nm north, a class B 6 nm north, a SART 0.6 nm north, and one
// vessel without a position.
void fill(ShipGrid& grid)
{
    grid.AddDynamic(report("211000001", "A", "54.05", "10.0"), Own, true, Now);
    grid.AddDynamic(report("211000002", "B", "54.1", "10.0"), Own, true, Now);
    // Reported as class A like the first vessel, so just the MMSI, which begins with 970, can mark
    // it as a SART.
    grid.AddDynamic(report("970123456", "A", "54.01", "10.0"), Own, true, Now);
    grid.AddDynamic(report("211000003", "B", "n.a.", "n.a."), Own, true, Now);
}

} // namespace

class TestTargetPlot : public QObject {
    Q_OBJECT

private slots:
    void screen_data();
    void screen();
    void rangeSteps();
    void approach_data();
    void approach();
    void shownAndCounted_data();
    void shownAndCounted();
    void staleAndKinds();
    void tooltipTexts();
    void otherStations();
};

void TestTargetPlot::screen_data()
{
    QTest::addColumn<double>("rangeNm");
    QTest::addColumn<double>("bearingDeg");
    QTest::addColumn<double>("upDeg");
    QTest::addColumn<QPointF>("expected");
    // Plot of radius 100 px for 2 nm around (200, 200).
    QTest::newRow("north, north up") << 1.0 << 0.0 << 0.0 << QPointF(200, 150);
    // The scale is 100 px / 2 nm = 50 px per mile, so one mile east is x = 200 + 50. Screen y
    // grows downwards, which is why north has the smaller y.
    QTest::newRow("east, north up") << 1.0 << 90.0 << 0.0 << QPointF(250, 200);
    QTest::newRow("south-west, north up") << 2.0 << 225.0 << 0.0 << QPointF(200 - 100 / M_SQRT2, 200 + 100 / M_SQRT2);
    QTest::newRow("east, course 090 up") << 1.0 << 90.0 << 90.0 << QPointF(200, 150);
    // The bearing is turned back by the course: 0 - 90 = -90 degrees, so north lies to the left,
    // at x = 200 - 50.
    QTest::newRow("north, course 090 up") << 1.0 << 0.0 << 90.0 << QPointF(150, 200);
    QTest::newRow("ahead, course 300 up") << 2.0 << 300.0 << 300.0 << QPointF(200, 100);
}

void TestTargetPlot::screen()
{
    QFETCH(double, rangeNm);
    QFETCH(double, bearingDeg);
    QFETCH(double, upDeg);
    QFETCH(QPointF, expected);
    const QPointF p = toScreen(offset(rangeNm, bearingDeg), 2.0, 100.0, QPointF(200, 200), upDeg);
    // Measures the distance to the expected point with a tolerance, since sine and cosine leave
    // rounding errors that an exact comparison would reject.
    QVERIFY2(std::hypot(p.x() - expected.x(), p.y() - expected.y()) < 1e-6,
        qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
}

// The second argument counts steps, positive outwards. Going past either end stays at that end and
// does not wrap round, and a count of 0 still moves an odd range to a proper step.
void TestTargetPlot::rangeSteps()
{
    QCOMPARE(steppedRange(4, 1), 8.0);
    QCOMPARE(steppedRange(12, -1), 8.0);
    QCOMPARE(steppedRange(48, 1), 48.0);  // the outermost stays
    QCOMPARE(steppedRange(0.5, -1), 0.5); // the innermost stays
    QCOMPARE(steppedRange(3, 0), 4.0);    // a range between steps takes the next one out
    QCOMPARE(steppedRange(0.5, 7), 48.0);
}

void TestTargetPlot::approach_data()
{
    QTest::addColumn<double>("rangeNm");
    QTest::addColumn<double>("bearingDeg");
    QTest::addColumn<Motion>("own");
    QTest::addColumn<Motion>("target");
    QTest::addColumn<double>("cpa");
    QTest::addColumn<double>("tcpa"); // minutes
    // Worked by hand: relative velocity v = target - own, t = -(r . v) / |v|^2, CPA = |r + v t|.
    QTest::newRow("head-on") << 2.0 << 0.0 << moving(10, 0) << moving(10, 180) << 0.0 << 6.0;
    // With x east and y north, r = (1, 0) and v = (-10, 0) - (0, 10) = (-10, -10). Then t = 10 /
    // 200 h = 3 minutes, and the target is at (0.5, -0.5), 0.707 nm away.
    QTest::newRow("crossing from starboard") << 1.0 << 90.0 << moving(10, 0) << moving(10, 270) << M_SQRT1_2 << 3.0;
    // The relative velocity is zero, so the formula would divide by zero. The present range is
    // taken as CPA and the TCPA is 0.
    QTest::newRow("parallel, same speed") << 1.0 << 90.0 << moving(10, 0) << moving(10, 0) << 1.0 << 0.0;
    QTest::newRow("parallel, overtaking") << M_SQRT2 << 135.0 << moving(10, 0) << moving(12, 0) << 1.0 << 30.0;
    // A negative TCPA means that the closest point has passed. Here r = (0, 2) and v = (0, 5), so
    // t = -10 / 25 h = -24 minutes.
    QTest::newRow("opening ahead") << 2.0 << 0.0 << moving(10, 0) << moving(15, 0) << 0.0 << -24.0;
    QTest::newRow("opening abeam") << 1.0 << 270.0 << moving(0, 0) << moving(6, 270) << 0.0 << -10.0;
    // A course without speed must not count: the 123 degrees leave the result at the present
    // range.
    QTest::newRow("both stopped") << 3.0 << 45.0 << moving(0, 0) << moving(0, 123) << 3.0 << 0.0;
}

void TestTargetPlot::approach()
{
    QFETCH(double, rangeNm);
    QFETCH(double, bearingDeg);
    QFETCH(Motion, own);
    QFETCH(Motion, target);
    QFETCH(double, cpa);
    QFETCH(double, tcpa);
    const std::optional<Approach> a = closestApproach(offset(rangeNm, bearingDeg), own, target);
    // The result is optional, so it must be checked before the two lines below read from it.
    QVERIFY(a);
    QVERIFY2(std::abs(a->cpaNm - cpa) < 1e-9, qPrintable(QString::number(a->cpaNm)));
    QVERIFY2(std::abs(a->tcpaMinutes - tcpa) < 1e-9, qPrintable(QString::number(a->tcpaMinutes)));
}

void TestTargetPlot::shownAndCounted_data()
{
    QTest::addColumn<double>("rangeNm");
    QTest::addColumn<QString>("status");
    QTest::newRow("0.5 nm") << 0.5 << "0 targets shown, 3 beyond range, range 0.5 nm";
    // Only the SART at 0.6 nm is inside. Shown and beyond add up to 3 in each row, because the
    // vessel without a position belongs to neither count.
    QTest::newRow("1 nm") << 1.0 << "1 targets shown, 2 beyond range, range 1 nm";
    QTest::newRow("4 nm") << 4.0 << "2 targets shown, 1 beyond range, range 4 nm";
    QTest::newRow("48 nm") << 48.0 << "3 targets shown, 0 beyond range, range 48 nm";
}

// N equals the grid rows whose range is valid and within the plot's range.
void TestTargetPlot::shownAndCounted()
{
    QFETCH(double, rangeNm);
    QFETCH(QString, status);
    ShipGrid grid;
    fill(grid);
    const Picture p = collect(grid, rangeNm, Now);
    QCOMPARE(p.status(), status);
    int inside = 0;
    // Counts again from the cell texts, independently of collect(). Vessel rows start at 1, and a
    // cell such as "n.a." yields no number and is passed over.
    for (int row = 1; row <= int(grid.ShipList().size()); ++row)
        if (const std::optional<double> r = leadingNumber(grid.cell(Range, row)); r && *r <= rangeNm)
            ++inside;
    QCOMPARE(int(p.shown.size()), inside);
    for (const Target& t : p.shown) {
        // The plot must use the same figures that the grid displays, not more exact ones, or a
        // target near the edge could be inside in one view and outside in the other. The row kept
        // in the target makes this comparison possible.
        QCOMPARE(leadingNumber(grid.cell(Range, t.row)), std::optional<double>(t.rangeNm));
        QCOMPARE(leadingNumber(grid.cell(Bearing, t.row)), std::optional<double>(t.bearingDeg));
    }
}

void TestTargetPlot::staleAndKinds()
{
    ShipGrid grid;
    fill(grid);
    const double fourMinutes = 4.0 / (24 * 60);
    // Just this vessel reports again, so the others are four minutes old when the picture is
    // taken. The test shows that four minutes are enough to be stale, not where the limit lies.
    grid.AddDynamic(report("211000001", "A", "54.05", "10.0"), Own, true, Now + fourMinutes); // fresh again
    const Picture p = collect(grid, 48, Now + fourMinutes);
    // Stale targets stay on the plot. The order is that in which fill() added them, and the
    // repeated report does not move the first one.
    QCOMPARE(int(p.shown.size()), 3);
    QCOMPARE(p.shown[0].mmsi, QStringLiteral("211000001"));
    QVERIFY(!p.shown[0].stale);
    QVERIFY(p.shown[0].classA);
    QVERIFY(p.shown[1].stale);
    QVERIFY(!p.shown[1].classA);
    QVERIFY(p.shown[2].sart);
    QVERIFY(!p.shown[0].sart);
    QCOMPARE(p.shown[0].motion.sog, std::optional<double>(10.0));
    QCOMPARE(p.shown[0].motion.cog, std::optional<double>(90.0));
}

void TestTargetPlot::tooltipTexts()
{
    Target t;
    t.mmsi = QStringLiteral("211000001");
    t.name = QStringLiteral("SEA GULL");
    t.rangeNm = 2;
    // Filled by hand to agree with the range, as collect() is not used here. It is the head-on
    // case again: 2 nm closed at 20 knots gives 6 minutes and a CPA of 0.
    t.offsetNm = offset(2, 0);
    t.motion = moving(10, 180);
    QCOMPARE(tooltip(t, moving(10, 0)),
        QStringLiteral("SEA GULL\nMMSI 211000001\nRange 2.0 nm\nBearing 0°\nSOG 10.0 kn\nCOG 180.0°\nCPA 0.00 nm\nTCPA 6.0 min"));
    // Without a speed there is no relative velocity, so CPA and TCPA are both lost, while the
    // known course is still shown.
    t.motion.sog.reset();
    t.name.clear();
    QVERIFY(tooltip(t, moving(10, 0)).endsWith(QStringLiteral("SOG n.a.\nCOG 180.0°\nCPA n.a.\nTCPA n.a.")));
    QVERIFY(tooltip(t, Motion{}).startsWith(QStringLiteral("n.a.\nMMSI")));
}

namespace {

// One sentence (two fragments when long) of a message built field by field.
QStringList sentences(const std::vector<std::pair<uint64_t, int>>& fields)
{
    AisEncoder::BitWriter w;
    // Each pair is a value and its width in bits. The order of the list is the order in the
    // message, so a wrong width would shift all the fields after it.
    for (const auto& [value, width] : fields)
        w.put(value, width);
    AisEncoder::Payload p;
    // armoured() returns the text and sets the number of fill bits through its argument, so both
    // members of the payload come from this one call.
    p.text = w.armoured(p.fillBits);
    QStringList out;
    for (const std::string& s : AisEncoder::Sentences(p, AisEncoder::Source::VDM, 'A', 3))
        out << QString::fromStdString(s);
    return out;
}

// Raw coordinates in 1/10000 minute, as the message fields hold them.
uint64_t raw(double degrees, int width) { return uint64_t(int64_t(std::llround(degrees * 600000))) & ((uint64_t{1} << width) - 1); }

} // namespace

void TestTargetPlot::otherStations()
{
    // The grid stays empty, so each target in the picture below must come from the other stations.
    ShipGrid grid;
    OtherStations others;
    const double lat = 54.05, lon = 10.0; // 3 nm north of the own ship
    const QStringList lines = sentences({{4, 6}, {0, 2}, {2190047, 30}, {2026, 14}, {12, 4}, {18, 5}, {12, 5}, {0, 6}, {0, 6},
                                         {1, 1}, {raw(lon, 28), 28}, {raw(lat, 27), 27}, {7, 4}, {0, 10}, {0, 1}, {0, 19}});
    // The widths add up to 168 bits, or 28 characters of six bits, which fit into one sentence.
    QVERIFY(lines.size() == 1);
    QVERIFY(others.add(lines[0], Own, true, Now));
    auto aid = [&](uint32_t mmsi, bool virtualAid, double aLat) {
        AisEncoder::BitWriter w;
        w.put(21, 6); w.put(0, 2); w.put(mmsi, 30); w.put(20, 5);
        // The blank at the end fills the name to its 20 characters and separates it from the
        // extension, so the joined name reads correctly without an added space.
        w.putText("NORTH CARDINAL BUOY ", 20);
        w.put(1, 1); w.put(raw(10.0, 28), 28); w.put(raw(aLat, 27), 27);
        w.put(0, 30); w.put(1, 4); w.put(0, 6); w.put(0, 1); w.put(0, 8); w.put(0, 1);
        w.put(virtualAid ? 1 : 0, 1); w.put(0, 1); w.put(0, 1);
        w.putText("EXTENDED", 8);
        AisEncoder::Payload p;
        p.text = w.armoured(p.fillBits);
        QStringList out;
        // The message has 320 bits, which make 54 characters. The limit of 40 forces two
        // sentences, so that joining the fragments is tested too.
        for (const std::string& s : AisEncoder::Sentences(p, AisEncoder::Source::VDM, 'B', 4, 40))
            out << QString::fromStdString(s);
        return out;
    };
    const QStringList real = aid(992191001, false, 54.02);
    QCOMPARE(real.size(), 2);
    // The first fragment alone completes no station, so add() returns false. The second one
    // completes the message and returns true.
    QVERIFY(!others.add(real[0], Own, true, Now));
    QVERIFY(others.add(real[1], Own, true, Now));
    for (const QString& l : aid(992191002, true, 54.03))
        others.add(l, Own, true, Now);
    // A SAR aircraft at 4094 m or more, and one far beyond the range.
    const auto sar = [&](uint32_t mmsi, uint64_t alt, double aLat) {
        // Speed is in whole knots here and course in tenths of a degree, so 120 and 900 come back
        // as 120 knots and 90 degrees below.
        return sentences({{9, 6}, {0, 2}, {mmsi, 30}, {alt, 12}, {120, 10}, {0, 1}, {raw(10.0, 28), 28}, {raw(aLat, 27), 27},
                          {900, 12}, {10, 6}, {0, 8}, {0, 1}, {0, 3}, {0, 1}, {0, 1}, {0, 20}})[0];
    };
    QVERIFY(others.add(sar(111219001, 4094, 54.04), Own, true, Now));
    QVERIFY(others.add(sar(111219002, 300, 56.0), Own, true, Now));
    QVERIFY(others.add(sar(111219002, 300, 56.0), Own, true, Now)); // the same station again
    // One base station, two aids and two aircraft. The repeated aircraft report returned true but
    // updated its entry instead of adding a sixth.
    QCOMPARE(int(others.list().size()), 5);

    const Picture p = collect(grid, 4, Now, &others);
    QCOMPARE(int(p.shown.size()), 4);
    // The aircraft at 56 degrees is 2 x 60 = 120 nm away. The other four lie between 1.2 and 3 nm
    // and are inside the 4 nm range.
    QCOMPARE(p.beyond, 1);
    QCOMPARE(p.shown[0].kind, Target::Kind::BaseStation);
    // The stations come in the order in which they were added, not by distance. The number is
    // shown as it is, without zeros in front to make nine digits.
    QCOMPARE(p.shown[0].mmsi, QStringLiteral("2190047"));
    QVERIFY(std::fabs(p.shown[0].rangeNm - 3.0) < 0.01);
    QCOMPARE(p.shown[1].kind, Target::Kind::AidToNavigation);
    QCOMPARE(p.shown[1].name, QStringLiteral("NORTH CARDINAL BUOY EXTENDED"));
    QVERIFY(!p.shown[1].virtualAid);
    QVERIFY(p.shown[2].virtualAid);
    QCOMPARE(p.shown[3].kind, Target::Kind::SarAircraft);
    QCOMPARE(p.shown[3].motion.sog, std::optional<double>(120));
    QCOMPARE(p.shown[3].motion.cog, std::optional<double>(90));

    // A line with the kind comes first. For the aircraft and the base station, which send no name,
    // the MMSI follows directly, while the aid has its name in between.
    QVERIFY(tooltip(p.shown[3], Motion{}).startsWith(QStringLiteral("SAR aircraft\nMMSI 111219001\n")));
    QVERIFY(tooltip(p.shown[3], Motion{}).endsWith(QStringLiteral("\nAltitude 4094 m or more")));
    QVERIFY(tooltip(p.shown[2], Motion{}).startsWith(QStringLiteral("Aid to navigation (virtual)\nNORTH CARDINAL BUOY EXTENDED\nMMSI 992191002")));
    QVERIFY(tooltip(p.shown[0], Motion{}).startsWith(QStringLiteral("Base station\nMMSI 2190047\nRange 3.0 nm")));
    // Without the stations the plot shows the grid's vessels only, as before.
    QCOMPARE(int(collect(grid, 4, Now).shown.size()), 0);
}

// The plot's values need no widgets, so an application object without a display connection is
// enough.
QTEST_GUILESS_MAIN(TestTargetPlot)
#include "tst_targetplot.moc"
