// The settings file "SD_Ana.ini": default content, lookup rules and write-back.

#include "AnalysisSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList fileLines(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? SplitTextLines(f.readAll()) : QStringList{"<unreadable>"};
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void missingFileWritesDefault();
    void values_data();
    void values();
    void roundTripKeepsOtherLines();
    void otherLinesKeepTheirBytes();
    void missingNamesAreAppended();
};

void TestSettings::missingFileWritesDefault()
{
    QTemporaryDir dir;
    AnalysisSettings s;
    s.load(dir.path());
    const QStringList expected{"[Version]", "Version=A038", "", "[Hint]", "HINT=TRUE", "", "[Intro]", "INTRO=TRUE", ""};
    QCOMPARE(fileLines(dir.filePath("SD_Ana.ini")), expected);
    QCOMPARE(s.lines, expected);
    QVERIFY(s.HintSetting);
    QVERIFY(s.IntroSetting);
    QCOMPARE(s.WorkDir, dir.path() + QLatin1Char('/'));
}

void TestSettings::values_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<bool>("intro");
    QTest::newRow("both true") << QByteArray("[Hint]\r\nHINT=TRUE\r\n[Intro]\r\nINTRO=TRUE\r\n") << true << true;
    QTest::newRow("HINT=false is not TRUE") << QByteArray("HINT=false\nINTRO=TRUE\n") << false << true;
    QTest::newRow("name ignores case, value does not") << QByteArray("hint=TRUE\nIntro=True\n") << true << false;
    QTest::newRow("first line wins") << QByteArray("HINT=FALSE\nHINT=TRUE\n") << false << false;
    QTest::newRow("blank around = is part of the name") << QByteArray("HINT =TRUE\nINTRO=TRUE\n") << false << true;
    QTest::newRow("empty file") << QByteArray() << false << false;
}

void TestSettings::values()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, hint);
    QFETCH(bool, intro);
    QTemporaryDir dir;
    QVERIFY(writeText(dir.filePath("SD_Ana.ini"), text));
    AnalysisSettings s;
    s.load(dir.path());
    QCOMPARE(s.HintSetting, hint);
    QCOMPARE(s.IntroSetting, intro);
}

void TestSettings::roundTripKeepsOtherLines()
{
    QTemporaryDir dir;
    QVERIFY(writeText(dir.filePath("SD_Ana.ini"), "[Version]\r\nVersion=A038\r\n; note\r\nhint=TRUE\r\nINTRO=TRUE\r\n"));
    AnalysisSettings s;
    s.load(dir.path());
    QVERIFY(s.save()); // unchanged values are written back as read
    QCOMPARE(fileLines(dir.filePath("SD_Ana.ini")),
             (QStringList{"[Version]", "Version=A038", "; note", "HINT=TRUE", "INTRO=TRUE"}));
    s.IntroSetting = false;
    QVERIFY(s.save());
    AnalysisSettings again;
    again.load(dir.path());
    QVERIFY(again.HintSetting);
    QVERIFY(!again.IntroSetting);
    QCOMPARE(again.lines.at(4), QStringLiteral("INTRO=FALSE"));
}

void TestSettings::otherLinesKeepTheirBytes()
{
    // A comment in a Windows code page (not valid UTF-8) and one in UTF-8 are written back as read.
    QTemporaryDir dir;
    QVERIFY(writeText(dir.filePath("SD_Ana.ini"), "; Z\xe4hler\r\nHINT=TRUE\r\n; \xc3\xa4 UTF-8\r\n"));
    AnalysisSettings s;
    s.load(dir.path());
    QVERIFY(s.save());
    QFile f(dir.filePath("SD_Ana.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("; Z\xe4hler\nHINT=TRUE\n; \xc3\xa4 UTF-8\nINTRO=FALSE\n"));
}

void TestSettings::missingNamesAreAppended()
{
    QStringList lines{"[Version]"};
    SetSettingsValue(lines, "HINT", "FALSE");
    SetSettingsValue(lines, "HINT", "TRUE");
    QCOMPARE(lines, (QStringList{"[Version]", "HINT=TRUE"}));
    QCOMPARE(SettingsValue(lines, "hint"), QStringLiteral("TRUE"));
    QCOMPARE(SettingsValue(lines, "INTRO"), QString());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
