// The ship list window in both builds: the grid as the user sees it and, in sdanalysis, the
// export on showing with a scripted exporter and document opener in place of LibreOffice and the
// desktop. The window is closed from a zero-delay timer; checks run after ShowModal returned.

#include "ColumnFit.h"
#include "FakeDialogs.h"
#include "FontScale.h"
#include "ShipListFixture.h"
#include "Unit_SpreadSheet.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QAbstractItemModelTester>
#include <QtTest>

#include <deque>
#include <functional>

namespace {

// Each test gets a fresh form from init, queues the export results and opener answers it expects,
// and runs the form through showModal. In the build with export, showing the window already uses
// up one queued result, so results are queued before showModal. The checks mostly read the closed
// form: its grid, its status bar and the paths the doubles recorded. Afterwards cleanup fails the
// test for a call that was not scripted or a scripted one that did not come.
QStringList gridRow(QTableWidget* grid, int row)
{
    QStringList out;
    // A cell without an item reads as empty text, so a row compares the same whether its cells
    // hold blank items or none.
    for (int c = 0; c < grid->columnCount(); ++c)
        out << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return out;
}

} // namespace

#ifndef SDANALYSIS_BASIC
// Test data columns are stored through Qt's meta-type system, so exportOnShowing_data needs this
// to carry the status.
Q_DECLARE_METATYPE(TWorkbookStatus)

// Strict doubles: every export and every opening must be scripted, and everything scripted must come.
struct ScriptedExport {
    // Used up from the front, one result for each export.
    std::deque<TWorkbookResult> results;
    QStringList paths;
    // Calls that found the queue empty; they are noted here and judged later in cleanup, as the
    // call itself comes from inside the form.
    QStringList unexpected;
    TWorkbookResult operator()(const TShipDatabase&, const QString& path)
    {
        // Recorded before the queue is looked at, so paths also counts unscripted calls.
        paths << path;
        if (results.empty()) {
            unexpected << "export of " + path;
            return {TWorkbookStatus::Failed, "unscripted"};
        }
        TWorkbookResult r = results.front();
        results.pop_front();
        return r;
    }
};

// Works like ScriptedExport, with one answer for each opening; an unscripted opening is noted and
// answered with false.
struct ScriptedOpener {
    std::deque<bool> answers;
    QStringList paths;
    QStringList unexpected;
    bool operator()(const QString& path)
    {
        paths << path;
        if (answers.empty()) {
            unexpected << "opening of " + path;
            return false;
        }
        const bool ok = answers.front();
        answers.pop_front();
        return ok;
    }
};
#endif

class TestSpreadSheet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowLayout();
    void gridShowsEveryVessel();
    void emptyDatabaseGivesOneEmptyRow();
    void reopeningRebuildsGrid();
#ifndef SDANALYSIS_BASIC
    void exportOnShowing_data();
    void exportOnShowing();
    void exportButtonExportsAgain();
#else
    void basicBuildHasNoExport();
#endif

private:
    // Shows the window modally; `whileOpen` runs inside, then the window is closed with "&Exit".
    void showModal(const TShipDatabase& db, const std::function<void()>& whileOpen = {});

    std::unique_ptr<TForm_SpreadSheet> m_form;
    // One folder for the whole run, as init does not renew it. The scripted exporter only records
    // paths, so no workbook passes from one test to the next.
    QTemporaryDir m_work;
#ifndef SDANALYSIS_BASIC
    FakeDialogs m_dialogs;
    // Shared with the callbacks held by the form, so the double lives as long as the form can call
    // it while the test still reads its records.
    std::shared_ptr<ScriptedExport> m_export;
    std::shared_ptr<ScriptedOpener> m_opener;
#endif
};

// Runs before each test function and before each data row, so queues and expectations start empty
// every time.
void TestSpreadSheet::init()
{
    m_form = std::make_unique<TForm_SpreadSheet>();
#ifndef SDANALYSIS_BASIC
    m_dialogs = FakeDialogs();
    m_export = std::make_shared<ScriptedExport>();
    m_opener = std::make_shared<ScriptedOpener>();
    m_form->setDialogs(m_dialogs);
    // The callback captures the pointer itself, not the member, so it stays tied to this test's
    // double even when m_export is assigned anew.
    m_form->setWorkbookExporter([e = m_export](const TShipDatabase& db, const QString& p) { return (*e)(db, p); });
    m_form->setDocumentOpener([o = m_opener](const QString& p) { return (*o)(p); });
#endif
}

void TestSpreadSheet::cleanup()
{
    // The form goes first, so that calls made during its destruction still reach the checks below.
    m_form.reset();
#ifndef SDANALYSIS_BASIC
    QVERIFY2(m_dialogs.satisfied(), qPrintable(m_dialogs.report()));
    QVERIFY2(m_export->unexpected.isEmpty() && m_export->results.empty(), qPrintable(m_export->unexpected.join('\n')));
    QVERIFY2(m_opener->unexpected.isEmpty() && m_opener->answers.empty(), qPrintable(m_opener->unexpected.join('\n')));
#endif
}

void TestSpreadSheet::showModal(const TShipDatabase& db, const std::function<void()>& whileOpen)
{
    bool ran = false;
    // Started before ShowModal because that call blocks: the timer fires in its event loop. The
    // locals captured by reference stay valid for the same reason. With the form as context, the
    // callback is dropped if the form is destroyed first.
    QTimer::singleShot(0, m_form.get(), [&] {
        QVERIFY(m_form->isModal() || m_form->windowModality() == Qt::ApplicationModal);
        if (whileOpen)
            whileOpen();
        ran = true;
        m_form->BitBtn1->click();
    });
    // The folder is passed with a trailing separator; the tests expect Mappe_SD.xls directly
    // inside it.
    m_form->ShowModal(db, m_work.path() + QDir::separator());
    // Catches a ShowModal that returned without the callback having reached its end.
    QVERIFY(ran);
    QVERIFY(!m_form->isVisible());
}

void TestSpreadSheet::windowLayout()
{
#ifndef SDANALYSIS_BASIC
    // Showing the window exports even when only the layout is of interest. NoApplication is the
    // quiet result: no opening, no error box and no status text.
    m_export->results.push_back({TWorkbookStatus::NoApplication, {}});
#endif
    QSize client;
    int toolBarHeight = 0;
    showModal({}, [&] {
        client = m_form->size();
        toolBarHeight = m_form->ToolBar1->height();
    });
    QCOMPARE(m_form->windowTitle(), "Brelix2 - SD - Analysis");
    // The designed sizes, scaled by the font; the window as large as its list: an empty list
    // makes a low window, as wide as the columns.
    const FontScale::Factors f = FontScale::factorsOf(*m_form);
    // With a scale of 1 the limit is 353 pixels, half of 706.
    QVERIFY2(client.height() < f.dy(706) / 2, qPrintable(QString::number(client.height())));
    QVERIFY(client.width() >= m_form->StringGrid_ShipList->horizontalHeader()->length());
    QCOMPARE(toolBarHeight, f.dy(49));
    QCOMPARE(m_form->BitBtn1->text(), "&Exit");
    // Only sizes are compared; the export button's rectangle below starts at 136, where this one
    // ends.
    QCOMPARE(m_form->BitBtn1->size(), f.rect({0, 0, 136, 49}).size());
#ifndef SDANALYSIS_BASIC
    QCOMPARE(m_form->BitBtn_ExpExcel->text(), "Export to Excel");
    QCOMPARE(m_form->BitBtn_ExpExcel->size(), f.rect({136, 0, 137, 49}).size());
    QVERIFY(!m_form->BitBtn_ExpExcel->icon().isNull());
#endif
    QTableWidget* grid = m_form->StringGrid_ShipList;
    QCOMPARE(grid->columnCount(), 13);
    QStringList titles;
    QList<int> widths;
    for (int c = 0; c < 13; ++c) {
        titles << grid->horizontalHeaderItem(c)->text();
        widths << grid->columnWidth(c);
    }
    // The order matters beyond the titles: other tests pick values by position, such as index 2
    // for the ship's name.
    QCOMPARE(titles, QStringList({"Class", "MMSI", "Ship-Name", "Nav-Status", "Call-Sign", "Ship-Type", "Length",
                                  "Width", "Draught", "Destination", "#1#18", "#5#24", "#14"}));
    // Each column at least its designed width (scaled) and as wide as its title and values.
    const QList<int> designed{30, 60, 150, 130, 60, 170, 50, 50, 50, 100, 30, 30, 30};
    // Both checks are lower bounds, since long values may widen a column beyond its designed
    // width.
    for (int c = 0; c < 13; ++c) {
        QVERIFY(widths[c] >= f.dx(designed[c]));
        QVERIFY(widths[c] >= ColumnFit::needed(*grid, c));
    }
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), f.dy(20));
    QVERIFY(grid->horizontalHeader()->sectionsMovable());
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
}

// The grid is read after the window closed, so this also relies on the form keeping its rows until
// the next showing.
void TestSpreadSheet::gridShowsEveryVessel()
{
#ifndef SDANALYSIS_BASIC
    m_export->results.push_back({TWorkbookStatus::NoApplication, {}});
#endif
    showModal(ShipListFixture::mixedFleet());
    QTableWidget* grid = m_form->StringGrid_ShipList;
    QCOMPARE(grid->rowCount(), 5); // four vessels and the empty last row
    QCOMPARE(gridRow(grid, 0), QStringList({"A", "111111111", "Own Ship", "under way using engine", "", "", "", "",
                                            "", "", "5", "0", "0"}));
    // A name that looks like a formula is shown unchanged, as plain text.
    QCOMPARE(gridRow(grid, 1), QStringList({"A", "211234567", "=HYPERLINK(\"http://x\")", "moored", "DABC", "Cargo",
                                            "120", "20", "5.5", "3-4", "3", "2", "0"}));
    QCOMPARE(gridRow(grid, 2)[2], "SART 970123456");
    QCOMPARE(gridRow(grid, 3)[2], "");
    QCOMPARE(gridRow(grid, 4), QStringList(13, QString()));
    QVERIFY(!(grid->item(1, 1)->flags() & Qt::ItemIsEditable));
}

void TestSpreadSheet::emptyDatabaseGivesOneEmptyRow()
{
#ifndef SDANALYSIS_BASIC
    m_export->results.push_back({TWorkbookStatus::NoApplication, {}});
#endif
    showModal({});
    // No vessels plus the empty last row gives one row.
    QCOMPARE(m_form->StringGrid_ShipList->rowCount(), 1);
    QCOMPARE(gridRow(m_form->StringGrid_ShipList, 0), QStringList(13, QString()));
}

// Shows the same form twice, first with four vessels and then with one. The row count must fall
// from 5 to 2; rows left from the first filling would show up here.
void TestSpreadSheet::reopeningRebuildsGrid()
{
    // The grid's model keeps its contract (rows, indexes, signals) through both fillings.
    QAbstractItemModelTester modelTester(m_form->StringGrid_ShipList->model(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
#ifndef SDANALYSIS_BASIC
    // Two showings mean two exports, and each Saved result leads to one opening, so both queues
    // need two entries.
    m_export->results = {{TWorkbookStatus::Saved, {}}, {TWorkbookStatus::Saved, {}}};
    m_opener->answers = {true, true};
#endif
    showModal(ShipListFixture::mixedFleet());
    TShipDatabase one{ShipListFixture::make({"B", "244000009", "SOLO", "", "", "", "", "", "", "", 1, 0, 0})};
    showModal(one);
    QCOMPARE(m_form->StringGrid_ShipList->rowCount(), 2);
    QCOMPARE(gridRow(m_form->StringGrid_ShipList, 0)[2], "SOLO");
    QCOMPARE(gridRow(m_form->StringGrid_ShipList, 1), QStringList(13, QString()));
#ifndef SDANALYSIS_BASIC
    const QString xls = QDir(m_work.path()).filePath("Mappe_SD.xls");
    // Both exports go to the same file name, so a later workbook takes the place of the earlier
    // one.
    QCOMPARE(m_export->paths, QStringList({xls, xls}));
#endif
}

#ifndef SDANALYSIS_BASIC
void TestSpreadSheet::exportOnShowing_data()
{
    QTest::addColumn<TWorkbookStatus>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("opens");     // what the opener answers (only asked after a save)
    QTest::addColumn<QString>("message"); // expected error box text; empty: none
    QTest::addColumn<QString>("statusLine"); // PATH: the workbook's path
    QTest::newRow("saved and opened") << TWorkbookStatus::Saved << "" << true << "" << "PATH";
    // XLS is a mark that exportOnShowing replaces with the real path. The status line names the
    // workbook even though opening failed, because the save itself succeeded.
    QTest::newRow("saved, opener fails") << TWorkbookStatus::Saved << "" << false << "Cannot open Excel!\nNo program is registered to open this file. It was saved as:\nXLS" << "PATH";
    QTest::newRow("no spreadsheet application: silent") << TWorkbookStatus::NoApplication << "" << false << "" << "";
    QTest::newRow("export fails") << TWorkbookStatus::Failed << "IOException: disk full" << false
                                  << "IOException: disk full" << "";
    // The path is only sample text; nothing is read or written there.
    const QString why = "Cannot replace \"/w/Mappe_SD.xls\": Permission denied";
    QTest::newRow("not replaced: which file and why in the status line") << TWorkbookStatus::NotReplaced << why
                                                                         << false << "" << why;
}

void TestSpreadSheet::exportOnShowing()
{
    QFETCH(TWorkbookStatus, status);
    QFETCH(QString, reason);
    QFETCH(bool, opens);
    QFETCH(QString, message);
    QFETCH(QString, statusLine);
    const QString xls = QDir(m_work.path()).filePath("Mappe_SD.xls");
    m_export->results.push_back({status, reason});
    // The opener is scripted for Saved alone, so an opening after another status is caught as
    // unexpected.
    if (status == TWorkbookStatus::Saved)
        m_opener->answers.push_back(opens);
    if (!message.isEmpty())
        m_dialogs.expect("Error", message.replace("XLS", QDir::toNativeSeparators(xls)));
    // Both flags start at the failing value, so they pass only if the callback really ran.
    bool toolBarShown = false;
    bool busyAfterExport = true;
    showModal(ShipListFixture::mixedFleet(), [&] {
        toolBarShown = m_form->ToolBar1->isVisible() && m_form->BitBtn1->isEnabled()
            && m_form->BitBtn_ExpExcel->isVisible() && m_form->BitBtn_ExpExcel->isEnabled();
        // An override cursor still set here would mean the export did not take back its wait
        // cursor.
        busyAfterExport = QApplication::overrideCursor() != nullptr;
    });
    QCOMPARE(m_export->paths, QStringList{xls});
    QCOMPARE(m_opener->paths, status == TWorkbookStatus::Saved ? QStringList{xls} : QStringList{});
    QCOMPARE(m_form->StatusBar1->currentMessage(), statusLine == "PATH" ? QDir::toNativeSeparators(xls) : statusLine);
    QVERIFY(toolBarShown);
    QVERIFY(!busyAfterExport);
    QCOMPARE(m_form->StringGrid_ShipList->rowCount(), 5);
}

void TestSpreadSheet::exportButtonExportsAgain()
{
    const QString xls = QDir(m_work.path()).filePath("Mappe_SD.xls");
    // The first result is used up by the showing, the second by the button.
    m_export->results = {{TWorkbookStatus::NoApplication, {}}, {TWorkbookStatus::Saved, {}}};
    m_opener->answers = {true};
    bool busyDuringExport = false;
    bool closedDuringExport = true;
    showModal(ShipListFixture::mixedFleet(), [&] {
        // Swapped in after the export on showing, so the probe sees just the one started by the
        // button. It still draws from the same queue through m_export.
        m_form->setWorkbookExporter([&, e = m_export](const TShipDatabase& db, const QString& p) {
            busyDuringExport = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            // close() returns false when the form refuses to close. Visibility is checked as well,
            // so a window that was merely hidden also counts as closed.
            closedDuringExport = m_form->close() || !m_form->isVisible();
            return (*e)(db, p);
        });
        m_form->BitBtn_ExpExcel->click();
    });
    QCOMPARE(m_export->paths, QStringList({xls, xls}));
    QVERIFY(busyDuringExport);
    QVERIFY(!closedDuringExport);
    QCOMPARE(m_form->StatusBar1->currentMessage(), QDir::toNativeSeparators(xls));
    // After the window closed, the button has no list to export.
    m_form->BitBtn_ExpExcelClick();
    // Still the two exports from before; a third would also have been reported by cleanup as
    // unscripted.
    QCOMPARE(m_export->paths.size(), 2);
}
#else
void TestSpreadSheet::basicBuildHasNoExport()
{
    showModal(ShipListFixture::mixedFleet());
    QStringList buttons;
    // findChildren searches all levels and includes hidden widgets, so an export button that was
    // merely hidden would be found too.
    for (const QPushButton* b : m_form->findChildren<QPushButton*>())
        buttons << b->text();
    QCOMPARE(buttons, QStringList{"&Exit"});
    QCOMPARE(m_form->StatusBar1->currentMessage(), QString());
    QVERIFY(!QFile::exists(QDir(m_work.path()).filePath("Mappe_SD.xls")));
}
#endif

// The form is a widget and needs the full application object that this macro creates.
QTEST_MAIN(TestSpreadSheet)
#include "tst_spreadsheet.moc"
