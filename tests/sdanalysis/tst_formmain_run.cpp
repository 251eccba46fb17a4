// The analysis run as the user drives it from the main window: the two output buttons, the
// period checks and their messages, the detail lines, Escape between entries, the KML file's
// errors, a file that shrank since the scan. Modal windows and the document opener are scripted.

#include "AisFixture.h"
#include "AnalysisOutputs.h"
#include "FakeDialogs.h"
#include "HomeFixture.h"
#include "LogFixture.h"
#include "PeriodGroup.h"
#include "TimeSource.h"
#include "UnitMain.h"
#include "Unit_Reception.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace AisFixture;

namespace {

constexpr uint32_t A = 244000001, B = 244000002;

// The outside windows a run may open, as calls; the test lists the ones that must come.
class ScriptedOutputs final : public AnalysisOutputs {
public:
    void showHint(TInfoDialog&) override { calls << QStringLiteral("hint"); }
    void showShipList(TForm_SpreadSheet&, const TShipDatabase& db, const QString& workDir) override
    {
        calls << QStringLiteral("ship list %1 in %2").arg(db.size()).arg(QDir(workDir).dirName());
    }
    bool openDocument(const QString& path) override
    {
        calls << QStringLiteral("open ") + QFileInfo(path).fileName();
        return opens;
    }
    bool opens = true;
    void showReception(TForm_Reception&, const TReceptionRange& range, const QString& period, const QString&) override
    {
        calls << QStringLiteral("reception %1 reports, %2").arg(range.totalReports()).arg(period);
    }
    QStringList expected;
    QStringList calls;
};

// One file a.log with 5 Feb 2011 8:00 to 8:01 in lines 0..6 and 6 Feb 2011 in lines 7..8: two
// index entries.
const QStringList kTwoDays{fix(8, 0, 0), position(A), fix(8, 0, 30), position(B), partA(B, "BRAVO"), fix(8, 1, 0),
                           position(A), fix(9, 0, 0, "A", "5330.0000,N", "00800.0000,E", 6), position(A)};

QStringList memoTail(TFormMain& form, int n)
{
    const QStringList memo = form.Memo1->toPlainText().split('\n');
    return memo.mid(memo.size() - n);
}

void setTimes(TFormMain& form, const QString& sh, const QString& sm, const QString& eh, const QString& em)
{
    form.GroupStart->setTimeTexts(sh, sm);
    form.GroupEnd->setTimeTexts(eh, em);
}

} // namespace

class TestFormMainRun : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttonsWithoutData();
    void shipListRun();
    void periodChecks_data();
    void periodChecks();
    void escapeBetweenEntries();
    void kmlCannotBeCreated();
    void kmlRunOpensTheFile();
    void ownTrackTakenAtTheStart_data();
    void ownTrackTakenAtTheStart();
    void fileShrunkSinceScan();
    void gpxRun_data();
    void gpxRun();
    void receptionAfterRun();

private:
    std::unique_ptr<TFormMain> scannedForm(bool hints = false);
    void checkButtonsEnabled(TFormMain& form);

    std::unique_ptr<TemporaryHome> m_home;
    QTemporaryDir* m_work = nullptr;
    QTemporaryDir* m_logs = nullptr;
    QString m_oldCwd;
    VirtualTimeSource m_time;
    FakeDialogs m_dialogs;
    ScriptedOutputs m_outputs;
};

void TestFormMainRun::init()
{
    m_oldCwd = QDir::currentPath();
    m_home = std::make_unique<TemporaryHome>();
    m_work = new QTemporaryDir;
    m_logs = new QTemporaryDir;
    QDir::setCurrent(m_work->path());
    m_dialogs = FakeDialogs();
    m_outputs = ScriptedOutputs();
    QVERIFY(LogFixture::write(m_logs->filePath("a.log"), kTwoDays));
}

void TestFormMainRun::cleanup()
{
    QVERIFY2(m_dialogs.satisfied(), qPrintable(m_dialogs.report()));
    QCOMPARE(m_outputs.calls, m_outputs.expected);
    QDir::setCurrent(m_oldCwd);
    delete m_logs;
    delete m_work;
    m_home.reset();
}

std::unique_ptr<TFormMain> TestFormMainRun::scannedForm(bool hints)
{
    QFile ini("SD_Ana.ini");
    if (ini.open(QIODevice::WriteOnly))
        ini.write(hints ? "HINT=TRUE\r\nINTRO=FALSE\r\n" : "HINT=FALSE\r\nINTRO=FALSE\r\n");
    ini.close();
    auto form = std::make_unique<TFormMain>(m_time, m_dialogs);
    form->setOutputs(m_outputs);
    m_dialogs.expectChoice("Select SD-Card", m_logs->path());
    form->BitBtn_SD_DirClick();
    return form;
}

void TestFormMainRun::checkButtonsEnabled(TFormMain& form)
{
    QVERIFY(form.BitBtn_SD_Dir->isEnabled());
    QVERIFY(form.BitBtn_Excel->isEnabled());
    QVERIFY(form.BitBtn_Google->isEnabled());
    QVERIFY(form.Label_StopESC->isHidden());
}

void TestFormMainRun::buttonsWithoutData()
{
    QFile ini("SD_Ana.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("HINT=TRUE\r\nINTRO=FALSE\r\n");
    ini.close();
    TFormMain form(m_time, m_dialogs);
    form.setOutputs(m_outputs);
    m_dialogs.expect("Information", "No Data for Spreadsheet availabel!");
    form.BitBtn_ExcelClick();
    // The hint comes first, whether there is data or not.
    m_outputs.expected << "hint";
    m_dialogs.expect("Information", "No Data for GoogleEarth availabel!");
    form.BitBtn_GoogleClick();
}

void TestFormMainRun::shipListRun()
{
    auto form = scannedForm();
    QVERIFY(form->DataReady);
    // The proposed period is the first entry, 5.2. 8:00 to 8:01; typed as "1" the minute stays so.
    setTimes(*form, "8", "00", "8", "1");
    m_outputs.expected << QStringLiteral("ship list 3 in Brelix2");
    form->BitBtn_ExcelClick();
    QCOMPARE(memoTail(*form, 7), (QStringList{QString(40, '='), "Log-File: a.log", "-Start-Line: 0", "-End-Line  : 6",
                                              QString(40, '='), "-Number Static : 1", "-Number Dynam. : 3"}));
    // Own Ship from the fixes, A, B; the own track has the fixes at :00 and :30 only.
    const TShipDatabase& db = form->Evaluation.ShipDatabase;
    QCOMPARE(db[0].ShipName, std::string("Own Ship"));
    QCOMPARE(db[0].aPlot.size(), size_t(3));
    QCOMPARE(db[1].aPlot.size(), size_t(2)); // A at 8:00:00 and 8:01:00
#ifdef SDANALYSIS_BASIC
    QVERIFY(form->Evaluation.Basic); // other vessels' static reports set every field
#else
    QVERIFY(!form->Evaluation.Basic);
#endif
    QVERIFY(form->Evaluation.ReducedData);
    QVERIFY(!form->Evaluation.OwnEntryOnly);
    // The user's texts stay, the bars are reset after the window closed.
    QCOMPARE(form->GroupEnd->minuteText(), QStringLiteral("1"));
    QCOMPARE(form->ProgressBar_Total->value(), 0);
    checkButtonsEnabled(*form);
    QVERIFY(form->DataReady);
}

void TestFormMainRun::periodChecks_data()
{
    QTest::addColumn<QStringList>("times"); // start h, m, end h, m
    QTest::addColumn<QString>("message");
    QTest::newRow("end before start") << QStringList{"8", "01", "8", "00"}
                                      << "End-Timestamp must be greater than Start-Timestamp!";
    QTest::newRow("emptied hour") << QStringList{"", "00", "8", "00"} << "Hour and minute must be whole numbers!";
    QTest::newRow("minute not a number") << QStringList{"8", "00", "8", "x"} << "Hour and minute must be whole numbers!";
}

void TestFormMainRun::periodChecks()
{
    QFETCH(QStringList, times);
    QFETCH(QString, message);
    auto form = scannedForm();
    setTimes(*form, times[0], times[1], times[2], times[3]);
    const QString memo = form->Memo1->toPlainText();
    m_dialogs.expect("Information", message);
    form->BitBtn_ExcelClick();
    QCOMPARE(form->Memo1->toPlainText(), memo); // no run
    checkButtonsEnabled(*form);
}

void TestFormMainRun::escapeBetweenEntries()
{
    auto form = scannedForm();
    form->GroupEnd->setDay(QDate(2011, 2, 6));
    setTimes(*form, "0", "0", "23", "59");
    // Escape comes while the first entry is listed; it is honoured after the second.
    QObject::connect(form->Memo1, &QPlainTextEdit::textChanged, form.get(), [&] {
        QCoreApplication::postEvent(form.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }, Qt::SingleShotConnection);
    form->BitBtn_ExcelClick();
    QCOMPARE(memoTail(*form, 7), (QStringList{QString(40, '='), "Log-File: a.log", "-Start-Line: 7", "-End-Line  : 8",
                                              QString(40, '='), "USER  INTERRUPT  :  SD-Read stopped!", QString(40, '=')}));
    QVERIFY(form->StopRequested);
    QCOMPARE(form->ProgressBar_Total->value(), 0);
    checkButtonsEnabled(*form);
}

void TestFormMainRun::kmlCannotBeCreated()
{
    QVERIFY(QDir().mkpath(m_home->outputs("SD_Brelix2.kml"))); // a folder in the file's place
    auto form = scannedForm(true);
    m_outputs.expected << "hint";
    m_dialogs.expect("Error", "Google-Datei konnte nicht angelegt werden.");
    form->BitBtn_GoogleClick();
    QVERIFY(!form->Memo1->toPlainText().contains("-Number Static"));
    checkButtonsEnabled(*form);
}

void TestFormMainRun::kmlRunOpensTheFile()
{
    auto form = scannedForm();
    form->RadioButton_OwnTrack->setChecked(true);
    m_outputs.expected << "open SD_Brelix2.kml";
    form->BitBtn_GoogleClick();
    // The file is named with its folder.
    QCOMPARE(memoTail(*form, 4), (QStringList{QString(40, '='), "-Number Static : 1", "-Number Dynam. : 3",
                                              "KML-File: " + QDir::toNativeSeparators(m_home->outputs("SD_Brelix2.kml"))}));
    QFile kml(m_home->outputs("SD_Brelix2.kml"));
    QVERIFY(kml.open(QIODevice::ReadOnly));
    QVERIFY(kml.readAll().contains("Own Ship"));
    // Nothing lands in the working folder; the settings left there by an earlier version moved.
    QVERIFY(QDir(m_work->path()).isEmpty());
    checkButtonsEnabled(*form);
}

void TestFormMainRun::ownTrackTakenAtTheStart_data()
{
    QTest::addColumn<bool>("ownTrackAtStart");
    QTest::newRow("all tracks, switched to own track during the run") << false;
    QTest::newRow("own track, switched to all tracks during the run") << true;
}

// The choice counts as it was when the run started; a click while it works is for the next run.
void TestFormMainRun::ownTrackTakenAtTheStart()
{
    QFETCH(bool, ownTrackAtStart);
    auto form = scannedForm();
    (ownTrackAtStart ? form->RadioButton_OwnTrack : form->RadioButton_AllTracks)->setChecked(true);
    QObject::connect(form->Memo1, &QPlainTextEdit::textChanged, form.get(), [&] {
        (ownTrackAtStart ? form->RadioButton_AllTracks : form->RadioButton_OwnTrack)->setChecked(true);
    }, Qt::SingleShotConnection);
    m_outputs.expected << "open SD_Brelix2.kml";
    form->BitBtn_GoogleClick();
    QFile kml(m_home->outputs("SD_Brelix2.kml"));
    QVERIFY(kml.open(QIODevice::ReadOnly));
    const QByteArray text = kml.readAll();
    QVERIFY(text.contains("<name> Own Ship </name>"));
    QCOMPARE(text.contains(QByteArray::number(A)), !ownTrackAtStart);
    QCOMPARE(text.contains(QByteArray::number(B)), !ownTrackAtStart);
}

void TestFormMainRun::fileShrunkSinceScan()
{
    auto form = scannedForm();
    form->GroupEnd->setDay(QDate(2011, 2, 6));
    setTimes(*form, "0", "0", "23", "59");
    // Cut after the first day: the second entry's range now lies beyond the file's end.
    qint64 firstDay = 0;
    for (const QString& line : kTwoDays.mid(0, 7))
        firstDay += line.size() + 2;
    QVERIFY(QFile::resize(m_logs->filePath("a.log"), firstDay));
    m_outputs.expected << QStringLiteral("ship list 3 in Brelix2");
    form->BitBtn_ExcelClick();
    QCOMPARE(form->Evaluation.DynamicCount, 3); // the first day only
    QCOMPARE(memoTail(*form, 7).mid(0, 4), (QStringList{"Log-File: a.log", "-Start-Line: 7", "-End-Line  : 8",
                                                        "-Read error: a.log, lines 7 to 8 skipped"}));
    checkButtonsEnabled(*form);
}

void TestFormMainRun::gpxRun_data()
{
    QTest::addColumn<bool>("ownTrack");
    QTest::addColumn<int>("tracks");
    QTest::addColumn<bool>("opens"); // whether a program is registered for the file
    QTest::newRow("all vessel tracks") << false << 3 << true;
    QTest::newRow("own track") << true << 1 << true;
    QTest::newRow("no program for GPX: says where the file is") << false << 3 << false;
}

void TestFormMainRun::gpxRun()
{
    QFETCH(bool, ownTrack);
    QFETCH(int, tracks);
    QFETCH(bool, opens);
    auto form = scannedForm(true); // no hint dialog before a GPX run
    QVERIFY(form->BitBtn_Gpx->isEnabled());
    form->RadioButton_OwnTrack->setChecked(ownTrack);
    m_outputs.expected << "open SD_Brelix2.gpx";
    m_outputs.opens = opens;
    if (!opens)
        m_dialogs.expect("Information", "No program is registered to open this file. It was saved as:\n"
                                            + QDir::toNativeSeparators(m_home->outputs("SD_Brelix2.gpx")));
    form->BitBtn_GpxClick();
    QCOMPARE(memoTail(*form, 1).value(0),
             "GPX-File: " + QDir::toNativeSeparators(m_home->outputs("SD_Brelix2.gpx")));
    QFile gpx(m_home->outputs("SD_Brelix2.gpx"));
    QVERIFY(gpx.open(QIODevice::ReadOnly));
    QCOMPARE(gpx.readAll().count("<trk>"), tracks);
    checkButtonsEnabled(*form);
    QVERIFY(form->BitBtn_Gpx->isEnabled());
}

void TestFormMainRun::receptionAfterRun()
{
    auto form = scannedForm();
    QVERIFY(!form->BitBtn_Reception->isEnabled()); // nothing to show before a run
    setTimes(*form, "8", "00", "8", "1");
    m_outputs.expected << QStringLiteral("ship list 3 in Brelix2");
    form->BitBtn_ExcelClick();
    QVERIFY(form->BitBtn_Reception->isEnabled());
    // A and B are at the own position (distance 0): three reports in the north sector.
    m_outputs.expected << "reception 3 reports, 2011-02-05 08:00 - 2011-02-05 08:01";
    form->BitBtn_ReceptionClick();
}

QTEST_MAIN(TestFormMainRun)
#include "tst_formmain_run.moc"
