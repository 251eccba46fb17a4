// The picture lookup: the first folder holding the file wins, in the order program folder,
// installed data folder; the working directory is never searched.

#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDataFiles : public QObject {
    Q_OBJECT
private slots:
    void searchOrder();
    void find_data();
    void find();
};

void TestDataFiles::searchOrder()
{
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList dirs = DataFiles::searchDirs();
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(dirs, (QStringList{program, QDir::cleanPath(QFileInfo(program).dir().filePath("share/brelix2"))}));
}

void TestDataFiles::find_data()
{
    // Which of the folders hold the picture, and which one is found (-1: none).
    QTest::addColumn<QList<bool>>("holds");
    QTest::addColumn<int>("found");
    QTest::newRow("nowhere") << QList<bool>{false, false} << -1;
    QTest::newRow("beside the program wins") << QList<bool>{true, true} << 0;
    QTest::newRow("installed data only") << QList<bool>{false, true} << 1;
}

void TestDataFiles::find()
{
    QFETCH(QList<bool>, holds);
    QFETCH(int, found);
    QTemporaryDir root;
    QStringList dirs;
    for (int i = 0; i < holds.size(); ++i) {
        dirs << root.filePath(QString::number(i));
        QVERIFY(QDir().mkpath(dirs.last()));
        if (holds[i]) {
            QFile f(QDir(dirs.last()).filePath("Mark.bmp"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    // A folder of the picture's name is no picture.
    QVERIFY(QDir(dirs[0]).mkpath(holds[0] ? "other" : "Mark.bmp"));
    const QString expected = found < 0 ? QString() : QDir(dirs[found]).filePath("Mark.bmp");
    QCOMPARE(DataFiles::find("Mark.bmp", dirs), expected);
}

QTEST_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
