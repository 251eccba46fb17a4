// The pages render the values of the transponder's answers: one test per page that a value
// arrives on it, and the rule that a check box or radio group set from code runs its handler
// as a click would, and only when the value changes.

#include "FakeDialogs.h"
#include "MainPages.h"
#include "MainView.h"
#include "pages/UnitTerminal.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Reply;

namespace {

struct Pages {
    MainPages pages;
    FakeDialogs dialogs;
    QWidget window;
    TFormTerminal terminal;
    MainView view{pages, dialogs, window, terminal};
    ~Pages()
    {
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }
};

QString selected(const RadioGroup* g) { return g->itemText(g->itemIndex()); }

} // namespace

class TestPages : public QObject {
    Q_OBJECT

private slots:
    void staticPage();
    void staticPageShipType_data();
    void staticPageShipType();
    void staticPageOutputs();
    void diagnosticsPage();
    void cpaPage();
    void anchorPage();
    void sentPage();
    void administratorPage();
    void captionFollowsVersion();
    void handlersRunOnlyOnChange();
    void connectionState();
};

void TestPages::staticPage()
{
    Pages p;
    StaticPage& s = *p.pages.Static;
    p.view.render(StaticData{"SEA GULL", "DK5", "012", "003", "02", "03"});
    p.view.render(Mmsi{"211234560"});
    p.view.render(OutputBaud{0});
    p.view.render(GpsOutputs{0, 2});
    p.view.render(Version{true});
    QCOMPARE(s.Edit_ShipsName->text(), QStringLiteral("SEA GULL"));
    QCOMPARE(s.Edit_CallSign->text(), QStringLiteral("DK5"));
    QCOMPARE((QStringList{s.Edit_A->text(), s.Edit_B->text(), s.Edit_C->text(), s.Edit_D->text()}),
        (QStringList{"012", "003", "02", "03"}));
    QCOMPARE(s.Edit_MMSI->text(), QStringLiteral("211234560"));
    QCOMPARE(s.Edit_MMSI2->text(), QStringLiteral("211234560"));
    QCOMPARE(selected(s.RadioGroup_Baud), QStringLiteral("4800"));
    QCOMPARE(selected(s.RadioGroup_GPS_Out1), QStringLiteral("All"));
    QCOMPARE(selected(s.RadioGroup_GPS_Out2), QStringLiteral("None"));
    QCOMPARE(s.BitBtn_Save->text(), QStringLiteral("Save to Brelix2-S"));
    QVERIFY(p.view.gpsOutputs() == (GpsOutputs{0, 2}));
}

void TestPages::staticPageShipType_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("item");
    QTest::newRow("pleasure craft") << "37" << "37 = Vessel - Pleasure craft";
    QTest::newRow("other") << "90" << "90 = Other type of vessel";
    QTest::newRow("unknown selects the first") << "9," << "21 = WIG";
}

void TestPages::staticPageShipType()
{
    QFETCH(QString, code);
    QFETCH(QString, item);
    Pages p;
    p.view.render(ShipType{"52"});
    p.view.render(ShipType{code});
    QCOMPARE(p.pages.Static->ComboBox_Type->currentText(), item);
}

void TestPages::staticPageOutputs()
{
    Pages p;
    StaticPage& s = *p.pages.Static;
    p.view.render(Mux{0, Mux::Group::Hidden, {}});
    QCOMPARE(selected(s.RadioGroup_MUX), QStringLiteral("4800"));
    QVERIFY(s.GroupBox_MUX_Output->isHidden());
    p.view.render(Mux{1, Mux::Group::Shown, {false, true}});
    QVERIFY(!s.GroupBox_MUX_Output->isHidden());
    QVERIFY(!s.CheckBox_MUX_Plotter->isChecked() && s.CheckBox_MUX_USB->isChecked());
    // The read's default sets the baud rate only.
    p.view.render(Mux{0, Mux::Group::Unchanged, {}});
    QCOMPARE(selected(s.RadioGroup_MUX), QStringLiteral("4800"));
    QVERIFY(!s.GroupBox_MUX_Output->isHidden() && s.CheckBox_MUX_USB->isChecked());

    p.view.render(TargetFilter{2, Outputs{false, true}});
    QCOMPARE(s.ComboBox_DFilt->currentText(), QStringLiteral("6 nm"));
    QVERIFY(!s.CheckBox_DFilt_NMEA_en->isChecked() && s.CheckBox_DFilt_USB_en->isChecked());
    p.view.render(TargetFilter{3, std::nullopt}); // range only: the boxes stay
    QCOMPARE(s.ComboBox_DFilt->currentText(), QStringLiteral("9 nm"));
    QVERIFY(s.CheckBox_DFilt_USB_en->isChecked());
    p.view.render(TargetFilterGroup{false});
    QVERIFY(s.GroupBox_DFilt->isHidden());
    p.view.render(TargetFilterGroup{true});
    QVERIFY(!s.GroupBox_DFilt->isHidden());
}

void TestPages::diagnosticsPage()
{
    Pages p;
    DiagPage& d = *p.pages.Diag;
    p.view.render(Mmsi{"000000000"});
    QCOMPARE(d.Label_MMSI->text(), QStringLiteral("none"));
    p.view.render(Mmsi{"211234560"});
    QCOMPARE(d.Label_MMSI->text(), QStringLiteral("OK"));
    p.view.render(AlarmOutput{1});
    QCOMPARE(selected(d.RadioGroup_Alarm), QStringLiteral("no"));
    p.view.render(Vswr{true});
    QVERIFY(d.CheckBox_VSWR_Off->isChecked());
    QVERIFY(d.Label_FwdPwr->isHidden() && d.Label_FwdPwr_Caption->isHidden() && d.Label_RevPwr->isHidden()
        && d.Label_RevPwr_Caption->isHidden());
    // The read's default unchecks the box and leaves the power labels as they are.
    p.view.render(Vswr{false, false});
    QVERIFY(!d.CheckBox_VSWR_Off->isChecked());
    QVERIFY(d.Label_FwdPwr->isHidden());
    p.view.render(Vswr{false});
    QVERIFY(!d.Label_FwdPwr->isHidden() && !d.Label_RevPwr_Caption->isHidden());
}

void TestPages::cpaPage()
{
    Pages p;
    CpaPage& c = *p.pages.Cpa;
    p.pages.setCheckMarkFile(QStringLiteral("/somewhere/OK_Haken.bmp"));
    p.view.render(Cpa{50, 30, true});
    QCOMPARE(c.UpDown_CPA->value(), 50);
    QCOMPARE(c.UpDown_tCPA->value(), 30);
    QCOMPARE((QStringList{c.Label_CPA_nm->text(), c.Label_CPA_m->text(), c.Label_tCPA->text()}),
        (QStringList{"0.5 nm", "926 meter", "30 minutes"}));
    QVERIFY(c.SpeedButton_CPA_OnOff->isChecked());
    QCOMPARE(c.SpeedButton_CPA_OnOff->text(), QStringLiteral("CPA-Alarm ON"));
    QCOMPARE(c.BitBtn_ProgramCPA->property("markFile").toString(), QStringLiteral("/somewhere/OK_Haken.bmp"));
    p.view.render(Cpa{27, 6, false});
    QVERIFY(!c.SpeedButton_CPA_OnOff->isChecked());
    QCOMPARE(c.SpeedButton_CPA_OnOff->text(), QStringLiteral("CPA-Alarm OFF"));
}

void TestPages::anchorPage()
{
    Pages p;
    AnchorPage& a = *p.pages.Anchor;
    p.pages.setCheckMarkFile(QStringLiteral("/somewhere/OK_Haken.bmp"));
    p.view.render(Anchor{55, false, 1});
    QCOMPARE(a.UpDown_Anchor->value(), 5);
    QCOMPARE(a.Label_Anchor_m->text(), QStringLiteral("55 meter"));
    QCOMPARE(a.Label_Anchor_ft->text(), QStringLiteral("180 feet"));
    QVERIFY(!a.SpeedButton_Anchor_en->isChecked());
    QCOMPARE(a.Panel_Anchor->text(), QStringLiteral("ALARM ON"));
    QCOMPARE(a.Panel_Anchor->color(), QColor(Qt::yellow));
    QCOMPARE(a.BitBtn_ProgramAnchor->property("markFile").toString(), QStringLiteral("/somewhere/OK_Haken.bmp"));
    p.view.render(Anchor{30, false, 0});
    QCOMPARE(a.Panel_Anchor->text(), QStringLiteral("ALARM OFF"));
    QVERIFY(a.Panel_Anchor->color() != QColor(Qt::yellow));
    p.view.render(SwitchFunction{1});
    QCOMPARE(selected(a.RadioGroup_Switch), QStringLiteral("Anchor-Alarm (On/Off)"));
}

void TestPages::sentPage()
{
    Pages p;
    QToolButton* b = p.pages.Sent->SpeedButton_Silent;
    p.view.render(Silent{true});
    QVERIFY(b->isChecked());
    QCOMPARE(b->text(), QStringLiteral("Rx-Only"));
    p.view.render(Silent{false});
    QVERIFY(!b->isChecked());
    QCOMPARE(b->text(), QStringLiteral("Transmit ON"));
}

void TestPages::administratorPage()
{
    Pages p;
    AdminPage& a = *p.pages.Admin;
    auto shown = [](QWidget* w) { return w->isHidden() ? QStringLiteral("-") : QStringLiteral("+"); };
    auto state = [&] {
        return QStringList{QString::number(a.RadioGroup_RxSelect->itemIndex()),
            shown(a.ComboBox_Freq1) + a.ComboBox_Freq1->currentText(), a.Label_Freq1->text(),
            shown(a.ComboBox_Freq2) + a.ComboBox_Freq2->currentText(), a.Label_Freq2->text(),
            shown(a.CheckBox_PropFilter) + (a.CheckBox_PropFilter->isChecked() ? "on" : "off")}
            .join('|');
    };
    p.view.render(Hook{1, "2006", "2087", false});
    QCOMPARE(state(), QStringLiteral("1|+2006|156.300 MHz|-2087|161.975 MHz|+off"));
    p.view.render(Hook{2, "1001", "3007", true});
    QCOMPARE(state(), QStringLiteral("2|+1001|156.050 MHz|+3007|155.550 MHz|+on"));
    p.view.render(Hook{0, "1001", "3007", true});
    QCOMPARE(state(), QStringLiteral("0|-1001|156.050 MHz|-3007|155.550 MHz|-on"));
    p.view.render(GpsForceExt{true});
    QVERIFY(a.CheckBox_Demo->isChecked());
}

void TestPages::captionFollowsVersion()
{
    Pages p;
    p.window.setWindowTitle(QStringLiteral("Brelix2 Programming Tool"));
    p.view.render(Version{}); // too few fields: nothing changes
    QCOMPARE(p.window.windowTitle(), QStringLiteral("Brelix2 Programming Tool"));
    p.view.render(Version{false});
    QCOMPARE(p.window.windowTitle(), QStringLiteral("Brelix2 Programming-Tool"));
    QCOMPARE(p.pages.Static->BitBtn_Save->text(), QStringLiteral("Save to Brelix2"));
    p.view.render(Version{true});
    QCOMPARE(p.window.windowTitle(), QStringLiteral("Brelix2-S Programming Tool"));
}

void TestPages::handlersRunOnlyOnChange()
{
    Pages p;
    // The VSWR box's handler offers its "Save" button: a change from code runs it, the same
    // value again does not.
    DiagPage& d = *p.pages.Diag;
    p.view.render(Vswr{false});
    QVERIFY(d.Button_VSWR_Save->isHidden());
    p.view.render(Vswr{true});
    QVERIFY(!d.Button_VSWR_Save->isHidden());
    d.Button_VSWR_Save->hide();
    p.view.render(Vswr{true});
    QVERIFY(d.Button_VSWR_Save->isHidden());

    QSignalSpy switchClicks(p.pages.Anchor->RadioGroup_Switch, &RadioGroup::clicked);
    p.view.render(SwitchFunction{1});
    p.view.render(SwitchFunction{1});
    p.view.render(SwitchFunction{0});
    QCOMPARE(switchClicks.size(), 2);

    QSignalSpy demoToggles(p.pages.Admin->CheckBox_Demo, &QCheckBox::toggled);
    p.view.render(GpsForceExt{true});
    p.view.render(GpsForceExt{true});
    QCOMPARE(demoToggles.size(), 1);
}

void TestPages::connectionState()
{
    Pages p;
    StaticPage& s = *p.pages.Static;
    p.view.showPortList({"/dev/ttyS0", "/dev/ttyUSB0"});
    QCOMPARE(s.ComboBox_Port->count(), 2);
    QCOMPARE(s.ComboBox_Port->currentIndex(), -1);
    QCOMPARE(s.ComboBox_Port->lineEdit()->placeholderText(), QStringLiteral("Select COM-Port"));
    s.ComboBox_Port->setCurrentIndex(1);
    QCOMPARE(p.view.connectChoice().portIndex, 1);
    s.ComboBox_Port->setEditText(QStringLiteral("/tmp/sim/tty"));
    QCOMPARE(p.view.connectChoice().portIndex, -1);
    QCOMPARE(p.view.connectChoice().portName, QStringLiteral("/tmp/sim/tty"));

    p.view.showPanel(QStringLiteral("Connected"));
    p.view.setPanelColour(PanelColour::Lime);
    QCOMPARE(s.Panel_Connect->text(), QStringLiteral("Connected"));
    QCOMPARE(s.Panel_Connect->color(), QColor(0, 255, 0));
    p.view.setEnabled(LinkControl::DeviceButtons, true);
    QVERIFY(p.pages.Admin->BitBtn_Reset->isEnabled() && p.pages.Cpa->BitBtn_GetCPA->isEnabled()
        && p.pages.Anchor->BitBtn_ProgramAnchor->isEnabled());
    p.view.setProgressRange(14);
    p.view.setProgress(5);
    QCOMPARE(s.ProgressBar_Connect->maximum(), 14);
    QCOMPARE(s.ProgressBar_Connect->value(), 5);

    p.view.render(StaticData{"SEA GULL", "DK5", "012", "003", "02", "03"});
    p.view.clearStaticData();
    QVERIFY(s.Edit_ShipsName->text().isEmpty() && s.Edit_CallSign->text().isEmpty() && s.Edit_A->text().isEmpty());
    QCOMPARE(p.pages.Diag->Label_VoltTx->text(), QStringLiteral("-"));
    QCOMPARE(p.pages.Diag->Label_Transmitter->text(), QStringLiteral("Standby"));

    p.view.logEvent(QStringLiteral("Client connected."));
    p.view.logEvent(QStringLiteral("Client start Brelix2 comm."));
    QCOMPARE(s.Memo_TCP_Events->toPlainText(), QStringLiteral("Client connected.\nClient start Brelix2 comm."));
    QCOMPARE(s.Panel_TCP_Events->text(), QStringLiteral("Client start Brelix2 comm."));

    p.dialogs.expect("Error", "Connection failed.");
    p.view.error(QStringLiteral("Error"), QStringLiteral("Connection failed."));
    QCOMPARE(p.dialogs.shown().last().icon, DialogIcon::Error);
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
