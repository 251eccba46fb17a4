// The reception range: reports of generated logs with known geometry land in the sector of their
// bearing from the own position with their great-circle distance; reports before any own
// position, own reports and invalid positions are not counted; the table and the diagram's
// rings and hover texts.

#include "AisFixture.h"
#include "Unit_ShipList.h"
#include "ReceptionDiagram.h"
#include "LogTime.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace AisFixture;

namespace {

constexpr uint32_t V1 = 244000001, V2 = 244000002, OWN = 211000001;
constexpr double kRad = std::numbers::pi / 180.0;

// The position `nm` nautical miles from (lat, lon) on the initial bearing `deg`.
QPointF destination(double lat, double lon, double deg, double nm)
{
    const double d = nm / 60.0 * kRad, t = deg * kRad, p1 = lat * kRad;
    const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(t));
    const double l2 = lon * kRad + std::atan2(std::sin(t) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    return {p2 / kRad, std::remainder(l2 / kRad, 360.0)};
}

QString at(double deg, double nm, uint32_t mmsi = V1)
{
    const QPointF p = destination(53.5, 8.0, deg, nm);
    return position(mmsi, p.x(), p.y());
}

// Sectors with reports as "sector:reports:range".
QStringList describe(const TReceptionRange& r)
{
    QStringList out;
    for (int k = 0; k < TReceptionRange::kSectors; ++k) {
        const TReceptionSector& s = r.sectors()[size_t(k)];
        if (s.reports > 0)
            out << QStringLiteral("%1:%2:%3").arg(k).arg(s.reports).arg(s.maxRangeNm, 0, 'f', 2);
    }
    return out;
}

} // namespace

class TestReception : public QObject {
    Q_OBJECT
private slots:
    void sectors_data();
    void sectors();
    void sectorWithoutBearing_data();
    void sectorWithoutBearing();
    void sameWithReducedData();
    void ringLabelsBesideTheWedges_data();
    void ringLabelsBesideTheWedges();
    void rings_data();
    void rings();
    void sectorUnderPointer_data();
    void sectorUnderPointer();
    void csvTable();
};

void TestReception::sectors_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    const QString ownFix = fix(8, 0, 0); // 53°30'N 8°E
    QTest::newRow("north, east, south, west")
        << QStringList{ownFix, at(0, 10), at(91, 15, V2), at(180, 20), at(271, 25, V2), at(0, 12)}
        << QStringList{"0:2:12.00", "9:1:15.00", "18:1:20.00", "27:1:25.00"};
    QTest::newRow("report before any own position")
        << QStringList{zda(8, 0, 0), at(0, 10), ownFix, at(180, 5)} << QStringList{"18:1:5.00"};
    QTest::newRow("across the 180 meridian")
        << QStringList{fix(8, 0, 0, "A", "1630.0000,S", "17954.0000,E"), position(V1, -16.5, -179.9)}
        << QStringList{"9:1:11.51"};
    // The own position report 10 nm north of the fix becomes the own position: a vessel 15 nm
    // north of the fix is 5 nm north of it, one 10 nm south of the fix 20 nm south.
    QTest::newRow("own report is the latest own position")
        << QStringList{ownFix, position(OWN, 53.5 + 10 / 60.0, 8.0, true), at(0, 15), at(180, 10)}
        << QStringList{"0:1:5.00", "18:1:20.00"};
    QTest::newRow("own reports and invalid positions do not count")
        << QStringList{ownFix, position(OWN, 53.6, 8.0, true), position(V1, 91.0, 8.0), position(0, 53.6, 8.0)}
        << QStringList{};
    QTest::newRow("a fix outside the period gives no own position")
        << QStringList{fix(8, 0, 0, "A", "5330.0000,N", "00800.0000,E", 4), zda(8, 0, 0), at(0, 10)} << QStringList{};
    QTest::newRow("class B reports count")
        << QStringList{ownFix, position(V2, 53.5 - 3 / 60.0, 8.0, false, true)} << QStringList{"18:1:3.00"};
}

void TestReception::sectors()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    // Measured only when asked for: a run without it counts nothing.
    for (const bool wanted : {true, false}) {
        TShipListEvaluation eval;
        eval.reset();
        eval.ReceptionWanted = wanted;
        TLogFragments fragments;
        const double start = DayNumber(2011, 2, 5), end = start + 1 - 1 / 1440.0;
        for (const QString& l : lines)
            eval.evaluateLine(l.toStdString(), start, end, fragments);
        QCOMPARE(describe(eval.Reception), wanted ? expected : QStringList{});
    }
}

void TestReception::sectorWithoutBearing_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("nm");
    QTest::newRow("German Bight, 10 nm") << 53.5 << 8.0 << 10.0;
    QTest::newRow("near the pole, 200 nm") << 85.0 << -40.0 << 200.0;
    QTest::newRow("equator across 180, 50 nm") << 0.0 << 179.9 << 50.0;
    QTest::newRow("southern ocean, 0.1 nm") << -55.0 << -67.0 << 0.1;
}

void TestReception::sectorWithoutBearing()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, nm);
    // Every tenth of a degree off the sector edges: the sector of the bearing itself.
    for (int tenth = 1; tenth < 3600; ++tenth) {
        if (tenth % 100 == 0)
            continue;
        const QPointF p = destination(lat, lon, tenth / 10.0, nm);
        const int expected = int(InitialBearingDeg(lat, lon, p.x(), p.y())) / TReceptionRange::kSectorDegrees;
        QCOMPARE(BearingSector(lat, lon, p.x(), p.y()), expected);
    }
    // Due north, east, south and west along a meridian and the equator; the own position itself.
    QCOMPARE(BearingSector(lat, lon, lat, lon), 0);
    QCOMPARE(BearingSector(lat, lon, lat + 0.1, lon), 0);
    QCOMPARE(BearingSector(lat, lon, lat - 0.1, lon), 18);
    QCOMPARE(BearingSector(0, lon, 0, lon + 0.1), 9);
    QCOMPARE(BearingSector(0, lon, 0, lon - 0.1), 27);
}

void TestReception::sameWithReducedData()
{
    // Three reports of one vessel within 30 s: one track point with "Reduced Data", three
    // reports in the reception range either way.
    const QStringList lines{fix(8, 0, 0), at(0, 10), at(0, 11), at(0, 12)};
    for (const bool reduced : {true, false}) {
        TShipListEvaluation eval;
        eval.reset();
        eval.ReducedData = reduced;
        eval.ReceptionWanted = true;
        TLogFragments fragments;
        const double start = DayNumber(2011, 2, 5);
        for (const QString& l : lines)
            eval.evaluateLine(l.toStdString(), start, start + 1, fragments);
        QCOMPARE(describe(eval.Reception), QStringList{"0:3:12.00"});
        QCOMPARE(eval.ShipDatabase.at(1).aPlot.size(), reduced ? size_t(1) : size_t(3));
    }
}

void TestReception::ringLabelsBesideTheWedges_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("bearing");
    const QString ownFix = fix(8, 0, 0);
    // Reports in every sector, 10 nm away, but where `shorter` says otherwise (-1: none there).
    const auto everywhere = [&ownFix](int sector, double nm) {
        QStringList lines{ownFix};
        for (int k = 0; k < TReceptionRange::kSectors; ++k)
            if (k != sector || nm > 0)
                lines << at(k * 10 + 5, k == sector ? nm : 10);
        return lines;
    };
    QTest::newRow("nothing received: north-east") << QStringList{ownFix} << 45.0;
    QTest::newRow("a wedge north-east: the free sector next to it") << QStringList{ownFix, at(45, 10)} << 35.0;
    QTest::newRow("only the west free") << everywhere(27, -1) << 275.0;
    QTest::newRow("everywhere: the shortest wedge") << everywhere(20, 2) << 205.0;
}

void TestReception::ringLabelsBesideTheWedges()
{
    QFETCH(QStringList, lines);
    QFETCH(double, bearing);
    TShipListEvaluation eval;
    eval.reset();
    eval.ReceptionWanted = true;
    TLogFragments fragments;
    const double start = DayNumber(2011, 2, 5);
    for (const QString& l : lines)
        eval.evaluateLine(l.toStdString(), start, start + 1, fragments);
    QCOMPARE(ReceptionLabelBearing(eval.Reception), bearing);
}

void TestReception::rings_data()
{
    QTest::addColumn<double>("maxRange");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("count");
    QTest::newRow("nothing") << 0.0 << 1.0 << 1;
    QTest::newRow("23.45 nm") << 23.45 << 5.0 << 5;
    QTest::newRow("exactly 20 nm") << 20.0 << 5.0 << 4;
    QTest::newRow("3 nm") << 3.0 << 1.0 << 3;
    QTest::newRow("0.4 nm") << 0.4 << 0.1 << 4;
    QTest::newRow("61 nm") << 61.0 << 20.0 << 4;
}

void TestReception::rings()
{
    QFETCH(double, maxRange);
    QFETCH(double, step);
    QFETCH(int, count);
    const TReceptionRings r = ReceptionRingsFor(maxRange);
    QCOMPARE(r.stepNm, step);
    QCOMPARE(r.count, count);
    QVERIFY(r.outerNm() >= maxRange);
}

void TestReception::sectorUnderPointer_data()
{
    QTest::addColumn<QPointF>("point"); // from the centre, y down, radius 100
    QTest::addColumn<int>("sector");
    QTest::newRow("straight up is north") << QPointF(1, -50) << 0;
    QTest::newRow("east") << QPointF(50, 1) << 9;
    QTest::newRow("just east of south") << QPointF(1, 50) << 17;
    QTest::newRow("just west of south") << QPointF(-1, 50) << 18;
    QTest::newRow("just west of north") << QPointF(-1, -50) << 35;
    QTest::newRow("beyond the edge") << QPointF(0, -101) << -1;
}

void TestReception::sectorUnderPointer()
{
    QFETCH(QPointF, point);
    QFETCH(int, sector);
    QCOMPARE(ReceptionSectorAt(point, 100), sector);
}

void TestReception::csvTable()
{
    TReceptionRange r;
    r.setOwnPosition(53.5, 8.0);
    r.addReport(53.5 + 10 / 60.0, 8.0);
    const QList<QByteArray> rows = ReceptionCsv(r).split('\n');
    QCOMPARE(rows.size(), 1 + 36 + 1); // header, 36 sectors, nothing after the last line break
    QCOMPARE(rows[0], QByteArray("sector_start_deg,reports,max_range_nm\r"));
    QCOMPARE(rows[1], QByteArray("0,1,10.00\r"));
    QCOMPARE(rows[36], QByteArray("350,0,0.00\r"));
}

QTEST_GUILESS_MAIN(TestReception)
#include "tst_reception.moc"
