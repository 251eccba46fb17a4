// The geometry that follows the font: which controls are scaled (once), what grows with the
// window and by how much, windows that fit their screen and scroll, grid columns fitted to their
// values at a bounded rate, and pictures drawn at paint time.

#include "ColumnFit.h"
#include "FontScale.h"
#include "TimeSource.h"
#include "VectorPicture.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

class TestFontScale : public QObject {
    Q_OBJECT

private slots:
    void factorsNeverShrink_data();
    void factorsNeverShrink();
    void placedControlsScaledOnce();
    void growthShared_data();
    void growthShared();
    void windowsFitTheScreenAndScroll_data();
    void windowsFitTheScreenAndScroll();
    void columnsFit();
    void pictureDrawnAtPaintTime();
};

void TestFontScale::factorsNeverShrink_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("tiny") << 6;
    QTest::newRow("design size") << 11;
    QTest::newRow("large") << 20;
}

void TestFontScale::factorsNeverShrink()
{
    QFETCH(int, pixelSize);
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    const FontScale::Factors f = FontScale::factorsFor(font);
    QVERIFY(f.x >= 1.0 && f.y >= 1.0);
    const QFontMetricsF fm(font);
    // Wide enough for the letters and tall enough for a line, where the design had them.
    QVERIFY(f.x * FontScale::DesignCharWidth
        >= fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52 - 1e-9);
    QVERIFY(f.y * FontScale::DesignLineHeight >= fm.height() - 1e-9);
    QGroupBox box(QStringLiteral("Title"));
    box.setFont(font);
    box.resize(200, 100);
    box.show();
    QVERIFY(f.dy(FontScale::DesignGroupContentsTop) >= box.contentsRect().top());
}

void TestFontScale::placedControlsScaledOnce()
{
    QWidget window;
    auto* placed = new QLabel(QStringLiteral("Placed"), &window);
    placed->setGeometry(10, 20, 100, 18);
    auto* group = new QGroupBox(QStringLiteral("Group"), &window);
    group->setGeometry(0, 50, 200, 100);
    auto* inGroup = new QLabel(QStringLiteral("In group"), group);
    inGroup->setGeometry(8, 16, 80, 18);
    auto* laidOutParent = new QWidget(&window);
    laidOutParent->setGeometry(300, 0, 100, 100);
    auto* laidOut = new QLabel(QStringLiteral("Laid out"), laidOutParent);
    (new QVBoxLayout(laidOutParent))->addWidget(laidOut);
    auto* spin = new QSpinBox(&window);
    spin->setGeometry(0, 200, 60, 20);
    auto* spinEditor = spin->findChild<QLineEdit*>();
    const QRect editorBefore = spinEditor->geometry();
    auto* neverPlaced = new QLabel(&window);
    const QRect neverPlacedBefore = neverPlaced->geometry();

    const FontScale::Factors f = FontScale::factorsOf(window);
    FontScale::apply(window);
    FontScale::apply(window); // a second time changes nothing
    QCOMPARE(placed->geometry(), f.rect({10, 20, 100, 18}));
    QCOMPARE(group->geometry(), f.rect({0, 50, 200, 100}));
    QCOMPARE(inGroup->geometry(), f.rect({8, 16, 80, 18}));
    QCOMPARE(laidOutParent->geometry(), f.rect({300, 0, 100, 100}));
    QCOMPARE(spin->geometry(), f.rect({0, 200, 60, 20}));
    QCOMPARE(spinEditor->geometry(), editorBefore); // the spin box places its own editor
    QCOMPARE(neverPlaced->geometry(), neverPlacedBefore);
    // Controls that touch in the design still touch.
    QCOMPARE(f.rect({0, 0, 50, 10}).right() + 1, f.rect({50, 0, 50, 10}).left());
}

void TestFontScale::growthShared_data()
{
    QTest::addColumn<QRectF>("edges");
    QTest::addColumn<QMargins>("moves"); // of the left, top, right and bottom edge, by 200 x 100 growth
    QTest::newRow("fills") << QRectF(0, 0, 1, 1) << QMargins(0, 0, 200, 100);
    QTest::newRow("left half") << QRectF(0, 0, 0.5, 1) << QMargins(0, 0, 100, 100);
    QTest::newRow("right half") << QRectF(0.5, 0, 1, 1) << QMargins(100, 0, 200, 100);
    QTest::newRow("stays at the bottom") << QRectF(0, 1, 0, 1) << QMargins(0, 100, 0, 100);
}

void TestFontScale::growthShared()
{
    QFETCH(QRectF, edges);
    QFETCH(QMargins, moves);
    QWidget window;
    auto* control = new QWidget(&window);
    FontScale::follow(*control, edges);
    FontScale::apply(window);
    const FontScale::Factors f = FontScale::factorsOf(window);
    FontScale::resizeWindow(window, {400, 300});
    FontScale::place(*control, {10, 10, 100, 50});
    window.show();
    const QRect base = f.rect({10, 10, 100, 50});
    QCOMPARE(control->geometry(), base);
    window.resize(window.size() + QSize(200, 100));
    QApplication::processEvents();
    QCOMPARE(control->geometry(), base.adjusted(moves.left(), moves.top(), moves.right(), moves.bottom()));
    // Smaller than the opening size: everything stays at its designed place.
    window.resize(f.size({200, 150}));
    QApplication::processEvents();
    QCOMPARE(control->geometry(), base);
}

void TestFontScale::windowsFitTheScreenAndScroll_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::newRow("main window") << true;
    QTest::newRow("plain window") << false;
}

// A window designed larger than its screen opens as large as the screen allows; its contents
// scroll, and larger than designed the following controls take the room beyond.
void TestFontScale::windowsFitTheScreenAndScroll()
{
    QFETCH(bool, mainWindow);
    QMainWindow main;
    QWidget plain;
    QWidget& window = mainWindow ? static_cast<QWidget&>(main) : plain;
    QWidget* holder = &window;
    if (mainWindow) {
        holder = new QWidget;
        main.setCentralWidget(holder);
    }
    auto* button = new QPushButton(QStringLiteral("Far corner"), holder);
    auto* list = new QListWidget(holder);
    FontScale::follow(*list);
    FontScale::apply(window);
    const QSize room = FontScale::roomOnScreen(window);
    const QSize designed = room + QSize(400, 300);
    button->setGeometry(QRect(QPoint(designed.width() - 100, designed.height() - 30), QSize(90, 24)));
    FontScale::place(*list, {10, 10, 100, 50});
    const QRect listBase = list->geometry();
    QScrollArea& area = FontScale::scrollWhenSmaller(window, designed, {200, 150});
    window.resize(designed); // as resizeWindow would, before fitting the screen
    window.resize(FontScale::fitScreen(window, window.size()));
    window.show();
    QApplication::processEvents();
    QCOMPARE(window.size(), room);
    QCOMPARE(window.minimumSize(), QSize(200, 150));
    QCOMPARE(button->parentWidget(), area.widget());
    // The far corner comes into view by scrolling.
    area.ensureWidgetVisible(button, 0, 0);
    QVERIFY(area.viewport()->rect().contains(QRect(button->mapTo(area.viewport(), QPoint(0, 0)), button->size())));
    QCOMPARE(list->geometry(), listBase);
    window.resize(window.size() - area.size() + designed + QSize(60, 40));
    QApplication::processEvents();
    QCOMPARE(list->geometry(), listBase.adjusted(0, 0, 60, 40));
}

void TestFontScale::pictureDrawnAtPaintTime()
{
    // Drawn at the painter's resolution: at twice the pixels a one-unit line is two pixels wide,
    // not a blurred upscaled one.
    VectorPicture picture({20, 10}, [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 20, 10), Qt::white);
        p.fillRect(QRectF(5, 0, 1, 10), Qt::black);
    });
    picture.resize(20, 10);
    QImage image(40, 20, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    {
        QPainter p(&image);
        picture.draw(p, QRectF(0, 0, 20, 10), picture.font());
    }
    QStringList row;
    for (int x = 8; x <= 13; ++x)
        row << QString::number(qGray(image.pixel(x, 10)));
    QCOMPARE(row, (QStringList{"255", "255", "0", "0", "255", "255"}));
}

void TestFontScale::columnsFit()
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("Hidden"), QStringLiteral("B")});
    QTableView view;
    view.setModel(&model);
    VirtualTimeSource time;
    const int designed[] = {30, 0, 40};
    ColumnFit fit(view, time, [&designed](int c) { return designed[c]; });
    const FontScale::Factors f = FontScale::factorsOf(view);
    QCOMPARE(view.columnWidth(0), std::max(f.dx(30), ColumnFit::needed(view, 0)));
    QCOMPARE(view.columnWidth(1), 0);
    const QString wide(40, QLatin1Char('W'));
    model.setData(model.index(1, 0), wide);
    model.setData(model.index(1, 1), wide);
    time.advance(499);
    QVERIFY(view.columnWidth(0) < QFontMetrics(view.font()).horizontalAdvance(wide));
    time.advance(1);
    QVERIFY(view.columnWidth(0) > QFontMetrics(view.font()).horizontalAdvance(wide));
    QCOMPARE(view.columnWidth(1), 0);
    QCOMPARE(ColumnFit::growth(view, [&designed](int c) { return designed[c]; }), view.columnWidth(0) - f.dx(30)
        + view.columnWidth(2) - f.dx(40));
}

QTEST_MAIN(TestFontScale)
#include "tst_fontscale.moc"
