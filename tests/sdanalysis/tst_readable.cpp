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
#include "Unit_SpreadSheet.h"

#include <QCheckBox>
#include <QDir>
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
    void shipListAndMemoGrow();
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

void TestReadable::shipListAndMemoGrow()
{
    Form f;
    TFormMain& form = *f.form;
    form.CheckBox_ShowDetails->click();
    TextRoom::showAndSettle(form);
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

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
