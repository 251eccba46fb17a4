// The simulated transponder's command protocol in virtual time: fixed answer positions,
// settings rules, checksums and bad input, persistence and the protocol faults for tests.

#include "SimRig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Leaves off the CR LF that frame() appends, because the rig hands answers back without their line
// end: "AIAIQ,SSD" becomes "$AIAIQ,SSD*39". Anything fed to receive() through this helper is
// therefore still an unfinished line.
QByteArray framed(const QByteArray& body) { return SimNmea::frame(body).chopped(2); }

} // namespace

// Qt Test runs the private slots as tests and feeds each slot from the one with the same name plus
// _data, so the two names must stay in step. Tests that need a device build their own SimRig, and
// a data row gets a new one too, so no setting leaks from one case to the next.
class TestSimProtocol : public QObject {
    Q_OBJECT
private slots:
    void answerFieldPositions_data();
    void answerFieldPositions();
    void shortMuxAnswer();
    void hardwareSwitch_data();
    void hardwareSwitch();
    void invalidSetIsIgnored_data();
    void invalidSetIsIgnored();
    void checksums_data();
    void checksums();
    void lineFraming_data();
    void lineFraming();
    void badInputNeverStopsAnswers();
    void randomInputNeverStopsAnswers();
    void garbageFault();
    void mmsiIsProgrammedOnce();
    void factoryAndRestart();
    void saveWritesStateFile();
    void stateFileValuesAreChecked();
    void mutedKeywordsAndAnswerDelay();
    void lineGoesSilent();
};

// Positions count from the '$' at 0. "$PKSV,RES," fills 0 to 9, so the keyword starts at 10 and
// its first value follows the comma: MMSI ends at 13, its value runs from 15 to 23 and '*' stands
// at 24. A new row needs its positions worked out the same way.
void TestSimProtocol::answerFieldPositions_data()
{
    QTest::addColumn<QByteArray>("set");      // sentences separated by LF
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QStringList>("fields");   // "position:text" read at fixed positions

    QTest::newRow("MMSI") << QByteArray("PKSV,SET,MMSI,987654321") << QByteArray("PKSV,GET,MMSI")
                          << QStringList{"10:MMSI,", "15:987654321", "24:*"};
    QTest::newRow("NMEASPD") << QByteArray("PKSV,SET,NMEASPD,0") << QByteArray("PKSV,GET,NMEASPD")
                             << QStringList{"10:NMEASPD,", "18:0"};
    QTest::newRow("MUX") << QByteArray("PKSV,SET,MUX,1,0,1") << QByteArray("PKSV,GET,MUX")
                         << QStringList{"10:MUX,", "14:1", "16:0", "18:1"};
    QTest::newRow("ALM") << QByteArray("PKSV,SET,ALM,1") << QByteArray("PKSV,GET,ALM") << QStringList{"14:1"};
    QTest::newRow("VSWR") << QByteArray("PKSV,SET,VSWR,1") << QByteArray("PKSV,GET,VSWR") << QStringList{"15:1"};
    // Numbers are padded with zeros to the full field width, which keeps later fields in place:
    // 9801 is sent as 09801, so the comma stays at 21 and the last value at 22.
    QTest::newRow("DFILT") << QByteArray("PKSV,SET,DFILT,9801,3") << QByteArray("PKSV,GET,DFILT")
                           << QStringList{"16:09801", "21:,", "22:3"};
    QTest::newRow("CPA widest") << QByteArray("PKSV,SET,CPA,9999,999,1") << QByteArray("PKSV,GET,CPA")
                                << QStringList{"14:9999", "18:,", "19:999", "22:,", "23:1"};
    QTest::newRow("CPA narrow") << QByteArray("PKSV,SET,CPA,5,1,0") << QByteArray("PKSV,GET,CPA")
                                << QStringList{"14:0005", "19:001", "23:0"};
    QTest::newRow("GPSCONF") << QByteArray("PKSV,SET,GPSCONF,2,0,3") << QByteArray("PKSV,GET,GPSCONF")
                             << QStringList{"18:2", "20:0", "22:3"};
    // The SET carries two values but the answer has three. The one at 24 reports the hardware
    // switch and stays 0 here because the switch is open; hardwareSwitch() covers the closed case.
    QTest::newRow("ANCHOR") << QByteArray("PKSV,SET,ANCHOR,9990,1") << QByteArray("PKSV,GET,ANCHOR")
                            << QStringList{"17:9990", "22:1", "24:0"};
    QTest::newRow("SWITCH") << QByteArray("PKSV,SET,SWITCH,1") << QByteArray("PKSV,GET,SWITCH") << QStringList{"17:1"};
    QTest::newRow("SM") << QByteArray("PKSV,SET,SM,1") << QByteArray("PKSV,GET,SM") << QStringList{"13:1", "15:0"};
    QTest::newRow("HOOK") << QByteArray("PKSV,SET,HOOK,1,3000,3001,1") << QByteArray("PKSV,GET,HOOK")
                          << QStringList{"15:1", "17:3000", "22:3001", "27:1"};
    QTest::newRow("GPS_FORCE_EXT") << QByteArray("PKSV,SET,GPS_FORCE_EXT,1") << QByteArray("PKSV,GET,GPS_FORCE_EXT")
                                   << QStringList{"10:GPS_FORCE_EXT,", "24:1"};
    // LED and SD have no SET to send first; the empty first column becomes one empty piece after
    // the split and is skipped.
    QTest::newRow("LED") << QByteArray() << QByteArray("PKSV,GET,LED") << QStringList{"10:LED,", "14:03"};
    QTest::newRow("SD") << QByteArray() << QByteArray("PKSV,GET,SD") << QStringList{"10:SD,", "13:02"};
    // With the text and number fields at their longest, the name takes 15 to 34 and the first
    // dimension starts at 36. Shorter values must be filled up to these same positions, which the
    // next row checks.
    QTest::newRow("SSD widest") << QByteArray("AISSD,ABCDEFG,ABCDEFGHIJKLMNOPQRST,511,511,63,63,0,AI")
                                << QByteArray("AIAIQ,SSD")
                                << QStringList{"0:$AISSD,", "7:ABCDEFG", "14:,", "15:ABCDEFGHIJKLMNOPQRST", "35:,",
                                               "36:511", "39:,", "40:511", "43:,", "44:63", "46:,", "47:63"};
    // Text is turned into upper case and filled with '@', to 7 characters for the call sign and 20
    // for the name; dimensions get three digits and the last two numbers get two.
    QTest::newRow("SSD padded") << QByteArray("AISSD,dk5,x,1,2,3,4,0,AI") << QByteArray("AIAIQ,SSD")
                                << QStringList{"7:DK5@@@@", "15:X@@@@@@@@@@@@@@@@@@@", "36:001", "40:002", "44:03", "47:04"};
    // An empty text field and an empty number field act differently. The second sentence clears
    // the call sign to seven '@', but its empty dimensions keep the 12 and 7 set by the first.
    QTest::newRow("SSD clears the call sign") << QByteArray("AISSD,DK5,X,12,7,2,3,0,AI\nAISSD,,SEA GULL,,,2,3,0,AI") << QByteArray("AIAIQ,SSD")
                                              << QStringList{"7:@@@@@@@,SEA GULL@", "36:012,007,02,03"};
    QTest::newRow("VSD") << QByteArray("AIVSD,99,,,,,,,,") << QByteArray("DUAIQ,VSD") << QStringList{"1:AIVSD", "7:099"};
}

void TestSimProtocol::answerFieldPositions()
{
    QFETCH(QByteArray, set);
    QFETCH(QByteArray, query);
    QFETCH(QStringList, fields);
    SimRig rig;
    for (const QByteArray& body : set.split('\n'))
        if (!body.isEmpty())
            QVERIFY(rig.ask(body).isEmpty());   // a SET is never answered
    const QByteArray answer = rig.ask(query);
    QVERIFY2(checksumOk(answer), answer.constData());
    for (const QString& f : fields) {
        // The text before the first colon is the position and everything after it is the expected
        // text. If the answer is too short, mid() returns fewer bytes or none, so the comparison
        // fails instead of reading past the end.
        const int pos = f.section(QLatin1Char(':'), 0, 0).toInt();
        const QByteArray text = f.section(QLatin1Char(':'), 1).toLatin1();
        QVERIFY2(answer.mid(pos, text.size()) == text, qPrintable(QStringLiteral("%1 in %2").arg(f, QLatin1String(answer))));
    }
}

void TestSimProtocol::shortMuxAnswer()
{
    // Older firmware: the answer carries no output flags and is shorter than 20 characters.
    SimConfig config;
    config.status.muxShortAnswer = true;
    SimRig rig(config);
    rig.command("PKSV,SET,MUX,1,1,0");
    const QByteArray answer = rig.ask("PKSV,GET,MUX");
    // The two output flags from the SET are dropped and only the first value is sent: 15
    // characters plus '*' and two checksum digits make 18.
    QCOMPARE(answer, framed("PKSV,RES,MUX,1"));
    QVERIFY(answer.size() < 20);
}

void TestSimProtocol::hardwareSwitch_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QByteArray>("sm");
    QTest::addColumn<QByteArray>("anchor");
    // The switch function decides which answer shows the closed contact. Function 0 raises the
    // second SM field, function 1 the last ANCHOR field; the setting the user can SET stays 0 in
    // both.
    QTest::newRow("switch silences") << 0 << QByteArray("$PKSV,RES,SM,0,1") << QByteArray("$PKSV,RES,ANCHOR,0050,0,0");
    QTest::newRow("switch arms anchor") << 1 << QByteArray("$PKSV,RES,SM,0,0") << QByteArray("$PKSV,RES,ANCHOR,0050,0,1");
}

void TestSimProtocol::hardwareSwitch()
{
    QFETCH(int, function);
    QFETCH(QByteArray, sm);
    QFETCH(QByteArray, anchor);
    SimConfig config;
    config.status.hardwareSwitchClosed = true;
    SimRig rig(config);
    rig.command("PKSV,SET,SWITCH," + QByteArray::number(function));
    // Comparing one character more than the expected text, with '*' there, proves that no further
    // field follows while leaving the checksum out of the table.
    QCOMPARE(rig.ask("PKSV,GET,SM").left(sm.size() + 1), sm + '*');
    QCOMPARE(rig.ask("PKSV,GET,ANCHOR").left(anchor.size() + 1), anchor + '*');
}

// Each row breaks one rule: a value out of range, a missing field, a character that is not
// allowed, a wrong length or a keyword that cannot be set. Several sit just past a limit, such as
// 10000 for four digits, 512 against 511, 64 against 63 and a name of 21 characters against 20.
void TestSimProtocol::invalidSetIsIgnored_data()
{
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<QByteArray>("query");
    const struct {
        const char* set;
        const char* query;
    } rows[] = {
        {"PKSV,SET,CPA,10000,30,1", "PKSV,GET,CPA"},
        {"PKSV,SET,CPA,50,30", "PKSV,GET,CPA"},
        {"PKSV,SET,CPA,5x,30,1", "PKSV,GET,CPA"},
        {"PKSV,SET,NMEASPD,2", "PKSV,GET,NMEASPD"},
        {"PKSV,SET,MUX,1,0", "PKSV,GET,MUX"},
        {"PKSV,SET,DFILT,-9,1", "PKSV,GET,DFILT"},
        {"PKSV,SET,DFILT,9,4", "PKSV,GET,DFILT"},
        {"PKSV,SET,HOOK,3,2084,2086,0", "PKSV,GET,HOOK"},
        {"PKSV,SET,HOOK,1,208,2086,0", "PKSV,GET,HOOK"},
        {"PKSV,SET,ANCHOR,10000,1", "PKSV,GET,ANCHOR"},
        {"PKSV,SET,MMSI,1234567890", "PKSV,GET,MMSI"},
        {"PKSV,SET,LED,1", "PKSV,GET,LED"},
        {"AISSD,DK5,ABCDEFGHIJKLMNOPQRSTU,1,2,3,4,0,AI", "AIAIQ,SSD"},
        {"AISSD,DK5,NAME,512,2,3,4,0,AI", "AIAIQ,SSD"},
        {"AISSD,DK5,NAME,1,2,64,4,0,AI", "AIAIQ,SSD"},
        {"AISSD,DK5~,NAME,1,2,3,4,0,AI", "AIAIQ,SSD"},
        {"AIVSD,100,,,,,,,,", "DUAIQ,VSD"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.set) << QByteArray(r.set) << QByteArray(r.query);
}

void TestSimProtocol::invalidSetIsIgnored()
{
    QFETCH(QByteArray, set);
    QFETCH(QByteArray, query);
    SimRig rig;
    QSignalSpy verbose(&rig.model, &TransponderModel::verbose);
    // The whole answer is kept, not just the bad field, because a sentence with one bad value must
    // change nothing. In "CPA,10000,30,1" the final 1 is valid by itself and must still not be
    // applied.
    const QByteArray before = rig.ask(query);
    QVERIFY(!before.isEmpty());
    QVERIFY(rig.ask(set).isEmpty());
    QCOMPARE(rig.ask(query), before);
    QCOMPARE(verbose.count(), 1);   // the ignored SET is reported for --verbose
}

void TestSimProtocol::checksums_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("SSD query") << QByteArray("AIAIQ,SSD") << QByteArray("$AIAIQ,SSD*39\r\n");
    QTest::newRow("VSD query") << QByteArray("DUAIQ,VSD") << QByteArray("$DUAIQ,VSD*25\r\n");
    QTest::newRow("VER query") << QByteArray("AIAIQ,VER") << QByteArray("$AIAIQ,VER*3C\r\n");
}

void TestSimProtocol::checksums()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, line);
    QCOMPARE(SimNmea::frame(body), line);
    QVERIFY(checksumOk(line));
}

void TestSimProtocol::lineFraming_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("answers");
    // A chunk of 1000 is longer than any row, so those bytes arrive in one receive(); a chunk of 1
    // makes the model collect the line over many calls. The answer is due only once LF has
    // arrived, with or without CR before it.
    const QByteArray get = "$PKSV,GET,MMSI*52";
    QTest::newRow("CR LF") << get + "\r\n" << 1000 << 1;
    QTest::newRow("LF only") << get + "\n" << 1000 << 1;
    QTest::newRow("byte by byte") << get + "\r\n" << 1 << 1;
    QTest::newRow("two in one read") << get + "\r\n" + get + "\n" << 1000 << 2;
    QTest::newRow("wrong checksum") << QByteArray("$PKSV,GET,MMSI*53\r\n") << 1000 << 0;
    QTest::newRow("checksum of another body") << QByteArray("$PKSV,GET,MMSI*08\r\n") << 1000 << 0;
    QTest::newRow("no checksum") << QByteArray("$PKSV,GET,MMSI\r\n") << 1000 << 0;
    QTest::newRow("no line end yet") << get << 1000 << 0;
    // The checksum is right, since the start character is not part of it, so this row shows that
    // '!' alone is enough for a command to be ignored.
    QTest::newRow("AIS start") << QByteArray("!PKSV,GET,MMSI*52\r\n") << 1000 << 0;
}

void TestSimProtocol::lineFraming()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, chunk);
    QFETCH(int, answers);
    SimRig rig;
    for (qsizetype i = 0; i < bytes.size(); i += chunk)
        rig.model.receive(1, bytes.mid(i, chunk));
    QCOMPARE(rig.lines().size(), answers);
    for (const QByteArray& l : rig.lines())
        QCOMPARE(l, framed("PKSV,RES,MMSI,000000000"));
}

void TestSimProtocol::badInputNeverStopsAnswers()
{
    SimRig rig;
    QByteArray junk;
    for (int i = 0; i < 256; ++i)
        junk += char(i);
    rig.model.receive(1, junk + "\n");
    // The query at the end is valid by itself but belongs to the over-long line and must be
    // dropped with it. No line end is sent here, so the line runs on until the first one in the
    // next receive().
    rig.model.receive(1, QByteArray(5000, 'A') + framed("PKSV,GET,MMSI"));   // one over-long line
    rig.model.receive(1, QByteArray("$,,,,*00\r\n$*\r\n*\r\n$PKSV*4F\r\n\r\n"));
    // From here the framing is correct and the content is wrong: no verb, no keyword, one field
    // too many, an unknown address and an unknown query. None may produce an answer.
    rig.command("PKSV");
    rig.command("PKSV,GET");
    rig.command("PKSV,GET,MMSI,1");
    rig.command("XXQ,VER");
    rig.command("AIAIQ,ABC");
    QVERIFY(rig.lines().isEmpty());
    QVERIFY(rig.journal.contains("# over-long line ignored"));
    QCOMPARE(rig.ask("PKSV,GET,MMSI"), framed("PKSV,RES,MMSI,000000000"));
}

void TestSimProtocol::randomInputNeverStopsAnswers()
{
    // Random bytes in random pieces, with real commands (the bootloader's restart text among
    // them) mixed in; afterwards the device still answers.
    const QByteArrayList pieces = {SimNmea::frame("PKSV,SET,CPA,9,9,1"), "\r\n_____" + SimNmea::frame("PKSV,SET,RESET"),
                                   "___KSbootload\r\n", "______DataStart", SimNmea::frame("PKSV,SET,RESET"),
                                   SimNmea::frame("AISSD,A,B,1,2,3,4,0,AI")};
    // The fixed seed repeats the same bytes, inputs and pauses on each run, so a failure can be
    // reproduced.
    QRandomGenerator rng(42);
    SimRig rig;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        // About one round in four sends a real piece; the others send 0 to 299 random bytes. The
        // pieces include halves of the bootloader sequence, so the model can be caught in the
        // middle of a restart.
        if (rng.bounded(4) == 0) {
            bytes = pieces[rng.bounded(int(pieces.size()))];
        } else {
            for (int i = 0, n = rng.bounded(300); i < n; ++i)
                bytes += char(rng.bounded(256));
        }
        rig.model.receive(rng.bounded(3), bytes);
        rig.time.advance(rng.bounded(200));
    }
    // Gives a restart or bootloader stay begun in the last rounds time to end. The query then uses
    // VSWR because no piece sets it, so its value must still be 0 whatever else was changed.
    rig.time.advance(40000);
    QVERIFY(!rig.model.inBootloader());
    QCOMPARE(rig.ask("PKSV,GET,VSWR", 2), framed("PKSV,RES,VSWR,0"));
}

void TestSimProtocol::garbageFault()
{
    SimConfig config;
    config.garbageEverySec = 2;
    SimRig rig(config);
    rig.time.advance(2000);
    const QByteArrayList lines = rig.lines();
    QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QByteArray& l) { return l.size() > 999; }));
    // Exactly two bad lines are expected by the two-second mark, one of them at least 1000 bytes
    // long. The regular output of those two seconds is counted too and must keep valid checksums.
    QVERIFY(std::count_if(lines.begin(), lines.end(), [](const QByteArray& l) { return !checksumOk(l); }) == 2);
}

void TestSimProtocol::mmsiIsProgrammedOnce()
{
    SimRig rig;
    // Setting all zeros does not use up the single chance to program the number: the next SET
    // still takes effect, and only the one after that is refused.
    rig.command("PKSV,SET,MMSI,000000000");
    rig.command("PKSV,SET,MMSI,211000001");
    rig.command("PKSV,SET,MMSI,211999999");
    QCOMPARE(rig.ask("PKSV,GET,MMSI"), framed("PKSV,RES,MMSI,211000001"));
}

void TestSimProtocol::factoryAndRestart()
{
    SimRig rig;
    rig.command("PKSV,SET,MMSI,211000001");
    rig.command("PKSV,SET,CPA,120,15,1");
    // No SAVE comes before the restart, yet CPA must still be 120, 15, 1 afterwards. FACTORY
    // differs in two ways: it answers again without a wait, and it resets CPA while keeping the
    // MMSI.
    rig.command("PKSV,SET,RESET");
    QVERIFY(rig.ask("PKSV,GET,CPA").isEmpty());   // restarting: deaf
    rig.time.advance(2000);
    QCOMPARE(rig.ask("PKSV,GET,CPA"), framed("PKSV,RES,CPA,0120,015,1"));
    rig.command("PKSV,SET,FACTORY");
    QCOMPARE(rig.ask("PKSV,GET,CPA"), framed("PKSV,RES,CPA,0050,030,0"));
    QCOMPARE(rig.ask("PKSV,GET,MMSI"), framed("PKSV,RES,MMSI,211000001"));
}

void TestSimProtocol::saveWritesStateFile()
{
    QTemporaryDir dir;
    SimConfig config;
    config.stateFile = dir.filePath(QStringLiteral("state.json"));
    SimRig rig(config);
    rig.command("PKSV,SET,MMSI,211000001");
    rig.command("AISSD,DK5,SEA GULL,12,3,2,3,0,AI");
    rig.command("PKSV,SET,SAVE");
    // Changed after SAVE and before the file is read, so a stored alarmOutput of 0 proves that an
    // ordinary SET does not write the file.
    rig.command("PKSV,SET,ALM,1");   // not saved
    DeviceSettings stored;
    QString error;
    QVERIFY2(loadSettings(config.stateFile, &stored, &error), qPrintable(error));
    QCOMPARE(stored.alarmOutput, 0);
    QCOMPARE(stored.mmsi, QByteArray("211000001"));
    QCOMPARE(stored.shipsName, QByteArray("SEA GULL"));
    QCOMPARE(stored.dimA, 12);
    // A factory reset reaches the memory at once; the MMSI stays.
    rig.command("PKSV,SET,FACTORY");
    DeviceSettings factory;
    QVERIFY(loadSettings(config.stateFile, &factory, &error));
    QCOMPARE(factory.shipsName, QByteArray());
    QCOMPARE(factory.mmsi, QByteArray("211000001"));
    // A model powered on from that memory answers from it.
    SimConfig again;
    // `stored` was read before the factory reset, so it still holds the ship's data although the
    // file no longer does.
    again.settings = stored;
    SimRig second(again);
    QCOMPARE(second.ask("AIAIQ,SSD"),
             framed("AISSD,DK5@@@@,SEA GULL@@@@@@@@@@@@,012,003,02,03,0,AI"));
}

void TestSimProtocol::stateFileValuesAreChecked()
{
    // Values an answer's fixed layout cannot carry keep the factory value.
    DeviceSettings s;
    // Values are judged one by one, so a bad one does not discard its neighbours: cpaDist 10000
    // needs five digits and stays 50, while cpaTime 45 is taken. A comma inside a text would add a
    // field to the answer, so such texts are refused as well.
    s.fromJson(QJsonDocument::fromJson(R"({"mmsi":"12ab56789","cpaDist":10000,"cpaTime":45,"shipsName":"SEA,GULL",
        "callSign":"DK5","swVersion":"2,1","hookChan1":"208","dimC":64,"dimA":511})").object());
    QCOMPARE(s.mmsi, QByteArray("000000000"));
    QCOMPARE(s.cpaDist, 50);
    QCOMPARE(s.cpaTime, 45);
    QCOMPARE(s.shipsName, QByteArray());
    QCOMPARE(s.callSign, QByteArray("DK5"));
    QCOMPARE(s.swVersion, QByteArray("2.10"));
    QCOMPARE(s.hookChan1, QByteArray("2087"));
    QCOMPARE(s.dimC, 0);
    QCOMPARE(s.dimA, 511);
}

void TestSimProtocol::mutedKeywordsAndAnswerDelay()
{
    SimConfig config;
    config.muted = {"MUX", "VER"};
    config.answerDelayMs = 300;
    SimRig rig(config);
    rig.command("PKSV,GET,MUX");
    rig.command("AIAIQ,VER");
    rig.command("PKSV,GET,ALM");
    rig.command("PKSV,GET,VSWR");
    // One millisecond short of the delay nothing may have been sent; the next one releases both
    // answers in the order of their queries. The muted keywords stay unanswered in either query
    // form.
    rig.time.advance(299);
    QVERIFY(rig.linesStarting("$PKSV,RES").isEmpty());
    rig.time.advance(1);
    QCOMPARE(rig.linesStarting("$PKSV,RES"), (QByteArrayList{framed("PKSV,RES,ALM,0"), framed("PKSV,RES,VSWR,0")}));
    QVERIFY(rig.linesStarting("$AIVER").isEmpty());
}

void TestSimProtocol::lineGoesSilent()
{
    SimConfig config;
    config.silentAfterSec = 3;
    SimRig rig(config);
    rig.time.advance(2000);
    QCOMPARE(rig.linesStarting("$GPRMC").size(), 2);
    rig.time.advance(5000);
    // By now seven seconds have passed, well beyond the limit of three. What was sent before the
    // silence is cleared, so that any byte found later must have been sent during it.
    rig.clear();
    rig.command("PKSV,GET,MMSI");
    rig.time.advance(3000);
    QVERIFY(rig.sent.isEmpty());
    QVERIFY(rig.journal.contains("$PKSV,GET,MMSI*52"));   // still heard, never answered
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSimProtocol)
#include "tst_sim_protocol.moc"
