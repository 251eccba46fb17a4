// configtool readable at the platform's fonts: every page, the data grid filled with the widest
// realistic values, and the small windows; at the default font and at a 10-point font (the test
// runs again at QT_SCALE_FACTOR 1.5 and 2). Also the names screen readers find, and the windows
// that grow.

#include "ColumnFit.h"
#include "FakeDialogs.h"
#include "FakeBootPort.h"
#include "FakeSerialPorts.h"
#include "FakeTcpClient.h"
#include "FontScale.h"
#include "FormMain.h"
#include "TextRoom.h"
#include "pages/RxColumnsMenu.h"

#include <QChartView>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollArea>
#include "FormDoubles.h"

#include <QtTest>

namespace {

struct Window : FormDoubles {
    TFormMain form{time, dialogs, serial, tcp, &boot};

    Window() { serial.names = {"/dev/ttyS0"}; } // the port list is read when the window is shown

    ~Window()
    {
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }
};

// The widest values a user meets: nine-digit MMSIs, twenty-character names, positions far
// west and south, ranges of 100 nm, speeds over 100 kn.
void fillReceived(TFormMain& form)
{
    LiveViews& live = form.live();
    live.OwnCoord = {QStringLiteral("54.0"), QStringLiteral("10.0")};
    const double now = toDays(QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC));
    for (int i = 0; i < 50; ++i) {
        // Built whole: member-wise string assignment trips a false -Wrestrict of GCC 12.
        const ConfigCodec::TDynamic d{i % 2 ? "A" : "B", std::to_string(276071000 + i * 1111),
            "restricted manoeuvrability", "102.2", i % 3 ? "-179.999983" : "179.999983",
            i % 2 ? "-55.666650" : "55.666650", "359.9", "359", ""};
        live.grid.AddDynamic(d, live.OwnCoord, true, now);
        ConfigCodec::TStatic s;
        s.MMSI = d.MMSI;
        s.ShipName = "MAERSK MC-KINNEY MOL";
        s.CallSign = "DBXJ9WM";
        s.ShipsType = "Passenger, Hazardous category A";
        s.VendorID = "SRTWHWM";
        s.Dimension = {"511", "63"};
        live.grid.AddStatic(s, now);
    }
}

void fillPages(MainPages& pages)
{
    StaticPage& p = *pages.Static;
    p.Edit_ShipsName->setText(QStringLiteral("MAERSK MC-KINNEY MOL"));
    p.Edit_CallSign->setText(QStringLiteral("DBXJ9WM"));
    p.Edit_MMSI->setText(QStringLiteral("276071999"));
    p.Edit_MMSI2->setText(QStringLiteral("276071999"));
    for (QLineEdit* e : {p.Edit_A, p.Edit_B})
        e->setText(QStringLiteral("511"));
    for (QLineEdit* e : {p.Edit_C, p.Edit_D})
        e->setText(QStringLiteral("63"));
    pages.show(Reply::SdCard{8}); // "Undervoltage Shutdown", the longest state
    const QList<Reply::MessageRow> alarms{{QStringLiteral("001"), QStringLiteral("AIS: Tx malfunction"), 360},
        {QStringLiteral("002"), QStringLiteral("AIS: Antenna VSWR exceeds limit"), 360},
        {QStringLiteral("035"), QStringLiteral("AIS: no valid SOG information"), 60}};
    pages.show(Reply::MessageList{true, alarms});
    pages.show(Reply::MessageList{false, alarms});
}

void verifyReadable(QWidget& window)
{
    TextRoom::showAndSettle(window);
    const QStringList clipped = TextRoom::clipped(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

} // namespace

class TestReadable : public QObject {
    Q_OBJECT

private slots:
    void everyPage_data();
    void everyPage();
    void smallWindows_data();
    void smallWindows();
    void everyControlNamed();
    void fitScreenAndReachable_data();
    void fitScreenAndReachable();
    void gridAndChartGrow();
    void columnsFitAtBoundedRate();
    void allVisibleKeepsDesignedWidth();
    void messageTextsWhole();
};

void TestReadable::everyPage_data()
{
    TextRoom::addFontRows();
}

void TestReadable::everyPage()
{
    QFETCH(QFont, font);
    TextRoom::AppFont appFont(font);
    Window w;
    fillReceived(w.form);
    fillPages(w.form.pages());
    w.form.columnsMenu()->AllVisible()->trigger();
    w.time.advance(1000);
    // Back to the opening width: a window narrower than the one all columns want would leave the
    // controls that wait beyond the pages' designed edge half in view.
    TextRoom::showAndSettle(w.form);
    const auto* area = w.form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    w.form.resize(w.form.size() - area->size() + area->widget()->minimumSize());
    QStringList clipped;
    for (int page = 0; page < w.form.PageControl()->count(); ++page) {
        w.form.PageControl()->setCurrentIndex(page);
        TextRoom::showAndSettle(w.form);
        for (const QString& c : TextRoom::clipped(w.form))
            clipped << w.form.PageControl()->tabText(page) + QStringLiteral(": ") + c;
        TextRoom::savePicture(w.form, QStringLiteral("configtool-page%1").arg(page));
    }
    clipped.removeDuplicates();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestReadable::smallWindows_data()
{
    TextRoom::addFontRows();
}

void TestReadable::smallWindows()
{
    QFETCH(QFont, font);
    TextRoom::AppFont appFont(font);
    Window w;
    for (QWidget* window : {static_cast<QWidget*>(w.form.Form_HlpTargetFilter()),
             static_cast<QWidget*>(w.form.FormTerminal()), static_cast<QWidget*>(w.form.Form_BootL())}) {
        verifyReadable(*window);
        TextRoom::savePicture(*window, QStringLiteral("configtool-") + window->metaObject()->className());
        window->hide();
    }
}

void TestReadable::everyControlNamed()
{
    Window w;
    for (QWidget* window : {static_cast<QWidget*>(&w.form), static_cast<QWidget*>(w.form.Form_HlpTargetFilter()),
             static_cast<QWidget*>(w.form.FormTerminal()), static_cast<QWidget*>(w.form.Form_BootL())}) {
        const QStringList unnamed = TextRoom::unnamed(*window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }
}

void TestReadable::fitScreenAndReachable_data()
{
    TextRoom::addFontRows();
}

// On a 1600 x 1200 screen (the test's screen; half of it at scale factor 2) every window opens
// on the screen, the style draws the tabs, pictures are drawn rather than bitmaps, and at the
// smallest size every control can be reached.
void TestReadable::fitScreenAndReachable()
{
    QFETCH(QFont, font);
    TextRoom::AppFont appFont(font);
    Window w;
    QStringList faults;
    for (QWidget* window : {static_cast<QWidget*>(&w.form), static_cast<QWidget*>(w.form.Form_HlpTargetFilter()),
             static_cast<QWidget*>(w.form.FormTerminal()), static_cast<QWidget*>(w.form.Form_BootL())}) {
        TextRoom::showAndSettle(*window);
        faults << TextRoom::largerThanScreen(*window) << TextRoom::tabsNotDrawnByStyle(*window)
               << TextRoom::bitmapPictures(*window);
        QTabWidget* pages = window == &w.form ? w.form.PageControl() : nullptr;
        for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
            if (pages)
                pages->setCurrentIndex(page);
            for (const QString& f : TextRoom::unreachableAtMinimum(*window))
                faults << (pages ? pages->tabText(page) : window->windowTitle()) + QStringLiteral(": ") + f;
        }
        window->hide();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestReadable::gridAndChartGrow()
{
    Window w;
    TextRoom::showAndSettle(w.form);
    QTableView& grid = *w.form.pages().Received->StringGrid_RxData;
    QChartView& chart = *w.form.pages().Vdl->Chart_VDL;
    QTableWidget& warnings = *w.form.pages().Diag->StringGrid_Warnings;
    QTableWidget& errors = *w.form.pages().Diag->StringGrid_Errors;
    // A page gets its size when it is shown.
    const auto visitPages = [&] {
        for (QWidget* control : std::initializer_list<QWidget*>{&grid, &chart, &warnings}) {
            QTabWidget& tabs = *w.form.PageControl();
            for (int page = 0; page < tabs.count(); ++page)
                if (tabs.widget(page)->isAncestorOf(control))
                    tabs.setCurrentIndex(page);
            QApplication::processEvents();
        }
    };
    visitPages();
    // From the designed size: smaller (a small screen) the pages scroll instead of shrinking.
    const auto* area = w.form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    w.form.resize(w.form.size() - area->size() + area->widget()->minimumSize());
    QApplication::processEvents();
    visitPages();
    const QSize gridBefore = grid.size(), chartBefore = chart.size();
    const QRect warningsBefore = warnings.geometry(), errorsBefore = errors.geometry();
    // A page where nothing grows and nothing waits beyond the designed edge.
    QWidget& cpaPage = *w.form.pages().Cpa;
    QWidget& cpaControl = *cpaPage.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).first();
    const QPoint cpaBefore = cpaControl.pos();
    // The Static page keeps its place: its event log waits beyond the designed edge.
    QPushButton& connect = *w.form.pages().Static->BitBtn_Connect;
    const QPoint connectBefore = connect.mapTo(w.form.pages().Static, QPoint(0, 0));
    w.form.resize(w.form.size() + QSize(300, 200));
    QApplication::processEvents();
    visitPages();
    QCOMPARE(grid.size(), gridBefore + QSize(300, 200));
    // The columns reach the grid's right edge: no empty band beside the last one.
    const QHeaderView& titles = *grid.horizontalHeader();
    QVERIFY2(titles.length() >= grid.viewport()->width(), qPrintable(QString::number(titles.length())));
    QCOMPARE(chart.size(), chartBefore + QSize(300, 200));
    // The two message lists share the new width and take the new height.
    QCOMPARE(errors.geometry(), errorsBefore.adjusted(0, 0, 150, 200));
    QCOMPARE(warnings.geometry(), warningsBefore.adjusted(150, 0, 300, 200));
    // A page where nothing grows keeps its controls together in the middle.
    QCOMPARE(cpaControl.pos(), cpaBefore + QPoint(150, 100));
    QCOMPARE(connect.mapTo(w.form.pages().Static, QPoint(0, 0)), connectBefore);
    // Back to the opening size: everything at its place again.
    w.form.resize(w.form.size() - QSize(300, 200));
    QApplication::processEvents();
    QCOMPARE(warnings.geometry(), warningsBefore);
}

void TestReadable::columnsFitAtBoundedRate()
{
    Window w;
    QTableView& grid = *w.form.pages().Received->StringGrid_RxData;
    const int before = grid.columnWidth(ShipName);
    fillReceived(w.form);
    // A name no column was designed for.
    ConfigCodec::TStatic s;
    s.MMSI = "276071000";
    s.ShipName = std::string(40, 'W');
    w.form.live().grid.AddStatic(s, 46000);
    // Values arrive many times a second; the columns follow only when the interval is over.
    w.time.advance(499);
    QCOMPARE(grid.columnWidth(ShipName), before);
    w.time.advance(1);
    QVERIFY(grid.columnWidth(ShipName) > before);
    QCOMPARE(grid.columnWidth(ShipName), ColumnFit::needed(grid, ShipName));
}

void TestReadable::allVisibleKeepsDesignedWidth()
{
    Window w;
    TextRoom::showAndSettle(w.form);
    const FontScale::Factors f = FontScale::factorsOf(w.form);
    QAction* all = w.form.columnsMenu()->AllVisible();
    QTableView& grid = *w.form.pages().Received->StringGrid_RxData;
    RxColumnsMenu& menu = *w.form.columnsMenu();
    const auto growth = [&grid, &menu] { return ColumnFit::growth(grid, [&menu](int c) { return menu.designWidth(c); }); };
    // The designed widths, plus what titles wider than their columns need.
    // As wide as the screen allows.
    const auto onScreen = [&w](int width) { return FontScale::fitScreen(w.form, {width, w.form.height()}).width(); };
    all->trigger();
    const int titles = growth();
    QCOMPARE(w.form.width(), onScreen(f.dx(1150) + titles));
    all->trigger();
    QCOMPARE(w.form.width(), onScreen(f.dx(712) + growth()));
    // Wide values make the columns wider: the window follows them.
    fillReceived(w.form);
    ConfigCodec::TStatic s;
    s.MMSI = "276071000";
    s.ShipName = std::string(40, 'W');
    w.form.live().grid.AddStatic(s, 46000);
    w.time.advance(500);
    all->trigger();
    QVERIFY(growth() > titles);
    QCOMPARE(w.form.width(), onScreen(f.dx(1150) + growth()));
}

void TestReadable::messageTextsWhole()
{
    Window w;
    fillPages(w.form.pages());
    for (QTableWidget* list : {w.form.pages().Diag->StringGrid_Errors, w.form.pages().Diag->StringGrid_Warnings}) {
        QCOMPARE(list->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
        // Titled columns: what the number and the seconds beside the text are.
        QVERIFY(!list->horizontalHeader()->isHidden());
        QStringList titles;
        for (int c = 0; c < list->columnCount(); ++c)
            titles << list->horizontalHeaderItem(c)->text();
        QCOMPARE(titles, (QStringList{"ID", "Text", "Life (s)"}));
        QCOMPARE(list->item(1, 1)->toolTip(), QStringLiteral("AIS: Antenna VSWR exceeds limit"));
    }
}

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
