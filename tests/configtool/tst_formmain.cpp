// The main window as it assembles the pages: pages and captions, start-up state, menu,
// and closing with an open link.

#include "FakeDialogs.h"
#include "FakeLink.h"
#include "FakeTcpClient.h"
#include "FormMain.h"

#include <QDir>
#include <QMenuBar>
#include <QtTest>

namespace {

struct Window {
    VirtualTimeSource time;
    FakeDialogs dialogs;
    FakeLink port;
    FakeTcpClient tcp;
    TFormMain form{time, dialogs, SerialAccess{&port, [] { return QStringList{"/dev/ttyS0"}; }, [](const QString&) {}},
                   tcp};
    StaticPage& page = *form.pages().Static;
};

QAction* menuAction(QMainWindow& w, const QString& text)
{
    for (QAction* menu : w.menuBar()->actions())
        for (QAction* a : menu->menu()->actions())
            if (a->text().remove('&') == text)
                return a;
    return nullptr;
}

} // namespace

class TestFormMain : public QObject {
    Q_OBJECT

private slots:
    void pagesAndStartState();
    void updateMenuFollowsLinkChoice();
    void aboutShowsVersions();
    void closingDisconnects();
};

void TestFormMain::pagesAndStartState()
{
    Window w;
    QStringList captions;
    for (int i = 0; i < w.form.PageControl()->count(); ++i)
        captions << w.form.PageControl()->tabText(i);
    QCOMPARE(captions, (QStringList{"Static data", "Diagnostics", "Sent data", "Received data", "SD-Card", "CPA-Alarm",
                                    "Anchor-Alarm", "Administrator", "VDL Analyzer"}));
    QCOMPARE(w.form.PageControl()->currentIndex(), 0);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Brelix2 Programming Tool"));
    QCOMPARE(w.page.BitBtn_Save->text(), QStringLiteral("Save to Brelix2"));
    QCOMPARE(w.form.font().pointSize(), 8);
    QCOMPARE(w.form.width(), 700);
    QCOMPARE(w.form.Glyph_Haken_Datei, QDir::current().filePath("OK_Haken.bmp"));
    QCOMPARE(w.form.Glyph_Fragez_Datei, QDir::current().filePath("Fragezeichen.bmp"));
    QVERIFY(w.page.RadioButton_COM->isChecked());
    QVERIFY(!w.page.Edit_TCPIP->isEnabled() && !w.page.Edit_TCP_Port->isEnabled());
    QCOMPARE(w.page.Edit_TCP_Port->text(), QStringLiteral("5101"));
    QCOMPARE(w.page.ComboBox_DFilt->currentText(), QStringLiteral("no Filter"));
    QVERIFY(w.page.CheckBox_MUX_Plotter->isChecked() && w.page.CheckBox_MUX_USB->isChecked());
    QVERIFY(w.page.Panel_ProductLabel->isHidden());
    // The TCP event log lies beyond the page's visible width.
    QVERIFY(w.page.Memo_TCP_Events->x() >= 700);

    QVERIFY(!w.page.BitBtn_Connect->isEnabled());
    w.form.show();
    QCOMPARE(w.page.ComboBox_Port->count(), 1);
    QVERIFY(w.page.BitBtn_Connect->isEnabled());
    QCOMPARE(w.page.Panel_Connect->text(), QStringLiteral("Disconnected"));
}

void TestFormMain::updateMenuFollowsLinkChoice()
{
    Window w;
    QAction* update = menuAction(w.form, "Update");
    QVERIFY(update);
    QVERIFY(update->isEnabled());
    w.page.RadioButton_TCPIP->setChecked(true);
    QVERIFY(!update->isEnabled());
    w.page.RadioButton_COM->setChecked(true);
    QVERIFY(update->isEnabled());
}

void TestFormMain::aboutShowsVersions()
{
    Window w;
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
    w.port.written.clear();
    w.form.close();
    QCOMPARE(w.port.allWritten(), QByteArray("$PKSV,DEBUG,ADC,0*15\r\n$PKSV,DEBUG,LED,0*1E\r\n$PKSV,DEBUG,SD,0*44\r\n"));
    QVERIFY(!w.port.isOpen());
}

QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
