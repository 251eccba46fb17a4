// The settings pages in the main window: arrows and toggle buttons, the hardware-switch
// interlocks, the first-change rule of the switch function, the Administrator page, the reads
// when a page is shown, and the service functions behind the password dialog. Virtual time, a
// fake serial port and strict scripted dialogs.

#include "FakeDialogs.h"
#include "FakeSerialPorts.h"
#include "FakeTcpClient.h"
#include "FormMain.h"
#include "SettingSteps.h"
#include "pages/DiagPage.h"
#include "pages/OwnReportView.h"
#include "pages/SentPage.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include "FormDoubles.h"

#include <QtTest>

namespace {

// FormDoubles is a base so that the clock, dialogs and ports exist before form, which is built
// from them. The references below point into form and are initialised in the order they stand, so
// they must stay after it.
struct Window : FormDoubles {
    TFormMain form{time, dialogs, serial, tcp};
    MainPages& pages = form.pages();
    ProgramPages& program = form.programPages();
    UnitStatic& records = form.session().records;

    // A serial link that is open, as after Connect, without the configuration read.
    Window()
    {
        // The fake port is opened directly, so nothing has been written when a test starts and the
        // first sent() holds just the sentences that test caused.
        serial.link.open(nullptr);
        form.session().link.startConnection(DeviceLink::SerialLink);
        form.session().link.ConnectTyp = DeviceLink::SerialLink;
    }
    // Catches scripted dialogs that never came up, so a test need not check its last expect()
    // itself. After a failure the check is skipped, since the test stopped early and leftover
    // dialogs would only hide the first cause.
    ~Window()
    {
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }
    // Bodies of the sentences written since the last call.
    QStringList sent()
    {
        QStringList bodies;
        // Checks the shape of the frame: dollar sign, body, two upper-case hex digits, CR LF. The
        // checksum value itself is not compared.
        static const QRegularExpression framed(QStringLiteral("^\\$(.*)\\*[0-9A-F]{2}\r\n$"));
        // takeWritten() empties the fake's buffer, so calling sent() also discards what came
        // before. A sentence that does not fit the frame gives an empty string in the list, which
        // still makes a comparison with the expected bodies fail.
        for (const QByteArray& b : serial.link.takeWritten())
            bodies << framed.match(QString::fromLatin1(b)).captured(1);
        return bodies;
    }
    // The button carries the file of its picture in a property. Just the file name is compared, so
    // the folder of the pictures does not matter here.
    QString mark(QPushButton* b) const { return QFileInfo(b->property("markFile").toString()).fileName(); }
};

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once per row where a _data
// slot of the same name exists. The tests that use the main window build their own Window, so no
// records or scripted dialogs carry over from one test or row to the next.
class TestSettingsPages : public QObject {
    Q_OBJECT

private slots:
    void cpaArrowsAndOnOff();
    void anchorArrowsAndInterlock();
    void rxOnlyInterlock();
    void switchFirstChange();
    void pagesReadWhenShown();
    void notReadMarked_data();
    void notReadMarked();
    void adminVisibilityAndDemo();
    void adminProgramWithoutSelection();
    void channelList_data();
    void channelList();
    void password_data();
    void password();
    void factoryReset_data();
    void factoryReset();
    void passwordSettings();
    void passwordFileIsFixed();
    void passwordStoreFailure();
};

void TestSettingsPages::cpaArrowsAndOnOff()
{
    Window w;
    CpaPage& c = *w.pages.Cpa;
    c.UpDown_CPA->upButton()->click();
    // The metre label is worked out from the nautical miles: 0.28 x 1852 = 518.56, shown as 519.
    QCOMPARE(c.Label_CPA_nm->text(), QStringLiteral("0.28 nm"));
    QCOMPARE(c.Label_CPA_m->text(), QStringLiteral("519 meter"));
    QCOMPARE(w.mark(c.BitBtn_ProgramCPA), QStringLiteral("Fragezeichen.bmp"));
    c.UpDown_tCPA->downButton()->click();
    QCOMPARE(c.Label_tCPA->text(), QStringLiteral("29 minutes"));
    QVERIFY(w.sent().isEmpty()); // arrows send nothing

    c.SpeedButton_CPA_OnOff->click(); // up: alarm off, written at once
    QCOMPARE(c.SpeedButton_CPA_OnOff->text(), QStringLiteral("CPA-Alarm OFF"));
    // The sequence writes SET and then GET on the virtual clock, so time has to pass before both
    // are out. The CPA goes out in hundredths of a mile, 0.28 nm as 28, followed by the 29 minutes
    // and 0 for alarm off.
    w.time.advance(150);
    QCOMPARE(w.sent(), (QStringList{"PKSV,SET,CPA,28,29,0", "PKSV,GET,CPA"}));
    // A second click while that sequence runs is refused and the button shows the device's state.
    c.SpeedButton_CPA_OnOff->click();
    // A checkable button flips itself on the click, before the page can refuse it. The page
    // therefore has to put the button back, and the caption with it.
    QVERIFY(!c.SpeedButton_CPA_OnOff->isChecked());
    QCOMPARE(c.SpeedButton_CPA_OnOff->text(), QStringLiteral("CPA-Alarm OFF"));
    // Still step 30 of the first sequence: the refused click has neither restarted nor ended it.
    QCOMPARE(w.records.Scan.Schritt, 30);
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,CPA,0028,029,0*00"));
    // The box opens while the clock is advanced, so it must be scripted before that call. It
    // depends on the answer just given, whose 0028, 029 and 0 equal the values written in spite of
    // the leading zeros.
    w.dialogs.expect("Information", "Programming was successful.");
    w.time.advance(300);
    QCOMPARE(w.records.Scan.Schritt, 0);
    // Reading the values back turns the question mark, set by the first arrow click, into the
    // tick.
    QCOMPARE(w.mark(c.BitBtn_ProgramCPA), QStringLiteral("OK_Haken.bmp"));
}

void TestSettingsPages::anchorArrowsAndInterlock()
{
    Window w;
    AnchorPage& a = *w.pages.Anchor;
    // The switch works the anchor alarm and is on: switching off by software is refused.
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,SWITCH,1*00"));
    // The fields are the radius in metres, the alarm set by software and the state of the hardware
    // switch. Both flags are 1 here, which is the case the interlock is for.
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,ANCHOR,0050,1,1*00"));
    QVERIFY(a.SpeedButton_Anchor_en->isChecked());
    a.UpDown_Anchor->upButton()->click();
    // One click adds 10 to the 50 metres just reported. In feet, 60 / 0.3048 = 196.85, shown as
    // 197.
    QCOMPARE(a.Label_Anchor_m->text(), QStringLiteral("60 meter"));
    QCOMPARE(a.Label_Anchor_ft->text(), QStringLiteral("197 feet"));
    // A page read before it is programmed keeps the user's radius; the panel follows the switch.
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,ANCHOR,0050,1,1*00"));
    QCOMPARE(a.Label_Anchor_m->text(), QStringLiteral("60 meter"));
    QCOMPARE(a.Panel_Anchor->text(), QStringLiteral("ALARM ON"));
    // The click below would switch the alarm off. The box must appear and the button, which has
    // already flipped itself, must be checked again afterwards.
    w.dialogs.expect("Information", "Attention: The Hardware-Switch is set to ANCHOR-Alarm ON.\r\nYou have to turn off the Hardware-Switch first!");
    a.SpeedButton_Anchor_en->click();
    QVERIFY(a.SpeedButton_Anchor_en->isChecked());
    // Elsewhere both sentences of a sequence are out after 150 ms, so silence over 500 ms shows
    // that none was started.
    w.time.advance(500);
    QVERIFY(w.sent().isEmpty());

    // Switching on never meets the interlock.
    a.SpeedButton_Anchor_en->setChecked(false);
    w.dialogs.expect("Information", "Remark: You should hear 2x beep when Anchor Alarm is activated!");
    a.SpeedButton_Anchor_en->click();
    w.time.advance(150);
    // The radius written is the 60 chosen with the arrow, not the 50 the device reported twice.
    QCOMPARE(w.sent(), (QStringList{"PKSV,SET,ANCHOR,60,1", "PKSV,GET,ANCHOR"}));
    // A software-off alarm with the switch on shows "ALARM ON" on yellow.
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,ANCHOR,0060,0,1*00"));
    w.time.advance(300); // step 51 ends without a box
    // The panel and the button follow different fields of the answer: the switch field 1 keeps the
    // panel at ON, while the software field 0 releases the button. No dialog is scripted here, so
    // a success box would fail the test.
    QCOMPARE(a.Panel_Anchor->text(), QStringLiteral("ALARM ON"));
    QVERIFY(!a.SpeedButton_Anchor_en->isChecked());
    QCOMPARE(w.records.Scan.Schritt, 0);
}

void TestSettingsPages::rxOnlyInterlock()
{
    Window w;
    QToolButton* b = w.pages.Sent->SpeedButton_Silent;
    // The caption before the first click has two blanks and the one set by a click has one. The
    // comparisons are exact, so changing either text means changing the test.
    QCOMPARE(b->text(), QStringLiteral("Transmit  ON"));
    // The first field is the receive-only state and the second the hardware switch. With both at
    // 1, a click that asks for transmission has to be refused.
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,SM,1,1*00"));
    QVERIFY(b->isChecked());
    w.dialogs.expect("Information", "Attention: The Hardware-Switch is set to Rx-Only.\r\nYou have to turn off the Hardware-Switch first!");
    b->click();
    QVERIFY(b->isChecked());
    w.time.advance(500);
    QVERIFY(w.sent().isEmpty());

    // The same state with the switch field at 0: receive-only now comes from software alone, so
    // the click is obeyed and writes SM,0.
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,SM,1,0*00"));
    b->click();
    QCOMPARE(b->text(), QStringLiteral("Transmit ON"));
    w.time.advance(150);
    QCOMPARE(w.sent(), (QStringList{"PKSV,SET,SM,0", "PKSV,GET,SM"}));
}

void TestSettingsPages::switchFirstChange()
{
    Window w;
    RadioGroup* g = w.pages.Anchor->RadioGroup_Switch;
    // The first SWITCH answer selects its item and writes nothing.
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,SWITCH,0*00"));
    // Selecting the item from an answer changes the group just as a user does, so the page has to
    // tell the two apart. Otherwise reading the setting would write it straight back to the
    // device.
    QCOMPARE(g->itemIndex(), 0);
    QVERIFY(w.records.DUT_Status.Switch_First_Request);
    // Leaves more time than a SET and GET need, so a write started by the answer would show up in
    // sent().
    w.time.advance(500);
    QVERIFY(w.sent().isEmpty());
    // The user's choice is written.
    g->setItemIndex(1);
    w.time.advance(150);
    QCOMPARE(w.sent(), (QStringList{"PKSV,SET,SWITCH,1", "PKSV,GET,SWITCH"}));
    // Another choice while it runs goes back.
    g->setItemIndex(0);
    // The group is back at 1, the value being programmed, so the answer below still matches what
    // the page shows.
    QCOMPARE(g->itemIndex(), 1);
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,SWITCH,1*00"));
    w.dialogs.expect("Information", "Programming was successful.");
    w.time.advance(300);
    QCOMPARE(w.records.Scan.Schritt, 0);
    // The refused choice was dropped and not queued: nothing more is written once the first
    // sequence has ended.
    QVERIFY(w.sent().isEmpty());
    // A later answer that changes the selection (the page read of another unit) writes nothing.
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,SWITCH,0*00"));
    // The selection goes from 1 to 0 after the user has already made a choice, so the protection
    // must hold beyond the first answer.
    QCOMPARE(g->itemIndex(), 0);
    w.time.advance(500);
    QVERIFY(w.sent().isEmpty());
}

void TestSettingsPages::pagesReadWhenShown()
{
    Window w;
    QTabWidget* tabs = w.form.PageControl();
    const qint64 start = w.time.elapsedMs();
    // The tab widget reports a change only when the current page really changes, so each call here
    // has to name a page other than the one before.
    tabs->setCurrentWidget(w.pages.Cpa);
    // The clock has moved although the test never advances it: the read waits on the virtual clock
    // inside the page change and returns when it is done.
    QCOMPARE(w.time.elapsedMs() - start, 300);
    QCOMPARE(w.sent(), QStringList{"PKSV,GET,CPA"});
    tabs->setCurrentWidget(w.pages.Anchor);
    QCOMPARE(w.sent(), (QStringList{"PKSV,GET,ANCHOR", "PKSV,GET,SWITCH"}));
    tabs->setCurrentWidget(w.pages.Sent);
    QCOMPARE(w.sent(), QStringList{"PKSV,GET,SM"});
    tabs->setCurrentWidget(w.pages.Admin);
    QCOMPARE(w.sent(), (QStringList{"PKSV,GET,GPS_FORCE_EXT", "PKSV,GET,HOOK"}));
    // The fake port gives no answer, so the receiver selection stays empty instead of showing a
    // value that the unit never reported.
    QCOMPARE(w.pages.Admin->RadioGroup_RxSelect->itemIndex(), -1);
    // The total is 1100 ms: the 300 ms checked above for the CPA page and 800 ms for the other
    // three pages together. How the 800 ms divide among them is not checked.
    QCOMPARE(w.time.elapsedMs() - start, 300 + 600 + 200);
}

// A control of a setting this unit has not reported is marked, whatever it happens to show; the
// unit's answer, or the user's own choice, takes the mark away, and the next connection brings it
// back. Its own tooltip returns with the value.
void TestSettingsPages::notReadMarked_data()
{
    // The columns are the request the scan waits for, the answer to it, a control that this answer
    // fills, and a control of another setting that must stay marked. In the anchor and switch rows
    // both controls are on the same page, which shows that marks go by setting and not by page.
    QTest::addColumn<int>("awaited");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("stillNotRead");
    QTest::newRow("multiplexer") << int(REQ_MUX) << "$PKSV,RES,MUX,1,0,1*00" << "CheckBox_MUX_USB" << "RadioGroup_GPS_Out1";
    QTest::newRow("baud") << int(REQ_BAUD) << "$PKSV,RES,NMEASPD,0*00" << "RadioGroup_Baud" << "RadioGroup_MUX";
    QTest::newRow("gps outputs") << int(REQ_GPS) << "$PKSV,RES,GPSCONF,2,3,0*00" << "RadioGroup_GPS_Out2" << "RadioGroup_Baud";
    QTest::newRow("cpa") << int(REQ_CPA) << "$PKSV,RES,CPA,0026,030,1*00" << "Label_CPA_nm" << "Label_Anchor_m";
    QTest::newRow("anchor") << int(REQ_ANCHOR) << "$PKSV,RES,ANCHOR,0050,1,1*00" << "SpeedButton_Anchor_en" << "RadioGroup_Switch";
    QTest::newRow("switch") << int(REQ_SWH) << "$PKSV,RES,SWITCH,1*00" << "RadioGroup_Switch" << "Label_Anchor_m";
    QTest::newRow("rx-only") << int(REQ_SIL) << "$PKSV,RES,SM,1,0*00" << "SpeedButton_Silent" << "Label_CPA_nm";
    QTest::newRow("receivers") << int(REQ_HOOK) << "$PKSV,RES,HOOK,2,2084,2086,0*00" << "ComboBox_Freq2" << "CheckBox_Demo";
}

void TestSettingsPages::notReadMarked()
{
    QFETCH(int, awaited);
    QFETCH(QString, answer);
    QFETCH(QString, control);
    QFETCH(QString, stillNotRead);
    Window w;
    const StaticPage& s = *w.pages.Static;
    // The rows are made before a window exists, so they can hold only names. This table turns them
    // into the widgets of this row's window.
    const QHash<QString, QWidget*> controls{
        {"CheckBox_MUX_USB", s.CheckBox_MUX_USB},
        {"RadioGroup_MUX", s.RadioGroup_MUX},
        {"RadioGroup_Baud", s.RadioGroup_Baud},
        {"RadioGroup_GPS_Out1", s.RadioGroup_GPS_Out1},
        {"RadioGroup_GPS_Out2", s.RadioGroup_GPS_Out2},
        {"Label_CPA_nm", w.pages.Cpa->Label_CPA_nm},
        {"Label_Anchor_m", w.pages.Anchor->Label_Anchor_m},
        {"SpeedButton_Anchor_en", w.pages.Anchor->SpeedButton_Anchor_en},
        {"RadioGroup_Switch", w.pages.Anchor->RadioGroup_Switch},
        {"SpeedButton_Silent", w.pages.Sent->SpeedButton_Silent},
        {"ComboBox_Freq2", w.pages.Admin->ComboBox_Freq2},
        {"CheckBox_Demo", w.pages.Admin->CheckBox_Demo},
    };
    QWidget* c = controls.value(control);
    QWidget* other = controls.value(stillNotRead);
    // value() gives a null pointer for a name that is not in the table, so a misspelt row stops
    // here and not in the lambda below.
    QVERIFY(c && other);
    // 1: tooltip and grey text, 0: neither, -1: half a mark.
    const auto marked = [](const QWidget* x) {
        const bool tip = x->toolTip() == "Not read from this unit";
        const QPalette& p = x->palette();
        // Grey is judged against the disabled colour of the widget's own palette, so no fixed
        // colour is needed and the test does not depend on the desktop theme.
        const bool grey = p.color(QPalette::Active, QPalette::WindowText) == p.color(QPalette::Disabled, QPalette::WindowText);
        return tip && grey ? 1 : !tip && !grey ? 0 : -1;
    };
    QCOMPARE(marked(c), 1);
    QVERIFY(c->isEnabled()); // the user may still choose a value

    // Puts the scan into the state of waiting for this answer, as a running read would, before the
    // answer is handed over.
    w.records.Scan.Status = TScanStatus(awaited);
    w.form.session().link.EvalMessage(answer);
    QCOMPARE(marked(c), 0);
    QCOMPARE(marked(other), 1);

    // The next connection knows nothing of the unit; the user's choice is no "not read".
    w.records.settings.clear();
    QCOMPARE(marked(c), 1);
    RadioGroup* baud = w.pages.Static->RadioGroup_Baud;
    // Picks an index that differs from the present one, since setting the same index would be no
    // change and so no choice by the user. After the baud row's answer the index is 0 and becomes
    // 1.
    baud->setItemIndex(baud->itemIndex() == 1 ? 2 : 1);
    QCOMPARE(marked(baud), 0);
}

void TestSettingsPages::adminVisibilityAndDemo()
{
    Window w;
    AdminPage& a = *w.pages.Admin;
    StaticPage& s = *w.pages.Static;
    a.RadioGroup_RxSelect->setItemIndex(1);
    // The window is never shown, so isVisible() would be false for all these widgets. isHidden()
    // tells whether the page itself has hidden them.
    QVERIFY(!a.ComboBox_Freq1->isHidden() && !a.Label_Freq1->isHidden() && !a.CheckBox_PropFilter->isHidden());
    QVERIFY(a.ComboBox_Freq2->isHidden() && a.Label_Freq2->isHidden());
    a.RadioGroup_RxSelect->setItemIndex(0);
    QVERIFY(a.ComboBox_Freq1->isHidden() && a.CheckBox_PropFilter->isHidden() && a.ComboBox_Freq2->isHidden());

    // Checking "AIS connected to MUX" switches the multiplexer to 38400 with both outputs;
    // clearing it changes neither.
    s.RadioGroup_MUX->setItemIndex(0);
    s.CheckBox_MUX_USB->setChecked(false);
    w.form.session().link.EvalMessage(QStringLiteral("$PKSV,RES,GPS_FORCE_EXT,1*00"));
    QCOMPARE(s.RadioGroup_MUX->itemIndex(), 1);
    QVERIFY(s.CheckBox_MUX_Plotter->isChecked() && s.CheckBox_MUX_USB->isChecked());
    // The answer had checked the box, so this click clears it. The multiplexer must keep its
    // setting.
    a.CheckBox_Demo->click();
    QCOMPARE(s.RadioGroup_MUX->itemIndex(), 1);

    a.BitBtn_Demo->click();
    QVERIFY(a.CheckBox_Demo->isChecked());
    QCOMPARE(a.RadioGroup_RxSelect->itemIndex(), 2);
    QCOMPARE(a.ComboBox_Freq1->currentText(), QStringLiteral("2084"));
    QCOMPARE(a.ComboBox_Freq2->currentText(), QStringLiteral("2086"));
    QCOMPARE(a.Label_Freq1->text(), QStringLiteral("161.825 MHz"));
    QCOMPARE(a.Label_Freq2->text(), QStringLiteral("161.925 MHz"));
    QVERIFY(!a.CheckBox_PropFilter->isChecked());
    QVERIFY(!a.ComboBox_Freq2->isHidden());
    // The preset changes just the controls. The question mark says that the unit has not been
    // given these values yet.
    QCOMPARE(w.mark(a.BitBtn_Program), QStringLiteral("Fragezeichen.bmp"));
    QVERIFY(w.sent().isEmpty()); // the preset sends nothing

    a.BitBtn_Program->click();
    // Set by the click itself, before the clock moves and the first sentence is expected.
    QVERIFY(w.records.Suppress_AIVD);
    w.time.advance(150);
    QCOMPARE(w.sent(), (QStringList{"PKSV,SET,HOOK,2,2084,2086,0", "PKSV,GET,HOOK"}));

    // One entry of the frequency list is a name and not a number. The label adds the unit to it
    // all the same.
    a.ComboBox_Freq1->setCurrentIndex(116);
    QCOMPARE(a.Label_Freq1->text(), QStringLiteral("KS-CH1 MHz"));
}

void TestSettingsPages::adminProgramWithoutSelection()
{
    Window w;
    w.pages.Admin->BitBtn_Get->click();
    // Throws away what the Get button wrote, so that the check at the end concerns the Program
    // button alone. The read gets no answer, so no receiver is selected.
    w.sent();
    w.dialogs.expect("Information", "No Receiver-Selection is chosen.");
    w.pages.Admin->BitBtn_Program->click();
    w.time.advance(2000);
    QVERIFY(w.sent().isEmpty());
    // The page refuses before a sequence starts, so the step stays 0 and later actions are not
    // blocked.
    QCOMPARE(w.records.Scan.Schritt, 0);
}

// The rows lie around the jumps in the numbering. Channels 1001 to 1028 take indexes 0 to 27, 1060
// follows at 28 and 2001 at 57. The last group runs from 3000 at 114 to 3007 at 119, six entries
// for a span of eight numbers, so an index there cannot be worked out from the channel number.
void TestSettingsPages::channelList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("frequency");
    QTest::newRow("1001") << 0 << "1001" << "156.050";
    QTest::newRow("1028") << 27 << "1028" << "157.400";
    QTest::newRow("1060") << 28 << "1060" << "156.025";
    QTest::newRow("2001") << 57 << "2001" << "160.650";
    QTest::newRow("2006") << 62 << "2006" << "156.300";
    QTest::newRow("2084") << 109 << "2084" << "161.825";
    QTest::newRow("2086") << 111 << "2086" << "161.925";
    QTest::newRow("2087") << 112 << "2087" << "161.975";
    QTest::newRow("2088") << 113 << "2088" << "162.025";
    QTest::newRow("3000") << 114 << "3000" << "155.450";
    QTest::newRow("3002") << 116 << "3002" << "KS-CH1";
    QTest::newRow("3007") << 119 << "3007" << "155.550";
}

void TestSettingsPages::channelList()
{
    QFETCH(int, index);
    QFETCH(QString, channel);
    QFETCH(QString, frequency);
    // Number and frequency are two lists joined only by their index. An entry added to or removed
    // from one of them would shift the pairs after it, and the sizes are checked first so that
    // at() stays in range.
    const QStringList channels = AdminPage::channelNumbers();
    const QStringList frequencies = AdminPage::channelFrequencies();
    QCOMPARE(channels.size(), 120);
    QCOMPARE(frequencies.size(), 120);
    QCOMPARE(channels.at(index), channel);
    QCOMPARE(frequencies.at(index), frequency);
}

void TestSettingsPages::password_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("acts"); // "" nothing, "reset", "raw", "test"
    QTest::newRow("factory reset") << "lantern5Z" << true << "reset";
    QTest::newRow("raw data") << "quoll" << true << "raw";
    QTest::newRow("test mode") << "qjw" << true << "test";
    QTest::newRow("wrong") << "kangaroo" << true << "";
    QTest::newRow("wrong case") << "Quoll" << true << "";
    QTest::newRow("wrong case reset") << "LANTERN5Z" << true << "";
    QTest::newRow("empty") << "" << true << "";
    // A word that would match, but the dialog is cancelled: the result of the dialog counts before
    // the text does.
    QTest::newRow("cancel") << "quoll" << false << "";
}

void TestSettingsPages::password()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, acts);
    Window w;
    w.dialogs.expectChoice("Password", typed, ok);
    // Answering No keeps this test to the question whether the word leads to the right service
    // function. What a Yes does is left to factoryReset().
    if (acts == "reset")
        w.dialogs.expect("Confirmation", "Brelix2set to factory state ?", QMessageBox::No);
    if (acts == "test")
        w.dialogs.expect("Confirmation", "test mode", QMessageBox::Yes);
    const qint64 start = w.time.elapsedMs();
    w.program.reset.Shape_ResetMouseDown();
    // The 500 ms pass in each row, also for a wrong word and a cancelled dialog.
    QCOMPARE(w.time.elapsedMs() - start, 500);
    // The raw-data view lets the terminal log show what the program sends.
    QCOMPARE(w.form.FormTerminal()->log().HideTransmit, acts != "raw");
    // The raw-data view shows the hidden memos of the diagnostics and own-transmissions pages.
    for (QPlainTextEdit* memo : {w.pages.Diag->Memo_Raw[0], w.pages.Diag->Memo_Raw[4], w.pages.Sent->Own->Memo_VDO})
        QCOMPARE(!memo->isHidden(), acts == "raw");
    QCOMPARE(w.sent(), acts == "test" ? QStringList{"PKSV,DEBUG,TXRATE,8"} : QStringList{});
}

void TestSettingsPages::factoryReset_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
    QTest::newRow("cancel") << int(QMessageBox::Cancel);
}

void TestSettingsPages::factoryReset()
{
    QFETCH(int, answer);
    Window w;
    StaticPage& s = *w.pages.Static;
    // The fields are filled first, because an empty field could not show whether the reset cleared
    // it.
    for (QLineEdit* e : {s.Edit_ShipsName, s.Edit_CallSign, s.Edit_MMSI, s.Edit_MMSI2, s.Edit_A, s.Edit_B, s.Edit_C, s.Edit_D})
        e->setText("1");
    w.dialogs.expect("Confirmation", "Brelix2set to factory state ?", QMessageBox::StandardButton(answer));
    const qint64 start = w.time.elapsedMs();
    // click() does nothing on a disabled button, so the button is enabled by hand.
    w.pages.Admin->BitBtn_Reset->setEnabled(true);
    w.pages.Admin->BitBtn_Reset->click();
    const bool yes = answer == QMessageBox::Yes;
    // value(0) gives an empty string when nothing was written, which covers the two refusing rows
    // without an index error. It looks at the first sentence alone, so the test does not rule out
    // others after it.
    QCOMPARE(w.sent().value(0), yes ? QStringLiteral("PKSV,SET,FACTORY") : QString());
    QCOMPARE(s.Edit_ShipsName->text().isEmpty(), yes);
    QCOMPARE(s.Edit_D->text().isEmpty(), yes);
    if (!yes)
        QCOMPARE(s.Edit_MMSI2->text(), QStringLiteral("1"));
    // The comparison works both ways: a Yes takes at least 500 ms, while No and Cancel must stay
    // below that.
    QCOMPARE(w.time.elapsedMs() - start >= 500, yes);
    QCOMPARE(w.serial.link.isOpen(), !yes); // disconnected
}

void TestSettingsPages::passwordSettings()
{
    QTemporaryDir system, user;
    const QString file = system.filePath("brelix2/configtool.ini");

    ServicePasswords delivered(file);
    // The file does not exist yet and load() has not been called, so this match rests on the
    // hashes built into the program.
    QCOMPARE(delivered.match("qjw"), std::optional(ServicePasswords::TestMode));

    // store() returns the error text, so an empty string means success. The new temporary
    // directory has no brelix2 folder, which store() therefore has to create.
    QCOMPARE(ServicePasswords(file).store(ServicePasswords::RawData, "wombat"), QString());
    // A per-user file does not override the installation.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, user.path());
    QSettings userFile(QSettings::IniFormat, QSettings::UserScope, "Brelix", "configtool");
    userFile.setValue("ServicePasswords/rawData", ServicePasswords::makeHash("mine"));
    // Forces the values onto the disk, so that a reader looking at the user scope would really
    // find them.
    userFile.sync();

    ServicePasswords installed(file);
    installed.load();
    // A stored word replaces the built-in one of the same function, which no longer matches. A
    // function that has no entry in the file keeps its built-in word, as the factory reset shows.
    QCOMPARE(installed.match("wombat"), std::optional(ServicePasswords::RawData));
    QCOMPARE(installed.match("quoll"), std::nullopt);
    QCOMPARE(installed.match("mine"), std::nullopt);
    QCOMPARE(installed.match("lantern5Z"), std::optional(ServicePasswords::FactoryReset));
    // Nothing of the text is kept in the clear.
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(!written.readAll().contains("wombat"));
}

// The program's own file is fixed when it is built: the system-scope search path of the settings
// and XDG_CONFIG_DIRS cannot bring hashes of a user's own.
void TestSettingsPages::passwordFileIsFixed()
{
    const QString fixed = ServicePasswords::installationFile();
    QVERIFY(QDir::isAbsolutePath(fixed));
    QVERIFY(fixed.endsWith("/brelix2/configtool.ini"));
    QCOMPARE(ServicePasswords().settingsFile(), fixed);

    QTemporaryDir elsewhere;
    const QString planted = ServicePasswords::makeHash("mine");
    // Two folder spellings are prepared: the organisation name, as QSettings would search for it,
    // and the folder name of the fixed file.
    for (const QString& folder : {elsewhere.filePath("Brelix"), elsewhere.filePath("brelix2")}) {
        QVERIFY(QDir().mkpath(folder));
        QSettings f(folder + "/configtool.ini", QSettings::IniFormat);
        // The settings object is destroyed at the end of each pass and writes its file then, so
        // both files are on disk before load().
        f.setValue("ServicePasswords/factoryReset", planted);
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, elsewhere.path());
    // Both redirections must be in place before the object is built and loaded, or the test would
    // prove nothing.
    qputenv("XDG_CONFIG_DIRS", elsewhere.path().toLocal8Bit());
    ServicePasswords installed;
    installed.load();
    // Restored before the comparison, because a failing QCOMPARE leaves the function at once and
    // the variable would stay set for later tests.
    qunsetenv("XDG_CONFIG_DIRS");
    QCOMPARE(installed.match("mine"), std::nullopt);
}

// An installer without the right to write the file learns which file and why.
void TestSettingsPages::passwordStoreFailure()
{
    QTemporaryDir dir;
    // An ordinary file stands where the path needs a folder, so creating it fails whatever rights
    // the user has. Removing write permission would not stop an administrator account.
    QFile notAFolder(dir.filePath("etc"));
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString file = dir.filePath("etc/brelix2/configtool.ini");
    const QString failure = ServicePasswords(file).store(ServicePasswords::TestMode, "wombat");
    // The path appears in the spelling of the platform, hence the conversion. The test fixes the
    // wording up to the colon and one phrase of the reason.
    QVERIFY2(failure.startsWith("Could not write " + QDir::toNativeSeparators(file) + ": "), qPrintable(failure));
    QVERIFY2(failure.contains("cannot be created"), qPrintable(failure));
}

// The tests create widgets, so this main function has to set up a full application object. The moc
// include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
