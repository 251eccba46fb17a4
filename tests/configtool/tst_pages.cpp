// The pages render the values of the transponder's answers: one test per page that a value
// arrives on it, and the rule that a check box or radio group set from code runs its handler
// as a click would, and only when the value changes.

#include "FakeDialogs.h"
#include "MainPages.h"
#include "MainView.h"
#include "TimeSource.h"
#include "pages/UnitTerminal.h"
#include "ToneOutput.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleActionInterface>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

using namespace Reply;

namespace {

// Fixture with the real pages and view but fake dialogs. The order of the members matters: the
// terminal is built with the time source, and the view with the four others, so it comes last and
// is destroyed first.
struct Pages {
    MainPages pages;
    FakeDialogs dialogs;
    QWidget window;
    VirtualTimeSource time;
    TFormTerminal terminal{time};
    MainView view{pages, dialogs, window, terminal};
    ~Pages()
    {
        // Checks at the end of each test that the announced dialogs have come. After a failure
        // this is skipped, since a test that stopped early may not have reached its dialogs and a
        // second message would hide the first.
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }
};

// The label of the chosen button, so that the tests compare what the user reads and not an index.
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
    void diagnosticsLive();
    void messageLists();
    void sdCardOnBothPages();
    void ownReports();
    void ownReportLogKeepsLastLines();
    void deviceTextIsPlain();
    void toneOnDevice_data();
    void toneOnDevice();
    void toneSamples();
    void administratorPage();
    void captionFollowsVersion();
    void handlersRunOnlyOnChange();
    void radioGroupFollowsCheckedButton_data();
    void radioGroupFollowsCheckedButton();
    void tcpEventLogKeepsLastLines();
    void connectionState();
};

void TestPages::staticPage()
{
    Pages p;
    StaticPage& s = *p.pages.Static;
    // The dimensions are texts and keep their leading zeros: "012" must not turn into "12".
    p.view.render(StaticData{"SEA GULL", "DK5", "012", "003", "02", "03"});
    p.view.render(Mmsi{"211234560"});
    // Baud rates and outputs come as the index of the button: 0 is "4800" here, and in the GPS
    // groups 0 is "All" and 2 is "None".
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
    // Read back from the radio groups, so what was rendered must come out unchanged.
    QVERIFY(p.view.gpsOutputs() == (GpsOutputs{0, 2}));
}

void TestPages::staticPageShipType_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("item");
    QTest::newRow("pleasure craft") << "37" << "37 = Vessel - Pleasure craft";
    QTest::newRow("other") << "90" << "90 = Other type of vessel";
    // No entry has this code. The box falls back to its first entry instead of keeping the old one
    // or going blank.
    QTest::newRow("unknown selects the first") << "9," << "21 = WIG";
}

void TestPages::staticPageShipType()
{
    QFETCH(QString, code);
    QFETCH(QString, item);
    Pages p;
    // Selects another entry first. Without it the fallback could not be told from a box that still
    // stands where it started.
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
    // isHidden() and not isVisible(): the window is never shown in this test, so isVisible() would
    // be false for all its widgets.
    QVERIFY(s.GroupBox_MUX_Output->isHidden());
    p.view.render(Mux{1, Mux::Group::Shown, {false, true}});
    QVERIFY(!s.GroupBox_MUX_Output->isHidden());
    QVERIFY(!s.CheckBox_MUX_Plotter->isChecked() && s.CheckBox_MUX_USB->isChecked());
    // The read's default sets the baud rate only.
    p.view.render(Mux{0, Mux::Group::Unchanged, {}});
    QCOMPARE(selected(s.RadioGroup_MUX), QStringLiteral("4800"));
    QVERIFY(!s.GroupBox_MUX_Output->isHidden() && s.CheckBox_MUX_USB->isChecked());

    // The range is an index into the box: 2 is "6 nm", 3 is "9 nm". The outputs are optional and
    // set the two check boxes when present.
    p.view.render(TargetFilter{2, Outputs{false, true}});
    QCOMPARE(s.ComboBox_DFilt->currentText(), QStringLiteral("6 nm"));
    QVERIFY(!s.CheckBox_DFilt_NMEA_en->isChecked() && s.CheckBox_DFilt_USB_en->isChecked());
    p.view.render(TargetFilter{3, std::nullopt}); // range only: the boxes stay
    QCOMPARE(s.ComboBox_DFilt->currentText(), QStringLiteral("9 nm"));
    QVERIFY(s.CheckBox_DFilt_USB_en->isChecked());
    // Hides or shows the group and carries no values.
    p.view.render(TargetFilterGroup{false});
    QVERIFY(s.GroupBox_DFilt->isHidden());
    p.view.render(TargetFilterGroup{true});
    QVERIFY(!s.GroupBox_DFilt->isHidden());
}

void TestPages::diagnosticsPage()
{
    Pages p;
    DiagPage& d = *p.pages.Diag;
    // This page gives a verdict instead of the number: nine zeros read as "none", a real number as
    // "OK".
    p.view.render(Mmsi{"000000000"});
    QCOMPARE(d.Label_MMSI->text(), QStringLiteral("none"));
    p.view.render(Mmsi{"211234560"});
    QCOMPARE(d.Label_MMSI->text(), QStringLiteral("OK"));
    p.view.render(AlarmOutput{1});
    QCOMPARE(selected(d.RadioGroup_Alarm), QStringLiteral("no"));
    // The box stands for switching the measurement off, so true checks it and hides both power
    // values with their captions.
    p.view.render(Vswr{true});
    QVERIFY(d.CheckBox_VSWR_Off->isChecked());
    QVERIFY(d.Label_FwdPwr->isHidden() && d.Label_FwdPwr_Caption->isHidden() && d.Label_RevPwr->isHidden()
        && d.Label_RevPwr_Caption->isHidden());
    // The read's default unchecks the box and leaves the power labels as they are.
    p.view.render(Vswr{false, false});
    // The second argument says whether the labels follow. It is false here, so they stay hidden
    // although the box is now unchecked; the call without it below shows them again.
    QVERIFY(!d.CheckBox_VSWR_Off->isChecked());
    QVERIFY(d.Label_FwdPwr->isHidden());
    p.view.render(Vswr{false});
    QVERIFY(!d.Label_FwdPwr->isHidden() && !d.Label_RevPwr_Caption->isHidden());
}

void TestPages::cpaPage()
{
    Pages p;
    CpaPage& c = *p.pages.Cpa;
    // The path is only noted on the button, as the property read below, so no such file has to
    // exist. It must be set before the values are rendered.
    p.pages.setCheckMarkFile(QStringLiteral("/somewhere/OK_Haken.bmp"));
    // The distance comes in hundredths of a nautical mile: 50 is 0.5 nm, and 0.5 times 1852 is 926
    // meters.
    p.view.render(Cpa{50, 30, true});
    QCOMPARE((QStringList{c.Label_CPA_nm->text(), c.Label_CPA_m->text(), c.Label_tCPA->text()}),
        (QStringList{"0.5 nm", "926 meter", "30 minutes"}));
    QVERIFY(c.SpeedButton_CPA_OnOff->isChecked());
    QCOMPARE(c.SpeedButton_CPA_OnOff->text(), QStringLiteral("CPA-Alarm ON"));
    QCOMPARE(c.BitBtn_ProgramCPA->property("markFile").toString(), QStringLiteral("/somewhere/OK_Haken.bmp"));
    // The text on the button follows its checked state, so both are compared.
    p.view.render(Cpa{27, 6, false});
    QVERIFY(!c.SpeedButton_CPA_OnOff->isChecked());
    QCOMPARE(c.SpeedButton_CPA_OnOff->text(), QStringLiteral("CPA-Alarm OFF"));
}

void TestPages::anchorPage()
{
    Pages p;
    AnchorPage& a = *p.pages.Anchor;
    p.pages.setCheckMarkFile(QStringLiteral("/somewhere/OK_Haken.bmp"));
    // 55 meters are 180.4 feet, shown as 180. The second value is the switch on the page, the
    // third the state of the alarm; they are independent, so the alarm can be ON with the button
    // up.
    p.view.render(Anchor{55, false, 1});
    QCOMPARE(a.Label_Anchor_m->text(), QStringLiteral("55 meter"));
    QCOMPARE(a.Label_Anchor_ft->text(), QStringLiteral("180 feet"));
    QVERIFY(!a.SpeedButton_Anchor_en->isChecked());
    QCOMPARE(a.Panel_Anchor->text(), QStringLiteral("ALARM ON"));
    QCOMPARE(a.Panel_Anchor->color(), QColor(Qt::yellow));
    QCOMPARE(a.BitBtn_ProgramAnchor->property("markFile").toString(), QStringLiteral("/somewhere/OK_Haken.bmp"));
    p.view.render(Anchor{30, false, 0});
    QCOMPARE(a.Panel_Anchor->text(), QStringLiteral("ALARM OFF"));
    // Once the alarm is over the yellow must go; the test does not care which colour takes its
    // place.
    QVERIFY(a.Panel_Anchor->color() != QColor(Qt::yellow));
    p.view.render(SwitchFunction{1});
    QCOMPARE(selected(a.RadioGroup_Switch), QStringLiteral("Anchor-Alarm (On/Off)"));
}

void TestPages::sentPage()
{
    Pages p;
    QToolButton* b = p.pages.Sent->SpeedButton_Silent;
    // Checked means silent, so the pressed button reads "Rx-Only" and the released one "Transmit
    // ON".
    p.view.render(Silent{true});
    QVERIFY(b->isChecked());
    QCOMPARE(b->text(), QStringLiteral("Rx-Only"));
    p.view.render(Silent{false});
    QVERIFY(!b->isChecked());
    QCOMPARE(b->text(), QStringLiteral("Transmit ON"));
}

void TestPages::diagnosticsLive()
{
    Pages p;
    DiagPage& d = *p.pages.Diag;
    // The colour of an unlit lamp, taken before anything is rendered; the lamps whose bit is 0
    // must still have it afterwards.
    const QColor off = d.Shape_LED[1]->brush();
    p.view.render(Leds{0xA5});
    // Bits 0, 2, 5, 7: Warning, Error, RX, CPA/Anchor/SART.
    QCOMPARE(d.Shape_LED[0]->brush(), QColor(Qt::yellow));
    QCOMPARE(d.Shape_LED[2]->brush(), QColor(Qt::red));
    QCOMPARE(d.Shape_LED[5]->brush(), QColor(0, 255, 0));
    QCOMPARE(d.Shape_LED[7]->brush(), QColor(Qt::red));
    for (int bit : {1, 3, 4, 6})
        QCOMPARE(d.Shape_LED[static_cast<std::size_t>(bit)]->brush(), off);
    // The flag in Power colours the power values: false makes them red, true black. An absent
    // voltage leaves its label alone, so VoltTx still shows the "-" it started with.
    p.view.render(Adc{Power{"300 - Error", "150 - Error", false}, "12 V", std::nullopt, "OK", "ERROR"});
    QCOMPARE(d.Label_FwdPwr->text(), QStringLiteral("300 - Error"));
    QCOMPARE(d.Label_RevPwr->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(d.Label_VoltIdle->text(), QStringLiteral("12 V"));
    QCOMPARE(d.Label_VoltTx->text(), QStringLiteral("-"));
    QCOMPARE(d.Label_RSSI2->text(), QStringLiteral("ERROR"));
    // The voltage is absent this time, and "12 V" from the answer before must stay.
    p.view.render(Adc{Power{"298 - OK", "149 - OK", true}, {}, {}, {}, {}});
    QCOMPARE(d.Label_FwdPwr->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(d.Label_VoltIdle->text(), QStringLiteral("12 V"));
    // An empty text is a value, unlike an absent one, and blanks the label.
    p.view.render(Gps{"11/0", ""});
    QCOMPARE(d.Label_Satellites->text(), QStringLiteral("11/0"));
    QCOMPARE(d.Label_Fix->text(), QString());
    // Each field gets its own line, which keeps them countable by eye. The RMC memo is the third
    // one.
    p.view.render(RawFields{RawFields::Memo::RMC, {"$GPRMC", "120000", "V"}});
    QCOMPARE(d.Memo_Raw[2]->toPlainText(), QStringLiteral("$GPRMC\n120000\nV"));
    // The transmitter counts as being in standby until the device reports it as OK, and again
    // after the data is cleared.
    QVERIFY(p.view.transmitterStandby());
    p.view.render(TransmitterOk{});
    p.view.render(ReceiverOk{});
    QCOMPARE(d.Label_Transmitter->text(), QStringLiteral("OK"));
    QCOMPARE(d.Label_Receiver->text(), QStringLiteral("OK"));
    QVERIFY(!p.view.transmitterStandby());
    p.view.clearStaticData();
    QVERIFY(p.view.transmitterStandby());
}

void TestPages::messageLists()
{
    Pages p;
    QTableWidget* g = p.pages.Diag->StringGrid_Warnings;
    QCOMPARE(g->rowCount(), 1);
    // The flag selects the grid: false fills the warnings and leaves the errors alone. The grid
    // always has one blank row after the messages, so two messages make three rows, with "Low
    // power" in row 1 and row 2 empty; no message leaves one row.
    p.view.render(MessageList{false, {{"53", "External GNSS", 60}, {"21", "Low power", 12}}});
    QCOMPARE(g->rowCount(), 3);
    QCOMPARE(g->item(1, 1)->text(), QStringLiteral("Low power"));
    QCOMPARE(g->item(1, 2)->text(), QStringLiteral("12"));
    QCOMPARE(g->item(2, 0)->text(), QString());
    // The text column takes what the number and the life leave, at least its designed width.
    g->window()->show();
    // The columns get their final widths only when the window is laid out, so it has to be on the
    // screen before they are measured.
    QVERIFY(QTest::qWaitForWindowExposed(g->window()));
    QVERIFY(g->columnWidth(1) >= 200);
    QCOMPARE(g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2), g->viewport()->width());
    p.view.render(MessageList{false, {}});
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(p.pages.Diag->StringGrid_Errors->rowCount(), 1);
}

void TestPages::sdCardOnBothPages()
{
    Pages p;
    QCOMPARE(selected(p.pages.SdCard->RadioGroup_SD_Status), QStringLiteral("Unknown"));
    p.view.render(SdCard{2});
    QCOMPARE(p.pages.Diag->Edit_SD_Status->text(), QStringLiteral("Ready"));
    QCOMPARE(selected(p.pages.SdCard->RadioGroup_SD_Status), QStringLiteral("Ready for Logging"));
    // A status outside the known values must not index past the buttons. Both pages fall back to
    // their text for unknown.
    p.view.render(SdCard{12});
    QCOMPARE(p.pages.Diag->Edit_SD_Status->text(), QStringLiteral("Unknown response"));
    QCOMPARE(selected(p.pages.SdCard->RadioGroup_SD_Status), QStringLiteral("Unknown"));
}

void TestPages::ownReports()
{
    Pages p;
    OwnReportView& o = *p.pages.Sent->Own;
    // The texts before the first own report has come in.
    QCOMPARE(o.Label_Msg18_Time->text(), QStringLiteral("Standby"));
    QCOMPARE(o.Label_Msg24_DimC->text(), QStringLiteral("-"));
    p.view.render(OwnPosition{"B", "211234560", "6 knots", "Low ( > 10 m )", "54° 30.0000' N", "n.a.", "90 degrees T",
        "0 minutes, 0 seconds"});
    QCOMPARE(o.Label_Msg18_Chan->text(), QStringLiteral("B"));
    QCOMPARE(o.Label_Msg18_Lon->text(), QStringLiteral("n.a."));
    QCOMPARE(o.Label_Msg18_Time->text(), QStringLiteral("0 minutes, 0 seconds"));
    // The static report comes in two parts: the one on channel A has the name, the one on B the
    // call sign and dimensions. Each part sets only what it carries, so the name must survive the
    // second part, while the channel shows the latest.
    OwnStatic a;
    a.channel = "A";
    a.mmsi = "211234560";
    a.time = "0 minutes 0 seconds";
    a.name = "SEA GULL";
    p.view.render(a);
    OwnStatic b;
    b.channel = "B";
    b.mmsi = "211234560";
    b.time = "0 minutes 0 seconds";
    b.callSign = "DK5";
    b.a = "5 meters";
    p.view.render(b);
    QCOMPARE(o.Label_Msg24_Name->text(), QStringLiteral("SEA GULL"));
    QCOMPARE(o.Label_Msg24_CallSign->text(), QStringLiteral("DK5"));
    QCOMPARE(o.Label_Msg24_DimA->text(), QStringLiteral("5 meters"));
    QCOMPARE(o.Label_Msg24_Chan->text(), QStringLiteral("B"));
    // Only the ages change here, between two reports; the second value belongs to message 24.
    p.view.render(OwnReportAges{"1 minutes, 5 seconds", "0 minutes, 7 seconds"});
    QCOMPARE(o.Label_Msg24_Time->text(), QStringLiteral("0 minutes, 7 seconds"));
}

// The hidden log of own payloads keeps the last 10,000 lines instead of growing for ever.
void TestPages::ownReportLogKeepsLastLines()
{
    Pages p;
    for (int i = 0; i < 10005; ++i)
        p.view.render(OwnReportLine{QString::number(i)});
    QPlainTextEdit* memo = p.pages.Sent->Own->Memo_VDO;
    QCOMPARE(memo->document()->blockCount(), 10000);
    QCOMPARE(memo->document()->firstBlock().text(), QStringLiteral("5"));
}

// Texts from the device or from AIS are shown as they are, never as markup.
void TestPages::deviceTextIsPlain()
{
    Pages p;
    OwnStatic a;
    a.channel = "A";
    a.mmsi = "211234560";
    a.time = "0 minutes 0 seconds";
    a.name = "<b>X</b>";
    p.view.render(a);
    // The format is checked and not the text, because text() returns the tags unchanged in either
    // format. With automatic detection the label would show a bold X.
    QCOMPARE(p.pages.Sent->Own->Label_Msg24_Name->textFormat(), Qt::PlainText);
    p.view.render(Gps{"<i>1</i>/0", "OK"});
    QCOMPARE(p.pages.Diag->Label_Satellites->textFormat(), Qt::PlainText);
}

// Where no sound output exists the tone passes without an error or a box; where one exists it
// sounds, and a second tone replaces the first. ALSA's "null" device takes samples as fast as
// they come, so nothing here waits for a second of sound.
void TestPages::toneOnDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("sounds");
    // Two ways of failing: a name that ALSA does not know, and a card number that does not exist.
    QTest::newRow("no such device") << "brelix2_no_such_device" << false;
    QTest::newRow("no sound card") << "hw:99" << false;
    QTest::newRow("null device") << "null" << true;
}

void TestPages::toneOnDevice()
{
    QFETCH(QString, device);
    QFETCH(bool, sounds);
    ToneOutput tone(device.toStdString());
    tone.play(1500, 1000);
    QCOMPARE(tone.sounding(), sounds);
    // The second call comes while the first tone may still be running, or after its device could
    // not be opened; the outcome must be the same as before.
    tone.play(1500, 1000);
    QCOMPARE(tone.sounding(), sounds);
}

void TestPages::toneSamples()
{
    // 1500 Hz for 1000 ms at 22050 samples a second gives 22050 samples.
    const std::vector<std::int16_t> s = ToneSamples(1500, 1000, 22050);
    QCOMPARE(s.size(), std::size_t(22050));
    // Faded in and out: no click at either end.
    QCOMPARE(s.front(), std::int16_t(0));
    QVERIFY(std::abs(s.back()) < 100);
    const auto [low, high] = std::minmax_element(s.begin(), s.end());
    // Both half waves have to come close to full loudness, so the fades may not eat up the tone.
    QVERIFY(*high > 11900 && *low < -11900);
    // 1500 periods: two zero crossings each.
    int crossings = 0;
    // Zero counts as positive, so a sample that is exactly 0 on the way through is one crossing
    // and not two.
    for (std::size_t i = 1; i < s.size(); ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    // 1500 periods with two crossings each are 3000. The tolerance of two is for the ends, where a
    // crossing may fall outside the samples.
    QVERIFY2(std::abs(crossings - 3000) <= 2, qPrintable(QString::number(crossings)));
    // No duration gives no samples, and the fade has nothing to work on.
    QVERIFY(ToneSamples(1500, 0, 22050).empty());
}

void TestPages::administratorPage()
{
    Pages p;
    AdminPage& a = *p.pages.Admin;
    // "+" for a shown and "-" for a hidden widget. isHidden() gives the widget's own setting,
    // which is right even though the window is never shown.
    auto shown = [](QWidget* w) { return w->isHidden() ? QStringLiteral("-") : QStringLiteral("+"); };
    auto state = [&] {
        // The whole page goes into one string, so one comparison covers it and a failure shows
        // everything at once.
        return QStringList{QString::number(a.RadioGroup_RxSelect->itemIndex()),
            shown(a.ComboBox_Freq1) + a.ComboBox_Freq1->currentText(), a.Label_Freq1->text(),
            shown(a.ComboBox_Freq2) + a.ComboBox_Freq2->currentText(), a.Label_Freq2->text(),
            shown(a.CheckBox_PropFilter) + (a.CheckBox_PropFilter->isChecked() ? "on" : "off")}
            .join('|');
    };
    // Mode 1 needs the first channel only. The second box is hidden but still gets its channel and
    // frequency, so it is right when the mode changes.
    p.view.render(Hook{1, "2006", "2087", false});
    QCOMPARE(state(), QStringLiteral("1|+2006|156.300 MHz|-2087|161.975 MHz|+off"));
    p.view.render(Hook{2, "1001", "3007", true});
    QCOMPARE(state(), QStringLiteral("2|+1001|156.050 MHz|+3007|155.550 MHz|+on"));
    // Mode 0 hides both channels and the filter. Their values are kept, as the channels and the
    // "on" behind the minus signs show.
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
    // The caption for this version differs from the one set at the start by its hyphen alone, so
    // the exact text shows that the caption was really written.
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
    // The box is unchecked from the start, so this is no change and the handler must not run.
    p.view.render(Vswr{false});
    QVERIFY(d.Button_VSWR_Save->isHidden());
    p.view.render(Vswr{true});
    QVERIFY(!d.Button_VSWR_Save->isHidden());
    // Hidden by hand: if the handler ran again for the same value, the button would come back.
    d.Button_VSWR_Save->hide();
    p.view.render(Vswr{true});
    QVERIFY(d.Button_VSWR_Save->isHidden());

    QSignalSpy switchClicks(p.pages.Anchor->RadioGroup_Switch, &RadioGroup::clicked);
    p.view.render(SwitchFunction{1});
    p.view.render(SwitchFunction{1});
    // Of the three values the second repeats the first, so two changes are counted.
    p.view.render(SwitchFunction{0});
    QCOMPARE(switchClicks.size(), 2);

    QSignalSpy demoToggles(p.pages.Admin->CheckBox_Demo, &QCheckBox::toggled);
    p.view.render(GpsForceExt{true});
    p.view.render(GpsForceExt{true});
    QCOMPARE(demoToggles.size(), 1);
}

void TestPages::radioGroupFollowsCheckedButton_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("checked from code") << "setChecked";
    QTest::newRow("toggled from code") << "toggle";
    QTest::newRow("arrow key") << "key";
    QTest::newRow("space key") << "space";
    QTest::newRow("accessible toggle action") << "accessible";
}

// Save sends what the group holds: it must be the button shown checked, however it got checked,
// and the group's handler still runs once per change.
void TestPages::radioGroupFollowsCheckedButton()
{
    QFETCH(QString, how);
    QWidget window;
    // The window owns the group and deletes it at the end of the test.
    auto* group = new RadioGroup(QStringLiteral("GPS -> Output  1"), {"All", "Norm", "None"}, 3, &window);
    window.show();
    // The starting point is set before the spy is attached, so the spy counts nothing but the step
    // from the first button to the second.
    group->setItemIndex(0);
    QSignalSpy changes(group, &RadioGroup::clicked);
    // The buttons are found in the order of their labels: "All" is where the selection starts,
    // "Norm" where each way has to lead.
    auto* from = qobject_cast<QRadioButton*>(group->findChildren<QRadioButton*>().at(0));
    auto* to = qobject_cast<QRadioButton*>(group->findChildren<QRadioButton*>().at(1));
    if (how == "click") {
        to->click();
    } else if (how == "setChecked") {
        to->setChecked(true);
    } else if (how == "space") {
        QTest::keyClick(to, Qt::Key_Space);
    } else if (how == "toggle") {
        to->toggle();
    } else if (how == "key") {
        // Arrow keys move the selection on from the button that has the focus, and focus needs an
        // active window.
        QApplication::setActiveWindow(&window);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Right);
    } else {
        // The way a screen reader operates the button: no mouse or key event occurs, so a group
        // that listens to those alone would miss it.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(to);
        QVERIFY(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    QVERIFY(to->isChecked());
    // The button was changed without going through the group, and the group's own index must have
    // followed.
    QCOMPARE(group->itemIndex(), 1);
    QCOMPARE(changes.size(), 1);
    to->setChecked(true); // the same value again runs no handler
    group->setItemIndex(1);
    QCOMPARE(changes.size(), 1);
}

// The TCP event log keeps its newest lines: a reading client logs all day long.
void TestPages::tcpEventLogKeepsLastLines()
{
    Pages p;
    LinkView& view = p.view;
    const int cap = StaticPage::MaxTcpEventLines;
    // Five lines more than fit, numbered from 0, so "5" is the oldest left and cap + 4 the newest.
    for (int i = 0; i < cap + 5; ++i)
        view.logEvent(QString::number(i));
    QPlainTextEdit* memo = p.pages.Static->Memo_TCP_Events;
    QCOMPARE(memo->document()->blockCount(), cap);
    QCOMPARE(memo->document()->firstBlock().text(), QStringLiteral("5"));
    QCOMPARE(memo->document()->lastBlock().text(), QString::number(cap + 4));
}

void TestPages::connectionState()
{
    Pages p;
    StaticPage& s = *p.pages.Static;
    p.view.showPortList({"/dev/ttyS0", "/dev/ttyUSB0"});
    QCOMPARE(s.ComboBox_Port->count(), 2);
    // Filling the list selects nothing, so the user has to choose; the hint text stands in the
    // empty box until then.
    QCOMPARE(s.ComboBox_Port->currentIndex(), -1);
    QCOMPARE(s.ComboBox_Port->lineEdit()->placeholderText(), QStringLiteral("Select COM-Port"));
    s.ComboBox_Port->setCurrentIndex(1);
    QCOMPARE(p.view.connectChoice().portIndex, 1);
    s.ComboBox_Port->setEditText(QStringLiteral("/tmp/sim/tty"));
    // A typed path is not an entry of the list. The index becomes -1 and the name has to be used,
    // which is how ports the list does not offer can be opened.
    QCOMPARE(p.view.connectChoice().portIndex, -1);
    QCOMPARE(p.view.connectChoice().portName, QStringLiteral("/tmp/sim/tty"));

    p.view.showPanel(QStringLiteral("Connected"));
    p.view.setPanelColour(PanelColour::Lime);
    QCOMPARE(s.Panel_Connect->text(), QStringLiteral("Connected"));
    QCOMPARE(s.Panel_Connect->color(), QColor(0, 255, 0));
    // One call reaches the device buttons on several pages; one button from each of three pages is
    // checked.
    p.view.setEnabled(LinkControl::DeviceButtons, true);
    QVERIFY(p.pages.Admin->BitBtn_Reset->isEnabled() && p.pages.Cpa->BitBtn_GetCPA->isEnabled()
        && p.pages.Anchor->BitBtn_ProgramAnchor->isEnabled());
    // The range is set first, because a progress bar ignores a value outside its range.
    p.view.setProgressRange(14);
    p.view.setProgress(5);
    QCOMPARE(s.ProgressBar_Connect->maximum(), 14);
    QCOMPARE(s.ProgressBar_Connect->value(), 5);

    p.view.render(StaticData{"SEA GULL", "DK5", "012", "003", "02", "03"});
    // Clearing also resets the diagnostics page to its starting texts, so no values of a device no
    // longer connected stay on view.
    p.view.clearStaticData();
    QVERIFY(s.Edit_ShipsName->text().isEmpty() && s.Edit_CallSign->text().isEmpty() && s.Edit_A->text().isEmpty());
    QCOMPARE(p.pages.Diag->Label_VoltTx->text(), QStringLiteral("-"));
    QCOMPARE(p.pages.Diag->Label_Transmitter->text(), QStringLiteral("Standby"));

    p.view.logEvent(QStringLiteral("Client connected."));
    p.view.logEvent(QStringLiteral("Client start Brelix2 comm."));
    QCOMPARE(s.Memo_TCP_Events->toPlainText(), QStringLiteral("Client connected.\nClient start Brelix2 comm."));
    // The memo collects the events, the panel shows the latest one only.
    QCOMPARE(s.Panel_TCP_Events->text(), QStringLiteral("Client start Brelix2 comm."));

    // The dialog has to be announced before it is raised; the fixture checks at the end that it
    // came.
    p.dialogs.expect("Error", "Connection failed.");
    p.view.error(QStringLiteral("Error"), QStringLiteral("Connection failed."));
    QCOMPARE(p.dialogs.shown().last().icon, DialogIcon::Error);
}

// The pages are widgets, so this test needs a full QApplication, unlike the socket tests.
QTEST_MAIN(TestPages)
#include "tst_pages.moc"
