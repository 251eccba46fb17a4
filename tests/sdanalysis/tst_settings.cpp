// The settings file "SD_Ana.ini": default content, lookup rules, write-back, the move from the
// working folder and the outputs' folder.

#include "AnalysisSettings.h"
#include "HomeFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks AnalysisSettings against real files: a test puts an SD_Ana.ini into a temporary folder or
// leaves it out, calls load(), and compares the flags, the kept lines and the file on disk. load()
// comes before save() throughout, because save() takes no path and writes to the folder load() was
// given. The _data methods supply the rows which the method of the same name fetches. Each test
// makes its own folders and settings object, so no state passes from one to the next.
QStringList fileLines(const QString& path)
{
    // A file that cannot be opened gives one marker line, so a comparison fails with a readable
    // reason instead of looking like an empty file. Line ends are gone from the result, so this
    // helper cannot tell CRLF from LF.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? SplitTextLines(f.readAll()) : QStringList{"<unreadable>"};
}

// The file closes when f goes out of scope, so the text is on disk before the caller runs load().
// A short write counts as failure.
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
    void formerFileMovesOver_data();
    void formerFileMovesOver();
    void outputFolder_data();
    void outputFolder();
    void foldersFollowTheDesktop();
};

void TestSettings::missingFileWritesDefault()
{
    QTemporaryDir dir;
    AnalysisSettings s;
    s.load(dir.path());
    // The last empty string is a real blank line at the end of the default text: a final line
    // break alone adds no entry, as the five lines of roundTripKeepsOtherLines show.
    const QStringList expected{"[Version]", "Version=A038", "", "[Hint]", "HINT=TRUE", "", "[Intro]", "INTRO=TRUE", ""};
    QCOMPARE(fileLines(dir.filePath("SD_Ana.ini")), expected);
    QCOMPARE(s.lines, expected);
    QVERIFY(s.HintSetting);
    QVERIFY(s.IntroSetting);
    // The folder goes in without a trailing slash and comes out with one, so file names can be
    // appended directly.
    QCOMPARE(s.SettingsDir, dir.path() + QLatin1Char('/'));
}

void TestSettings::values_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<bool>("intro");
    QTest::newRow("both true") << QByteArray("[Hint]\r\nHINT=TRUE\r\n[Intro]\r\nINTRO=TRUE\r\n") << true << true;
    QTest::newRow("HINT=false is not TRUE") << QByteArray("HINT=false\nINTRO=TRUE\n") << false << true;
    // The line Intro=True is found, but its value is not exactly TRUE, so the flag is false.
    QTest::newRow("name ignores case, value does not") << QByteArray("hint=TRUE\nIntro=True\n") << true << false;
    QTest::newRow("first line wins") << QByteArray("HINT=FALSE\nHINT=TRUE\n") << false << false;
    // The name looked up is "HINT", the one in the file is "HINT " with its blank; they differ, so
    // the flag is false as for a missing line.
    QTest::newRow("blank around = is part of the name") << QByteArray("HINT =TRUE\nINTRO=TRUE\n") << false << true;
    // An empty file is still a file: no defaults are put in, and both flags are false, whereas a
    // missing file gives true for both.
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
    // The name is written in the spelling the program uses, so hint=TRUE becomes HINT=TRUE, while
    // the note and the version line stay in place.
    QCOMPARE(fileLines(dir.filePath("SD_Ana.ini")),
             (QStringList{"[Version]", "Version=A038", "; note", "HINT=TRUE", "INTRO=TRUE"}));
    s.IntroSetting = false;
    QVERIFY(s.save());
    // A second object reads the file afresh, so the values seen here come from disk and not from
    // the memory of s.
    AnalysisSettings again;
    again.load(dir.path());
    QVERIFY(again.HintSetting);
    QVERIFY(!again.IntroSetting);
    // Index 4 is where INTRO stood before, which shows the line was replaced in place and not
    // appended.
    QCOMPARE(again.lines.at(4), QStringLiteral("INTRO=FALSE"));
}

void TestSettings::otherLinesKeepTheirBytes()
{
    // A comment in a Windows code page (not valid UTF-8) and one in UTF-8 are written back as read.
    QTemporaryDir dir;
    // The hex escape \xe4 ends at the h, which is no hex digit; a following letter from a to f
    // would be swallowed by it.
    QVERIFY(writeText(dir.filePath("SD_Ana.ini"), "; Z\xe4hler\r\nHINT=TRUE\r\n; \xc3\xa4 UTF-8\r\n"));
    AnalysisSettings s;
    s.load(dir.path());
    QVERIFY(s.save());
    QFile f(dir.filePath("SD_Ana.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Raw bytes are compared because fileLines would hide the line ends: CRLF comes back as LF.
    // INTRO was missing, so it loaded as false and is appended at the end.
    QCOMPARE(f.readAll(), QByteArray("; Z\xe4hler\nHINT=TRUE\n; \xc3\xa4 UTF-8\nINTRO=FALSE\n"));
}

void TestSettings::missingNamesAreAppended()
{
    QStringList lines{"[Version]"};
    // The first call appends the missing name, the second finds it and replaces the value, so one
    // HINT line remains.
    SetSettingsValue(lines, "HINT", "FALSE");
    SetSettingsValue(lines, "HINT", "TRUE");
    QCOMPARE(lines, (QStringList{"[Version]", "HINT=TRUE"}));
    QCOMPARE(SettingsValue(lines, "hint"), QStringLiteral("TRUE"));
    QCOMPARE(SettingsValue(lines, "INTRO"), QString());
}

void TestSettings::formerFileMovesOver_data()
{
    // The text in the configuration folder and in the former (working) folder, "" for no file;
    // the lines then in use, and whether the former file is still there.
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("former");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<bool>("formerStays");
    const QStringList defaults = DefaultSettingsLines();
    QTest::newRow("neither: defaults") << QByteArray() << QByteArray() << defaults << false;
    QTest::newRow("former only: moved over") << QByteArray() << QByteArray("; mine\r\nHINT=FALSE\r\n")
                                             << QStringList{"; mine", "HINT=FALSE"} << false;
    QTest::newRow("both: the configuration wins, the former is left")
        << QByteArray("HINT=TRUE\n") << QByteArray("HINT=FALSE\n") << QStringList{"HINT=TRUE"} << true;
    QTest::newRow("configuration only") << QByteArray("INTRO=FALSE\n") << QByteArray() << QStringList{"INTRO=FALSE"} << false;
}

void TestSettings::formerFileMovesOver()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, former);
    QFETCH(QStringList, used);
    QFETCH(bool, formerStays);
    QTemporaryDir root;
    // Only rows with a configuration text create this folder; in the others load() has to make
    // both levels itself.
    const QString configDir = root.filePath("config/sdanalysis"); // not there yet
    const QString formerDir = root.filePath("work");
    QVERIFY(QDir().mkpath(formerDir));
    if (!config.isEmpty())
        QVERIFY(QDir().mkpath(configDir) && writeText(configDir + "/SD_Ana.ini", config));
    if (!former.isEmpty())
        QVERIFY(writeText(formerDir + "/SD_Ana.ini", former));
    AnalysisSettings s;
    s.load(configDir, formerDir);
    QCOMPARE(s.lines, used);
    QCOMPARE(fileLines(configDir + "/SD_Ana.ini"), used);
    QCOMPARE(QFile::exists(formerDir + "/SD_Ana.ini"), formerStays);
    // Written back where it now lives.
    s.IntroSetting = false;
    QVERIFY(s.save());
    QVERIFY(fileLines(configDir + "/SD_Ana.ini").contains("INTRO=FALSE"));
    // Saving neither brings back a moved file nor removes one that was left beside the
    // configuration.
    QCOMPARE(QFile::exists(formerDir + "/SD_Ana.ini"), formerStays);
}

void TestSettings::outputFolder_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("folder"); // "<home>" stands for the home folder
    QTest::newRow("none named: documents") << QByteArray("HINT=TRUE\n") << QString();
    QTest::newRow("empty: documents") << QByteArray("OUTPUTDIR=\n") << QString();
    QTest::newRow("a folder") << QByteArray("OUTPUTDIR=/srv/ais/out\n") << "/srv/ais/out/";
    // The name is found regardless of case, the tilde becomes the home folder, and a trailing
    // slash is added.
    QTest::newRow("under home") << QByteArray("outputdir=~/Charts\n") << "<home>/Charts/";
}

void TestSettings::outputFolder()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(writeText(dir.filePath("SD_Ana.ini"), text));
    AnalysisSettings s;
    s.load(dir.path());
    const QString expected = folder.isEmpty() ? DefaultOutputDirectory() + '/' : folder.replace("<home>", QDir::homePath());
    QCOMPARE(s.WorkDir, expected);
    QVERIFY(s.WorkDir != s.SettingsDir);
}

// Settings under the XDG configuration folder, outputs in ~/Documents/Brelix2, made when first
// needed; nothing in the working folder.
void TestSettings::foldersFollowTheDesktop()
{
    // Has to exist before the first folder is asked for, since the expected paths all lie under
    // this home, and has to live until the last check.
    TemporaryHome home;
    QTemporaryDir work;
    QCOMPARE(SettingsDirectory(), home.path() + "/.config/" + QCoreApplication::applicationName());
    AnalysisSettings s;
    s.load(SettingsDirectory(), work.path());
    QVERIFY(QFile::exists(SettingsDirectory() + "/SD_Ana.ini"));
    QCOMPARE(s.WorkDir, home.outputs());
    // Loading only works out the outputs' folder; makeWorkDir() is what creates it.
    QVERIFY(!QFile::exists(s.WorkDir));
    QVERIFY(s.makeWorkDir());
    QVERIFY(QFileInfo(s.WorkDir).isDir());
    QVERIFY(QDir(work.path()).isEmpty());
}

// Runs with a QCoreApplication and no display; the application name used in the settings path
// comes from it.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
