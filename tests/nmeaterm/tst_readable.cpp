// nmeaterm readable at the platform's fonts: the main window and the port settings dialog, at
// the default font and at a 10-point font (the test runs again at QT_SCALE_FACTOR 1.5 and 2);
// the names screen readers find; the terminal that grows with the window.

#include "FakeDialogs.h"
#include "PortConfigDialog.h"
#include "TerminalView.h"
#include "TextRoom.h"
#include "TimeSource.h"
#include "Unit1.h"
#include "VectorPicture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

namespace {

struct Form {
    FakeDialogs dialogs;
    VirtualTimeSource time;
    TForm1 form{dialogs, time};

    ~Form()
    {
        if (!QTest::currentTestFailed())
            QVERIFY2(dialogs.satisfied(), qPrintable(dialogs.report()));
    }
};

} // namespace

class TestReadable : public QObject {
    Q_OBJECT

private slots:
    void windows_data()
    {
        TextRoom::addFontRows();
    }

    void windows()
    {
        QFETCH(QFont, font);
        TextRoom::AppFont appFont(font);
        Form f;
        for (QWidget* window : {static_cast<QWidget*>(&f.form), static_cast<QWidget*>(f.form.VaConfigDialog1)}) {
            TextRoom::showAndSettle(*window);
            const QStringList clipped = TextRoom::clipped(*window);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
            TextRoom::savePicture(*window, QStringLiteral("nmeaterm-") + window->metaObject()->className());
            window->hide();
        }
    }

    void everyControlNamed()
    {
        Form f;
        for (QWidget* window : {static_cast<QWidget*>(&f.form), static_cast<QWidget*>(f.form.VaConfigDialog1)}) {
            const QStringList unnamed = TextRoom::unnamed(*window);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        }
    }

    // On a 1600 x 1200 screen (half of it at scale factor 2) the windows open on the screen, the
    // logo is drawn, not a bitmap, and at the smallest size every control can be reached.
    void fitScreenAndReachable_data()
    {
        TextRoom::addFontRows();
    }

    void fitScreenAndReachable()
    {
        QFETCH(QFont, font);
        TextRoom::AppFont appFont(font);
        Form f;
        QStringList faults;
        for (QWidget* window : {static_cast<QWidget*>(&f.form), static_cast<QWidget*>(f.form.VaConfigDialog1)}) {
            TextRoom::showAndSettle(*window);
            faults << TextRoom::largerThanScreen(*window) << TextRoom::bitmapPictures(*window)
                   << TextRoom::unreachableAtMinimum(*window);
            window->hide();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The terminal takes the new room; the logo stays at the bottom, the buttons where they are.
    void terminalGrows()
    {
        Form f;
        TextRoom::showAndSettle(f.form);
        // From the designed size: smaller (a small screen) the window scrolls instead of shrinking.
        const auto* area = f.form.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        f.form.resize(f.form.size() - area->size() + area->widget()->minimumSize());
        QApplication::processEvents();
        const QSize terminal = f.form.VaTerminal1->size();
        const QPoint logo = f.form.Image1->pos(), button = f.form.Button1->pos();
        f.form.resize(f.form.size() + QSize(240, 120));
        QApplication::processEvents();
        QCOMPARE(f.form.VaTerminal1->size(), terminal + QSize(240, 120));
        QCOMPARE(f.form.Image1->pos(), logo + QPoint(0, 120));
        QCOMPARE(f.form.Button1->pos(), button);
    }
};

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
