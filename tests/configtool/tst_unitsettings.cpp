// The settings record's rules without a window or a link: what a read, an edit, a write and its
// read-back make of one setting, and what a page read shows while a choice waits to be written.

#include "ProgramSequence.h"
#include "SettingUnits.h"
#include "UnitSettings.h"

#include <QtTest>

// Drives UnitSettings through edit, writing, take and clear, with DeviceReply values serving both
// as wishes and as answers, and checks the State a sequence ends in and what take hands back. The
// SettingUnits conversions between label texts and stored integers are tested beside it, as is
// settingShown, which turns the texts of a page into such replies. Records are built anew for each
// run, so only the order of steps within a row matters. DeviceReply is declared as a metatype so
// that it can stand in a data column.
Q_DECLARE_METATYPE(DeviceReply)

namespace {

using State = UnitSettings::State;
using Key = UnitSettings::Key;

// "take 53": the unit reports a CPA distance of 0.53 nm; "edit 50": the user or an import
// chooses 0.5 nm; "write 50": a write of 0.5 nm is sent; "clear": Connect or Disconnect.
DeviceReply cpa(int distance) { return Reply::Cpa{distance, 30, true}; }

} // namespace

// Each _data slot is matched by name with the test below it, and its column names must equal the
// variables in QFETCH; a mismatch shows up only at run time.
class TestUnitSettings : public QObject {
    Q_OBJECT

private slots:
    // One table serves labels, commands and profiles: a label's text gives the stored number and
    // back, and the limits are those the unit takes.
    void units_data()
    {
        // The test takes an empty label, not a stored -1, as the sign that the text does not
        // parse: "port negative" also has -1, but there it is the number read.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored"); // -1: no number
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("within");
        QTest::newRow("cpa") << "cpa" << "0.27 nm" << 27 << "0.27 nm" << true;
        // In floating point 0.29 * 100 is slightly less than 29, so cutting off the fraction would
        // store 28. The conversion has to round.
        QTest::newRow("cpa float") << "cpa" << "0.29 nm" << 29 << "0.29 nm" << true;
        QTest::newRow("cpa no unit") << "cpa" << "1.1" << 110 << "1.1 nm" << true;
        QTest::newRow("cpa whole") << "cpa" << "50 nm" << 5000 << "50 nm" << true;
        // Parsing and limits are separate: 50.01 nm still gives 5001 and a label, and only
        // within() refuses it.
        QTest::newRow("cpa too far") << "cpa" << "50.01 nm" << 5001 << "50.01 nm" << false;
        QTest::newRow("cpa zero") << "cpa" << "0 nm" << 0 << "0 nm" << false;
        QTest::newRow("cpa text") << "cpa" << "abc nm" << -1 << "" << false;
        QTest::newRow("minutes") << "minutes" << "30 minutes" << 30 << "30 minutes" << true;
        QTest::newRow("minutes over") << "minutes" << "751 minutes" << 751 << "751 minutes" << false;
        QTest::newRow("anchor") << "anchor" << "50 meter" << 50 << "50 meter" << true;
        QTest::newRow("anchor under") << "anchor" << "5 meter" << 5 << "5 meter" << false;
        // The AIS dimension fields have 9 bits for bow and stern and 6 for port and starboard,
        // hence 511 and 63 as the largest values.
        QTest::newRow("bow 511") << "bow" << "511" << 511 << "511 m" << true;
        QTest::newRow("bow 512") << "bow" << "512" << 512 << "512 m" << false;
        QTest::newRow("port 63") << "port" << "63 m" << 63 << "63 m" << true;
        QTest::newRow("port 64") << "port" << "64" << 64 << "64 m" << false;
        QTest::newRow("port negative") << "port" << "-1" << -1 << "-1 m" << false;
    }
    void units()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, label);
        QFETCH(bool, within);
        using namespace SettingUnits;
        const QHash<QString, const Quantity*> quantities{{"cpa", &CpaDistance}, {"minutes", &CpaTime},
            {"anchor", &AnchorRadius}, {"bow", &DimBowStern}, {"port", &DimPortStarboard}};
        // value() returns null for a name that is not in the table, so a new quantity in the data
        // must be added to the hash too.
        const Quantity& q = *quantities.value(quantity);
        const std::optional<int> parsed = fromLabel(q, text);
        if (label.isEmpty()) {
            QVERIFY(!parsed);
            return;
        }
        QCOMPARE(parsed, std::optional<int>(stored));
        QCOMPARE(SettingUnits::label(q, stored), label);
        QCOMPARE(SettingUnits::within(q, stored), within);
    }
    void conversions()
    {
        using namespace SettingUnits;
        // 0.27 nm * 1852 = 500.04, shown as 500 metres; the upper limit of 50 nm gives exactly
        // 92600.
        QCOMPARE(cpaMetreText(27), QStringLiteral("500 meter"));
        QCOMPARE(cpaMetreText(5000), QStringLiteral("92600 meter"));
        // Both results fit a factor of 3.28: 50 * 3.28 = 164 and 9990 * 3.28 = 32767.2. With
        // 3.28084 the second would be 32776.
        QCOMPARE(anchorFeetText(50), QStringLiteral("164 feet"));
        QCOMPARE(anchorFeetText(9990), QStringLiteral("32767 feet"));
        // The arrows: fine steps below the turn, coarse from there, never past the limits.
        QCOMPARE(stepUp(CpaDistance, 99), 100);
        // At the turn the direction decides: up from 100 goes by ten to 110, down from 100 goes by
        // one to 99, so stepping up from 99 and down again ends where it began.
        QCOMPARE(stepUp(CpaDistance, 100), 110);
        QCOMPARE(stepDown(CpaDistance, 100), 99);
        // 1 is the lowest distance, since 0 is outside the limits; the step stays put instead of
        // leaving the range.
        QCOMPARE(stepDown(CpaDistance, 1), 1);
        QCOMPARE(stepUp(CpaTime, 745), 750);
        QCOMPARE(stepDown(AnchorRadius, 15), 10);
    }

    void rules_data()
    {
        QTest::addColumn<QStringList>("steps");
        // The state travels as an int, so the rows cast it and the test casts the actual state
        // before comparing.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("shown"); // the distance the last "take" hands to the pages, -1 none
        QTest::newRow("nothing read") << QStringList{} << int(State::Unknown) << -1;
        QTest::newRow("read") << QStringList{"take 53"} << int(State::Read) << 53;
        // Clearing changes the state only. The 53 is what the earlier take returned, as no later
        // take replaces it.
        QTest::newRow("cleared at connect") << QStringList{"take 53", "clear"} << int(State::Unknown) << 53;
        QTest::newRow("chosen") << QStringList{"take 53", "edit 50"} << int(State::Changed) << 53;
        QTest::newRow("chosen without a read") << QStringList{"edit 50"} << int(State::Changed) << -1;
        // An edit equal to what the unit reported is no change, so nothing is left to write.
        QTest::newRow("chosen what the unit holds") << QStringList{"take 53", "edit 53"} << int(State::Read) << 53;
        QTest::newRow("chosen, then back") << QStringList{"take 53", "edit 50", "edit 53"} << int(State::Read) << 53;
        // The unit answers 53, but take returns the pending 50, so reading a page does not wipe
        // out a choice still to be written.
        QTest::newRow("a page read keeps the choice") << QStringList{"take 53", "edit 50", "take 53"} << int(State::Changed) << 50;
        // The values agree without a write, so the result is Read; Confirmed needs a write before
        // the matching answer.
        QTest::newRow("the unit reports the choice") << QStringList{"take 53", "edit 50", "take 50"} << int(State::Read) << 50;
        QTest::newRow("written and read back") << QStringList{"take 53", "edit 50", "write 50", "take 50"}
                                              << int(State::Confirmed) << 50;
        // After a write the answer wins: the choice of 50 is dropped and the unit's 53 is shown,
        // unlike the page read above, where no write had been sent.
        QTest::newRow("written, unit kept its own") << QStringList{"take 53", "edit 50", "write 50", "take 53"}
                                                   << int(State::Read) << 53;
        QTest::newRow("confirmed, then cleared") << QStringList{"edit 50", "write 50", "take 50", "clear"} << int(State::Unknown) << 50;
    }

    void rules()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, state);
        QFETCH(int, shown);
        UnitSettings s;
        int last = -1;
        for (const QString& step : steps) {
            // "clear" has no second field, so the section is empty and d becomes 0, which that
            // branch does not use.
            const int d = step.section(' ', 1).toInt();
            if (step.startsWith("take"))
                last = std::get<Reply::Cpa>(s.take(cpa(d))).distance;
            else if (step.startsWith("edit"))
                s.edit(cpa(d));
            else if (step.startsWith("write"))
                s.writing(cpa(d));
            else
                s.clear();
        }
        QCOMPARE(int(s.state(Key::Cpa)), state);
        QCOMPARE(last, shown);
        // Changed counts as known too, even when the unit has never reported the setting, as in
        // "edit 50" alone.
        QCOMPARE(s.known(Key::Cpa), state != int(State::Unknown));
        // The other settings are untouched.
        QVERIFY(!s.known(Key::Multiplexer));
    }

    // What an answer does not carry is not held against a write.
    void partialAnswers_data()
    {
        QTest::addColumn<DeviceReply>("wanted");
        QTest::addColumn<DeviceReply>("answer");
        QTest::addColumn<bool>("confirmed");
        using G = Reply::Mux::Group;
        // The answer's group is Hidden and its outputs are empty, so only the baud value is
        // compared. With group Shown, as in the next row, a differing output prevents the
        // confirmation.
        QTest::newRow("short MUX answer") << DeviceReply(Reply::Mux{1, G::Shown, {true, false}})
                                         << DeviceReply(Reply::Mux{1, G::Hidden, {}}) << true;
        QTest::newRow("MUX outputs differ") << DeviceReply(Reply::Mux{1, G::Shown, {true, false}})
                                           << DeviceReply(Reply::Mux{1, G::Shown, {true, true}}) << false;
        QTest::newRow("MUX baud differs") << DeviceReply(Reply::Mux{1, G::Shown, {}}) << DeviceReply(Reply::Mux{0, G::Hidden, {}}) << false;
        // A missing optional means that the answer said nothing about the outputs; it must not be
        // read as both being off.
        QTest::newRow("DFILT without outputs") << DeviceReply(Reply::TargetFilter{2, Reply::Outputs{true, true}})
                                              << DeviceReply(Reply::TargetFilter{2, std::nullopt}) << true;
        // The last field differs, 0 against 1, and is ignored: radius and on/off state decide.
        QTest::newRow("anchor with the switch on") << DeviceReply(Reply::Anchor{50, false, 0})
                                                  << DeviceReply(Reply::Anchor{50, false, 1}) << true;
        QTest::newRow("VSWR labels") << DeviceReply(Reply::Vswr{true, true}) << DeviceReply(Reply::Vswr{true, false}) << true;
    }

    void partialAnswers()
    {
        QFETCH(DeviceReply, wanted);
        QFETCH(DeviceReply, answer);
        QFETCH(bool, confirmed);
        UnitSettings s;
        // No edit comes first: a write alone is enough for the matching answer to confirm the
        // setting.
        s.writing(wanted);
        s.take(answer);
        // The key is taken from the wanted value, so wanted and answer in a row must be of the
        // same kind. keyOf is dereferenced, so that kind must have a key.
        const Key key = *UnitSettings::keyOf(wanted);
        QCOMPARE(s.state(key) == State::Confirmed, confirmed);
    }

    void pagesAndNames()
    {
        PageSettings p;
        p.cpaNmLabel = "0.53 nm";
        p.cpaMinuteLabel = "12 minutes";
        p.cpaOn = false;
        p.anchorMetreLabel = "80 meter";
        p.anchorOn = true;
        // The label texts are turned back into stored numbers: "0.53 nm" becomes 53 and "12
        // minutes" becomes 12.
        QCOMPARE(settingShown(p, Key::Cpa), DeviceReply(Reply::Cpa{53, 12, false}));
        QCOMPARE(settingShown(p, Key::Anchor), DeviceReply(Reply::Anchor{80, true, 0}));
        UnitSettings s;
        s.take(Reply::OutputBaud{1});
        // Only the baud rate was taken, so it is left out; the others come back as readable names
        // in the order they were asked for.
        QCOMPARE(s.unknownOf({Key::OutputBaud, Key::Multiplexer, Key::SwitchFunction}),
            (QStringList{"multiplexer", "switch function"}));
        QCOMPARE(UnitSettings::notWritten(Key::Multiplexer), QStringLiteral("Not written: multiplexer — never reported by this unit"));
        // Some replies are not settings. keyOf then returns an empty optional, which callers must
        // test before using it.
        QVERIFY(!UnitSettings::keyOf(Reply::Leds{}));
        // A group cleared before a read ("Get" on the Administrator page) is no choice: the
        // answer that follows is shown.
        s.edit(Reply::Hook{-1, "3000", "3001", true});
        QVERIFY(!s.known(Key::Receivers));
        const DeviceReply hook = Reply::Hook{2, "2084", "2086", false};
        // No pending choice stands in the way, so take returns the answer unchanged.
        QCOMPARE(s.take(hook), hook);
    }
};

QTEST_GUILESS_MAIN(TestUnitSettings)
#include "tst_unitsettings.moc"
