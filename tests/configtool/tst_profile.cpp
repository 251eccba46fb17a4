// Settings profiles: the file round trip, every kind of bad file named by its first bad key,
// the conversion from and to the pages' settings, and the list of what differs.

#include "SettingsProfile.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// A profile with no factory value left, so a round trip cannot pass by defaults.
SettingsProfile sample()
{
    SettingsProfile p;
    p.vesselType = 36;
    // Distances are stored in whole hundredths of a mile and lists as indices, so 53 below stands
    // for 0.53 nm and filterRange 2 for 6 nm.
    p.dimA = 9, p.dimB = 3, p.dimC = 2, p.dimD = 1;
    p.gpsOutput1 = 1, p.gpsOutput2 = 2;
    p.output1Baud = 0;
    p.muxBaud = 1, p.muxToOutput1 = 0, p.muxToOutput2 = 1;
    p.filterRange = 2, p.filterOutput1 = 1, p.filterOutput2 = 0;
    p.alarmOutput = 1;
    p.cpaDistance = 53, p.cpaMinutes = 12, p.cpaOn = 0;
    p.anchorMetres = 80, p.anchorOn = 1;
    p.switchFunction = 1;
    return p;
}

// The sample's file with one member changed ("group.key"); an undefined value removes it.
QJsonObject changed(const QString& path, const QJsonValue& value)
{
    // Starts from a valid file each time, so the one changed member is the only possible reason
    // for a refusal.
    QJsonObject top = sample().toJson();
    const QStringList parts = path.split(QLatin1Char('.'));
    if (parts.size() == 1) {
        if (value.isUndefined())
            top.remove(path);
        else
            top.insert(path, value);
        return top;
    }
    // toObject() returns a copy of the group. The change reaches the file only because the copy is
    // inserted again at the end.
    QJsonObject group = top.value(parts[0]).toObject();
    if (value.isUndefined())
        group.remove(parts[1]);
    else
        group.insert(parts[1], value);
    top.insert(parts[0], group);
    return top;
}

} // namespace

class TestProfile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip();
    void fileHoldsNoIdentity();
    void badFile_data();
    void badFile();
    void notJson();
    void pages_data();
    void pages();
    void differences();
};

void TestProfile::roundTrip()
{
    // Goes through the file's bytes and back, then compares all members at once.
    const SettingsProfile::Parsed back = SettingsProfile::fromFile(sample().toFile());
    QVERIFY2(back.profile, qPrintable(back.error));
    QCOMPARE(*back.profile, sample());
    const QJsonObject json = sample().toJson();
    QCOMPARE(json.value("format").toString(), QStringLiteral("brelix2-settings"));
    QCOMPARE(json.value("version").toInt(), 1);
    // The file speaks in units and words where the profile holds numbers: 53 is written as 0.53,
    // filter index 2 as 6 nm and switch index 1 as its list text.
    QCOMPARE(json.value("cpaAlarm").toObject().value("distanceNm").toDouble(), 0.53);
    QCOMPARE(json.value("targetFilter").toObject().value("rangeNm").toInt(), 6);
    QCOMPARE(json.value("switchFunction").toString(), QStringLiteral("Anchor-Alarm (On/Off)"));
}

void TestProfile::fileHoldsNoIdentity()
{
    // The search covers the whole text in lower case, keys as well as values. A new key that
    // merely contains "name" would fail here too.
    const QByteArray file = sample().toFile().toLower();
    for (const char* word : {"mmsi", "name", "callsign", "call sign"})
        QVERIFY2(!file.contains(word), word);
}

void TestProfile::badFile_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("error"); // the start of the error text
    // Undefined makes changed() remove the key. A null, as in the last row, leaves the key in
    // place and gets another error.
    const QJsonValue gone = QJsonValue(QJsonValue::Undefined);
    QTest::newRow("format missing") << changed("format", gone) << "format: missing";
    QTest::newRow("other format") << changed("format", "kml") << "format: \"kml\" is not \"brelix2-settings\"";
    QTest::newRow("newer version") << changed("version", 2) << "version: 2 is not supported (only 1)";
    QTest::newRow("version as text") << changed("version", "1") << "version: \"1\" is not supported";
    // Keys of the vessel's identity are refused with a reason of their own, while other unknown
    // keys are only called not a setting.
    QTest::newRow("identity: mmsi") << changed("mmsi", "211000001")
                                    << "mmsi: a profile never holds the vessel's identity";
    QTest::newRow("identity: name") << changed("shipsName", "SEA GULL") << "shipsName: a profile never holds";
    QTest::newRow("unknown top key") << changed("colour", "red") << "colour: not a setting of this profile version";
    QTest::newRow("unknown group key") << changed("cpaAlarm.sound", true) << "cpaAlarm.sound: not a setting";
    QTest::newRow("type not in list") << changed("vesselType", 99) << "vesselType: 99 is not one of 21, 30,";
    QTest::newRow("group missing") << changed("dimensions", gone) << "dimensions: missing";
    QTest::newRow("group not object") << changed("dimensions", 5) << "dimensions: not a group of settings";
    QTest::newRow("A too long") << changed("dimensions.A", 512) << "dimensions.A: 512 is outside 0 to 511";
    QTest::newRow("C too wide") << changed("dimensions.C", 64) << "dimensions.C: 64 is outside 0 to 63";
    // 1.5 lies within 0 to 63, so it is the check for whole numbers that has to catch it.
    QTest::newRow("D half metre") << changed("dimensions.D", 1.5) << "dimensions.D: 1.5 is not a whole number";
    QTest::newRow("B missing") << changed("dimensions.B", gone) << "dimensions.B: missing";
    QTest::newRow("gps item") << changed("gpsOutput1", "Some")
                              << "gpsOutput1: \"Some\" is not one of \"All\", \"Norm\", \"None\"";
    QTest::newRow("baud rate") << changed("output1BaudRate", 9600) << "output1BaudRate: 9600 is not one of 4800, 38400";
    // There is no conversion between JSON types: 1 does not pass for true, and in the alarm output
    // row true does not pass for "yes".
    QTest::newRow("mux flag as number") << changed("multiplexer.toOutput1", 1)
                                        << "multiplexer.toOutput1: 1 is not true or false";
    QTest::newRow("range not listed") << changed("targetFilter.rangeNm", 5)
                                      << "targetFilter.rangeNm: 5 is not one of 0, 3, 6, 9, 12, 15, 99";
    QTest::newRow("alarm output") << changed("nmeaAlarmOutput", true) << "nmeaAlarmOutput: true is not one of \"yes\", \"no\"";
    QTest::newRow("cpa below") << changed("cpaAlarm.distanceNm", 0) << "cpaAlarm.distanceNm: 0 is outside 0.01 to 50";
    QTest::newRow("cpa above") << changed("cpaAlarm.distanceNm", 50.1) << "cpaAlarm.distanceNm: 50.1 is outside 0.01 to 50";
    // 0.275 nm would be 27.5 hundredths, which the stored whole number cannot hold. It is refused
    // instead of rounded.
    QTest::newRow("cpa 3 decimals") << changed("cpaAlarm.distanceNm", 0.275)
                                    << "cpaAlarm.distanceNm: 0.275 has more than two decimals";
    QTest::newRow("cpa as text") << changed("cpaAlarm.distanceNm", "0.27") << "cpaAlarm.distanceNm: \"0.27\" is not a number";
    QTest::newRow("cpa time") << changed("cpaAlarm.minutes", 751) << "cpaAlarm.minutes: 751 is outside 1 to 750";
    QTest::newRow("cpa on missing") << changed("cpaAlarm.on", gone) << "cpaAlarm.on: missing";
    QTest::newRow("radius") << changed("anchorAlarm.radiusMetres", 5) << "anchorAlarm.radiusMetres: 5 is outside 10 to 9990";
    QTest::newRow("switch") << changed("switchFunction", "Anchor") << "switchFunction: \"Anchor\" is not one of";
    // A null gets the same error text as a page on which no switch function is selected, see
    // pages().
    QTest::newRow("switch not chosen") << changed("switchFunction", QJsonValue()) << "switchFunction: nothing is chosen";
}

void TestProfile::badFile()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, error);
    // The object is written out as text first, so the test takes the same way as a file from disk.
    const SettingsProfile::Parsed parsed = SettingsProfile::fromFile(QJsonDocument(json).toJson());
    QVERIFY(!parsed.profile);
    // Only the start is compared, because some rows leave out the rest of a long list of permitted
    // values.
    QVERIFY2(parsed.error.startsWith(error), qPrintable(parsed.error));
}

void TestProfile::notJson()
{
    QVERIFY(SettingsProfile::fromFile("{\"format\": ").error.startsWith("not a JSON file"));
    // Valid JSON with an array at the top has an error of its own, apart from text that cannot be
    // parsed.
    QCOMPARE(SettingsProfile::fromFile("[1, 2]").error, QStringLiteral("not a JSON object"));
}

void TestProfile::pages_data()
{
    QTest::addColumn<QString>("cpaLabel");
    QTest::addColumn<int>("hundredths");
    QTest::newRow("0.53 nm") << "0.53 nm" << 53;
    // Guards the step from decimal text to whole hundredths: a product a hair below 27 would
    // become 26 if it were cut off instead of rounded.
    QTest::newRow("0.27 nm not 26") << "0.27 nm" << 27;
    QTest::newRow("1.1 nm") << "1.1 nm" << 110;
    QTest::newRow("50 nm") << "50 nm" << 5000;
}

// The pages' settings become a profile and back without loss; labels are read like the sequences read them.
void TestProfile::pages()
{
    QFETCH(QString, cpaLabel);
    QFETCH(int, hundredths);
    // Only the identity is filled in. Dimensions and ship type start empty, so what they hold
    // after applyTo() must come from the profile.
    StaticEntries entries{"211000001", "211000001", "SEA GULL", "DK5", "", "", "", "", "", true};
    PageSettings settings;
    sample().applyTo(entries, settings);
    QCOMPARE(entries.shipTypeItem, QStringLiteral("36 = Vessel - Sailing"));
    // The profile carries no MMSI, so the one entered on the page has to survive.
    QCOMPARE(entries.mmsi, QStringLiteral("211000001"));
    QCOMPARE(settings.cpaNmLabel, QStringLiteral("0.53 nm"));
    QCOMPARE(settings.anchorMetreLabel, QStringLiteral("80 meter"));
    SettingsProfile::Parsed back = SettingsProfile::fromPages(entries, settings);
    QVERIFY2(back.profile, qPrintable(back.error));
    QCOMPARE(*back.profile, sample());

    // Only the label changes here, so the distance must be read from its text: "1.1 nm" gives 110.
    settings.cpaNmLabel = cpaLabel;
    back = SettingsProfile::fromPages(entries, settings);
    QVERIFY2(back.profile, qPrintable(back.error));
    QCOMPARE(back.profile->cpaDistance, hundredths);

    settings.switchIndex = -1; // the switch function was never read
    QCOMPARE(SettingsProfile::fromPages(entries, settings).error, QStringLiteral("switchFunction: nothing is chosen"));
    // The switch function is still unselected at this point, so two settings are bad. The
    // dimension is named, which fixes the order of the checks.
    entries.a = "1.5";
    QCOMPARE(SettingsProfile::fromPages(entries, settings).error, QStringLiteral("dimensions.A: \"1.5\" is not a whole number"));
}

void TestProfile::differences()
{
    SettingsProfile unit = sample();
    unit.cpaMinutes = 20;
    unit.gpsOutput2 = 0;
    // The list has a fixed order, not the order of the changes: the GPS output comes before the
    // minutes although it was changed later. The unit's own value stands first and the argument's
    // after "instead of".
    QCOMPARE(unit.differences(sample()),
        QStringList({"gpsOutput2: \"All\" instead of \"None\"", "cpaAlarm.minutes: 20 instead of 12"}));
    QVERIFY(unit.cpaDiffers(sample()));
    // The GPS output is written by Save and the minutes by the CPA sequence, so both report a
    // difference while anchor and switch stay out.
    QVERIFY(unit.saveDiffers(sample()));
    QVERIFY(!unit.anchorDiffers(sample()));
    QVERIFY(!unit.switchDiffers(sample()));
    QVERIFY(sample().differences(sample()).isEmpty());
}

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
