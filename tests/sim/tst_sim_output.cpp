// What the simulated transponder sends by itself, in virtual time: GPS sentences, the DEBUG
// reports, its own AIS transmissions, generated traffic and log replay. AIS output is decoded
// with the codec the programs use.

#include "AIS_Codec.h"
#include "SimRig.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

namespace {

// The programs' field split: cut at "," and "*", empty fields dropped.
QByteArrayList splitDropEmpty(const QByteArray& line)
{
    // Dropping empty fields moves the later ones forward: "$GPGGA,120001.00,,,,,0" has its quality
    // at index 2 instead of 6. The checksum becomes a field of its own at the end.
    QByteArrayList out;
    for (const QByteArray& f : QByteArray(line).replace('*', ',').split(','))
        if (!f.isEmpty())
            out << f;
    return out;
}

QByteArrayList heads(const QByteArrayList& lines)
{
    QByteArrayList out;
    for (const QByteArray& l : lines)
        out << l.left(l.indexOf(','));
    return out;
}

struct Decoded {
    T_NMEA_VD vd;
    QByteArray line;
};

// Every AIS sentence of the output, message 5 joined from its fragments.
QList<Decoded> decodeAis(const QByteArrayList& lines)
{
    QList<Decoded> out;
    // Kept across the loop, because the two fragments of a message 5 arrive in separate lines. The
    // lines must therefore be passed in the order they were sent.
    TMsg5_setup setup;
    for (const QByteArray& l : lines) {
        if (!l.startsWith('!'))
            continue;
        T_NMEA_VD vd;
        if (Eval_NMEA_Sentence(l.toStdString(), vd, setup))
            out.append({vd, l});
    }
    return out;
}

// A decoded text without the padding the codec leaves in place.
QByteArray text(const std::string& decoded)
{
    // Padding is removed at the end only: "SEA GULL@@@@" becomes "SEA GULL" and keeps its inner
    // space.
    QByteArray t = QByteArray::fromStdString(decoded);
    while (t.endsWith('@') || t.endsWith(' '))
        t.chop(1);
    return t;
}

// Yields 0 when the characters are not hex digits.
int hexAt(const QByteArray& line, int pos, int digits) { return line.mid(pos, digits).toInt(nullptr, 16); }

} // namespace

// Each test builds a SimRig from a SimConfig, sends its settings as commands, moves the virtual
// clock and then looks at the lines collected since the last clear(). No real time passes, so
// minutes of output can be counted exactly. The replay tests write their log file first, since the
// configuration names it when the rig is built.
class TestSimOutput : public QObject {
    Q_OBJECT
private slots:
    void gpsEverySecond_data();
    void gpsEverySecond();
    void gpsFieldsAsTheProgramsSplitThem();
    void debugReports();
    void formattingTheCard();
    void ownTransmissions_data();
    void ownTransmissions();
    void noOwnTransmissions_data();
    void noOwnTransmissions();
    void selfTestSentences();
    void generatedTraffic();
    void rangeFilterOnOutput2();
    void replayAtLoggedPace();
    void replayPaceOfTheLogClock_data();
    void replayPaceOfTheLogClock();
    void replayFast();
};

void TestSimOutput::gpsEverySecond_data()
{
    QTest::addColumn<int>("gpsOut2");
    QTest::addColumn<bool>("noFix");
    QTest::addColumn<QByteArrayList>("perSecond");
    // Order and number both count. There are three GSV sentences because one holds at most four
    // satellites and nine are in view: 4 + 4 + 1.
    const QByteArrayList all = {"$GPRMC", "$GPGGA", "$GPGSV", "$GPGSV", "$GPGSV", "$GPVTG", "$GPGLL", "$GPGSA"};
    QTest::newRow("all") << 3 << false << all;
    QTest::newRow("RMC only") << 2 << false << QByteArrayList{"$GPRMC"};
    QTest::newRow("RMC only (1)") << 1 << false << QByteArrayList{"$GPRMC"};
    QTest::newRow("none") << 0 << false << QByteArrayList{};
    QTest::newRow("all without fix") << 3 << true << QByteArrayList{"$GPRMC", "$GPGGA", "$GPGSV", "$GPGSA"};
}

void TestSimOutput::gpsEverySecond()
{
    QFETCH(int, gpsOut2);
    QFETCH(bool, noFix);
    QFETCH(QByteArrayList, perSecond);
    SimConfig config;
    config.noFix = noFix;
    SimRig rig(config);
    rig.command("PKSV,SET,GPSCONF,2,3," + QByteArray::number(gpsOut2));
    // The sentences come on the full second. Stopping at 999 ms shows that nothing is sent
    // earlier, and each later step of 1000 ms then contains exactly one full second.
    rig.time.advance(999);
    QVERIFY(rig.lines().isEmpty());
    for (int second = 0; second < 5; ++second) {
        rig.clear();
        rig.time.advance(1000);
        QCOMPARE(heads(rig.lines()), perSecond);
        for (const QByteArray& l : rig.lines())
            QVERIFY2(checksumOk(l), l.constData());
    }
}

void TestSimOutput::gpsFieldsAsTheProgramsSplitThem()
{
    SimConfig config;
    // 53.5 degrees are 53 degrees 30 minutes, and -10.25 are 10 degrees 15 minutes west. After one
    // second the vessel is slightly east of that, so the longitude below starts with 01014 and not
    // 01015.
    config.start = {53.5, -10.25};
    SimRig rig(config);
    rig.time.advance(1000);
    const QByteArray rmc = rig.linesStarting("$GPRMC").value(0);
    // A plain split keeps empty fields, so this counts the real layout of the sentence. The
    // indices below belong to the split that drops them.
    QCOMPARE(rmc.split(',').size(), 13);
    const QByteArrayList r = splitDropEmpty(rmc);
    QCOMPARE(r[1], QByteArray("120001.00"));
    QCOMPARE(r[2], QByteArray("A"));
    QVERIFY2(r[3].startsWith("5330.") && r[4] == "N" && r[5].startsWith("01014.") && r[6] == "W", rmc.constData());
    QCOMPARE(r[9], QByteArray("010626"));
    QCOMPARE(splitDropEmpty(rig.linesStarting("$GPGGA").value(0))[7], QByteArray("08"));
    QCOMPARE(splitDropEmpty(rig.linesStarting("$GPGSV").value(0))[3], QByteArray("09"));

    SimConfig lost;
    lost.noFix = true;
    SimRig noFix(lost);
    noFix.time.advance(1000);
    const QByteArray vRmc = noFix.linesStarting("$GPRMC").value(0);
    // The number of commas stays the same without a fix; the fields are just empty.
    QCOMPARE(vRmc.split(',').size(), 13);
    QCOMPARE(splitDropEmpty(vRmc)[2], QByteArray("V"));
    QVERIFY(vRmc.contains(",N*"));
    // Without a fix the GGA's empty position fields collapse and the quality "0" is field 2.
    QCOMPARE(splitDropEmpty(noFix.linesStarting("$GPGGA").value(0))[2], QByteArray("0"));
}

void TestSimOutput::debugReports()
{
    SimRig rig;
    rig.command("PKSV,DEBUG,ADC,1");
    rig.command("PKSV,DEBUG,LED,1");
    rig.command("PKSV,DEBUG,SD,1");
    rig.time.advance(10000);
    const QByteArrayList adc = rig.linesStarting("$PKSV,RES,ADC,");
    QCOMPARE(adc.size(), 10);
    QCOMPARE(rig.linesStarting("$PKSV,RES,LED,").size(), 10);
    // The card state is reported every 5 s, so twice in 10 s, while ADC and LED come every second.
    QCOMPARE(rig.linesStarting("$PKSV,RES,SD,02*").size(), 2);
    const QRegularExpression layout(QStringLiteral(
        "^\\$PKSV,RES,ADC,[0-9A-F]{4},[0-9A-F]{4},[0-9A-F]{2},[0-9A-F]{2},[0-9A-F]{4},[0-9A-F]{4}\\*[0-9A-F]{2}$"));
    for (const QByteArray& l : adc) {
        QVERIFY2(layout.match(QString::fromLatin1(l)).hasMatch(), l.constData());
        // "$PKSV,RES,ADC," is 14 characters long. Four digits and a comma follow, which puts the
        // reverse value at 19 and the later fields at 24, 30 and 35. The layout check above has to
        // pass first for these positions to hold.
        const int forward = hexAt(l, 14, 4), reverse = hexAt(l, 19, 4);
        QVERIFY2(reverse > 0 && reverse < 150 && forward >= 2 * reverse, l.constData());   // a healthy antenna
        // Rounding accepts the raw values 72 to 78, which give 11.52 to 12.48.
        QCOMPARE(qRound(hexAt(l, 24, 2) * 0.16), 12);
        QVERIFY(hexAt(l, 30, 4) > 770 && hexAt(l, 35, 4) > 770);   // quiet channels
    }
    rig.command("PKSV,DEBUG,ADC,0");
    rig.clear();
    rig.time.advance(3000);
    QVERIFY(rig.linesStarting("$PKSV,RES,ADC,").isEmpty());
    // Switching off one report leaves the others running: three LED lines in 3 s.
    QCOMPARE(rig.linesStarting("$PKSV,RES,LED,").size(), 3);
}

void TestSimOutput::formattingTheCard()
{
    SimRig rig;
    rig.command("PKSV,SET,FORMAT_SD");
    QByteArrayList states;
    for (int i = 0; i < 5; ++i) {
        rig.time.advance(1000);
        // "$PKSV,RES,SD," is 13 characters long; the two digits after it are the state.
        states << rig.ask("PKSV,GET,SD").mid(13, 2);
    }
    // The answers after 1 to 5 s. State 05 lasts past the second answer, 01 is seen once, and then
    // the card is back at 02, its normal state.
    QCOMPARE(states, (QByteArrayList{"05", "05", "01", "02", "02"}));
}

void TestSimOutput::ownTransmissions_data()
{
    QTest::addColumn<double>("sog");
    QTest::addColumn<bool>("testMode");
    // For the moving vessel these are the seconds 5, 35 and so on up to 395, which makes 14.
    QTest::addColumn<int>("positions");
    // In 400 s from second 5: every 30 s when moving, every 3 minutes below 2 knots, every
    // 5 s in the regulator's transmit-rate test mode.
    QTest::newRow("moving") << 6.0 << false << 14;
    // Below 2 knots the seconds 5, 185 and 365 remain.
    QTest::newRow("slow") << 1.0 << false << 3;
    // The seconds 5, 10 and so on up to 400, which makes 80.
    QTest::newRow("test mode") << 6.0 << true << 80;
}

void TestSimOutput::ownTransmissions()
{
    QFETCH(double, sog);
    QFETCH(bool, testMode);
    QFETCH(int, positions);
    SimConfig config;
    config.sog = sog;
    SimRig rig(config);
    if (testMode)
        rig.command("PKSV,DEBUG,TXRATE,8");
    // Without an MMSI the transponder stays silent, see noOwnTransmissions(). Name and call sign
    // are set too, so that the static data can be checked.
    rig.command("PKSV,SET,MMSI,211000001");
    rig.command("AISSD,DK5,SEA GULL,12,3,2,3,0,AI");
    rig.time.advance(400000);
    const QByteArrayList lines = rig.lines();
    QList<int> positionLines;
    QByteArray channels;
    int statics = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith("!AIVDO"))
            continue;
        T_NMEA_VD vd;
        TMsg5_setup setup;
        QVERIFY2(checksumOk(lines[i]) && Eval_NMEA_Sentence(lines[i].toStdString(), vd, setup), lines[i].constData());
        QCOMPARE(vd.Source, T_AI_VD::VDO);
        channels += vd.Channel == T_AI_Chan::A ? 'A' : 'B';
        // Every transmission is followed by its carrier-sense report.
        QVERIFY(lines.value(i + 1).startsWith("$PKSV,RES,TX-TRIALS,"));
        // The number starts behind the 20 characters of "$PKSV,RES,TX-TRIALS,". The line exists
        // here, because value(i + 1) above would have given an empty one and failed.
        QVERIFY(lines[i + 1].mid(20, 2).toInt() > 0);
        // Message 18 is the position report. The codec gives the two parts of message 24 the
        // numbers 240 and 241, where 240 carries the name and 241 the call sign and dimensions.
        if (vd.MsgID == 18) {
            positionLines << i;
            QCOMPARE(Msg18Decode(vd.MsgStr).MMSI, std::string("211000001"));
        } else if (vd.MsgID == 240) {
            ++statics;
            QCOMPARE(text(Msg24ADecode(vd.MsgStr).Name), QByteArray("SEA GULL"));
        } else {
            QCOMPARE(vd.MsgID, 241);
            const TMsg24B b = Msg24BDecode(vd.MsgStr);
            QCOMPARE(text(b.CallSign), QByteArray("DK5"));
            QCOMPARE(b.Dimension.A, std::string("12"));
        }
    }
    QCOMPARE(positionLines.size(), positions);
    // Counted by the name part, which falls on the seconds 10 and 370.
    QCOMPARE(statics, 2);   // static data every 6 minutes from second 10
    // Positions and static data share one sequence, so the channel has to change from each
    // transmission to the next, whatever its type.
    for (int i = 1; i < channels.size(); ++i)
        QVERIFY2(channels[i] != channels[i - 1], channels.constData());
}

void TestSimOutput::noOwnTransmissions_data()
{
    QTest::addColumn<QByteArrayList>("commands");
    QTest::newRow("MMSI not programmed") << QByteArrayList{};
    QTest::newRow("receive only") << QByteArrayList{"PKSV,SET,MMSI,211000001", "PKSV,SET,SM,1"};
}

void TestSimOutput::noOwnTransmissions()
{
    QFETCH(QByteArrayList, commands);
    SimRig rig;
    for (const QByteArray& c : commands)
        rig.command(c);
    // A transmitting vessel would have sent positions at the seconds 5 and 35 and static data at
    // 10 by then.
    rig.time.advance(60000);
    QVERIFY(rig.linesStarting("!AIVDO").isEmpty());
    QVERIFY(rig.linesStarting("$PKSV,RES,TX-TRIALS").isEmpty());
}

void TestSimOutput::generatedTraffic()
{
    SimConfig config;
    config.targets = 12;
    config.seed = 7;
    SimRig rig(config);
    // Longer than the 6 minutes at which AIS repeats static data, so that names and call signs are
    // in the output too.
    rig.time.advance(400000);
    const QByteArrayList vdm = rig.linesStarting("!AIVDM");
    for (const QByteArray& l : vdm)
        QVERIFY2(checksumOk(l), l.constData());
    std::set<int> ids;
    std::set<std::string> mmsis, names;
    for (const Decoded& d : decodeAis(vdm)) {
        ids.insert(d.vd.MsgID);
        if (d.vd.MsgID == 5) {
            const TMsg5 m = ConfigCodec::Msg5Decode(d.vd.MsgStr);
            mmsis.insert(m.MMSI);
            names.insert(m.ShipName);
            QVERIFY(!m.CallSign.empty() && m.Dimension.Laenge != "0");
        } else if (d.vd.MsgID == 18) {
            // Message 18 gives the MMSI of a class B vessel and message 240 its name, so the two
            // sets are filled from different messages.
            mmsis.insert(Msg18Decode(d.vd.MsgStr).MMSI);
        } else if (d.vd.MsgID == 240) {
            names.insert(Msg24ADecode(d.vd.MsgStr).Name);
        } else if (d.vd.MsgID == 1 || d.vd.MsgID == 3) {
            mmsis.insert(ConfigCodec::Msg1Decode(d.vd.MsgStr).MMSI);
        }
    }
    // Exactly 12: each generated vessel was heard, and none appears under a second MMSI.
    QCOMPARE(mmsis.size(), std::size_t(12));
    QVERIFY(names.size() >= 6);
    for (int id : {1, 3, 5, 18, 240, 241})
        QVERIFY2(ids.count(id), qPrintable(QString::number(id)));
    QVERIFY(vdm.join('\n').contains("!AIVDM,2,1,"));   // message 5 in two fragments
    QVERIFY(vdm.join('\n').contains("!AIVDM,2,2,"));
}

void TestSimOutput::selfTestSentences()
{
    SimConfig config;
    config.selfTestReports = true;
    SimRig rig(config);
    rig.time.advance(140000);
    const QByteArrayList alr = rig.linesStarting("$AIALR,");
    const QByteArrayList txt = rig.linesStarting("$AITXT,");
    QVERIFY(alr.size() >= 3 && txt.size() >= 2);
    for (const QByteArray& l : alr) {
        // Sentence name, time, three-digit number, two state letters, text and checksum make seven
        // fields. An empty one would be dropped and would shift the text away from index 5.
        const QByteArrayList f = splitDropEmpty(l);
        QVERIFY2(checksumOk(l) && f.size() >= 7 && f[2].size() == 3 && f[5].startsWith("AIS:"), l.constData());
    }
    for (const QByteArray& l : txt) {
        // The text number is at index 3 and the text at index 4; with the checksum there are at
        // least six fields.
        const QByteArrayList f = splitDropEmpty(l);
        QVERIFY2(checksumOk(l) && f.size() >= 6 && f[3].toInt() > 0 && !f[4].isEmpty(), l.constData());
    }
}

void TestSimOutput::rangeFilterOnOutput2()
{
    // The same traffic with and without a 1 nm filter on output 2 (the simulator's links).
    SimConfig config;
    config.targets = 12;
    // Both rigs get the same configuration, so the filter set below is the only difference between
    // their outputs.
    SimRig all(config);
    SimRig filtered(config);
    filtered.command("PKSV,SET,DFILT,1,2");
    all.time.advance(120000);
    filtered.time.advance(120000);
    const qsizetype unfilteredCount = all.linesStarting("!AIVDM").size();
    // Makes sure there is enough traffic for the comparison to mean something.
    QVERIFY(unfilteredCount > 50);
    QVERIFY(filtered.linesStarting("!AIVDM").size() < unfilteredCount / 2);
}

void TestSimOutput::replayAtLoggedPace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.nmea"));
    const QByteArray a = SimNmea::frame("AIVDM,1,1,,A,13aGU5h01R0g5<FO3=KnUUB40000,0", '!');
    const QByteArray b = SimNmea::frame("AIVDM,1,1,,B,13a`arh01a0gUIvO6e7jaj860000,0", '!');
    QFile log(path);
    QVERIFY(log.open(QIODevice::WriteOnly));
    // Log second 0 has two AIS lines, second 1 one with a wrong checksum and second 3 one more.
    log.write(SimNmea::frame("GPRMC,120000.00,A,5422.0,N,01009.0,E,0,0,010626,,,A") + a + b
              + SimNmea::frame("GPRMC,120001.00,A,5422.0,N,01009.0,E,0,0,010626,,,A")
              + "!AIVDM,1,1,,A,13aGU5h01R0g5<FO3=KnUUB40000,0*00\r\n"
              + SimNmea::frame("GPRMC,120003.00,A,5422.0,N,01009.0,E,0,0,010626,,,A") + b);
    // The log has to be closed before the rig opens it, so that its whole content is on disk.
    log.close();
    SimConfig config;
    config.replayFile = path;
    SimRig rig(config);
    QVERIFY(rig.started);
    QList<int> perSecond;
    for (int i = 0; i < 5; ++i) {
        rig.clear();
        rig.time.advance(1000);
        perSecond << int(rig.linesStarting("!AIVDM").size());
    }
    // The replay begins in the first second. The line with the wrong checksum is left out, and the
    // last one follows 3 s after the first pair.
    QCOMPARE(perSecond, (QList<int>{2, 0, 0, 1, 0}));
}

// The seconds between two AIS lines follow the log's clock as the log analysis reads it:
// RMC with status A and ZDA, across midnight by their dates; a clock that runs back or jumps
// far ahead counts as a pause of 60 s.
void TestSimOutput::replayPaceOfTheLogClock_data()
{
    QTest::addColumn<QByteArrayList>("clock"); // the time sentence before the first and the second AIS line
    QTest::addColumn<int>("secondsBetween");
    QTest::newRow("RMC") << QByteArrayList{"GPRMC,120000.00,A,,,,,,,010626,,,A", "GPRMC,120002.00,A,,,,,,,010626,,,A"} << 2;
    QTest::newRow("ZDA") << QByteArrayList{"GPZDA,120000.00,01,06,2026,00,00", "ECZDA,120003.00,01,06,2026,00,00"} << 3;
    QTest::newRow("RMC then ZDA across midnight")
        << QByteArrayList{"GPRMC,235959.00,A,,,,,,,010626,,,A", "GPZDA,000001.00,02,06,2026,00,00"} << 2;
    // The second RMC has status V and does not move the clock, so both AIS lines fall into the
    // same second.
    QTest::newRow("RMC without fix is no clock")
        << QByteArrayList{"GPRMC,120000.00,A,,,,,,,010626,,,A", "GPRMC,120005.00,V,,,,,,,010626,,,N"} << 0;
    QTest::newRow("clock runs back") << QByteArrayList{"GPRMC,120005.00,A,,,,,,,010626,,,A", "GPRMC,120004.00,A,,,,,,,010626,,,A"} << 60;
    // One hour in the log is cut to the 60 s pause.
    QTest::newRow("long gap shortened") << QByteArrayList{"GPRMC,120000.00,A,,,,,,,010626,,,A", "GPRMC,130000.00,A,,,,,,,010626,,,A"} << 60;
}

void TestSimOutput::replayPaceOfTheLogClock()
{
    QFETCH(QByteArrayList, clock);
    QFETCH(int, secondsBetween);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.nmea"));
    const QByteArray ais = SimNmea::frame("AIVDM,1,1,,A,13aGU5h01R0g5<FO3=KnUUB40000,0", '!');
    QFile log(path);
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write(SimNmea::frame(clock[0]) + ais + SimNmea::frame(clock[1]) + ais);
    log.close();
    SimConfig config;
    config.replayFile = path;
    SimRig rig(config);
    QVERIFY(rig.started);
    QList<int> secondsWithAis;
    // Runs two seconds longer than needed for the first line and the gap, so that a late line is
    // noticed as well.
    for (int second = 1; second <= secondsBetween + 2; ++second) {
        rig.clear();
        rig.time.advance(1000);
        if (!rig.linesStarting("!AIVDM").isEmpty())
            secondsWithAis << second;
    }
    // With no gap, both lines fall into second 1, which is listed once. A gap of 2 s gives the
    // seconds 1 and 3.
    const QList<int> expected = secondsBetween == 0 ? QList<int>{1} : QList<int>{1, 1 + secondsBetween};
    QCOMPARE(secondsWithAis, expected);
}

void TestSimOutput::replayFast()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.nmea"));
    QFile log(path);
    QVERIFY(log.open(QIODevice::WriteOnly));
    // The seconds run from 10 to 59 and then start again at 10. At the logged pace this would take
    // 49 + 60 + 49 = 158 s, including the pause for the clock that runs back.
    for (int i = 0; i < 100; ++i)
        log.write(SimNmea::frame("GPRMC,1200" + QByteArray::number(10 + i % 50) + ".00,A,,,,,,,010626,,,A")
                  + SimNmea::frame("AIVDM,1,1,,A,13aGU5h01R0g5<FO3=KnUUB40000,0", '!'));
    log.close();
    SimConfig config;
    config.replayFile = path;
    config.replayFast = true;
    SimRig rig(config);
    // 100 ms of virtual time must be enough for all 100 lines and the end of the replay.
    rig.time.advance(100);
    QCOMPARE(rig.linesStarting("!AIVDM").size(), 100);
    QVERIFY(rig.journal.contains("# replay finished"));
}

QTEST_GUILESS_MAIN(TestSimOutput)
#include "tst_sim_output.moc"
