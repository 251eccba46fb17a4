// sdanalysis readable at the platform's fonts: the main window with and without its details
// memo, the ship list filled with the widest realistic values, help, hint and intro; at the
// default font and at a 10-point font (the test runs again at QT_SCALE_FACTOR 1.5 and 2). Also
// the names screen readers find, and the ship list and memo that grow with their windows.

#include "FakeDialogs.h"
#include "HomeFixture.h"
#include "ShipListFixture.h"
#include "TextRoom.h"
#include "TimeSource.h"
#include "UnitMain.h"
#include "Unit_Help.h"
#include "InfoDialog.h"
#include "PeriodGroup.h"
#include "Unit_SpreadSheet.h"
#include "Unit_Reception.h"

#include <QCheckBox>
#include <QDir>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Nine-digit MMSIs, twenty-character names, the longest navigational status and ship type.
TShipDatabase widestFleet()
{
    using ShipListFixture::make;
    TShipDatabase db;
    for (int i = 0; i < 20; ++i)
        db.push_back(make({"A", std::to_string(211000000 + i * 1111), "MAERSK MC-KINNEY MOL",
            "not under command", "DBXJ9WM", "Passenger, Hazardous category A", "399", "63", "25.5",
            "ROTTERDAM-HAMBURG-HA", 100, 10, 1}));
    return db;
}

struct Form {
    TemporaryHome home; // the settings file moves from the working folder into it
    QTemporaryDir work;
    QString oldCwd = QDir::currentPath();
    VirtualTimeSource time{QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)};
    FakeDialogs dialogs;
    std::unique_ptr<TFormMain> form;

    Form()
    {
        QDir::setCurrent(work.path());
        QFile ini(QStringLiteral("SD_Ana.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Hint]\r\nHINT=TRUE\r\n[Intro]\r\nINTRO=FALSE\r\n");
        ini.close();
        form = std::make_unique<TFormMain>(time, dialogs);
    }
    ~Form()
    {
        form.reset();
        QDir::setCurrent(oldCwd);
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }
};

void verifyReadable(QWidget& window)
{
    TextRoom::showAndSettle(window);
    const QStringList clipped = TextRoom::clipped(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(window.windowTitle() + QLatin1Char('\n') + clipped.join(QLatin1Char('\n'))));
}

} // namespace

class TestReadable : public QObject {
    Q_OBJECT

private slots:
    void windows_data();
    void windows();
    void everyControlNamed();
    void fitScreenAndReachable_data();
    void fitScreenAndReachable();
    void shipListAndMemoGrow();
    void calendarsOneFontButtonsInTheBar();
    void shipListFitsItsRows();
    void introTellsThisPlatformsPrograms_data();
    void introTellsThisPlatformsPrograms();
    void shipListSortsByClickedTitle();
};

void TestReadable::windows_data()
{
    TextRoom::addFontRows();
}

void TestReadable::windows()
{
    QFETCH(QFont, font);
    TextRoom::AppFont appFont(font);
    Form f;
    TFormMain& form = *f.form;
    verifyReadable(form);
    TextRoom::savePicture(form, QStringLiteral("sdanalysis-main"));
    form.CheckBox_ShowDetails->click();
    form.Memo1->setPlainText(QStringLiteral("Files: 24   Lines: 1203344   Vessels: 87"));
    verifyReadable(form);
    TextRoom::savePicture(form, QStringLiteral("sdanalysis-main-details"));
    form.Form_SpreadSheet->FillShipGrid(widestFleet());
    for (QWidget* window : {static_cast<QWidget*>(form.Form_SpreadSheet), static_cast<QWidget*>(form.Form_Help),
             static_cast<QWidget*>(form.Form_Hint), static_cast<QWidget*>(form.Form_Intro)}) {
        verifyReadable(*window);
        TextRoom::savePicture(*window, QStringLiteral("sdanalysis-") + window->metaObject()->className());
        window->hide();
    }
    form.close();
}

void TestReadable::everyControlNamed()
{
    Form f;
    TFormMain& form = *f.form;
    for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(form.Form_SpreadSheet),
             static_cast<QWidget*>(form.Form_Help), static_cast<QWidget*>(form.Form_Hint),
             static_cast<QWidget*>(form.Form_Intro)}) {
        const QStringList unnamed = TextRoom::unnamed(*window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }
}

void TestReadable::fitScreenAndReachable_data()
{
    TextRoom::addFontRows();
}

// On a 1600 x 1200 screen (the test's screen; half of it at scale factor 2) every window opens on
// the screen and every control can be reached at its smallest size; the pictures beside the
// help pages' bitmaps are drawn.
void TestReadable::fitScreenAndReachable()
{
    QFETCH(QFont, font);
    TextRoom::AppFont appFont(font);
    Form f;
    TFormMain& form = *f.form;
    form.Form_SpreadSheet->FillShipGrid(widestFleet());
    QStringList faults;
    for (const bool details : {false, true}) {
        if (details)
            form.CheckBox_ShowDetails->click();
        TextRoom::showAndSettle(form);
        faults << TextRoom::largerThanScreen(form) << TextRoom::bitmapPictures(form)
               << TextRoom::unreachableAtMinimum(form);
    }
    for (QWidget* window : {static_cast<QWidget*>(form.Form_SpreadSheet), static_cast<QWidget*>(form.Form_Help),
             static_cast<QWidget*>(form.Form_Hint), static_cast<QWidget*>(form.Form_Intro),
             static_cast<QWidget*>(form.Form_Reception)}) {
        TextRoom::showAndSettle(*window);
        faults << TextRoom::largerThanScreen(*window) << TextRoom::unreachableAtMinimum(*window);
        window->hide();
    }
    form.close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestReadable::shipListAndMemoGrow()
{
    Form f;
    TFormMain& form = *f.form;
    form.CheckBox_ShowDetails->click();
    TextRoom::showAndSettle(form);
    // From the designed size: smaller (a small screen) the window scrolls instead of shrinking.
    const auto* area = form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    form.resize(form.size() - area->size() + area->widget()->minimumSize());
    QApplication::processEvents();
    const QSize memoBefore = form.Memo1->size();
    form.resize(form.size() + QSize(200, 100));
    QApplication::processEvents();
    QCOMPARE(form.Memo1->size(), memoBefore + QSize(200, 100));

    TForm_SpreadSheet& list = *form.Form_SpreadSheet;
    TextRoom::showAndSettle(list);
    const QSize gridBefore = list.StringGrid_ShipList->size();
    list.resize(list.size() + QSize(200, 100));
    QApplication::processEvents();
    QCOMPARE(list.StringGrid_ShipList->size(), gridBefore + QSize(200, 100));
    list.hide();
    form.close();
}

void TestReadable::calendarsOneFontButtonsInTheBar()
{
    Form f;
    TFormMain& form = *f.form;
    TextRoom::showAndSettle(form);
    const QString family = form.font().family();
    for (PeriodGroup* group : {form.GroupStart, form.GroupEnd}) {
        // The month buttons inside the month bar, at its ends; the bar above the weekdays.
        const QRect bar = group->monthBar()->geometry();
        QVERIFY(!group->calendar()->isNavigationBarVisible());
        QVERIFY(bar.bottom() < group->calendar()->geometry().top());
        for (QPushButton* b : {group->kleiner(), group->groesser()}) {
            QCOMPARE(b->parentWidget(), group->monthBar());
            QVERIFY(group->monthBar()->rect().contains(b->geometry()));
            QVERIFY(!b->geometry().intersects(group->monthName()->geometry()));
        }
        QVERIFY(group->monthName()->text().endsWith(QString::number(group->calendar()->yearShown())));
        // One family for every text of the group; the heading may be larger.
        for (QWidget* w : group->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(w) || qobject_cast<QSpinBox*>(w))
                QVERIFY2(w->font().family() == family, qPrintable(w->font().family() + QStringLiteral(" in ") + w->objectName()));
    }
    form.close();
}

void TestReadable::shipListFitsItsRows()
{
    Form f;
    TForm_SpreadSheet& list = *f.form->Form_SpreadSheet;
    list.FillShipGrid(ShipListFixture::mixedFleet());
    TextRoom::showAndSettle(list);
    QTableWidget& grid = *list.StringGrid_ShipList;
    // The rows and columns fill the window: at most a row and a scroll bar of empty room.
    int columns = 0;
    for (int c = 0; c < grid.columnCount(); ++c)
        columns += grid.columnWidth(c);
    const int rows = grid.rowCount() * grid.rowHeight(0);
    const int bar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QVERIFY2(grid.viewport()->width() <= columns + bar, qPrintable(QString::number(grid.viewport()->width())));
    QVERIFY2(grid.viewport()->height() <= rows + grid.rowHeight(0) + bar, qPrintable(QString::number(grid.viewport()->height())));
    QVERIFY(TextRoom::largerThanScreen(list).isEmpty());
    // The list has the keyboard, and the count columns say what they count.
    QCOMPARE(QApplication::focusWidget(), &grid);
    for (int c = 10; c <= 12; ++c)
        QVERIFY(!grid.horizontalHeaderItem(c)->toolTip().isEmpty());
    list.hide();
}

void TestReadable::introTellsThisPlatformsPrograms_data()
{
    TextRoom::addFontRows();
}

void TestReadable::introTellsThisPlatformsPrograms()
{
    QFETCH(QFont, font);
    TextRoom::AppFont appFont(font);
    Form f;
    TInfoDialog& intro = *f.form->Form_Intro;
    // The text as it always was, and beside it what does the work on this platform, whole.
    const QString text = intro.findChild<QPlainTextEdit*>()->toPlainText();
    QVERIFY(text.endsWith(QStringLiteral("For full featured ship-list MS Excel(TM) is \nrequired!")));
    QVERIFY(intro.Label_Note);
    QVERIFY(intro.Label_Note->text().startsWith(QStringLiteral("On Linux: ")));
    TextRoom::showAndSettle(intro);
    QVERIFY(intro.Label_Note->heightForWidth(intro.Label_Note->width()) <= intro.Label_Note->height());
    QVERIFY(intro.Label_Note->geometry().bottom() < intro.CheckBox_Hide->geometry().top());
    intro.hide();
}

void TestReadable::shipListSortsByClickedTitle()
{
    Form f;
    TForm_SpreadSheet& list = *f.form->Form_SpreadSheet;
    TShipDatabase fleet = ShipListFixture::mixedFleet();
    // 12 track points: after 5 as a number, before 2 as a text.
    fleet.push_back(ShipListFixture::make({"A", "211000012", "TWELVE", "", "", "", "", "", "", "", 12, 0, 0}));
    list.FillShipGrid(fleet);
    TextRoom::showAndSettle(list);
    QTableWidget& grid = *list.StringGrid_ShipList;
    QHeaderView& titles = *grid.horizontalHeader();
    const auto column = [&grid](int c) {
        QStringList values;
        for (int r = 0; r < grid.rowCount(); ++r)
            values << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
        return values;
    };
    const auto clickTitle = [&grid, &titles](int c) {
        grid.scrollTo(grid.model()->index(0, c)); // a small screen shows part of the list
        QTest::mouseClick(titles.viewport(), Qt::LeftButton, {},
            QPoint(titles.sectionViewportPosition(c) + titles.sectionSize(c) / 2, titles.height() / 2));
    };
    const QStringList counts = column(10);
    clickTitle(10); // "#1#18": track points, as numbers; the empty row stays last
    QStringList ascending = counts.mid(0, counts.size() - 1);
    std::sort(ascending.begin(), ascending.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QCOMPARE(column(10), ascending + QStringList{QString()});
    QCOMPARE(titles.sortIndicatorSection(), 10);
    clickTitle(10);
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(column(10), ascending + QStringList{QString()});
    QCOMPARE(titles.sortIndicatorOrder(), Qt::DescendingOrder);
    list.hide();
}

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
