// configtool's main window against the real transponder simulator, over a pseudo-terminal and
// over TCP on 127.0.0.1: the full read fills the window, Disconnect gives back the settings, and
// a simulator that stops answering leaves a usable window with the read's error message.

#include "FakeDialogs.h"
#include "FormMain.h"
#include "SerialPort.h"
#include "SimProcess.h"
#include "TcpClient.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Builds the sentence with the simulator's own framing and strips the surrounding whitespace, so
// the result can be compared with whole journal entries.
QString journalLine(const char* body) { return QString::fromLatin1(SimProcess::frame(body).trimmed()); }

// Settings memory of the simulated transponder, so the window has known values to show.
void writeState(const SimProcess& sim)
{
    // The window shows several of these values in another form: filterRangeSq 81 is the square of
    // the range and appears as "9 nm", cpaDist 27 as "0.27 nm", dimA 12 as "012". Changing a
    // number here means changing the texts expected by fullReadAndDisconnect.
    const QJsonObject state{{"mmsi", "211234560"}, {"shipsName", "SEA GULL"}, {"callSign", "DK5"}, {"dimA", 12},
        {"dimB", 3}, {"dimC", 2}, {"dimD", 3}, {"shipType", 36}, {"nmeaSpeed", 0}, {"muxBaud", 1}, {"alarmOutput", 1},
        {"filterRangeSq", 81}, {"filterOutputs", 1}, {"cpaDist", 27}, {"cpaTime", 6}, {"cpaOn", 1}, {"gpsOut1", 2},
        {"gpsOut2", 0}};
    // The name has to match the one passed with --state, and the file has to exist before
    // sim.start().
    QFile file(sim.filePath("state.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The local QFile flushes and closes when the function returns, so the complete file is on
    // disk by the time the caller starts the simulator.
    file.write(QJsonDocument(state).toJson());
}

// One complete program per test. Members are built in declaration order and destroyed in reverse,
// so the clock, dialogs and connections that the form is given exist before it and outlive it.
// Keep form below them.
struct Program {
    RealTimeSource time;
    FakeDialogs dialogs;
    SerialPort port;
    SocketTcpClient tcp;
    SystemSerialPorts serial{port};
    TFormMain form{time, dialogs, serial, tcp};
    // Initialised from form, so it must stay declared after it.
    StaticPage& page = *form.pages().Static;

    Program() { form.show(); }
    // Strict: a box that came unscripted, or a scripted one that never came, fails the test.
    ~Program()
    {
        // Closing comes before the dialog check, so a box raised by closing still counts. The
        // check is skipped after a failure, which keeps the first cause from being followed by a
        // second message.
        form.close();
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }

    // Waits for either button, then accepts only Save. A connection attempt that ends with just
    // Connect enabled therefore returns false early instead of using up the whole time. Call it
    // after the click on Connect: the condition is tested at once, so a Connect button still
    // enabled would end the wait.
    bool waitReady(int ms = 20000)
    {
        return QTest::qWaitFor([&] { return page.BitBtn_Save->isEnabled() || page.BitBtn_Connect->isEnabled(); }, ms)
            && page.BitBtn_Save->isEnabled();
    }
};

} // namespace

// Each test declares its simulator before its Program, so the window is closed and destroyed first
// and the simulator process object last. The tests share no state and can run alone.
class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void fullReadAndDisconnect_data();
    void fullReadAndDisconnect();
    void simulatorFallsSilentDuringRead();
    void trafficAndDiagnostics();
    void simulatorGoesAwayDuringTcpRead();
    void saveEverySettingAndReadBack();
    void mmsiOnlyOnce();
    void factoryResetDisconnects();
};

// Qt Test pairs this with fullReadAndDisconnect through the _data suffix and runs that test once
// for each row.
void TestEndToEnd::fullReadAndDisconnect_data()
{
    QTest::addColumn<bool>("overTcp");
    QTest::newRow("pseudo-terminal") << false;
    QTest::newRow("tcp") << true;
}

// Connects to a device with the settings from writeState, compares the widgets with them, then
// uses the simulator's journal to prove what Disconnect sent and in which order.
void TestEndToEnd::fullReadAndDisconnect()
{
    QFETCH(bool, overTcp);
    SimProcess sim;
    writeState(sim);
    // The pseudo-terminal is requested for both rows; the TCP row simply uses sim.tcpPort()
    // instead.
    QVERIFY2(sim.start({"--pty", "--state", "state.json", "--hw-version", "8", "--serial", "SN4711"}),
        qPrintable(sim.errorString()));

    Program p;
    if (overTcp) {
        p.page.RadioButton_TCPIP->setChecked(true);
        p.page.Edit_TCPIP->setText("127.0.0.1");
        p.page.Edit_TCP_Port->setText(QString::number(sim.tcpPort()));
    } else {
        p.page.ComboBox_Port->setEditText(sim.ptyPath());
    }
    p.page.BitBtn_Connect->click();
    QVERIFY2(p.waitReady(), qPrintable(p.page.Panel_Connect->text() + " " + p.dialogs.report()));

    QCOMPARE(
        p.page.Panel_Connect->text(), overTcp ? QStringLiteral("127.0.0.1 connected.") : QStringLiteral("Connected"));
    QCOMPARE(p.page.Panel_Connect->color(), QColor(0, 255, 0));
    QCOMPARE(p.form.windowTitle(), QStringLiteral("Brelix2-S Programming Tool"));
    QCOMPARE(p.page.Edit_ShipsName->text(), QStringLiteral("SEA GULL"));
    QCOMPARE(p.page.Edit_CallSign->text(), QStringLiteral("DK5"));
    QCOMPARE(p.page.Edit_MMSI->text(), QStringLiteral("211234560"));
    QCOMPARE(p.page.Edit_MMSI2->text(), QStringLiteral("211234560"));
    // A and B are padded to three digits, C and D to two: 12, 3, 2, 3 become 012, 003, 02, 03.
    QCOMPARE(QStringList({p.page.Edit_A->text(), p.page.Edit_B->text(), p.page.Edit_C->text(), p.page.Edit_D->text()}),
        QStringList({"012", "003", "02", "03"}));
    QCOMPARE(p.page.ComboBox_Type->currentText(), QStringLiteral("36 = Vessel - Sailing"));
    if (!overTcp) // over TCP the output 1 baud rate group is hidden and preset
        QCOMPARE(p.page.RadioGroup_Baud->itemIndex(), 0);
    QCOMPARE(p.page.RadioGroup_MUX->itemIndex(), 1);
    QCOMPARE(p.page.ComboBox_DFilt->currentText(), QStringLiteral("9 nm"));
    // The stored filterOutputs value 1 means NMEA on and USB off.
    QVERIFY(p.page.CheckBox_DFilt_NMEA_en->isChecked() && !p.page.CheckBox_DFilt_USB_en->isChecked());
    QCOMPARE(p.form.pages().Diag->RadioGroup_Alarm->itemIndex(), 1);
    QCOMPARE(p.form.pages().Cpa->Label_CPA_nm->text(), QStringLiteral("0.27 nm"));
    QCOMPARE(p.form.pages().Cpa->SpeedButton_CPA_OnOff->text(), QStringLiteral("CPA-Alarm ON"));
    // The item index is not the device value: gpsOut1 is stored as 2 and selects item 1, gpsOut2
    // is stored as 0 and selects item 2.
    QCOMPARE(p.page.RadioGroup_GPS_Out1->itemIndex(), 1); // Norm
    QCOMPARE(p.page.RadioGroup_GPS_Out2->itemIndex(), 2); // None
    QCOMPARE(p.form.session().records.OwnShip.SNO, QStringLiteral("SN4711"));
    QVERIFY(p.dialogs.shown().isEmpty());

    // Disconnect is clicked only after the simulator has logged this request, so it cannot land
    // among the sentences compared below.
    QVERIFY(sim.waitForJournal(journalLine("PKSV,GET,LED")));
    p.page.BitBtn_Disconnect->click();
    // The first sentence carries the stored output values 2 and 0 back to the device; the
    // connection had replaced them with 3 and 3, as the count further down shows. The other three
    // switch off the ADC, LED and SD reports.
    const QStringList restore{journalLine("PKSV,SET,GPSCONF,2,2,0"), journalLine("PKSV,DEBUG,ADC,0"),
        journalLine("PKSV,DEBUG,LED,0"), journalLine("PKSV,DEBUG,SD,0")};
    // Waiting for the last sentence is enough, since the earlier ones are sent before it. Only
    // then is the journal copied.
    QVERIFY(sim.waitForJournal(restore.last()));
    const QStringList journal = sim.journal();
    const qsizetype at = journal.indexOf(restore.first());
    QVERIFY2(at >= 0, qPrintable(journal.join('\n')));
    // Comparing a slice of four demands that the sentences are adjacent and in this order; another
    // sentence between them fails the test.
    QCOMPARE(journal.mid(at, 4), restore);
    QCOMPARE(sim.journalCount(journalLine("PKSV,SET,GPSCONF,2,3,3")), 1);
    QCOMPARE(p.page.Panel_Connect->text(), QStringLiteral("Disconnected"));
    QVERIFY(p.page.BitBtn_Connect->isEnabled());
    QVERIFY(p.page.Edit_ShipsName->text().isEmpty());
    // Both connections are checked, so the line holds for either row.
    QVERIFY(!p.port.isOpen() && !p.tcp.isConnected());
    QVERIFY2(p.dialogs.satisfied(), qPrintable(p.dialogs.report()));
}

// With 50 simulated vessels: the grid fills with plausible ranges, and the diagnostics page shows
// the simulator's reports, lamps and GPS status.
void TestEndToEnd::trafficAndDiagnostics()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--targets", "50", "--mmsi", "211234560"}), qPrintable(sim.errorString()));
    Program p;
    p.page.RadioButton_TCPIP->setChecked(true);
    p.page.Edit_TCPIP->setText("127.0.0.1");
    p.page.Edit_TCP_Port->setText(QString::number(sim.tcpPort()));
    p.page.BitBtn_Connect->click();
    QVERIFY2(p.waitReady(), qPrintable(p.page.Panel_Connect->text() + " " + p.dialogs.report()));
    const ShipGrid& grid = p.form.live().grid;
    // Twenty of the 50 vessels are enough to go on, so the test need not wait until every one has
    // reported.
    QVERIFY2(QTest::qWaitFor([&] { return grid.ShipList().size() >= 20; }, 20000),
        qPrintable(QString::number(grid.ShipList().size())));
    int ranged = 0;
    // Ships occupy grid rows 1 to size(), hence the inclusive bound. The size is read again on
    // every pass.
    for (int row = 1; row <= static_cast<int>(grid.ShipList().size()); ++row) {
        QString range = grid.cell(Range, row);
        if (range.isEmpty() || range.startsWith(QLatin1String("n.a.")))
            continue; // static report only, or before the own position
        // Removes the three-character unit, as in " nm", so that only the number is left to
        // convert.
        range.chop(3);
        bool ok = false;
        const double nm = range.toDouble(&ok);
        QVERIFY2(ok && nm >= 0 && nm < 60, qPrintable(grid.cell(Range, row)));
        ++ranged;
    }
    // Without this, a grid in which every row was skipped would pass.
    QVERIFY(ranged > 0);
    DiagPage& d = *p.form.pages().Diag;
    // The ADC report fills this label. The compares that follow do not wait, so they rely on the
    // other values having arrived by then.
    QVERIFY(QTest::qWaitFor([&] { return d.Label_VoltIdle->text().endsWith(QLatin1String(" V")); }, 10000));
    QCOMPARE(d.Label_Receiver->text(), QStringLiteral("OK"));
    QCOMPARE(d.Label_Fix->text(), QStringLiteral("OK"));
    // The simulated level may fall on either side of the limit; what counts is that a report has
    // set the label.
    QVERIFY(d.Label_RSSI1->text() == QLatin1String("OK") || d.Label_RSSI1->text() == QLatin1String("ERROR"));
    QCOMPARE(d.Edit_SD_Status->text(), QStringLiteral("Ready"));
    // A mask of 0 has no lamp set, so the lamp colour is checked only once a report with at least
    // one lit lamp is in.
    QVERIFY(QTest::qWaitFor([&] { return p.form.session().records.DUT_Status.LED != 0; }, 10000));
    QCOMPARE(d.Shape_LED[1]->brush(), QColor(0, 255, 0)); // "All OK"
    p.page.BitBtn_Disconnect->click();
}

// A request that stays unanswered is repeated, then the whole read is given up with one message,
// while the connection and the values read so far remain.
void TestEndToEnd::simulatorFallsSilentDuringRead()
{
    SimProcess sim;
    // It answers the identification and the first requests of the read, then nothing more.
    QVERIFY2(sim.start({"--pty", "--mute", "NMEASPD,MUX,ALM,VSWR,DFILT,CPA,GPSCONF"}), qPrintable(sim.errorString()));
    Program p;
    // Scripted before the click, because the box appears while waitReady is running.
    p.dialogs.expect("Error", "No Baud response from Brelix2.\r\nTry to connect again.");
    p.page.ComboBox_Port->setEditText(sim.ptyPath());
    p.page.BitBtn_Connect->click();
    QVERIFY2(p.waitReady(), qPrintable(p.dialogs.report()));
    QVERIFY2(p.dialogs.satisfied(), qPrintable(p.dialogs.report()));
    // NMEASPD is the first muted request the read reaches. It is sent three times, and the read
    // ends there, so MUX is never asked for although it is muted too.
    QCOMPARE(sim.journalCount(journalLine("PKSV,GET,NMEASPD")), 3);
    QCOMPARE(sim.journalCount(journalLine("PKSV,GET,MUX")), 0);
    QCOMPARE(p.page.Panel_Connect->text(), QStringLiteral("Connected"));
    QVERIFY(p.page.BitBtn_Disconnect->isEnabled());
    QVERIFY(!p.page.Edit_MMSI->text().isEmpty());

    // The window stays usable: Disconnect sends no GPS restore (nothing was stored) and resets.
    p.page.BitBtn_Disconnect->click();
    // A GPS restore would be sent ahead of this sentence, so once it is logged the absence of a
    // restore can be checked.
    QVERIFY(sim.waitForJournal(journalLine("PKSV,DEBUG,SD,0")));
    QCOMPARE(sim.journalCount(journalLine("PKSV,SET,GPSCONF,2,0,0")), 0);
    QVERIFY(p.page.BitBtn_Connect->isEnabled());
    QCOMPARE(p.page.Panel_Connect->text(), QStringLiteral("Disconnected"));
}

void TestEndToEnd::simulatorGoesAwayDuringTcpRead()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--mute", "NMEASPD"}), qPrintable(sim.errorString()));
    Program p;
    p.page.RadioButton_TCPIP->setChecked(true);
    p.page.Edit_TCPIP->setText("127.0.0.1");
    p.page.Edit_TCP_Port->setText(QString::number(sim.tcpPort()));
    p.page.BitBtn_Connect->click();
    // Seeing the muted request in the journal proves that the read is waiting for its answer when
    // the simulator is stopped.
    QVERIFY(sim.waitForJournal(journalLine("PKSV,GET,NMEASPD"), 10000));

    // The peer closes the connection while the read waits: the disconnected event resets the
    // panel at once, and the read ends through its own timeout with its one message.
    p.dialogs.expect("Error", "No Baud response from Brelix2.\r\nTry to connect again.");
    sim.stop();
    // Waits for Save alone. waitReady() would not do here: the closed connection enables Connect
    // before the read has ended, and it would return false too early.
    QVERIFY(QTest::qWaitFor([&] { return p.page.BitBtn_Save->isEnabled(); }, 10000));
    QVERIFY2(p.dialogs.satisfied(), qPrintable(p.dialogs.report()));
    QCOMPARE(p.dialogs.shown().size(), 1);
    // The end of the read must not overwrite the state that the disconnected event has already
    // set.
    QCOMPARE(p.page.Panel_Connect->text(), QStringLiteral("Disconnected"));
    QVERIFY(p.page.BitBtn_Connect->isEnabled());
    QVERIFY(p.page.Memo_TCP_Events->toPlainText().contains("Client OnDisconn. fired."));
    QVERIFY(!p.tcp.isConnected());
}

namespace {

// Needs a simulator started with --pty. Works for a first connection and for a reconnect in the
// same window.
void connectPty(Program& p, const SimProcess& sim)
{
    p.page.RadioButton_COM->setChecked(true);
    p.page.ComboBox_Port->setEditText(sim.ptyPath());
    p.page.BitBtn_Connect->click();
    QVERIFY2(p.waitReady(), qPrintable(p.page.Panel_Connect->text() + " " + p.dialogs.report()));
    QVERIFY(sim.waitForJournal(journalLine("PKSV,GET,LED")));
}

// DEBUG,SD,0 follows the GPS restore and the other two DEBUG sentences, so waiting for it covers
// them as well.
void disconnectFrom(Program& p, const SimProcess& sim)
{
    p.page.BitBtn_Disconnect->click();
    QVERIFY(sim.waitForJournal(journalLine("PKSV,DEBUG,SD,0")));
    QVERIFY(p.page.BitBtn_Connect->isEnabled());
}

// Schritt is 0 when no sequence is running. The condition is tested at once, so the action before
// the call must have started its sequence already.
bool waitIdle(Program& p, int ms = 15000)
{
    return QTest::qWaitFor([&] { return p.form.session().records.Scan.Schritt == 0; }, ms);
}

} // namespace

// Changes each setting to something other than the writeState value where there is one, saves,
// disconnects, and reconnects with the same window. Every box is scripted just before the action
// that raises it.
void TestEndToEnd::saveEverySettingAndReadBack()
{
    SimProcess sim;
    writeState(sim);
    QVERIFY2(sim.start({"--pty", "--state", "state.json"}), qPrintable(sim.errorString()));
    Program p;
    connectPty(p, sim);
    MainPages& pages = p.form.pages();

    // Every setting of the "Static data" page, then Save.
    p.page.Edit_ShipsName->setText("nordwind");
    // Lower-case input ends up in capitals: dl1abc reads back as DL1ABC.
    p.page.Edit_CallSign->setText("dl1abc");
    p.page.Edit_A->setText("20");
    p.page.Edit_B->setText("5");
    p.page.Edit_C->setText("3");
    p.page.Edit_D->setText("4");
    // Selecting by text keeps the test independent of the list order. A missing entry gives index
    // -1, and the compare after the reconnect then fails.
    p.page.ComboBox_Type->setCurrentIndex(p.page.ComboBox_Type->findText("52 = Tugs"));
    p.page.RadioGroup_Baud->setItemIndex(1);
    p.page.RadioGroup_MUX->setItemIndex(0);
    p.page.CheckBox_MUX_Plotter->setChecked(false);
    p.page.CheckBox_MUX_USB->setChecked(true);
    pages.Diag->RadioGroup_Alarm->setItemIndex(0);
    p.page.ComboBox_DFilt->setCurrentIndex(6);
    p.page.CheckBox_DFilt_NMEA_en->setChecked(true);
    p.page.CheckBox_DFilt_USB_en->setChecked(true);
    p.page.RadioGroup_GPS_Out1->setItemIndex(0);
    p.page.RadioGroup_GPS_Out2->setItemIndex(1);
    p.dialogs.expect("Information", "Programming was successful.");
    p.page.BitBtn_Save->click();
    QVERIFY(waitIdle(p));
    QCOMPARE(p.page.Edit_ShipsName->text(), QStringLiteral("NORDWIND"));
    QVERIFY(sim.journalCount(journalLine("PKSV,SET,SAVE")) == 1);

    // The alarm pages: CPA up one step, alarm off (written at once); anchor radius and on;
    // switch function; software Rx-Only.
    CpaPage& cpa = *pages.Cpa;
    // One step each: 27 becomes 28, read back as "0.28 nm", and 6 minutes become 7.
    cpa.UpDown_CPA->upButton()->click();
    cpa.UpDown_tCPA->upButton()->click();
    p.dialogs.expect("Information", "Programming was successful.");
    // The stored cpaOn is 1, so this click toggles the alarm off.
    cpa.SpeedButton_CPA_OnOff->click();
    QVERIFY(waitIdle(p));
    AnchorPage& anchor = *pages.Anchor;
    anchor.UpDown_Anchor->upButton()->click();
    p.dialogs.expect("Information", "Remark: You should hear 2x beep");
    anchor.SpeedButton_Anchor_en->click();
    QVERIFY(waitIdle(p));
    p.form.session().records.DUT_Status.Switch_First_Request = true; // the page was never shown
    p.dialogs.expect("Information", "Programming was successful.");
    anchor.RadioGroup_Switch->setItemIndex(1);
    QVERIFY(waitIdle(p));
    p.dialogs.expect("Information", "Programming was successful.");
    pages.Sent->SpeedButton_Silent->click();
    QVERIFY(waitIdle(p));
    // The settings groups are permanent only with a SAVE; Save once more (nothing changed).
    p.dialogs.expect("Information", "Programming was successful.");
    p.page.BitBtn_Save->click();
    QVERIFY(waitIdle(p));
    disconnectFrom(p, sim);
    // Counts SWITCH writes with any value, which journalCount() with its complete line would not
    // do.
    const auto switchWrites = [&] { return sim.journal().filter(QStringLiteral("PKSV,SET,SWITCH")).size(); };
    const qsizetype switchWritesBefore = switchWrites();

    // A new connection reads every value back.
    connectPty(p, sim);
    QCOMPARE(p.page.Edit_ShipsName->text(), QStringLiteral("NORDWIND"));
    QCOMPARE(p.page.Edit_CallSign->text(), QStringLiteral("DL1ABC"));
    QCOMPARE(QStringList({p.page.Edit_A->text(), p.page.Edit_B->text(), p.page.Edit_C->text(), p.page.Edit_D->text()}),
        QStringList({"020", "005", "03", "04"}));
    QCOMPARE(p.page.ComboBox_Type->currentText(), QStringLiteral("52 = Tugs"));
    QCOMPARE(p.page.RadioGroup_Baud->itemIndex(), 1);
    QCOMPARE(p.page.RadioGroup_MUX->itemIndex(), 0);
    QVERIFY(!p.page.CheckBox_MUX_Plotter->isChecked() && p.page.CheckBox_MUX_USB->isChecked());
    QCOMPARE(pages.Diag->RadioGroup_Alarm->itemIndex(), 0);
    QCOMPARE(p.page.ComboBox_DFilt->currentIndex(), 6);
    QVERIFY(p.page.CheckBox_DFilt_NMEA_en->isChecked() && p.page.CheckBox_DFilt_USB_en->isChecked());
    QCOMPARE(p.page.RadioGroup_GPS_Out1->itemIndex(), 0);
    QCOMPARE(p.page.RadioGroup_GPS_Out2->itemIndex(), 1);
    QCOMPARE(cpa.Label_CPA_nm->text(), QStringLiteral("0.28 nm"));
    QCOMPARE(cpa.Label_tCPA->text(), QStringLiteral("7 minutes"));
    QVERIFY(!cpa.SpeedButton_CPA_OnOff->isChecked());
    // Overwrites the label with a text the device will not report, so the wait below ends only
    // when a fresh answer has set it, not on a leftover "60 meter".
    anchor.Label_Anchor_m->setText("1 meter");
    p.form.PageControl()->setCurrentWidget(&anchor);
    QVERIFY(QTest::qWaitFor([&] { return anchor.Label_Anchor_m->text() == QLatin1String("60 meter"); }, 5000));
    QVERIFY(anchor.SpeedButton_Anchor_en->isChecked());
    QVERIFY(QTest::qWaitFor([&] { return anchor.RadioGroup_Switch->itemIndex() == 1; }, 5000));
    p.form.PageControl()->setCurrentWidget(pages.Sent);
    QVERIFY(QTest::qWaitFor([&] { return pages.Sent->SpeedButton_Silent->isChecked(); }, 5000));
    // Showing the pages and filling them from answers must leave no write sequence running.
    QCOMPARE(p.form.session().records.Scan.Schritt, 0);
    // The first SWITCH answer wrote nothing: by the time the device has seen the Disconnect
    // sentences, a SET it had started would have been sent before them.
    disconnectFrom(p, sim);
    QCOMPARE(switchWrites(), switchWritesBefore);
}

// A device with an all-zero MMSI accepts a number once, after a confirmation; a later attempt is
// refused and stops the save before the static data.
void TestEndToEnd::mmsiOnlyOnce()
{
    SimProcess sim;
    QVERIFY2(sim.start({"--pty", "--mmsi", "000000000"}), qPrintable(sim.errorString()));
    Program p;
    connectPty(p, sim);
    // Both entry fields get the same number.
    for (QLineEdit* e : {p.page.Edit_MMSI, p.page.Edit_MMSI2})
        e->setText("211000042");
    p.page.Edit_ShipsName->setText("FIRST");
    p.dialogs.expect("MMSI-Check", "Attention: Is the MMSI correct ?", QMessageBox::Yes);
    p.dialogs.expect("Information", "Programming was successful.");
    p.page.BitBtn_Save->click();
    QVERIFY(waitIdle(p));
    QCOMPARE(p.page.Edit_MMSI->text(), QStringLiteral("211000042"));

    // A second MMSI is not taken: four tries, the message, and no static data sent.
    for (QLineEdit* e : {p.page.Edit_MMSI, p.page.Edit_MMSI2})
        e->setText("211000043");
    p.page.Edit_ShipsName->setText("SECOND");
    // Only this box is scripted. A second confirmation question would be unscripted and fail the
    // test.
    p.dialogs.expect("Information", "The MMSI cannot be changed!");
    p.page.BitBtn_Save->click();
    // Allows more time than the default because the refused write is tried four times.
    QVERIFY(waitIdle(p, 20000));
    QCOMPARE(sim.journalCount(journalLine("PKSV,SET,MMSI,211000043")), 4);
    // Searches the whole journal text, so the new name may not appear in any sentence, whatever
    // its type.
    QVERIFY(!sim.journal().join('\n').contains("SECOND"));
    disconnectFrom(p, sim);
}

// The reset is followed by the normal Disconnect: its sentences still reach the device, then the
// port is closed and the fields are emptied.
void TestEndToEnd::factoryResetDisconnects()
{
    SimProcess sim;
    writeState(sim);
    QVERIFY2(sim.start({"--pty", "--state", "state.json"}), qPrintable(sim.errorString()));
    Program p;
    connectPty(p, sim);
    p.dialogs.expect("Confirmation", "Brelix2set to factory state ?", QMessageBox::Yes);
    p.form.pages().Admin->BitBtn_Reset->click();
    QVERIFY(sim.waitForJournal(journalLine("PKSV,SET,FACTORY")));
    QVERIFY(sim.waitForJournal(journalLine("PKSV,DEBUG,SD,0")));
    QCOMPARE(p.page.Panel_Connect->text(), QStringLiteral("Disconnected"));
    QVERIFY(p.page.BitBtn_Connect->isEnabled());
    QVERIFY(!p.port.isOpen());
    QVERIFY(p.page.Edit_ShipsName->text().isEmpty());
}

// Creates a QApplication, which the real window needs.
QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
