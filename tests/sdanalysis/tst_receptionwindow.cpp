// The reception window: hover texts by sector, a diagram that grows with its window, and
// "Save as…" to PNG and SVG through the scripted file prompt.

#include "FakeDialogs.h"
#include "Unit_Reception.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Two reports 10 and 12 nm north, one 5 nm east.
TReceptionRange sampleRange()
{
    TReceptionRange r;
    r.setOwnPosition(53.5, 8.0);
    r.addReport(53.5 + 10 / 60.0, 8.0);
    r.addReport(53.5 + 12 / 60.0, 8.0);
    r.addReport(53.5, 8.0 + 5 / 60.0 / std::cos(53.5 * 3.14159265358979 / 180));
    return r;
}

} // namespace

class TestReceptionWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { m_dialogs = FakeDialogs(); }
    void cleanup() { QVERIFY2(m_dialogs.satisfied(), qPrintable(m_dialogs.report())); }
    void hoverTexts();
    void saveAs_data();
    void saveAs();

private:
    FakeDialogs m_dialogs;
};

void TestReceptionWindow::hoverTexts()
{
    TForm_Reception form(m_dialogs);
    form.setData(sampleRange(), "2011-02-05 08:00 - 2011-02-05 09:00", QDir::tempPath() + '/');
    // The window's title short, the long one the diagram's heading.
    QCOMPARE(form.windowTitle(), QStringLiteral("Reception"));
    QVERIFY(form.View->title().contains("3 reports, greatest range 12.00 nm"));
    double lastRadius = 0;
    for (const QSize size : {QSize(400, 440), QSize(800, 880)}) {
        form.View->resize(size);
        const QPointF c = form.View->plotCentre();
        const double r = form.View->plotRadius();
        QVERIFY(r > lastRadius * 1.5); // the plot grows with the window
        lastRadius = r;
        QCOMPARE(form.View->textAt(c + QPointF(2, -r / 2)), QString("0-9°: 2 reports, greatest range 12.00 nm"));
        QCOMPARE(form.View->textAt(c + QPointF(r / 2, -2)), QString("80-89°: 1 reports, greatest range 5.00 nm"));
        QCOMPARE(form.View->textAt(c + QPointF(-r / 2, 2)), QString("260-269°: 0 reports, greatest range 0.00 nm"));
        QCOMPARE(form.View->textAt(QPointF(1, size.height() - 1)), QString()); // a corner: outside the plot
    }
}

void TestReceptionWindow::saveAs_data()
{
    QTest::addColumn<QString>("answer"); // file name chosen in the prompt; empty = cancelled
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("png") << "r.png" << "r.png" << QByteArray("\x89PNG");
    QTest::newRow("svg") << "r.svg" << "r.svg" << QByteArray("<?xml");
    QTest::newRow("no suffix") << "r" << "r.png" << QByteArray("\x89PNG");
    QTest::newRow("cancelled") << "" << "" << QByteArray();
}

void TestReceptionWindow::saveAs()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    TForm_Reception form(m_dialogs);
    form.setData(sampleRange(), "2011-02-05 08:00 - 2011-02-05 09:00", dir.path() + '/');
    m_dialogs.expectChoice("Save as", answer.isEmpty() ? QString() : dir.filePath(answer));
    form.BitBtn_SaveAsClick();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
    if (written.isEmpty())
        return;
    QFile f(dir.filePath(written));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith(start));
}

QTEST_MAIN(TestReceptionWindow)
#include "tst_receptionwindow.moc"
