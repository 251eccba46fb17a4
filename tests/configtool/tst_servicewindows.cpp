// The update window's header check and the terminal window, offscreen, with scripted dialogs.

#include "FakeDialogs.h"
#include "FakeBootPort.h"
#include "pages/HlpTargetFilter.h"
#include "TimeSource.h"
#include "pages/UnitBootL.h"
#include "pages/UnitTerminal.h"
#include "pages/VdlPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QScatterSeries>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The update window, the terminal window and the data-link chart page are built here on their own,
// without the main window. A virtual clock, a fake boot port and scripted dialogs replace the
// outside world, so timed work happens only when a test advances the clock. Dialog answers are
// queued in the shared m_dialogs before the action that asks for them. Handlers are called
// directly or through button clicks, and the results are read from the widgets.
class TestServiceWindows : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and each data row. m_dialogs outlives them all,
    // so an expected dialog that never appeared is reported at the row that caused it.
    void cleanup() { QVERIFY2(m_dialogs.satisfied(), qPrintable(m_dialogs.report())); }

    void aboutUpdate_data();
    void aboutUpdate();
    void updateBoxesSayWhatTheyHold();
    void terminalLogsWhileHidden();
    void terminalShowsBatches();
    void chartFollowsTheLoad();

private:
    FakeDialogs m_dialogs;
};

void TestServiceWindows::updateBoxesSayWhatTheyHold()
{
    VirtualTimeSource time;
    FakeBootPort port;
    TForm_BootL form(time, port, m_dialogs);
    // Before a file is chosen the boxes are empty: each says what it will hold.
    QCOMPARE(form.Edit_Path->placeholderText(), QStringLiteral("Update file: none chosen"));
    QCOMPARE(form.Memo_Log->placeholderText(), QStringLiteral("Update log"));
    // Only the presence of a hint is required here; its wording is left free.
    QVERIFY(!form.Memo_Header->placeholderText().isEmpty());
    // The versions are framed fields like the file name.
    for (QLineEdit* version : {form.Panel_CurrentVersion, form.Panel_UpdateVersion})
        QVERIFY(version->hasFrame() && version->isReadOnly());
}

void TestServiceWindows::aboutUpdate_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("hwVer");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("warning");

    // The header accepts hardware 3 to 7 and ends at the empty line. Device 8 is above the range,
    // 2 is below it and 5 is inside.
    const QByteArray h = "SWver: 2.13\r\nHWmin: 3\r\nHWmax: 7\r\n\r\nPAYLOAD";
    const QString wrong = "Wrong Device! The selected firmware-update cannot programmed!";
    QTest::newRow("device 8") << h << "8" << "2.13" << wrong;
    QTest::newRow("device 2") << h << "2" << "2.13" << wrong;
    QTest::newRow("device 5") << h << "5" << "2.13" << QString();
    // With no hardware version known there is nothing to compare, and no warning is expected.
    QTest::newRow("no version read") << h << "" << "2.13" << QString();
    QTest::newRow("no hardware lines") << QByteArray("SWver: 3.0\r\n\r\nP") << "1" << "3.0" << wrong;
    // Without the empty line the header has no end, so the file is rejected, yet the version found
    // in it is still shown.
    QTest::newRow("not an update file") << QByteArray("SWver: 3.0\r\nP") << "5" << "3.0" << "Please open update file!";
    QTest::newRow("HWmax no integer") << QByteArray("HWmax: x\r\n\r\nP") << "5" << "" << "Please open update file!";
}

void TestServiceWindows::aboutUpdate()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, hwVer);
    QFETCH(QString, version);
    QFETCH(QString, warning);

    QTemporaryDir dir;
    QFile f(dir.filePath("fw.ksv"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();

    VirtualTimeSource time;
    FakeBootPort port;
    TForm_BootL form(time, port, m_dialogs);
    // The window is not shown here: its handlers run as the buttons would run them.
    QVERIFY(form.openFor("ttyBoot", "2.10", hwVer));
    // The dialogs are queued in the order in which they appear, the file choice first and the
    // warning after it, and before the click that raises them.
    m_dialogs.expectChoice("Open update file", f.fileName());
    if (!warning.isEmpty())
        m_dialogs.expect("Warning", warning);
    form.Button_OpenClick();
    QCOMPARE(form.Edit_Path->text(), f.fileName());
    QCOMPARE(form.Panel_CurrentVersion->text(), "2.10");
    QCOMPARE(form.Panel_UpdateVersion->text(), version);
    // The first eight characters, such as "SWver: 2", stop before any line end, which the text box
    // would return as a plain newline instead of CR LF.
    QVERIFY(form.Memo_Header->toPlainText().startsWith(QString::fromLatin1(file.left(8))));
}

void TestServiceWindows::terminalLogsWhileHidden()
{
    VirtualTimeSource time;
    TFormTerminal terminal(time);
    // This text arrives before the window was ever shown. Its closing CR must not leave an empty
    // line in the view.
    terminal.AddReceiveText("$GPRMC,1\r");
    terminal.show();
    QCOMPARE(terminal.Memo1->toPlainText(), "$GPRMC,1");
    QSignalSpy closed(&terminal, &TFormTerminal::closed);
    terminal.close();
    QVERIFY(!terminal.isVisible());
    QCOMPARE(closed.count(), 1);
    terminal.AddReceiveText("!AIVDM,2\r");
    terminal.show(); // the same window, its old text and what came meanwhile
    QCOMPARE(terminal.Memo1->toPlainText(), "$GPRMC,1\n!AIVDM,2");
    terminal.Button_Stop->click();
    // Text that arrives between Stop and Start is dropped for good, not held back: "lost" is
    // missing from the comparison below.
    terminal.AddReceiveText("lost");
    terminal.Button_Start->click();
    terminal.AddReceiveText("kept");
    // flush() shows the waiting text at once; otherwise the clock would have to be advanced first.
    terminal.flush();
    QCOMPARE(terminal.Memo1->toPlainText(), "$GPRMC,1\n!AIVDM,2\nkept");
    terminal.Button_Clear->click();
    QCOMPARE(terminal.Memo1->toPlainText(), QString());
    terminal.hide();
}

void TestServiceWindows::terminalShowsBatches()
{
    VirtualTimeSource time;
    TFormTerminal terminal(time);
    terminal.log().HideTransmit = false;
    terminal.show();
    for (int i = 0; i < 1000; ++i)
        terminal.AddReceiveText(QString::number(i));
    terminal.AddTransmitText("--> $PKSV,GET,MMSI*52\r\n");
    // An empty text document already counts as one block.
    QCOMPARE(terminal.Memo1->blockCount(), 1); // nothing drawn yet: one batch follows
    time.advance(99);
    QCOMPARE(terminal.Memo1->blockCount(), 1);
    time.advance(1);
    // The 1000 numbers take a block each; the sent sentence adds an empty block before it, its own
    // and an empty one after it: 1000 + 3.
    QCOMPARE(terminal.Memo1->blockCount(), 1003);
    QVERIFY(terminal.Memo1->toPlainText().endsWith("999\n\n--> $PKSV,GET,MMSI*52\n"));
    terminal.hide();
}

void TestServiceWindows::chartFollowsTheLoad()
{
    TVDL counters;
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
    // The clock always returns the same moment, so the chart does not depend on the time of the
    // run.
    VdlLoad vdl(counters, [now] { return now; });
    VdlPage page;
    page.attach(vdl);
    counters.VDM_Cnt = 90;
    counters.RMC_Cnt = 6;
    // The counters alone draw nothing; this call turns 90 VDM against 6 RMC into one point at
    // 20.0.
    vdl.rmcCounted();
    vdl.SetTxTrials_Values("$PKSV,RES,TX-TRIALS,12*41");
    QCOMPARE(page.Series_VDM->count(), 1);
    QCOMPARE(page.Series_VDM->at(0).y(), 20.0);
    QCOMPARE(page.Series_TxTrials->count(), 1);
    QCOMPARE(VdlPage::barColour(TxTrialsBar::Red), QColor(255, 0, 0));
    QCOMPARE(page.Series_VDM->pen().color(), QColor(68, 102, 163));
    QCOMPARE(page.Series_VDM->pen().width(), 3);
    page.Button_ClearCDL->click();
    QCOMPARE(page.Series_VDM->count(), 0);
    QCOMPARE(page.Series_TxTrials->count(), 0);
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestServiceWindows)
#include "tst_servicewindows.moc"
