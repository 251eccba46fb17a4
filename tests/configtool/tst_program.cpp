// Save and the single-group programming sequences against a fake transponder that keeps what it
// is told, in virtual time and without a window; the arrows of the alarm pages as label steps.

#include "FakeProgramView.h"
#include "LinkFixture.h"
#include "ProgramSequence.h"
#include "SettingSteps.h"

#include <QRegularExpression>
#include <QtTest>

// Lets groupBodies_data() carry a whole set of page settings in one column.
Q_DECLARE_METATYPE(PageSettings)

namespace {

// A transponder that takes every SET and answers the matching GET with what it holds.
struct Device {
    QString mmsi = QStringLiteral("211234560");
    bool mmsiLocked = false; // a programmed MMSI cannot be changed
    QString callSign = QStringLiteral("DK5"), name = QStringLiteral("SEA GULL");
    int a = 12, b = 3, c = 2, d = 3, type = 36;
    // These strings are kept just as they stand in a reply after the keyword, zero padding
    // included, so answerInto() can send them without any formatting.
    QString baud = "0", mux = "1,0,1", alm = "1", dfilt = "00036,2", gps = "2,3,0", cpa = "0050,030,1";
    QString anchor = "0050,0,0", sw = "0", sm = "0,0", hook = "0,3000,3001,1", demo = "0", vswr = "0";
    QStringList silent; // requests this unit never answers

    // Changes the held state for a sentence the program sent. GET requests, SAVE and RESET match
    // no branch and change nothing. Missing fields read as empty texts through value(), so a short
    // sentence does no harm there.
    void take(const QString& body)
    {
        const QStringList f = body.split(QLatin1Char(','));
        const auto rest = [&](int from) { return f.mid(from).join(QLatin1Char(',')); };
        // The fields up to index 6 are read with operator[], which needs them to exist, hence the
        // size check.
        if (f.value(0) == QLatin1String("AISSD") && f.size() >= 8) {
            callSign = f[1];
            name = f[2];
            a = f[3].toInt(), b = f[4].toInt(), c = f[5].toInt(), d = f[6].toInt();
        } else if (f.value(0) == QLatin1String("AIVSD")) {
            type = f.value(1).toInt();
        } else if (f.value(0) == QLatin1String("PKSV") && f.value(1) == QLatin1String("SET")) {
            // The SETs are not all stored as sent. The short MUX form with only a baud rate is
            // ignored, since the full form has six fields. DFILT, CPA and ANCHOR are padded:
            // 9801,3 becomes 09801,3. ANCHOR and SM keep the hardware switch state at the end of
            // the old answer: 9990,1 on 0050,0,0 gives 9990,1,0.
            const QString k = f.value(2);
            // While the MMSI is locked the SET is swallowed without a sign, and the next GET
            // reports the old number. That is how the program finds out.
            if (k == QLatin1String("MMSI") && !mmsiLocked)
                mmsi = f.value(3);
            else if (k == QLatin1String("NMEASPD"))
                baud = f.value(3);
            else if (k == QLatin1String("MUX") && f.size() == 6)
                mux = rest(3);
            else if (k == QLatin1String("ALM"))
                alm = f.value(3);
            else if (k == QLatin1String("DFILT"))
                dfilt = QStringLiteral("%1,%2").arg(f.value(3).toInt(), 5, 10, QLatin1Char('0')).arg(f.value(4));
            else if (k == QLatin1String("GPSCONF"))
                gps = rest(3);
            else if (k == QLatin1String("CPA"))
                cpa = QStringLiteral("%1,%2,%3").arg(f.value(3).toInt(), 4, 10, QLatin1Char('0')).arg(f.value(4).toInt(), 3, 10, QLatin1Char('0')).arg(f.value(5));
            else if (k == QLatin1String("ANCHOR"))
                anchor = QStringLiteral("%1,%2,%3").arg(f.value(3).toInt(), 4, 10, QLatin1Char('0')).arg(f.value(4), anchor.right(1));
            else if (k == QLatin1String("SWITCH"))
                sw = f.value(3);
            else if (k == QLatin1String("SM"))
                sm = f.value(3) + sm.right(2);
            else if (k == QLatin1String("HOOK"))
                hook = rest(3);
            else if (k == QLatin1String("GPS_FORCE_EXT"))
                demo = f.value(3);
            else if (k == QLatin1String("VSWR"))
                vswr = f.value(3);
        }
    }

    // Writes the reply for each request from the present state. It has to run again after every
    // change, because the table holds finished texts and not references to the fields.
    void answerInto(QHash<QString, QString>& answers) const
    {
        // Fills up with @ to the fixed width and cuts what is longer: DK5 becomes DK5@@@@.
        const auto pad = [](QString s, int n) { return s.leftJustified(n, QLatin1Char('@'), true); };
        const auto res = [](const QString& k, const QString& v) { return LinkFixture::reply(QStringLiteral("PKSV,RES,") + k + QLatin1Char(',') + v); };
        answers.insert("PKSV,GET,MMSI", res("MMSI", mmsi));
        answers.insert("AIAIQ,SSD", LinkFixture::reply(QStringLiteral("AISSD,%1,%2,%3,%4,%5,%6,0,AI").arg(pad(callSign, 7), pad(name, 20))
                                                            .arg(a, 3, 10, QLatin1Char('0')).arg(b, 3, 10, QLatin1Char('0'))
                                                            .arg(c, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'))));
        // The type is sent with a zero in front, 36 as 036, which is the form the parser's fixed
        // position expects.
        answers.insert("DUAIQ,VSD", LinkFixture::reply(QStringLiteral("AIVSD,0%1,0.0,,,,,,,").arg(type)));
        answers.insert("AIAIQ,VER", LinkFixture::reply("AIVER,1,1,SN4711,Brelix2,3.36,8"));
        answers.insert("PKSV,GET,NMEASPD", res("NMEASPD", baud));
        answers.insert("PKSV,GET,MUX", res("MUX", mux));
        answers.insert("PKSV,GET,ALM", res("ALM", alm));
        answers.insert("PKSV,GET,VSWR", res("VSWR", vswr));
        answers.insert("PKSV,GET,DFILT", res("DFILT", dfilt));
        answers.insert("PKSV,GET,CPA", res("CPA", cpa));
        answers.insert("PKSV,GET,GPSCONF", res("GPSCONF", gps));
        answers.insert("PKSV,GET,ANCHOR", res("ANCHOR", anchor));
        answers.insert("PKSV,GET,SWITCH", res("SWITCH", sw));
        answers.insert("PKSV,GET,SM", res("SM", sm));
        answers.insert("PKSV,GET,HOOK", res("HOOK", hook));
        answers.insert("PKSV,GET,GPS_FORCE_EXT", res("GPS_FORCE_EXT", demo));
        // This comes last, so it also removes answers that an earlier call left in the table.
        for (const QString& get : silent)
            answers.remove(get);
    }
};

// The link logic, a device behind the fake port, the programming sequences and their page double.
struct Bench {
    // The order of the members matters. The program sequence is built from parts of the fixture's
    // session and from the page double, so both must be declared before it.
    LinkFixture f;
    Device device;
    FakeProgramView pages;
    ProgramSequence program{LinkParts{f.session->link, f.session->machine, f.view, f.time, f.session->records, f.session->server}, pages};
    qsizetype mark = 0; // sentences sent before the sequence under test

    Bench()
    {
        // Closes the loop between program and device: each transmitted sentence is taken by the
        // device and the answers are renewed at once, so a GET after a SET sees the new value. The
        // fixture must already have listed the sentence in f.sent when this runs.
        QObject::connect(&f.session->link, &DeviceLink::transmitted, [this](const QString& text) {
            device.take(f.sent.last().body);
            device.answerInto(f.answers);
            Q_UNUSED(text);
        });
        // The device needs its answers before the first request, because connect() begins by
        // reading the unit.
        device.answerInto(f.answers);
        // Name and call sign are in small letters on purpose. Save has to send and show them in
        // capitals.
        pages.entries = {"211000042", "211000042", "sea gull", "dl1abc", "20", "5", "3", "2",
            "37 = Vessel - Pleasure craft", true};
    }
    ~Bench()
    {
        // A dialog that was expected but never shown fails the test here. After an earlier failure
        // the check is left out, since the leftover dialogs would only hide the real cause.
        if (!QTest::currentTestFailed())
            QVERIFY2(pages.satisfied(), qPrintable(pages.report()));
    }
    void connect()
    {
        // Runs the connection with its read until Save is enabled. The mark is set after that, so
        // sentSinceMark() leaves the requests of the read out. A second call moves the mark to the
        // new connection.
        f.connectSerial(1);
        f.runUntil([this] { return f.view.enabled(LinkControl::Save); });
        mark = f.sent.size();
    }
    // The limit is virtual time, so a sequence that hangs does not hold up the test run for a
    // minute.
    void runToIdle() { f.runUntil([this] { return program.idle(); }, 60000); }
    // The user set every control as the page double shows it.
    void choose()
    {
        // Records the shown values as the user's own choice. Without that a sequence refuses
        // groups the unit never reported, see unknownIsNotWritten(). The values are taken at the
        // time of the call, so the page settings have to be filled in before it.
        for (int k = 0; k < UnitSettings::KeyCount; ++k)
            f.session->records.settings.edit(settingShown(pages.settings, UnitSettings::Key(k)));
    }
    QStringList sentSinceMark() const { return f.sentBodies().mid(mark); }
};

// The settings pages of a Save that writes every group, and what that Save sends.
PageSettings saveSettings()
{
    // The indices do not match the numbers that are sent: range index 6 is 99 nm and goes out
    // squared as 9801, both range outputs make 3, and the GPS indices 1 and 2 become 2 and 0.
    // FullSave shows the results.
    PageSettings p;
    p.baudIndex = 1;
    p.muxBaudIndex = 0;
    p.muxOutputs = {true, false};
    p.alarmIndex = 0;
    p.rangeIndex = 6;
    p.rangeOutputs = {true, true};
    p.gpsOut1 = 1;
    p.gpsOut2 = 2;
    return p;
}
// Eight pairs of a SET and the request that checks it, then SAVE. The last GPSCONF comes after
// SAVE and has no request behind it. It sets both outputs to 3 for the running connection, so that
// what SAVE found are the wanted values 2 and 0.
const QStringList FullSave{"PKSV,SET,MMSI,211000042", "PKSV,GET,MMSI", "AISSD,DL1ABC,SEA GULL,20,5,3,2,0,AI", "AIAIQ,SSD",
    "AIVSD,37,,,,,,,,", "DUAIQ,VSD", "PKSV,SET,NMEASPD,1", "PKSV,GET,NMEASPD", "PKSV,SET,MUX,0,1,0", "PKSV,GET,MUX",
    "PKSV,SET,ALM,0", "PKSV,GET,ALM", "PKSV,SET,DFILT,9801,3", "PKSV,GET,DFILT", "PKSV,SET,GPSCONF,2,2,0",
    "PKSV,GET,GPSCONF", "PKSV,SET,SAVE", "PKSV,SET,GPSCONF,2,3,3"};

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void saveChecks_data();
    void saveChecks();
    void mmsiQuestion_data();
    void mmsiQuestion();
    void fullSave();
    void mmsiCannotChange();
    void unknownIsNotWritten_data();
    void unknownIsNotWritten();
    void secondUnitGetsNothingOfTheFirst();
    void saveSkipsSettingsWithoutValue_data();
    void saveSkipsSettingsWithoutValue();
    void fourTriesThenFallBack_data();
    void fourTriesThenFallBack();
    void stopsWithMessage_data();
    void stopsWithMessage();
    void groupBodies_data();
    void groupBodies();
    void groupTimeout_data();
    void groupTimeout();
    void adminSequence();
    void secondSequenceRefused();
    void arrows_data();
    void arrows();
    void answersOutsideRequests_data();
    void answersOutsideRequests();
};

void TestProgram::saveChecks_data()
{
    QTest::addColumn<QStringList>("entries"); // mmsi, mmsi2, name, call sign, A, B, C, D, type
    QTest::addColumn<QString>("message");     // empty: ends silently
    // The messages contain an umlaut, so they are read as UTF-8 and not as Latin-1.
    const auto row = [](const char* name, QStringList e, const char* message) {
        QTest::newRow(name) << e << QString::fromUtf8(message);
    };
    const QString type = "37 = Vessel - Pleasure craft";
    row("mmsi not a number", {"21112345a", "21112345a", "X", "Y", "1", "1", "1", "1", type}, "MMSI must be a number!");
    // An empty repetition also differs from the first entry. The message shows that the check for
    // a number comes before the comparison.
    row("repetition empty", {"211123456", "", "X", "Y", "1", "1", "1", "1", type}, "MMSI must be a number!");
    row("mmsi differ", {"211123456", "211123465", "X", "Y", "1", "1", "1", "1", type}, "MMSI entries are not equal!");
    row("mmsi zero", {"0", "0", "X", "Y", "1", "1", "1", "1", type}, "MMSI must be greater then \"0\" and less than \"999999999\"!");
    row("mmsi negative", {"-5", "-5", "X", "Y", "1", "1", "1", "1", type}, "MMSI must be greater then \"0\" and less than \"999999999\"!");
    // Ten digits are one more than 999999999, so this is the first number above the permitted
    // range.
    row("mmsi ten digits", {"1000000000", "1000000000", "X", "Y", "1", "1", "1", "1", type}, "MMSI must be greater then \"0\" and less than \"999999999\"!");
    row("comma in name", {"211123456", "211123456", "SEA,GULL", "Y", "1", "1", "1", "1", type}, "Character \",\" is not allowed in the ship's name.");
    row("star in call sign", {"211123456", "211123456", "X", "DK*5", "1", "1", "1", "1", type}, "Character \"*\" is not allowed in the call sign.");
    row("dollar", {"211123456", "211123456", "$X", "Y", "1", "1", "1", "1", type}, "Character \"$\" is not allowed in the ship's name.");
    row("tilde", {"211123456", "211123456", "A~B", "Y", "1", "1", "1", "1", type}, "Character \"~\" is not allowed in the ship's name.");
    // A control character cannot be shown in a message, so words take its place between the
    // quotes.
    row("line break", {"211123456", "211123456", "A\nB", "Y", "1", "1", "1", "1", type}, "Character \"line break or control\" is not allowed in the ship's name.");
    row("umlaut", {"211123456", "211123456", "MÖWE", "Y", "1", "1", "1", "1", type}, "Character \"Ö\" is not allowed in the ship's name.");
    row("dimension decimal", {"211123456", "211123456", "X", "Y", "1.5", "1", "1", "1", type}, "Dimension must be rounded to meter!");
    // An empty dimension is not read as 0 but refused with the same message as a decimal number.
    row("dimension empty", {"211123456", "211123456", "X", "Y", "1", "1", "", "1", type}, "Dimension must be rounded to meter!");
    // A may go up to 511 but C only up to 63, so 512 and 64 are the first values too large.
    row("A 512", {"211123456", "211123456", "X", "Y", "512", "1", "1", "1", type}, "Dimension must be in the right range!");
    row("C 64", {"211123456", "211123456", "X", "Y", "1", "1", "64", "1", type}, "Dimension must be in the right range!");
    row("D negative", {"211123456", "211123456", "X", "Y", "1", "1", "1", "-1", type}, "Dimension must be in the right range!");
    // The one check without a message: Save ends and nothing appears. A box would fail the test,
    // as the dialogs are strict.
    row("no ship type", {"211123456", "211123456", "X", "Y", "1", "1", "1", "1", ""}, "");
}

void TestProgram::saveChecks()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    // No connection is made, so any sentence sent in this test must come from Save itself.
    Bench t;
    t.pages.entries = {entries[0], entries[1], entries[2], entries[3], entries[4], entries[5], entries[6], entries[7], entries[8], true};
    if (!message.isEmpty())
        t.pages.expectInformation(message);
    t.program.BitBtn_SaveClick();
    t.f.run(3000);
    // A refused Save must leave no trace: nothing sent, no step set, and the AIS lines not held
    // back.
    QVERIFY(t.f.sent.isEmpty());
    QCOMPARE(t.f.session->records.Scan.Schritt, 0);
    QVERIFY(!t.f.session->records.Suppress_AIVD);
}

void TestProgram::mmsiQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("runs");
    QTest::newRow("yes") << int(MmsiAnswer::Yes) << true;
    QTest::newRow("no") << int(MmsiAnswer::No) << false;
    QTest::newRow("cancel") << int(MmsiAnswer::Cancel) << false;
}

void TestProgram::mmsiQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, runs);
    Bench t;
    t.connect();
    // An MMSI marked as not valid makes Save ask first. Only Yes lets the sequence run.
    t.pages.entries.mmsiValid = false;
    t.pages.answerMmsi(MmsiAnswer(answer));
    if (runs)
        t.pages.expectInformation("Programming was successful.");
    t.program.BitBtn_SaveClick();
    t.runToIdle();
    // After No or Cancel no success box is expected either, so a sequence that ran all the same
    // would be noticed twice.
    QCOMPARE(t.f.countSent("PKSV,SET,MMSI,211000042"), runs ? 1 : 0);
}

void TestProgram::fullSave()
{
    Bench t;
    t.connect();
    t.pages.settings = saveSettings();
    t.pages.expectInformation("Programming was successful.");
    t.program.BitBtn_SaveClick();
    // These four checks come before any virtual time has passed: the busy state, the held back AIS
    // lines and the texts in capitals are set by the click itself.
    QVERIFY(t.f.view.busy);
    QVERIFY(t.f.session->records.Suppress_AIVD);
    QCOMPARE(t.pages.shownName, QStringLiteral("SEA GULL"));
    QCOMPARE(t.pages.shownCallSign, QStringLiteral("DL1ABC"));
    t.runToIdle();

    QCOMPARE(t.sentSinceMark(), FullSave);
    // Each SET is followed by its GET 300 ms later.
    QCOMPARE(t.f.timeOf("PKSV,GET,ALM", 2) - t.f.timeOf("PKSV,SET,ALM,0"), 300);
    // The maximum counts the eight pairs of SET and request in FullSave. SAVE itself does not
    // count.
    QCOMPARE(t.f.view.progressMaximum, 8);
    QCOMPARE(t.f.view.progress, 8);
    QVERIFY(!t.f.view.busy);
    QVERIFY(!t.f.session->records.Suppress_AIVD);
    // The MMSI field is cleared once for each time the number is sent, here once.
    // mmsiCannotChange() sees four for its four tries.
    QCOMPARE(t.pages.mmsiCleared, 1);
    QCOMPARE(t.pages.callSignCleared, 1);
    const TDUT_Status& dut = t.f.session->records.DUT_Status;
    QCOMPARE(dut.Baudrate422, 1);
    QCOMPARE(dut.Dist_Filter_Index, 6);
    // The GPS outputs are recorded with the numbers that were sent, 2 and 0, and not with the page
    // indices 1 and 2. The filter above is recorded by its index.
    QCOMPARE(dut.GPS_Output_1, 2);
    QCOMPARE(dut.GPS_Output_2, 0);
    QCOMPARE(t.f.view.last<Reply::StaticData>()->shipsName, QStringLiteral("SEA GULL"));
    QVERIFY(!t.f.session->machine.Timer_Scan().isActive());
}

void TestProgram::saveSkipsSettingsWithoutValue_data()
{
    // After a read that stopped early, the groups it never reached show no selection.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("skipped");
    QTest::newRow("output 1 baud rate") << "baud" << QStringList{"PKSV,SET,NMEASPD,1", "PKSV,GET,NMEASPD"};
    QTest::newRow("multiplexer") << "mux" << QStringList{"PKSV,SET,MUX,0,1,0", "PKSV,GET,MUX"};
    QTest::newRow("alarm output") << "alarm" << QStringList{"PKSV,SET,ALM,0", "PKSV,GET,ALM"};
    QTest::newRow("range filter") << "range" << QStringList{"PKSV,SET,DFILT,9801,3", "PKSV,GET,DFILT"};
    QTest::newRow("both GPS outputs") << "gps" << QStringList{"PKSV,SET,GPSCONF,2,2,0", "PKSV,GET,GPSCONF"};
    // One sentence carries both GPS outputs, so a single missing one leaves out the whole pair.
    // Sending it would mean inventing the other value.
    QTest::newRow("GPS output 2") << "gps2" << QStringList{"PKSV,SET,GPSCONF,2,2,0", "PKSV,GET,GPSCONF"};
}

// A setting that was never read nor chosen is not written; the rest of Save, SAVE included,
// runs as before.
void TestProgram::saveSkipsSettingsWithoutValue()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, skipped);
    Bench t;
    t.connect();
    // A reference, so the changes below act on the page double itself.
    PageSettings& p = t.pages.settings;
    p = saveSettings();
    if (setting == "baud")
        p.baudIndex = -1;
    else if (setting == "mux")
        p.muxBaudIndex = -1;
    else if (setting == "alarm")
        p.alarmIndex = -1;
    else if (setting == "range")
        p.rangeIndex = -1;
    else if (setting == "gps")
        p.gpsOut1 = p.gpsOut2 = -1;
    else
        p.gpsOut2 = -1;
    t.pages.expectInformation("Programming was successful.");
    t.program.BitBtn_SaveClick();
    t.runToIdle();
    // Takes only the named sentences out of the full list and keeps the order. The GPSCONF,2,3,3
    // after SAVE stays, even when the GPS group was skipped.
    QStringList expected = FullSave;
    for (const QString& s : skipped)
        expected.removeOne(s);
    QCOMPARE(t.sentSinceMark(), expected);
    // Skipped groups count as done, so the progress still reaches its end.
    QCOMPARE(t.f.view.progress, 8);
}

void TestProgram::unknownIsNotWritten_data()
{
    // What the unit never reported during the read, or at all on this connection, keeps the
    // page's default or leftover; nothing of it may reach the unit.
    QTest::addColumn<QString>("silent");   // the GET the unit never answers during the read
    QTest::addColumn<int>("group");        // 20: Save
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QString>("closing");  // the information box that ends the sequence
    const QString mux = "Not written: multiplexer — never reported by this unit";
    // The request is listed as absent too: where nothing was written there is nothing to check, so
    // Save must not ask for the group either.
    QTest::newRow("save, MUX never answered") << "PKSV,GET,MUX" << 20 << QStringList{"PKSV,SET,MUX,0,1,0", "PKSV,GET,MUX"}
                                             << "Programming was successful.\r\n" + mux;
    QTest::newRow("save, ALM never answered") << "PKSV,GET,ALM" << 20 << QStringList{"PKSV,SET,ALM,0", "PKSV,GET,ALM"}
                                             << "Programming was successful.\r\nNot written: alarm output — never reported by this unit";
    QTest::newRow("save, DFILT never answered") << "PKSV,GET,DFILT" << 20 << QStringList{"PKSV,SET,DFILT,9801,3", "PKSV,GET,DFILT"}
                                               << "Programming was successful.\r\nNot written: target filter — never reported by this unit";
    QTest::newRow("anchor never read") << "" << 50 << QStringList{"PKSV,SET,ANCHOR,50,0"}
                                      << "Not written: anchor alarm — never reported by this unit";
    QTest::newRow("switch never read") << "" << 60 << QStringList{"PKSV,SET,SWITCH,0"}
                                      << "Not written: switch function — never reported by this unit";
    QTest::newRow("rx-only never read") << "" << 70 << QStringList{"PKSV,SET,SM,0"}
                                       << "Not written: Rx-Only — never reported by this unit";
}

void TestProgram::unknownIsNotWritten()
{
    QFETCH(QString, silent);
    QFETCH(int, group);
    QFETCH(QStringList, absent);
    QFETCH(QString, closing);
    Bench t;
    // Drops the answers to the first three requests, counted from the start of the connection. A
    // later one would be answered, so the missing sentences checked below are Save's decision and
    // not the effect of a silent unit.
    if (!silent.isEmpty())
        t.f.dropNth.insert(silent, {1, 2, 3});
    t.connect();
    t.pages.settings = saveSettings();
    // The page shows a selection for the switch although the unit never reported one. A shown
    // value alone must not be enough to write it.
    t.pages.settings.switchIndex = 0;
    t.pages.expectInformation(closing);
    if (group == 20)
        t.program.BitBtn_SaveClick();
    else
        QVERIFY(t.program.start(ProgramSequence::Group(group)));
    t.runToIdle();
    const QStringList after = t.sentSinceMark();
    for (const QString& a : absent)
        QVERIFY2(!after.contains(a), qPrintable(after.join('\n')));
    // SAVE belongs to the full Save alone. The single groups end without it.
    QCOMPARE(after.contains("PKSV,SET,SAVE"), group == 20);
}

// Unit A is read and left; unit B in the same window never reports its multiplexer nor its GPS
// outputs: none of A's values reach B, neither by Save nor by Disconnect's restore.
void TestProgram::secondUnitGetsNothingOfTheFirst()
{
    // Unit A gets values that differ from the device's defaults, so they would stand out if they
    // turned up at unit B.
    Bench t;
    t.device.mux = "1,1,1";
    t.device.gps = "2,3,3";
    t.device.answerInto(t.f.answers);
    t.connect();
    // The page double keeps these settings across the reconnection, which is just the leftover
    // that must not reach the second unit.
    t.pages.settings.muxBaudIndex = 1;
    t.pages.settings.gpsOut1 = t.pages.settings.gpsOut2 = 0; // A's "All", "All" on the page
    t.f.session->connection.BitBtn_DisconnectClick();
    t.f.run(1000);
    QVERIFY(t.f.sentBodies().contains("PKSV,SET,GPSCONF,2,3,3")); // A got its own outputs back

    // B: the same port, another unit that never answers MUX nor GPSCONF.
    t.device.silent = QStringList{"PKSV,GET,MUX", "PKSV,GET,GPSCONF"};
    // Renews the table at once. Otherwise the answers of unit A would still be there when the next
    // connection starts.
    t.device.answerInto(t.f.answers);
    // The missing GPS answer is reported during the read. Save is enabled all the same, since
    // connect() waits for that.
    t.f.view.expectError("Error", "No GPS-CFG response from Brelix2.\r\nTry to connect again.");
    t.connect();
    t.pages.expectInformation("Programming was successful.\r\nNot written: multiplexer — never reported by this unit\r\n"
                              "Not written: GPS outputs — never reported by this unit");
    t.program.BitBtn_SaveClick();
    t.runToIdle();
    // The Disconnect belongs to the test: it normally restores the GPS outputs that were read, and
    // for B there are none to restore.
    t.f.session->connection.BitBtn_DisconnectClick();
    t.f.run(1000);
    const QStringList b = t.sentSinceMark();
    // Searches for the keyword without its values, so a wrong value would be found as well. For
    // GPSCONF this includes the sentence that normally follows SAVE.
    QVERIFY2(!b.join(' ').contains("SET,MUX"), qPrintable(b.join('\n')));
    QVERIFY2(!b.join(' ').contains("SET,GPSCONF"), qPrintable(b.join('\n')));
    QVERIFY(b.contains("PKSV,SET,SAVE"));
}

void TestProgram::mmsiCannotChange()
{
    Bench t;
    // The device goes on reporting 211234560, so the check after each SET finds the wrong number.
    t.device.mmsiLocked = true;
    t.connect();
    t.pages.expectInformation("The MMSI cannot be changed!");
    t.program.BitBtn_SaveClick();
    t.runToIdle();
    // After four tries the sequence gives up. Without the right MMSI nothing else may be written,
    // hence neither AISSD nor SAVE below.
    QCOMPARE(t.f.countSent("PKSV,SET,MMSI,211000042"), 4);
    QCOMPARE(t.pages.mmsiCleared, 4);
    const QStringList after = t.sentSinceMark();
    QVERIFY(!after.join(' ').contains("AISSD"));
    QVERIFY(!after.contains("PKSV,SET,SAVE"));
    QVERIFY(!t.f.session->records.Suppress_AIVD); // a stopped Save shows AIS again
    QVERIFY(!t.f.view.busy);
    QVERIFY(!t.f.session->machine.Timer_Scan().isActive());
}

void TestProgram::fourTriesThenFallBack_data()
{
    // A setting the transponder does not take is no reason to stop: after four tries the page
    // shows the first entry and the sequence goes on.
    QTest::addColumn<int>("group");        // 20: Save
    QTest::addColumn<int>("muxBaud");      // what the page wants
    QTest::addColumn<QString>("get");      // the request whose answers fail
    QTest::addColumn<QString>("answer");   // empty: never answered; else the answer it keeps giving
    QTest::addColumn<QString>("set");      // the SET sent four times (a pattern)
    QTest::addColumn<QString>("fallback"); // "mux" or "alarm": the value shown afterwards is entry 0
    QTest::addColumn<QString>("next");     // sent after the last failed request
    QTest::addColumn<bool>("saves");
    QTest::addColumn<int>("outputsShown"); // wanted multiplexer outputs put back before repetitions
    // The outputs are put back three times, once before each repetition after the first try. The
    // pattern leaves their values open, as only the baud rate matters here.
    QTest::newRow("save, MUX never answers") << 20 << 1 << "PKSV,GET,MUX" << "" << "PKSV,SET,MUX,1,[01],[01]"
                                            << "mux" << "PKSV,SET,ALM,0" << true << 3;
    QTest::newRow("save, alarm output kept") << 20 << 0 << "PKSV,GET,ALM" << "PKSV,RES,ALM,1" << "PKSV,SET,ALM,0"
                                            << "alarm" << "PKSV,SET,DFILT,0,0" << true << 0;
    // The administrator's sequence sends the baud rate also in a short sentence. The pattern must
    // match the whole text, so it counts these and not the longer form with the outputs.
    QTest::newRow("administrator, MUX kept") << 40 << 1 << "PKSV,GET,MUX" << "PKSV,RES,MUX,0,0,0" << "PKSV,SET,MUX,1"
                                            << "mux" << "PKSV,SET,GPS_FORCE_EXT,0" << false << 3;
}

void TestProgram::fourTriesThenFallBack()
{
    QFETCH(int, group);
    QFETCH(int, muxBaud);
    QFETCH(QString, get);
    QFETCH(QString, answer);
    QFETCH(QString, set);
    QFETCH(QString, fallback);
    QFETCH(QString, next);
    QFETCH(bool, saves);
    QFETCH(int, outputsShown);
    Bench t;
    t.connect();
    t.pages.settings.muxBaudIndex = muxBaud;
    t.pages.settings.alarmIndex = 0;
    if (answer.isEmpty()) {
        // The numbers to drop count all requests since the start, so those already sent during the
        // read must be added. With 1 sent, requests 2 to 5 stay without an answer.
        const int before = t.f.countSent(get); // the read's answer came; the sequence's never do
        t.f.dropNth.insert(get, {before + 1, before + 2, before + 3, before + 4});
    } else {
        // Connected after the device's own slot, and Qt calls slots in the order of their
        // connection. The fixed answer therefore replaces the one the device has just written,
        // whatever it was told.
        QObject::connect(&t.f.session->link, &DeviceLink::transmitted, [&] { t.f.answers.insert(get, LinkFixture::reply(answer)); });
    }
    // Falling back to the first entry is no failure to the sequence, so the usual success box
    // still ends it.
    t.pages.expectInformation("Programming was successful.");
    if (group == 20) {
        t.program.BitBtn_SaveClick();
    } else {
        // A single group writes only what was read or chosen, so every setting is marked as chosen
        // first.
        t.choose();
        QVERIFY(t.program.start(ProgramSequence::Group(group)));
    }
    t.runToIdle();
    const QStringList after = t.sentSinceMark();
    const QRegularExpression exactly(QRegularExpression::anchoredPattern(set));
    QCOMPARE(after.filter(exactly).size(), 4);
    if (fallback == "mux")
        QCOMPARE(t.f.view.last<Reply::Mux>()->baudIndex, 0); // "4800" is shown
    else
        QVERIFY(t.f.view.rendered.contains(DeviceReply(Reply::AlarmOutput{0}))); // "yes" is shown
    // A next sentence that was never sent has index -1 and fails this comparison as well, so the
    // line checks both that the sequence went on and the order.
    QVERIFY2(after.indexOf(next) > after.lastIndexOf(get), qPrintable(after.join('\n')));
    QCOMPARE(after.contains("PKSV,SET,SAVE"), saves);
    QCOMPARE(t.pages.muxOutputsShown.size(), outputsShown);
}

void TestProgram::stopsWithMessage_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    // The call sign is refused in an information box of the page, while the other three are errors
    // of the view. The caption decides below which of the two doubles expects the message.
    QTest::newRow("call sign") << "AIAIQ,SSD" << "Information" << "The Call-Sign cannot be changed!";
    QTest::newRow("ship type") << "DUAIQ,VSD" << "Error" << "No response from Brelix2.\r\nTry to connect again.";
    QTest::newRow("baud") << "PKSV,GET,NMEASPD" << "Error" << "No Baud response from Brelix2.\r\nTry to connect again.";
    QTest::newRow("gps") << "PKSV,GET,GPSCONF" << "Error" << "No GPS-conf. response from Brelix2.\r\nTry to connect again.";
}

void TestProgram::stopsWithMessage()
{
    QFETCH(QString, request);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    Bench t;
    t.connect();
    const int before = t.f.countSent(request);
    // All four tries stay without an answer. A fifth would be answered and the sequence would go
    // on, so the count below also fixes the limit.
    t.f.dropNth.insert(request, {before + 1, before + 2, before + 3, before + 4});
    if (caption == "Error")
        t.f.view.expectError(caption, message);
    else
        t.pages.expectInformation(message);
    t.program.BitBtn_SaveClick();
    t.runToIdle();
    QCOMPARE(t.f.countSent(request) - before, 4);
    // A Save that stops half way must not send SAVE.
    QVERIFY(!t.sentSinceMark().contains("PKSV,SET,SAVE"));
    QVERIFY(!t.f.view.busy);
    QVERIFY(!t.f.session->records.Suppress_AIVD);
    // Step 0 is the idle state, which a later start needs to be accepted.
    QCOMPARE(t.f.session->records.Scan.Schritt, 0);
}

void TestProgram::groupBodies_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<PageSettings>("settings");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("get");
    QTest::addColumn<bool>("box");
    PageSettings p;
    // The distance goes out in hundredths of a mile, taken from the label: 0.53 nm is sent as 53
    // and 2.1 nm below as 210.
    p.cpaNmLabel = "0.53 nm";
    p.cpaMinuteLabel = "30 minutes";
    p.cpaOn = true;
    QTest::newRow("cpa") << 30 << p << "PKSV,SET,CPA,53,30,1" << "PKSV,GET,CPA" << true;
    // The same object is changed from row to row. Each row stores a copy of its state at that
    // moment, so later changes do not reach back.
    p.cpaNmLabel = "2.1 nm";
    p.cpaMinuteLabel = "750 minutes";
    p.cpaOn = false;
    QTest::newRow("cpa off") << 30 << p << "PKSV,SET,CPA,210,750,0" << "PKSV,GET,CPA" << true;
    p.anchorMetreLabel = "50 meter";
    p.anchorOn = false;
    // The anchor sequence is the one group here that ends without a success box. The strict
    // dialogs would report one if it came.
    QTest::newRow("anchor") << 50 << p << "PKSV,SET,ANCHOR,50,0" << "PKSV,GET,ANCHOR" << false;
    p.anchorMetreLabel = "9990 meter";
    p.anchorOn = true;
    QTest::newRow("anchor on") << 50 << p << "PKSV,SET,ANCHOR,9990,1" << "PKSV,GET,ANCHOR" << false;
    p.switchIndex = 1;
    QTest::newRow("switch anchor") << 60 << p << "PKSV,SET,SWITCH,1" << "PKSV,GET,SWITCH" << true;
    p.switchIndex = 0;
    QTest::newRow("switch silent") << 60 << p << "PKSV,SET,SWITCH,0" << "PKSV,GET,SWITCH" << true;
    p.rxOnly = true;
    QTest::newRow("rx only") << 70 << p << "PKSV,SET,SM,1" << "PKSV,GET,SM" << true;
    p.rxOnly = false;
    QTest::newRow("transmit") << 70 << p << "PKSV,SET,SM,0" << "PKSV,GET,SM" << true;
    p.vswrOff = true;
    QTest::newRow("vswr off") << 80 << p << "PKSV,SET,VSWR,1" << "PKSV,GET,VSWR" << true;
}

void TestProgram::groupBodies()
{
    QFETCH(int, group);
    QFETCH(PageSettings, settings);
    QFETCH(QString, set);
    QFETCH(QString, get);
    QFETCH(bool, box);
    Bench t;
    t.connect();
    // The settings must be on the page before choose(), which copies them into the records.
    t.pages.settings = settings;
    t.choose();
    if (box)
        t.pages.expectInformation("Programming was successful.");
    QVERIFY(t.program.start(ProgramSequence::Group(group)));
    t.runToIdle();
    // Compares the whole list, so a group that also wrote a setting of another group would fail.
    QCOMPARE(t.sentSinceMark(), (QStringList{set, get}));
    // The connection may have sent the same request before, so the last one is used to measure the
    // distance to the SET.
    QCOMPARE(t.f.timeOf(get, t.f.countSent(get)) - t.f.timeOf(set), 300);
    QVERIFY(!t.sentSinceMark().contains("PKSV,SET,SAVE"));
}

void TestProgram::groupTimeout_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("get");
    QTest::addColumn<QString>("message");
    QTest::newRow("cpa") << 30 << "PKSV,GET,CPA" << "No CPA-conf. response from Brelix2.\r\nTry to connect again.";
    // HOOK is the first request of the administrator's sequence, so this row stops it before it
    // reaches the multiplexer.
    QTest::newRow("hook") << 40 << "PKSV,GET,HOOK" << "No HOOK-conf. response from Brelix2.\r\nTry to connect again.";
    QTest::newRow("anchor") << 50 << "PKSV,GET,ANCHOR" << "No response of Anchor-Alarm from Brelix2.\r\nVerify firmware version and do an update if needed.";
    QTest::newRow("switch") << 60 << "PKSV,GET,SWITCH" << "No response of Switch-Function from Brelix2.\r\nVerify firmware version and do an update if needed.";
    QTest::newRow("sm") << 70 << "PKSV,GET,SM" << "No response of RxOnly from Brelix2.\r\nVerify firmware version and do an update if needed.";
    QTest::newRow("vswr") << 80 << "PKSV,GET,VSWR" << "No response of VSWR-Off from Brelix2.\r\nVerify firmware version and do an update if needed.";
}

void TestProgram::groupTimeout()
{
    QFETCH(int, group);
    QFETCH(QString, get);
    QFETCH(QString, message);
    Bench t;
    t.connect();
    const int before = t.f.countSent(get);
    t.f.dropNth.insert(get, {before + 1, before + 2, before + 3, before + 4});
    t.f.view.expectError("Error", message);
    t.pages.settings.switchIndex = 1; // a group without a selection chooses nothing to write
    t.choose();
    // Set by hand, so that the check at the end is meaningful for each group, whether or not its
    // sequence holds back the AIS lines itself.
    t.f.session->records.Suppress_AIVD = true;
    QVERIFY(t.program.start(ProgramSequence::Group(group)));
    t.runToIdle();
    QCOMPARE(t.f.countSent(get) - before, 4);
    QVERIFY(!t.f.session->records.Suppress_AIVD); // whichever sequence ends, AIS is shown again
    QVERIFY(!t.f.session->machine.Timer_Scan().isActive());
}

void TestProgram::adminSequence()
{
    Bench t;
    t.connect();
    PageSettings& p = t.pages.settings;
    // These settings can be found again in the sentences: the selection 2, both channels and the
    // closed group make HOOK,2,3000,3001,1, and aisToMux gives GPS_FORCE_EXT,1.
    p.rxSelect = 2;
    p.channel1 = "3000";
    p.channel2 = "3001";
    p.closedGroup = true;
    p.muxBaudIndex = 1;
    p.muxOutputs = {true, true};
    p.aisToMux = true;
    t.choose();
    t.pages.expectInformation("Programming was successful.");
    QVERIFY(t.program.start(ProgramSequence::Group::Admin));
    QVERIFY(t.f.session->records.Suppress_AIVD);
    t.runToIdle();
    // The multiplexer is written twice, first the baud rate alone and then with both outputs, but
    // checked only once. The sequence ends with RESET and does not send SAVE.
    QCOMPARE(t.sentSinceMark(), (QStringList{"PKSV,SET,HOOK,2,3000,3001,1", "PKSV,GET,HOOK", "PKSV,SET,MUX,1",
        "PKSV,SET,MUX,1,1,1", "PKSV,GET,MUX", "PKSV,SET,GPS_FORCE_EXT,1", "PKSV,GET,GPS_FORCE_EXT", "PKSV,SET,RESET"}));
    QVERIFY(!t.f.session->records.Suppress_AIVD); // the sequence is over
    // These two come from the unit's answers: the 1 of GPS_FORCE_EXT and the last number of HOOK.
    QVERIFY(t.f.session->records.DUT_Status.Demo_Mode);
    QVERIFY(t.f.session->records.DUT_Status.Closed_User);
}

void TestProgram::secondSequenceRefused()
{
    // A click on the CPA button (or a SWITCH answer's handler) in the middle of Save must not
    // drop Save half done.
    Bench t;
    t.connect();
    t.pages.expectInformation("Programming was successful.");
    t.program.BitBtn_SaveClick();
    // Runs to a step in the middle of Save, so the refusals below meet a sequence that is really
    // under way.
    t.f.runUntil([&] { return t.f.session->records.Scan.Schritt == 24; });
    QVERIFY(!t.program.start(ProgramSequence::Group::Cpa));
    QVERIFY(!t.program.start(ProgramSequence::Group::Switch));
    // This call returns nothing, so the refusal shows only in the count: the MMSI is sent once and
    // not twice.
    t.program.BitBtn_SaveClick(); // a second Save is refused, too
    t.runToIdle();
    QVERIFY(t.sentSinceMark().contains("PKSV,SET,SAVE"));
    QCOMPARE(t.f.countSent("PKSV,SET,MMSI,211000042"), 1);
    QVERIFY(!t.sentSinceMark().join(' ').contains("SET,CPA"));
    QVERIFY(!t.sentSinceMark().join(' ').contains("SET,SWITCH"));
    // Once idle, a start is taken again.
    t.pages.expectInformation("Programming was successful.");
    QVERIFY(t.program.start(ProgramSequence::Group::Cpa));
    t.runToIdle();
}

void TestProgram::arrows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("follows"); // the metres or feet label of the new value
    const auto row = [](const char* k, const char* from, const char* to, const char* follows) {
        // The kind alone occurs several times, so the start value is added to tell the rows apart
        // in the output.
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(k, from))) << k << from << to << follows;
    };
    // The step is 0.01 nm below one mile and 0.1 nm from there on. At exactly one mile the
    // direction decides: up leads to 1.1, down to 0.99.
    row("nm up", "0.99 nm", "1 nm", "1852 meter");
    row("nm up", "1 nm", "1.1 nm", "2037 meter");
    row("nm down", "1 nm", "0.99 nm", "1833 meter");
    row("nm up", "0.27 nm", "0.28 nm", "519 meter");
    // The lower end holds: another step down leaves 0.01 nm, which is 18.52 and thus 19 metres.
    row("nm down", "0.01 nm", "0.01 nm", "19 meter");
    row("nm down", "0.02 nm", "0.01 nm", "19 meter");
    // A full step would give 50.05, so the result is held at the upper end of 50 nm.
    row("nm up", "49.95 nm", "50 nm", "92600 meter");
    row("nm up", "50 nm", "50 nm", "92600 meter");
    row("nm down", "1.1 nm", "1 nm", "1852 meter");
    // The minutes follow the same pattern with 60 as the border: steps of ten upwards from it and
    // steps of one below it.
    row("min up", "60 minutes", "70 minutes", "");
    row("min down", "60 minutes", "59 minutes", "");
    row("min down", "70 minutes", "60 minutes", "");
    row("min up", "59 minutes", "60 minutes", "");
    row("min up", "750 minutes", "750 minutes", "");
    // 745 and a step of ten would be 755, held at 750.
    row("min up", "745 minutes", "750 minutes", "");
    row("min down", "1 minutes", "1 minutes", "");
    row("m right", "50 meter", "60 meter", "197 feet");
    row("m left", "10 meter", "10 meter", "33 feet");
    // The radius is at its end of 9990 metres. The feet fit a factor of 3.28, as 9990 x 3.28 is
    // 32767.2. A division by 0.3048 would show 32776 instead, so a more exact factor would break
    // this row.
    row("m right", "9990 meter", "9990 meter", "32767 feet");
    row("m right", "55 meter", "65 meter", "213 feet");
    // A step of ten down from 15 would be 5, below the smallest radius, so the result is 10.
    row("m left", "15 meter", "10 meter", "33 feet");
}

void TestProgram::arrows()
{
    QFETCH(QString, kind);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, follows);
    using namespace SettingSteps;
    QString result;
    if (kind == "nm up")
        result = cpaDistanceUp(from);
    else if (kind == "nm down")
        result = cpaDistanceDown(from);
    else if (kind == "min up")
        result = cpaTimeUp(from);
    else if (kind == "min down")
        result = cpaTimeDown(from);
    else if (kind == "m right")
        result = anchorRadiusUp(from);
    else
        result = anchorRadiusDown(from);
    QCOMPARE(result, to);
    // The blank in the second comparison matters: without it the "min" rows would match too, and
    // they have no label that follows.
    if (kind.startsWith("nm"))
        QCOMPARE(cpaMetreText(result), follows);
    else if (kind.startsWith("m "))
        QCOMPARE(anchorFeetText(result), follows);
}

void TestProgram::answersOutsideRequests_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    // The checksum is 00 in each row, so the lines that are taken show that this function does not
    // test it.
    QTest::newRow("cpa") << "$PKSV,RES,CPA,0053,030,1*00" << true;
    QTest::newRow("anchor") << "$PKSV,RES,ANCHOR,0050,0,1*00" << true;
    QTest::newRow("switch") << "$PKSV,RES,SWITCH,1*00" << true;
    QTest::newRow("sm") << "$PKSV,RES,SM,1,0*00" << true;
    QTest::newRow("hook") << "$PKSV,RES,HOOK,2,2084,2086,0*00" << true;
    QTest::newRow("demo") << "$PKSV,RES,GPS_FORCE_EXT,1*00" << true;
    QTest::newRow("dfilt") << "$PKSV,RES,DFILT,00036,2*00" << true;
    QTest::newRow("led is diagnostics") << "$PKSV,RES,LED,1*00" << false;
    // A broken number is refused here as it is for an awaited answer, so it cannot reach the page
    // as a zero.
    QTest::newRow("not a number") << "$PKSV,RES,CPA,00x3,030,1*00" << false;
    QTest::newRow("mmsi only in requests") << "$PKSV,RES,MMSI,211000042*00" << false;
}

void TestProgram::answersOutsideRequests()
{
    QFETCH(QString, line);
    QFETCH(bool, taken);
    UnitStatic records;
    // No request state is passed in, unlike in takeAwaitedAnswer(). Only whether the line is taken
    // is checked, since tst_parsers.cpp compares values.
    QCOMPARE(SettingSteps::settingsAnswer(line, records).has_value(), taken);
}

// Needs no window system, as the pages and the view are doubles and the time is virtual.
QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
