// Each windowed program's windows belong to its menu entry: the entry's StartupWMClass is the
// application name the program sets (the class of its X11 WM_CLASS), the desktop file name is the
// entry's, and the window icon is the entry's icon at every size of the theme.

#include "DesktopIdentity.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QtTest>

class TestDesktopIdentity : public QObject {
    Q_OBJECT
private slots:
    void program_data();
    void program();
};

void TestDesktopIdentity::program_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("genericName");
    QTest::newRow("configtool") << "configtool" << "AIS Transponder Configuration";
    QTest::newRow("sdanalysis") << "sdanalysis" << "AIS Log Analysis";
    QTest::newRow("sdanalysis-basic") << "sdanalysis-basic" << "AIS Log Analysis";
    QTest::newRow("nmeaterm") << "nmeaterm" << "Serial NMEA Terminal";
}

void TestDesktopIdentity::program()
{
    QFETCH(QString, program);
    QFETCH(QString, genericName);
    const QString entryName = DesktopIdentity::desktopFileName(program);
    const QString path = qEnvironmentVariable("BRELIX_SOURCE_DIR") + "/resources/desktop/" + entryName + ".desktop";
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QSettings entry(path, QSettings::IniFormat);
    entry.beginGroup("Desktop Entry");

    DesktopIdentity::apply(*qApp, program);
    QCOMPARE(entry.value("StartupWMClass").toString(), QApplication::applicationName());
    QCOMPARE(QApplication::desktopFileName(), entryName);
    QCOMPARE(entry.value("Icon").toString(), entryName);
    QCOMPARE(entry.value("GenericName").toString(), genericName);

    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    // The drawing of this program, the one the theme installs.
    const QImage installed(qEnvironmentVariable("BRELIX_SOURCE_DIR") + "/resources/icons/hicolor/32x32/apps/" + entryName + ".png");
    QVERIFY(!installed.isNull());
    QCOMPARE(QApplication::windowIcon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QTEST_MAIN(TestDesktopIdentity)
#include "tst_desktopidentity.moc"
