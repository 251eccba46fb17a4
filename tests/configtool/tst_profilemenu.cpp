// File, "Export settings…" and "Import settings…" in the main window: import fills the pages
// through their controls and names what is still to be programmed; export writes what the pages
// show; bad files and a unit not yet read are refused with a box. Virtual time, a fake serial
// port and strict scripted dialogs.

#include "FakeDialogs.h"
#include "FakeSerialPorts.h"
#include "FakeTcpClient.h"
#include "FormMain.h"
#include "ProfileMenu.h"
#include "ProgramPages.h"

#include <QFile>
#include <QTemporaryDir>
#include "FormDoubles.h"

#include <QtTest>

namespace {

struct Window : FormDoubles {
    TFormMain form{time, dialogs, serial, tcp};
    MainPages& pages = form.pages();
    ProfileMenu& menu = *form.profileMenu();
    QTemporaryDir dir;

    // A unit that has been read: its answers on the pages, Save enabled.
    Window()
    {
        serial.link.open(nullptr);
        form.session().link.startConnection(DeviceLink::SerialLink);
        form.session().link.ConnectTyp = DeviceLink::SerialLink;
        read(Reply::StaticData{"SEA GULL", "DK5", "012", "003", "02", "03"});
        read(Reply::ShipType{"37"});
        read(Reply::OutputBaud{1});
        read(Reply::Mux{0, Reply::Mux::Group::Shown, {true, true}});
        read(Reply::AlarmOutput{0});
        read(Reply::GpsOutputs{0, 0});
        read(Reply::TargetFilter{0, Reply::Outputs{false, false}});
        read(Reply::Cpa{27, 6, true});
        read(Reply::Anchor{50, false, 0});
        form.view().setEnabled(LinkControl::Save, true);
        form.view().setEnabled(LinkControl::DeviceButtons, true);
    }
    ~Window()
    {
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }
    QString file(const QByteArray& content)
    {
        const QString name = dir.filePath(QStringLiteral("profile.json"));
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return name;
    }
    // An answer of the unit, as the link hands it to the window.
    void read(const DeviceReply& v) { form.view().render(form.session().records.settings.take(v)); }
    QString pending() const { return menu.pendingLine()->text(); }
    QString mark(QPushButton* b) const { return QFileInfo(b->property("markFile").toString()).fileName(); }
};

// The unit above, read: a profile of it, with changes.
SettingsProfile unitProfile()
{
    SettingsProfile p;
    p.vesselType = 37;
    p.dimA = 12, p.dimB = 3, p.dimC = 2, p.dimD = 3;
    p.cpaDistance = 27, p.cpaMinutes = 6, p.cpaOn = 1;
    p.anchorMetres = 50, p.anchorOn = 0;
    return p;
}

} // namespace

class TestProfileMenu : public QObject {
    Q_OBJECT

private slots:
    void importFillsPages();
    void importSurvivesPageRead();
    void importBeforeSwitchRead();
    void importWritesSwitchAtOnce();
    void importRefused_data();
    void importRefused();
    void exportWritesPages();
};

void TestProfileMenu::importFillsPages()
{
    Window w;
    w.read(Reply::SwitchFunction{0});
    SettingsProfile wanted = unitProfile();
    wanted.vesselType = 36;
    wanted.dimA = 20;
    wanted.gpsOutput2 = 2;
    wanted.cpaMinutes = 12;
    w.dialogs.expectChoice("Import settings", w.file(wanted.toFile()));
    w.menu.importSettings();

    const StaticPage& s = *w.pages.Static;
    QCOMPARE(s.ComboBox_Type->currentText(), QStringLiteral("36 = Vessel - Sailing"));
    QCOMPARE(s.Edit_A->text(), QStringLiteral("20"));
    QCOMPARE(s.RadioGroup_GPS_Out2->itemIndex(), 2);
    QCOMPARE(w.pages.Cpa->Label_tCPA->text(), QStringLiteral("12 minutes"));
    QCOMPARE(w.mark(w.pages.Cpa->BitBtn_ProgramCPA), QStringLiteral("Fragezeichen.bmp"));
    QCOMPARE(w.mark(w.pages.Anchor->BitBtn_ProgramAnchor), QStringLiteral("OK_Haken.bmp")); // unchanged
    QCOMPARE(w.pending(), QStringLiteral("Still to program: Save to Brelix2, Program CPA-Settings"));
    QCOMPARE(w.form.session().records.Scan.Schritt, 0); // nothing programmed by the import itself

    w.pages.Cpa->BitBtn_ProgramCPA->click(); // starts its sequence; the unit has not answered yet
    QCOMPARE(w.pending(), QStringLiteral("Still to program: Save to Brelix2, Program CPA-Settings"));
    w.read(Reply::Cpa{27, 12, true}); // its answer shows the imported value: the entry goes
    QCOMPARE(w.pending(), QStringLiteral("Still to program: Save to Brelix2"));
}

// A page read before the import is programmed shows the imported values, not the unit's old
// ones, and "holds" is not said.
void TestProfileMenu::importSurvivesPageRead()
{
    Window w;
    w.read(Reply::SwitchFunction{0});
    SettingsProfile wanted = unitProfile();
    wanted.cpaDistance = 50;
    wanted.cpaMinutes = 30;
    w.dialogs.expectChoice("Import settings", w.file(wanted.toFile()));
    w.menu.importSettings();
    w.read(Reply::Cpa{53, 12, true}); // the CPA page shown: the unit still holds its own
    QCOMPARE(w.pages.Cpa->Label_CPA_nm->text(), QStringLiteral("0.5 nm"));
    QCOMPARE(w.pages.Cpa->Label_tCPA->text(), QStringLiteral("30 minutes"));
    QCOMPARE(w.pending(), QStringLiteral("Still to program: Program CPA-Settings"));
    QCOMPARE(settingShown(w.form.programPages().pageSettings(), UnitSettings::Key::Cpa), DeviceReply(Reply::Cpa{50, 30, true}));
}

// Before the switch function was read, the import's choice is the only one there is: it is
// programmed at once, as the user's choice would be, and named until the unit reports it.
void TestProfileMenu::importBeforeSwitchRead()
{
    Window w;
    SettingsProfile wanted = unitProfile();
    wanted.switchFunction = 1;
    w.dialogs.expectChoice("Import settings", w.file(wanted.toFile()));
    w.menu.importSettings();
    QCOMPARE(w.pages.Anchor->RadioGroup_Switch->itemIndex(), 1);
    QCOMPARE(w.form.session().records.Scan.Schritt, 60);
    QCOMPARE(w.pending(), QStringLiteral("Still to program: Switch-Settings"));
}

void TestProfileMenu::importWritesSwitchAtOnce()
{
    Window w;
    w.read(Reply::SwitchFunction{0}); // the first SWITCH answer: nothing written
    QCOMPARE(w.form.session().records.Scan.Schritt, 0);
    SettingsProfile wanted = unitProfile();
    wanted.switchFunction = 1;
    w.dialogs.expectChoice("Import settings", w.file(wanted.toFile()));
    w.menu.importSettings();
    // The group's handler ran as for the user's choice: the switch sequence started; "holds"
    // waits for the unit's answer.
    QCOMPARE(w.form.session().records.Scan.Schritt, 60);
    QCOMPARE(w.pending(), QStringLiteral("Still to program: Switch-Settings"));
    w.read(Reply::SwitchFunction{1});
    QCOMPARE(w.pending(), QStringLiteral("The unit holds the imported settings."));
}

void TestProfileMenu::importRefused_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QByteArray bad = unitProfile().toFile();
    bad.replace("\"minutes\": 6", "\"minutes\": 751");
    QTest::newRow("unit not read") << false << QByteArray() << "Import settings" << "Connect to the unit first";
    QTest::newRow("bad value") << true << bad << "Import settings"
                               << "is no settings profile:\r\ncpaAlarm.minutes: 751 is outside 1 to 750";
    QTest::newRow("not json") << true << QByteArray("[") << "Import settings" << "is no settings profile:\r\nnot a JSON file";
}

void TestProfileMenu::importRefused()
{
    QFETCH(bool, read);
    QFETCH(QByteArray, content);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    Window w;
    w.pages.Static->BitBtn_Save->setEnabled(read);
    if (read)
        w.dialogs.expectChoice("Import settings", w.file(content));
    w.dialogs.expect(caption, text);
    w.menu.importSettings();
    QCOMPARE(w.pages.Cpa->Label_tCPA->text(), QStringLiteral("6 minutes")); // nothing filled
    QCOMPARE(w.pending(), QString());
}

void TestProfileMenu::exportWritesPages()
{
    Window w;
    // The switch function is read when its page is shown; before that there is no profile.
    w.dialogs.expect("Export settings", "These settings cannot go into a profile:\r\nnot reported by this unit: switch function");
    w.menu.exportSettings();
    QVERIFY(w.dialogs.satisfied());
    // Disconnected: nothing the pages show is the unit's.
    w.pages.Static->BitBtn_Save->setEnabled(false);
    w.dialogs.expect("Export settings", "Connect to the unit first: a profile holds the settings it reports.");
    w.menu.exportSettings();
    QVERIFY(w.dialogs.satisfied());
    w.pages.Static->BitBtn_Save->setEnabled(true);

    w.read(Reply::SwitchFunction{0});
    const QString name = w.dir.filePath("out.json");
    w.dialogs.expectChoice("Export settings", name);
    w.menu.exportSettings();
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const SettingsProfile::Parsed back = SettingsProfile::fromFile(f.readAll());
    QVERIFY2(back.profile, qPrintable(back.error));
    QCOMPARE(back.profile->differences(unitProfile()), QStringList());
}

QTEST_MAIN(TestProfileMenu)
#include "tst_profilemenu.moc"
