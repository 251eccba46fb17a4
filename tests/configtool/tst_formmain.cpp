// The main window as it assembles the pages: pages and captions, start-up state, menu,
// and closing with an open link.

#include "FakeDialogs.h"
#include "FakeSerialPorts.h"
#include "FakeTcpClient.h"
#include "ColumnFit.h"
#include "FontScale.h"
#include "FormMain.h"
#include "ProfileMenu.h"
#include "pages/RxColumnsMenu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fixture that each test builds anew: the main window wired to fakes for time, dialogs, serial
// ports and TCP. The order of the members matters. The form is built from the fakes above it, page
// is taken from the finished form, and port refers to the link inside serial. Destruction runs the
// other way, so the form goes before the fakes it was given.
struct Window {
    VirtualTimeSource time;
    FakeDialogs dialogs;
    FakeSerialPorts serial;
    FakeLink& port = serial.link;
    FakeTcpClient tcp;
    TFormMain form{time, dialogs, serial, tcp};
    StaticPage& page = *form.pages().Static;

    // This runs after the form is built, which is early enough only because building the form does
    // not read the list. Tests that need a port to choose must therefore call show() first.
    Window() { serial.names = {"/dev/ttyS0"}; } // the port list is read when the window is shown

    // Strict: a box that came unscripted, or a scripted one that never came, fails the test.
    ~Window()
    {
        // A failed check leaves its test function early, so boxes scripted for later steps never
        // come. Skipping the test for them then keeps the first failure as the only one reported.
        // The body runs before the members are destroyed, so dialogs can still be asked.
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }
};

// Looks through the entries directly below the menu bar and returns the first whose text matches
// once the '&' mnemonic marks are removed, or nullptr if there is none. Submenus are not searched,
// and each entry of the bar must carry a menu.
QAction* menuAction(QMainWindow& w, const QString& text)
{
    for (QAction* menu : w.menuBar()->actions())
        for (QAction* a : menu->menu()->actions())
            if (a->text().remove('&') == text)
                return a;
    return nullptr;
}

} // namespace

// Qt Test calls the private slots one by one and feeds a slot from the one of the same name ending
// in _data, once per row. Each test makes its own Window, so no form state passes from one to the
// next.
class TestFormMain : public QObject {
    Q_OBJECT

private slots:
    void pagesAndStartState();
    void picturesFromAnotherFolder();
    void staticDataGroups_data();
    void staticDataGroups();
    void linkChoice();
    void clearEventLog();
    void aboutShowsVersions();
    void closingDisconnects();
    void sdCardPage();
    void dataColumnsMenu();
    void vswrSave_data();
    void vswrSave();
    void connectionStartsOwnReportAges();
    void accessibleStatusLines();
    void rangeByAccessibility();
};

void TestFormMain::pagesAndStartState()
{
    Window w;
    QStringList captions;
    for (int i = 0; i < w.form.PageControl()->count(); ++i)
        captions << w.form.PageControl()->tabText(i);
    // The whole list is compared, so a page that is added, renamed or moved fails here.
    QCOMPARE(captions, (QStringList{"Static data", "Diagnostics", "Sent data", "Received data", "Target Plot", "SD-Card",
                                    "CPA-Alarm", "Anchor-Alarm", "Administrator", "VDL Analyzer"}));
    QCOMPARE(w.form.PageControl()->currentIndex(), 0);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Brelix2 Programming Tool"));
    QCOMPARE(w.page.BitBtn_Save->text(), QStringLiteral("Save to Brelix2"));
    // The platform's font, and the designed width scaled by it, at least as wide as the tabs.
    QCOMPARE(w.form.font(), QApplication::font());
    QCOMPARE(w.form.width(), std::max(FontScale::factorsOf(w.form).dx(700), w.form.PageControl()->minimumSizeHint().width()));
    QCOMPARE(w.form.Glyph_Haken_Datei, QDir(QCoreApplication::applicationDirPath()).filePath("OK_Haken.bmp"));
    QCOMPARE(w.form.Glyph_Fragez_Datei, QDir(QCoreApplication::applicationDirPath()).filePath("Fragezeichen.bmp"));
    QVERIFY(w.page.RadioButton_COM->isChecked());
    QVERIFY(!w.page.Edit_TCPIP->isEnabled() && !w.page.Edit_TCP_Port->isEnabled());
    QCOMPARE(w.page.Edit_TCP_Port->text(), QStringLiteral("5101"));
    QCOMPARE(w.page.ComboBox_DFilt->currentText(), QStringLiteral("no Filter"));
    QVERIFY(w.page.CheckBox_MUX_Plotter->isChecked() && w.page.CheckBox_MUX_USB->isChecked());
    // The window is not shown yet, so isVisible() would be false for everything in it. isHidden()
    // tells whether the panel itself was hidden.
    QVERIFY(w.page.Panel_ProductLabel->isHidden());
    // The TCP event log lies beyond the page's visible width.
    QVERIFY(w.page.Memo_TCP_Events->x() >= w.form.width());

    // Before show() the port list is still empty, so there is nothing to connect to. Showing the
    // window fills in the one fake port and enables the button.
    QVERIFY(!w.page.BitBtn_Connect->isEnabled());
    w.form.show();
    QCOMPARE(w.page.ComboBox_Port->count(), 1);
    QVERIFY(w.page.BitBtn_Connect->isEnabled());
    QCOMPARE(w.page.Panel_Connect->text(), QStringLiteral("Disconnected"));
}

// Started from the menu the working directory is the home folder: the marks still show, from
// the pictures beside the program; a file of the same name in the home folder is not taken.
void TestFormMain::picturesFromAnotherFolder()
{
    QTemporaryDir elsewhere;
    // The copies carry the same names, so a lookup by bare file name would succeed here too. Only
    // the comparison of full paths below tells the two places apart.
    for (const char* name : {"OK_Haken.bmp", "Fragezeichen.bmp"})
        QVERIFY(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(name), elsewhere.filePath(name)));
    const QString before = QDir::currentPath();
    // The working directory belongs to the whole process. It has to change before the Window is
    // built, and the inner block ends the Window before the directory is put back.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    {
        Window w;
        QCOMPARE(w.form.Glyph_Haken_Datei, QDir(QCoreApplication::applicationDirPath()).filePath("OK_Haken.bmp"));
        QCOMPARE(w.form.Glyph_Fragez_Datei, QDir(QCoreApplication::applicationDirPath()).filePath("Fragezeichen.bmp"));
        CpaPage& cpa = *w.form.pages().Cpa;
        w.form.pages().show(Reply::Cpa{50, 30, true});
        // Asking for a pixmap checks that picture data was really loaded: an icon without any
        // yields a null pixmap, whatever path it was given.
        QVERIFY(!cpa.BitBtn_ProgramCPA->icon().pixmap(16, 16).isNull());
    }
    QVERIFY(QDir::setCurrent(before));
}

// Each row names a group box by its title. The items need only be among the texts found, so
// further texts in the group do not fail the test.
void TestFormMain::staticDataGroups_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("items"); // label, button and list texts inside the group
    QTest::addColumn<QString>("hint");      // on the group or on a control inside it; empty = none
    QTest::newRow("connection") << "Connection and Status"
                                << QStringList{"Select serial COM port:", "Select TCP/IP port:", "IP:", "Port:",
                                       "Connect", "Disconnect", "Disconnected"}
                                << "";
    QTest::newRow("static data") << "Static Data"
                                 << QStringList{"Ship's Name (20 max)", "Call Sign (7 max)", "MMSI Number (9 digits)",
                                        "repeat MMSI", "Vessel Type", "21 = WIG", "90 = Other type of vessel"}
                                 << "ATTENTION: Enter carefully. Once saved to device you cannot change it anymore!";
    // With no items and no hint, this row checks only that the group exists.
    QTest::newRow("how to connect") << "How to connect" << QStringList{} << "";
    QTest::newRow("dimensions") << "Vessel dimensions and GPS Antenna location"
                                << QStringList{"A", "B", "C", "D", "0-511 m", "0-63 m"} << "Dimension in full meter.";
    // Titles are compared exactly, and this one has two blanks before the 1 where the next row has
    // one before the 2.
    QTest::newRow("gps 1") << "GPS -> Output  1" << QStringList{"All", "Norm", "None"}
                           << "Norm=RMC only, All=RMC, GGA, GSV, VTG, GLL, and GSA";
    QTest::newRow("gps 2") << "GPS -> Output 2" << QStringList{"All", "Norm", "None"}
                           << "Norm=RMC only, All=RMC, GGA, GSV, VTG, GLL, and GSA";
    QTest::newRow("baud") << "Output 1 Baudrate" << QStringList{"4800", "38400"}
                          << "NMEA Baudrate (Output 1 only, [yellow,grey])";
    QTest::newRow("mux baud") << "Multiplexer Baudrate" << QStringList{"4800", "38400"}
                              << "NMEA-Multiplexer Input Baudrate [MUX = Cable RS422 (yellow, brown)]";
    QTest::newRow("target filter")
        << "Target Filter"
        << QStringList{"no Filter", "3 nm", "6 nm", "9 nm", "12 nm", "15 nm", "99 nm", "Output 1", "Output 2"}
        << "Only AIS-Targets within this range will be transferred to selected output. [Unchecked = all targets "
           "transferred], see also Help";
    QTest::newRow("mux output") << "Multiplexer data output to" << QStringList{"Output 1", "Output 2"}
                                << "Select destination, where multiplexer data should be transferred to";
}

void TestFormMain::staticDataGroups()
{
    QFETCH(QString, group);
    QFETCH(QStringList, items);
    QFETCH(QString, hint);
    Window w;
    QGroupBox* box = nullptr;
    // The search covers all levels below the page. If two groups had the same title, the last one
    // found would be used.
    for (QGroupBox* g : w.page.findChildren<QGroupBox*>())
        if (g->title() == group)
            box = g;
    // Stops here when no title matched, since box is dereferenced from the next step on.
    QVERIFY2(box, qPrintable(group));
    QStringList texts;
    QStringList hints{box->statusTip()};
    // Gathers from all levels inside the group: label texts as they are, button texts without '&',
    // and each entry of a list, not just the current one. The hints include those of the group and
    // of every widget in it.
    for (QWidget* child : box->findChildren<QWidget*>()) {
        hints << child->statusTip();
        if (auto* label = qobject_cast<QLabel*>(child))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            texts << button->text().remove('&');
        if (auto* combo = qobject_cast<QComboBox*>(child))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
    }
    for (const QString& item : items)
        QVERIFY2(texts.contains(item), qPrintable(item + " missing in " + texts.join('|')));
    // An empty hint means that nothing is checked, not that the group must have no hint.
    if (!hint.isEmpty())
        QVERIFY2(hints.contains(hint), qPrintable(hints.join('|')));
}

void TestFormMain::linkChoice()
{
    Window w;
    QAction* update = menuAction(w.form, "Update");
    QVERIFY(update);
    QVERIFY(update->isEnabled());
    StaticPage& p = w.page;
    // Starts from the other entry, so that the 1 found after the switch to TCP/IP can only come
    // from the switch.
    p.RadioGroup_Baud->setItemIndex(0);
    p.RadioButton_TCPIP->setChecked(true);
    QVERIFY(p.RadioGroup_Baud->isHidden());
    QCOMPARE(p.RadioGroup_Baud->itemIndex(), 1);
    QVERIFY(p.Edit_TCPIP->isEnabled() && p.Edit_TCP_Port->isEnabled() && !p.ComboBox_Port->isEnabled());
    QVERIFY(!update->isEnabled());
    p.RadioButton_COM->setChecked(true);
    QVERIFY(!p.RadioGroup_Baud->isHidden());
    // Going back to COM shows the baud rate box again but does not restore the earlier 0: the
    // choice forced by TCP/IP stays.
    QCOMPARE(p.RadioGroup_Baud->itemIndex(), 1);
    QVERIFY(!p.Edit_TCPIP->isEnabled() && p.ComboBox_Port->isEnabled());
    QVERIFY(update->isEnabled());
}

void TestFormMain::clearEventLog()
{
    Window w;
    w.page.Memo_TCP_Events->appendPlainText("Client connected.");
    // The answers are used in this order: the first request is refused and must leave the log
    // alone, the second is confirmed and must empty it.
    w.dialogs.expect("Confirmation", "Clear?", QMessageBox::No);
    w.dialogs.expect("Confirmation", "Clear?", QMessageBox::Yes);
    // Emitting the page's signal stands in for the right click. The box is answered before emit
    // returns, so the text can be checked on the next line.
    emit w.page.memoTcpEventsRightClicked();
    QCOMPARE(w.page.Memo_TCP_Events->toPlainText(), QStringLiteral("Client connected."));
    emit w.page.memoTcpEventsRightClicked();
    QVERIFY(w.page.Memo_TCP_Events->toPlainText().isEmpty());
}

void TestFormMain::aboutShowsVersions()
{
    Window w;
    // The records are filled by hand, so the box can be tested without a connection. The expected
    // text must match to the letter, including its line breaks.
    TOwnShip& own = w.form.session().records.OwnShip;
    own.SNO = "SN4711";
    own.SWver = "3.36";
    own.HWver = "8";
    w.dialogs.expect("Information",
                     "Brelix2 Programming Tool (3.36)\r\nSN: SN4711\r\nFirmware Version: 3.36\r\nHardware Version: 8");
    menuAction(w.form, "About")->trigger();
    QVERIFY2(w.dialogs.satisfied(), qPrintable(w.dialogs.report()));
}

void TestFormMain::closingDisconnects()
{
    Window w;
    w.form.show();
    w.page.ComboBox_Port->setCurrentIndex(0);
    w.page.BitBtn_Connect->click();
    QVERIFY(w.port.isOpen());
    // Drops what connecting wrote, so that the comparison below sees only what closing sends.
    w.port.written.clear();
    w.form.close();
    // Closing switches off three debug outputs, in this order, before the port is closed. The two
    // hex digits after '*' are the XOR of all characters between '$' and '*'. For the first line,
    // "PKSV,DEBUG," gives 4F, "ADC" turns it into 09, the comma into 25 and the "0" into 15.
    QCOMPARE(w.port.allWritten(), QByteArray("$PKSV,DEBUG,ADC,0*15\r\n$PKSV,DEBUG,LED,0*1E\r\n$PKSV,DEBUG,SD,0*44\r\n"));
    QVERIFY(!w.port.isOpen());
}

// Showing the page reads the card state; "Format" asks first and only "Yes" formats.
void TestFormMain::sdCardPage()
{
    Window w;
    w.form.show();
    w.page.ComboBox_Port->setCurrentIndex(0);
    w.page.BitBtn_Connect->click();
    w.port.written.clear();
    // Switching to the page is enough to send the request. The "SD,1" that follows it is the
    // counterpart of the "SD,0" sent on closing.
    w.form.PageControl()->setCurrentWidget(w.form.pages().SdCard);
    QCOMPARE(w.port.allWritten(), QByteArray("$PKSV,GET,SD*5F\r\n$PKSV,DEBUG,SD,1*45\r\n"));
    w.port.written.clear();
    const QString question = QStringLiteral("Format the SD card? All data on it will be erased.");
    w.dialogs.expect(QStringLiteral("Confirmation"), question, QMessageBox::No);
    w.form.pages().SdCard->Button_Format->click();
    // After "No" nothing at all may reach the device.
    QCOMPARE(w.port.allWritten(), QByteArray());
    w.dialogs.expect(QStringLiteral("Confirmation"), question, QMessageBox::Yes);
    w.form.pages().SdCard->Button_Format->click();
    QCOMPARE(w.port.allWritten(), QByteArray("$PKSV,SET,FORMAT_SD*17\r\n"));
}

void TestFormMain::dataColumnsMenu()
{
    Window w;
    w.form.show();
    RxColumnsMenu& m = *w.form.columnsMenu();
    QTableView* grid = w.form.pages().Received->StringGrid_RxData;
    // The menu belongs to "Received data" alone: hidden on the start page, shown with that page,
    // and hidden again once it is left.
    QVERIFY(!m.menu()->menuAction()->isVisible());
    w.form.PageControl()->setCurrentWidget(w.form.pages().Received);
    QVERIFY(m.menu()->menuAction()->isVisible());
    const FontScale::Factors f = FontScale::factorsOf(w.form);
    // A column that is switched off keeps its place in the grid with width 0, so the column
    // numbers stay valid whichever columns are shown.
    QCOMPARE(grid->columnWidth(Dimension), 0);
    QCOMPARE(grid->columnWidth(ShipName), f.dx(150));
    QCOMPARE(grid->model()->headerData(Lat_Val, Qt::Horizontal).toString(), QStringLiteral("Lat-Value"));
    // Each trigger toggles one column: ShipName was on and goes off, NavStatus is switched on.
    // AllVisible then has to bring ShipName back as well.
    m.columnItem(ShipName)->trigger();
    QCOMPARE(grid->columnWidth(ShipName), 0);
    m.columnItem(NavStatus)->trigger();
    m.AllVisible()->trigger();
    // The designed widths, scaled, and wider where a title needs more.
    const auto designed = [&grid](int c, int width) { return std::max(width, ColumnFit::needed(*grid, c)); };
    // Worked out anew at each call, because the columns on show differ between the two checks of
    // the window width. The width is the scaled design width plus whatever the titles need beyond
    // their columns.
    const auto growth = [&grid, &m] { return ColumnFit::growth(*grid, [&m](int c) { return m.designWidth(c); }); };
    QCOMPARE(w.form.width(), f.dx(1150) + growth());
    QCOMPARE(grid->columnWidth(Dimension), designed(Dimension, f.dx(70)));
    QCOMPARE(grid->columnWidth(ShipName), designed(ShipName, f.dx(150)));
    QCOMPARE(grid->columnWidth(VendID), 0); // width 0 even when shown
    // The second trigger takes back the full view: the window narrows and Dimension disappears,
    // while NavStatus, switched on by itself earlier, stays.
    m.AllVisible()->trigger();
    QCOMPARE(w.form.width(), f.dx(712) + growth());
    QCOMPARE(grid->columnWidth(Dimension), 0);
    QCOMPARE(grid->columnWidth(NavStatus), designed(NavStatus, f.dx(150))); // left as it was
    QVERIFY(m.columnItem(VendID)->isSeparator());
    w.form.PageControl()->setCurrentIndex(0);
    QVERIFY(!m.menu()->menuAction()->isVisible());
}

// The rows combine the two signs of a busy sequence, a step other than 0 and an armed timer. The
// request state travels as int and is cast back in the test.
void TestFormMain::vswrSave_data()
{
    QTest::addColumn<int>("running");     // the step of the sequence under way, 0 for none
    QTest::addColumn<int>("awaiting");    // its request state
    QTest::addColumn<bool>("timerArmed"); // a tick of it is due
    QTest::newRow("idle") << 0 << int(ScanStart) << false;
    QTest::newRow("save waits for MUX") << 24 << int(REQ_MUX) << true;
    QTest::newRow("save between steps") << 25 << int(ScanStart) << true;
    QTest::newRow("read waits for ALM") << 8 << int(REQ_ALM) << true;
    // Step 0 alone does not mean idle: while a tick is still due the sequence counts as running,
    // and Save must be refused.
    QTest::newRow("read's last tick due") << 0 << int(ScanStart) << true;
}

// "Save" beside the VSWR box starts steps 80 and 81 like every other program button: refused
// while another sequence runs, so a Save under way is not cut off before its SAVE.
void TestFormMain::vswrSave()
{
    QFETCH(int, running);
    QFETCH(int, awaiting);
    QFETCH(bool, timerArmed);
    Window w;
    ScanMachine& machine = w.form.session().machine;
    UnitStatic& records = w.form.session().records;
    // Puts the machine into the middle of a sequence directly instead of running one. Nothing in
    // this test moves the virtual time on, so the armed tick stays due.
    records.Scan.Schritt = running;
    if (timerArmed)
        machine.StartTimerScan(1000, TScanStatus(awaiting));
    DiagPage& d = *w.form.pages().Diag;
    // Ticking the box is what brings up the Save button beside it.
    d.CheckBox_VSWR_Off->setChecked(true);
    QVERIFY(!d.Button_VSWR_Save->isHidden());
    d.Button_VSWR_Save->click();
    // Only the "idle" row gets here. The new sequence begins at step 80, and the button goes away
    // as it starts.
    if (running == 0 && !timerArmed) {
        QCOMPARE(records.Scan.Schritt, 80);
        QVERIFY(d.Button_VSWR_Save->isHidden());
    } else {
        // A refused click must leave both the step and the request state untouched, or the running
        // sequence would lose its place.
        QCOMPARE(records.Scan.Schritt, running);
        QCOMPARE(records.Scan.Status, TScanStatus(awaiting));
        QVERIFY(!d.Button_VSWR_Save->isHidden()); // still there to save the change later
    }
}

// The configuration read's last step starts the ages of the own reports on "Sent data".
void TestFormMain::connectionStartsOwnReportAges()
{
    Window w;
    QVERIFY(!w.form.live().sent.TimeStamp_enable);
    // Makes the one call through the LinkView interface instead of going through a whole
    // configuration read. The check before it shows that the ages were not already running.
    static_cast<LinkView&>(w.form.view()).restartOwnReportAges();
    QVERIFY(w.form.live().sent.TimeStamp_enable);
}

// A status line is read by its text: a name in its place would hide what it says.
void TestFormMain::accessibleStatusLines()
{
    Window w;
    w.form.pages().Plot->Label_PlotStatus->setText("3 targets");
    w.form.profileMenu()->pendingLine()->setText("Still to program: Save to Brelix2");
    for (QLabel* line : {w.form.pages().Plot->Label_PlotStatus, w.form.profileMenu()->pendingLine()}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line);
        QVERIFY(a);
        // The name must follow the current text, so both lines were given one first. Any
        // explanation of the line belongs in the description, which must not be empty.
        QCOMPARE(a->text(QAccessible::Name), line->text());
        QVERIFY(!a->text(QAccessible::Description).isEmpty());
    }
}

// The range buttons react to the accessibility toggle action as to a click.
void TestFormMain::rangeByAccessibility()
{
    Window w;
    TargetPlotPage& plot = *w.form.pages().Plot;
    QAbstractButton* b = plot.RangeButtons.buttons().constFirst();
    // The first range must not be the one chosen at start, or the toggle below would prove
    // nothing.
    QVERIFY(!b->isChecked());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    QVERIFY(a && a->actionInterface());
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(b->isChecked());
    // The plot itself must have changed its range, not just the button its state. The first button
    // stands for the first entry of Ranges.
    QCOMPARE(plot.range(), TargetPlot::Ranges[0]);
}

// Supplies main() with the application object that widgets need. The test class is declared in a
// source file, so its generated moc code has to be included below.
QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
