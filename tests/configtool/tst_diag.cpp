// Diagnostics without a window: the result reports and their key table, the LED, ADC and SD
// values, the coordinates and GPS rules, the error and warning lists with their ageing, and the
// tone of text 53.

#include "DiagPackets.h"
#include "LinkFixture.h"
#include "LiveViews.h"

#include <QtTest>

using namespace DiagPackets;
Q_DECLARE_METATYPE(Reply::Adc)
Q_DECLARE_METATYPE(std::optional<Reply::Power>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

QString framed(const char* body) { return LinkFixture::reply(QString::fromLatin1(body)); }

// Records the tones asked for; the test says how many it expects.
class FakeTone final : public TonePlayer {
public:
    QList<QPair<int, int>> played;
    void play(int hz, int ms) override { played.append({hz, ms}); }
};

std::optional<QString> text(const char* t) { return QString::fromLatin1(t); }
const std::optional<QString> Unset;

} // namespace

class TestDiag : public QObject {
    Q_OBJECT

private slots:
    void ledMask();
    void adc_data();
    void adc();
    void sdCodes_data();
    void sdCodes();
    void resKeyTable();
    void coordinates_data();
    void coordinates();
    void gpsRules();
    void listsAgeOver61Ticks();
    void textSentencesAndTone();
    void shortAlarmOnlyFillsMemo();
};

void TestDiag::ledMask()
{
    UnitStatic records;
    QCOMPARE(SetLED_Values(framed("PKSV,RES,LED,A5"), records), std::optional<Reply::Leds>(Reply::Leds{0xA5}));
    QCOMPARE(records.DUT_Status.LED, 165);
    QVERIFY(!SetLED_Values(framed("PKSV,RES,LED,G5"), records));
    QVERIFY(!SetLED_Values(QStringLiteral("$PKSV,RES,LED,5"), records));
    QCOMPARE(records.DUT_Status.LED, 165);
}

void TestDiag::adc_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("standby");
    QTest::addColumn<Reply::Adc>("expected");
    auto adc = [](std::optional<Reply::Power> p, std::optional<QString> idle, std::optional<QString> tx,
                   std::optional<QString> r1, std::optional<QString> r2) { return Reply::Adc{p, idle, tx, r1, r2}; };
    const Reply::Power ok{QStringLiteral("298 - OK"), QStringLiteral("149 - OK"), true};
    const Reply::Power bad{QStringLiteral("300 - Error"), QStringLiteral("150 - Error"), false};
    QTest::newRow("ratio 2.0, reverse 149") << framed("PKSV,RES,ADC,012A,0095,4E,50,0302,0303") << false
                                            << adc(ok, text("12 V"), text("13 V"), text("ERROR"), text("OK"));
    QTest::newRow("reverse 150") << framed("PKSV,RES,ADC,012C,0096,4E,50,0303,0302") << false
                                 << adc(bad, text("12 V"), text("13 V"), text("OK"), text("ERROR"));
    QTest::newRow("ratio below 2") << framed("PKSV,RES,ADC,0063,0032,4E,50,0303,0303") << false
                                   << adc(Reply::Power{QStringLiteral("99 - Error"), QStringLiteral("50 - Error"), false},
                                          text("12 V"), text("13 V"), text("OK"), text("OK"));
    QTest::newRow("reverse 0 leaves power") << framed("PKSV,RES,ADC,012A,0000,4E,50,0303,0303") << false
                                            << adc(std::nullopt, text("12 V"), text("13 V"), text("OK"), text("OK"));
    QTest::newRow("standby skips tx volts") << framed("PKSV,RES,ADC,012A,0095,4E,zz,0303,0303") << true
                                            << adc(ok, text("12 V"), Unset, text("OK"), text("OK"));
    QTest::newRow("bad tx volts stops") << framed("PKSV,RES,ADC,012A,0095,4E,zz,0303,0303") << false
                                        << adc(ok, text("12 V"), Unset, Unset, Unset);
    QTest::newRow("bad forward stops all") << framed("PKSV,RES,ADC,01xA,0095,4E,50,0303,0303") << false
                                           << adc(std::nullopt, Unset, Unset, Unset, Unset);
    QTest::newRow("short line") << QStringLiteral("$PKSV,RES,ADC,012A,0095,4E") << false
                                << adc(ok, text("12 V"), Unset, Unset, Unset);
}

void TestDiag::adc()
{
    QFETCH(QString, line);
    QFETCH(bool, standby);
    QFETCH(Reply::Adc, expected);
    const Reply::Adc got = SetADC_Values(line, standby);
    QCOMPARE(got.power.has_value(), expected.power.has_value());
    if (got.power)
        QCOMPARE(*got.power, *expected.power);
    QCOMPARE(got.voltIdle, expected.voltIdle);
    QCOMPARE(got.voltTx, expected.voltTx);
    QCOMPARE(got.rssi1, expected.rssi1);
    QCOMPARE(got.rssi2, expected.rssi2);
}

void TestDiag::sdCodes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::newRow("no card") << framed("PKSV,RES,SD,00") << 0 << "No Card";
    QTest::newRow("ready") << framed("PKSV,RES,SD,02") << 2 << "Ready";
    QTest::newRow("undervoltage") << framed("PKSV,RES,SD,08") << 8 << "Undervoltage Shutdown";
    QTest::newRow("9") << framed("PKSV,RES,SD,09") << 9 << "Unknown response";
    QTest::newRow("0C") << framed("PKSV,RES,SD,0C") << 9 << "Unknown response";
}

void TestDiag::sdCodes()
{
    QFETCH(QString, line);
    const SdResult r = SetSD_Values(line);
    QVERIFY(r.value);
    QTEST(r.value->item(), "item");
    QTEST(r.value->text(), "text");
}

// RES_Packet: LED, ADC and SD here; the settings answers through their parsers; an SD code that
// is no number is reported in a box and changes nothing.
void TestDiag::resKeyTable()
{
    LinkFixture fx;
    FakeTone tone;
    LiveViews live(*fx.session, fx.view, fx.time, tone);
    DeviceLink& link = fx.session->link;
    link.EvalMessage(framed("PKSV,RES,LED,A5"));
    QCOMPARE(fx.view.last<Reply::Leds>()->mask, 0xA5);
    link.EvalMessage(framed("PKSV,RES,SD,07"));
    QCOMPARE(fx.view.last<Reply::SdCard>()->code, 7);
    link.EvalMessage(framed("PKSV,RES,CPA,0027,006,1"));
    QCOMPARE(fx.view.last<Reply::Cpa>(), std::optional<Reply::Cpa>(Reply::Cpa{27, 6, true}));
    link.EvalMessage(framed("PKSV,RES,SM,1,0"));
    QCOMPARE(fx.view.last<Reply::Silent>()->rxOnly, true);
    const qsizetype before = fx.view.rendered.size();
    link.EvalMessage(framed("PKSV,RES,TX-TRIALS,3"));
    link.EvalMessage(framed("PKSV,XYZ,LED,A5"));
    QCOMPARE(fx.view.rendered.size(), before);
    fx.view.expectError(QStringLiteral("Error"), QStringLiteral("'0xQ1' is not a valid integer value"));
    link.EvalMessage(framed("PKSV,RES,SD,Q1"));
    QCOMPARE(fx.view.rendered.size(), before);
    fx.view.txStandby = false;
    link.EvalMessage(framed("PKSV,RES,ADC,012A,0095,4E,50,0302,0303"));
    QCOMPARE(fx.view.last<Reply::Adc>()->voltTx, text("13 V"));
    QVERIFY2(fx.view.satisfied(), qPrintable(fx.view.report()));
    QVERIFY(tone.played.isEmpty());
}

void TestDiag::coordinates_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<QString>("expected");
    QTest::newRow("53 30.5 N") << "5330.5000" << "N" << true << "53.50833";
    QTest::newRow("33 30 S") << "3330.0000" << "S" << true << "-33.50000";
    QTest::newRow("10 15 W") << "01015.0000" << "W" << false << "-10.25000";
    QTest::newRow("rounds to 180") << "17959.9999" << "E" << false << "180.00000";
    QTest::newRow("minutes not a number") << "53xx.5" << "N" << true << "n.a.";
    QTest::newRow("empty") << "" << "N" << true << "n.a.";
}

void TestDiag::coordinates()
{
    QFETCH(QString, value);
    QFETCH(QString, dir);
    QFETCH(bool, latitude);
    QTEST(latitude ? GetLat(value, dir) : GetLon(value, dir), "expected");
}

void TestDiag::gpsRules()
{
    UnitStatic r;
    using Memo = Reply::RawFields::Memo;
    // A GSV before any GGA or RMC: empty fix line, satellites in view over 0.
    auto g = GPS_Packet(framed("GPGSV,3,1,11,03,03,111,00"), r);
    QCOMPARE(g->status, (Reply::Gps{QStringLiteral("11/0"), QString()}));
    QCOMPARE(g->memo->memo, Memo::GSV);
    // GGA with a position.
    g = GPS_Packet(framed("GPGGA,120000,5422.2000,N,01009.6000,E,1,08,0.9,10.0,M,46.9,M,,"), r);
    QCOMPARE(r.DUT_Status.SatUsed, QStringLiteral("08"));
    QCOMPARE(g->status.satellites, QStringLiteral("11/08"));
    QCOMPARE(g->memo->fields.size(), 14); // the checksum is the last field
    // GGA with time only: the fix quality lands in field 2.
    g = GPS_Packet(framed("GPGGA,120001,,,,,0,00,,,M,,M,,"), r);
    QCOMPARE(g->status, (Reply::Gps{QStringLiteral("11/0"), QStringLiteral("No Fix.")}));
    // RMC valid: fix OK and the own position.
    g = GPS_Packet(framed("GPRMC,120002,A,5330.5000,N,01015.0000,W,6.0,90.0,010626,,,A"), r);
    QCOMPARE(g->status.fix, QStringLiteral("OK"));
    QCOMPARE(*g->own, (TGeoCoor{QStringLiteral("53.50833"), QStringLiteral("-10.25000")}));
    QCOMPARE(g->memo->memo, Memo::RMC);
    // RMC void: no fix, the memo gets the first five fields.
    g = GPS_Packet(framed("GPRMC,120003,V,5330.5000,N,01015.0000,W,6.0,90.0,010626,,,N"), r);
    QCOMPARE(g->status.fix, QStringLiteral("No Fix."));
    QVERIFY(!g->own);
    QCOMPARE(g->memo->fields.size(), 5);
    // RMC valid with a coordinate that is no number: "n.a." and still a fix.
    g = GPS_Packet(framed("GPRMC,120004,A,53x0.5,N,01015.0000,W,6.0"), r);
    QCOMPARE(g->own->Lat, QStringLiteral("n.a."));
    QCOMPARE(r.DUT_Status.ValidFix, QStringLiteral("OK"));
    // A GGA missing the field it reads changes nothing; other GP sentences only the lines.
    QVERIFY(!GPS_Packet(framed("GPGGA,1,2"), r));
    QCOMPARE(r.DUT_Status.SatUsed, QStringLiteral("0"));
    g = GPS_Packet(framed("GPVTG,90.0,T,,M,6.0,N,11.1,K,A"), r);
    QVERIFY(!g->memo);
    QCOMPARE(g->status.fix, QStringLiteral("OK"));
}

// A row lives 60 ticks after its last refresh and goes on the 61st; two adjacent rows expiring
// in the same tick both go.
void TestDiag::listsAgeOver61Ticks()
{
    MessageList list(true);
    list.refresh(QStringLiteral("001"), QStringLiteral("Tx malfunction"));
    list.refresh(QStringLiteral("002"), QStringLiteral("Antenna VSWR"));
    list.refresh(QStringLiteral("003"), QStringLiteral("Rx channel 1"));
    for (int tick = 1; tick <= 30; ++tick)
        list.age();
    list.refresh(QStringLiteral("003"), QStringLiteral("Rx channel 1 again"));
    QCOMPARE(list.rows().size(), 3);
    QCOMPARE(list.rows().at(0).life, 30);
    QCOMPARE(list.rows().at(2).life, 60);
    for (int tick = 31; tick <= 60; ++tick)
        list.age();
    QCOMPARE(list.rows().at(0).life, 0);
    QCOMPARE(list.rows().at(1).life, 0);
    list.age(); // tick 61: both first rows go, the third moves up and is aged too
    QCOMPARE(list.rows().size(), 1);
    QCOMPARE(list.rows().at(0).id, QStringLiteral("003"));
    QCOMPARE(list.rows().at(0).text, QStringLiteral("Rx channel 1 again"));
    QCOMPARE(list.rows().at(0).life, 29);
    for (int tick = 0; tick < 30; ++tick)
        list.age();
    QCOMPARE(list.rows().size(), 0);
    QVERIFY(!list.age());
}

// Through the timer: ALR rows in the error list, TXT rows in the warning list; the tone only for
// "53" with a valid fix.
void TestDiag::textSentencesAndTone()
{
    LinkFixture fx;
    FakeTone tone;
    LiveViews live(*fx.session, fx.view, fx.time, tone);
    DeviceLink& link = fx.session->link;
    link.EvalMessage(framed("AIALR,120000,007,A,V,AIS: Antenna VSWR exceeds limit"));
    QCOMPARE(fx.view.last<Reply::MessageList>(),
        (std::optional<Reply::MessageList>(Reply::MessageList{true, {{"007", "AIS: Antenna VSWR exceeds limit", 60}}})));
    QCOMPARE(fx.view.last<Reply::RawFields>()->memo, Reply::RawFields::Memo::ALR);
    link.EvalMessage(framed("AITXT,1,1,53,External GNSS in use"));
    QVERIFY(tone.played.isEmpty()); // no fix yet
    QCOMPARE(live.warnings.rows().size(), 1);
    fx.session->records.DUT_Status.ValidFix = QStringLiteral("OK");
    link.EvalMessage(framed("AITXT,1,1,053,Other"));
    QVERIFY(tone.played.isEmpty());
    link.EvalMessage(framed("AITXT,1,1,53,External GNSS in use"));
    QCOMPARE(tone.played, (QList<QPair<int, int>>{{1500, 1000}}));
    QCOMPARE(live.warnings.rows().size(), 2);
    fx.time.advance(60000);
    QCOMPARE(live.errors.rows().at(0).life, 0);
    fx.time.advance(1000);
    QVERIFY(live.errors.rows().isEmpty());
    QVERIFY(live.warnings.rows().isEmpty());
    QCOMPARE(fx.view.last<Reply::MessageList>()->rows.size(), 0);
}

void TestDiag::shortAlarmOnlyFillsMemo()
{
    const ListEntry alr = ALR_Packet(framed("AIALR,120000,007,A"));
    QVERIFY(!alr.id);
    QCOMPARE(alr.memo.fields.size(), 5); // the checksum is the last field
    const ListEntry txt = TXT_Packet(framed("AITXT,1,1,\"a,b\",text"));
    QCOMPARE(txt.id, std::optional<QString>(QStringLiteral("a,b")));
}

QTEST_GUILESS_MAIN(TestDiag)
#include "tst_diag.moc"
