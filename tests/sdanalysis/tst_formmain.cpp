// The main window of the analysis program: settings at start and close, the scan as the user
// sees it (listing, buttons, progress, calendars), Escape, the calendars' rules, the menus and
// the help viewer.

#include "AnalysisSettings.h"
#include "FakeDialogs.h"
#include "HomeFixture.h"
#include "FontScale.h"
#include "LogFixture.h"
#include "PeriodGroup.h"
#include "TimeSource.h"
#include "UnitMain.h"
#include "Unit_Help.h"
#include "InfoDialog.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTimer>
#include <QAccessible>
#include <QScrollArea>
#include <QtTest>

using namespace LogFixture;

namespace {

// The settings file where the program keeps it, in the configuration folder.
QStringList settingsLines()
{
    QFile f(QDir(SettingsDirectory()).filePath("SD_Ana.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split('\n') : QStringList();
}

// One file with data of 3 February 2011 and of 9 March 2011. It indexes as
// [0] 3.2. 8:15-9:10, [1] 9.3. 12:00-12:00, [2] 9.3. 17:45-17:45.
void writeTwoDays(const QString& dir)
{
    QVERIFY(write(dir + "/A.LOG", {rmc(3, 2, 11, 8, 15, 0), rmc(3, 2, 11, 9, 5, 0), rmc(3, 2, 11, 9, 10, 0),
                                   rmc(9, 3, 11, 10, 0, 0), rmc(9, 3, 11, 12, 0, 0), rmc(9, 3, 11, 17, 45, 0)}));
}

bool isBold(QCalendarWidget* c, const QDate& d) { return c->dateTextFormat(d).fontWeight() == QFont::Bold; }

} // namespace

class TestFormMain : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStartWritesDefaultsAndShowsIntro();
    void closeWritesBackValues();
    void scanListsFilesAndProposesFirstPeriod();
    void noLogFiles();
    void cancelledFolderDialogChangesNothing();
    void escapeStopsScan();
    void monthButtonsAndClicks();
    void showDetailsWidensWindow();
    void aboutBox();
    void helpPages();
    void missingHelpPicture();
    void helpFromInstalledFolder();

private:
    std::unique_ptr<TFormMain> makeForm();
    void scanDirectory(TFormMain& form, const QString& dir);

    std::unique_ptr<TemporaryHome> m_home;
    QTemporaryDir* m_work = nullptr;
    QString m_oldCwd;
    VirtualTimeSource m_time{QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)};
    FakeDialogs m_dialogs;
};

void TestFormMain::init()
{
    m_oldCwd = QDir::currentPath();
    m_home = std::make_unique<TemporaryHome>();
    m_work = new QTemporaryDir;
    QDir::setCurrent(m_work->path());
    m_dialogs = FakeDialogs();
}

void TestFormMain::cleanup()
{
    QVERIFY2(m_dialogs.satisfied(), qPrintable(m_dialogs.report()));
    QDir::setCurrent(m_oldCwd);
    delete m_work;
    m_home.reset();
}

std::unique_ptr<TFormMain> TestFormMain::makeForm()
{
    QFile ini("SD_Ana.ini");
    if (!ini.exists() && ini.open(QIODevice::WriteOnly))
        ini.write("[Hint]\r\nHINT=TRUE\r\n[Intro]\r\nINTRO=FALSE\r\n");
    ini.close();
    return std::make_unique<TFormMain>(m_time, m_dialogs);
}

void TestFormMain::scanDirectory(TFormMain& form, const QString& dir)
{
    m_dialogs.expectChoice("Select SD-Card", dir);
    form.BitBtn_SD_DirClick();
}

void TestFormMain::firstStartWritesDefaultsAndShowsIntro()
{
    TFormMain form(m_time, m_dialogs);
    QVERIFY(QDir(m_work->path()).isEmpty()); // nothing in the working folder
    QCOMPARE(settingsLines().mid(0, 9),
             (QStringList{"[Version]", "Version=A038", "", "[Hint]", "HINT=TRUE", "", "[Intro]", "INTRO=TRUE", ""}));
    QVERIFY(form.hintDisplay());
    QCOMPARE(form.CheckBox_Data->toolTip(), QStringLiteral("reduced position plot to 30 sec interval"));
    bool introShown = false;
    form.show();
    // Queued behind the show handler, so it runs inside the dialog's own event loop.
    QTimer::singleShot(0, form.Form_Intro, [&] {
        introShown = form.Form_Intro->isVisible();
        form.Form_Intro->CheckBox_Hide->setChecked(true);
        form.Form_Intro->BitBtn1->click();
    });
    QCoreApplication::processEvents(); // runs the deferred show handler and its modal dialog
    QVERIFY(introShown);
    QCOMPARE(form.GroupStart->day(), QDate(2026, 6, 1));
    form.close();
    QVERIFY(settingsLines().contains("INTRO=FALSE"));
}

void TestFormMain::closeWritesBackValues()
{
    QFile ini("SD_Ana.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Hint]\nHINT=false\n[Intro]\nINTRO=FALSE\n");
    ini.close();
    auto form = makeForm();
    QVERIFY(!form->hintDisplay());
    QVERIFY(form->CheckBox_Data->toolTip().isEmpty());
    m_dialogs.expect("Information", "No Data for GoogleEarth availabel!");
    form->BitBtn_GoogleClick(); // no hint dialog while hints are off
    form->close();
    QCOMPARE(settingsLines().mid(0, 4), (QStringList{"[Hint]", "HINT=FALSE", "[Intro]", "INTRO=FALSE"}));
    // The file an earlier version left in the working folder moved over at the start.
    QVERIFY(!QFile::exists(m_work->filePath("SD_Ana.ini")));
}

void TestFormMain::scanListsFilesAndProposesFirstPeriod()
{
    QTemporaryDir logs;
    QVERIFY(write(logs.filePath("A.LOG"), {rmc(3, 2, 11, 8, 15, 0), ais(), rmc(3, 2, 11, 9, 5, 0), ais()}));
    auto form = makeForm();
    // The time fields start as "0", "0" and "23", "59"; a time of the log fills them as "h" and "nn".
    QCOMPARE(form->GroupStart->hour()->text(), QStringLiteral("0"));
    QCOMPARE(form->GroupStart->minute()->text(), QStringLiteral("0"));
    QCOMPARE(form->GroupEnd->hour()->text(), QStringLiteral("23"));
    QCOMPARE(form->GroupEnd->minute()->text(), QStringLiteral("59"));
    scanDirectory(*form, logs.path());
    QCOMPARE(form->Memo1->toPlainText().split('\n'),
             (QStringList{"A.LOG", "Number of Files :1", "Number of Lines in File[0]: 4", QString(40, '='),
                          "LogList[0]:", "Date-Start: 3.2.2011 8:15:00", "Date-End: 3.2.2011 9:05:00",
                          "File-Index: 0", "Start-Line: 0", "End-Line: 3"}));
    QVERIFY(form->DataReady);
    QVERIFY(form->BitBtn_Excel->isEnabled());
    QVERIFY(form->BitBtn_Google->isEnabled());
    QVERIFY(form->BitBtn_SD_Dir->isEnabled());
    QVERIFY(form->Label_StopESC->isHidden());
    QCOMPARE(form->Edit_SD_Dir->text(), QDir::toNativeSeparators(logs.path() + '/'));
    QCOMPARE(form->ProgressBar_Total->value(), form->ProgressBar_Total->maximum());
    QCOMPARE(form->GroupStart->day(), QDate(2011, 2, 3));
    QCOMPARE(form->GroupStart->hour()->text(), QStringLiteral("8"));
    QCOMPARE(form->GroupStart->minute()->text(), QStringLiteral("15"));
    QCOMPARE(form->GroupEnd->hour()->text(), QStringLiteral("9"));
    QCOMPARE(form->GroupEnd->minute()->text(), QStringLiteral("05"));
    QVERIFY(isBold(form->GroupStart->calendar(), QDate(2011, 2, 3)));
    QVERIFY(!isBold(form->GroupStart->calendar(), QDate(2011, 2, 4)));
    QVERIFY(isBold(form->GroupEnd->calendar(), QDate(2011, 2, 3)));
}

void TestFormMain::noLogFiles()
{
    QTemporaryDir logs;
    auto form = makeForm();
    m_dialogs.expectChoice("Select SD-Card", logs.path());
    m_dialogs.expect("Information", "No AIS (*.LOG) files found!");
    form->BitBtn_SD_DirClick();
    QVERIFY(!form->DataReady);
    QVERIFY(!form->BitBtn_Excel->isEnabled());
    QVERIFY(form->BitBtn_SD_Dir->isEnabled());
    QVERIFY(form->Label_StopESC->isHidden());
}

void TestFormMain::cancelledFolderDialogChangesNothing()
{
    auto form = makeForm();
    m_dialogs.expectChoice("Select SD-Card", QString());
    form->BitBtn_SD_DirClick();
    QVERIFY(form->Edit_SD_Dir->text().isEmpty());
    QVERIFY(form->BitBtn_SD_Dir->isEnabled());
    QVERIFY(form->Memo1->toPlainText().isEmpty());
}

void TestFormMain::escapeStopsScan()
{
    QTemporaryDir logs;
    writeTwoDays(logs.path());
    auto form = makeForm();
    // The key arrives as the file list appears, before the first file is read.
    QObject::connect(form->Memo1, &QPlainTextEdit::textChanged, form.get(), [&] {
        if (!form->Memo1->toPlainText().isEmpty())
            QCoreApplication::postEvent(form.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }, Qt::SingleShotConnection);
    scanDirectory(*form, logs.path());
    const QStringList memo = form->Memo1->toPlainText().split('\n');
    QCOMPARE(memo.mid(memo.size() - 3), (QStringList{QString(40, '='), "USER  INTERRUPT  :  SD-Read stopped!", QString(40, '=')}));
    QVERIFY(form->StopRequested);
    QVERIFY(!form->DataReady);
    QVERIFY(!form->BitBtn_Excel->isEnabled());
    QVERIFY(form->BitBtn_SD_Dir->isEnabled());
    QCOMPARE(form->ProgressBar_Total->value(), 0);
    QCOMPARE(form->LogList.size(), size_t(1));
    QCOMPARE(form->GroupStart->day(), QDate(2011, 2, 3));
}

void TestFormMain::monthButtonsAndClicks()
{
    QTemporaryDir logs;
    writeTwoDays(logs.path());
    auto form = makeForm();
    scanDirectory(*form, logs.path());
    QCOMPARE(form->LogList.size(), size_t(3));
    QCOMPARE(form->GroupEnd->minute()->text(), QStringLiteral("10"));
    // Start ">" from February lands on the March entry and pulls the end along.
    form->GroupStart->groesser()->click();
    QCOMPARE(form->GroupStart->day(), QDate(2011, 3, 9));
    QCOMPARE(form->GroupStart->hour()->text(), QStringLiteral("12"));
    QCOMPARE(form->GroupEnd->day(), QDate(2011, 3, 9));
    QCOMPARE(form->GroupEnd->hour()->text(), QStringLiteral("17"));
    QCOMPARE(form->GroupEnd->minute()->text(), QStringLiteral("45"));
    // End "<" goes to the end of February: the last day with data on or before it is 3 February,
    // which is before the start, so the start follows.
    form->GroupEnd->kleiner()->click();
    QCOMPARE(form->GroupEnd->day(), QDate(2011, 2, 3));
    QCOMPARE(form->GroupEnd->minute()->text(), QStringLiteral("10"));
    QCOMPARE(form->GroupStart->day(), QDate(2011, 2, 3));
    QCOMPARE(form->GroupStart->minute()->text(), QStringLiteral("15"));
    // A click on a day between the two snaps the start forward to the next day with data.
    form->GroupStart->setDay(QDate(2011, 2, 20));
    form->MonthCalendar_StartClick();
    QCOMPARE(form->GroupStart->day(), QDate(2011, 3, 9));
    QCOMPARE(form->GroupEnd->day(), QDate(2011, 3, 9));
    QCOMPARE(form->GroupEnd->hour()->text(), QStringLiteral("17"));
    // Before any scan has found data the buttons do nothing.
    QTemporaryDir empty;
    QVERIFY(write(empty.filePath("x.log"), {ais()}));
    scanDirectory(*form, empty.path());
    QVERIFY(!form->DataReady);
    // The index holds one entry without time: the calendars show day 0 (30.12.1899 0:00).
    QCOMPARE(form->GroupStart->day(), QDate(1899, 12, 30));
    QCOMPARE(form->GroupEnd->day(), QDate(1899, 12, 30));
    QCOMPARE(form->GroupStart->minute()->text(), QStringLiteral("00"));
    form->GroupStart->setDay(QDate(2011, 2, 20));
    form->GroupStart->groesser()->click();
    QCOMPARE(form->GroupStart->day(), QDate(2011, 2, 20));
}

void TestFormMain::showDetailsWidensWindow()
{
    auto form = makeForm();
    // The designed client widths, scaled by the font; the window as wide as the screen allows,
    // the client area scrolling where it is narrower.
    const FontScale::Factors f = FontScale::factorsOf(*form);
    const QWidget& client = *form->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)->widget();
    const auto onScreen = [&form](int width) { return FontScale::fitScreen(*form, {width, form->height()}).width(); };
    QCOMPARE(client.minimumWidth(), f.dx(632));
    QCOMPARE(form->width(), onScreen(f.dx(632)));
    form->CheckBox_ShowDetails->click();
    QCOMPARE(client.minimumWidth(), f.dx(998));
    QCOMPARE(form->width(), onScreen(f.dx(998)));
    QVERIFY(!form->Memo1->isHidden());
    form->CheckBox_ShowDetails->click();
    QCOMPARE(client.minimumWidth(), f.dx(632));
    QCOMPARE(form->width(), onScreen(f.dx(632)));
    QVERIFY(form->Memo1->isHidden());
    // The accessibility toggle action works like the click.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form->CheckBox_ShowDetails);
    QVERIFY(a && a->actionInterface());
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(form->CheckBox_ShowDetails->isChecked());
    QVERIFY(!form->Memo1->isHidden());
    QCOMPARE(client.minimumWidth(), f.dx(998));
}

void TestFormMain::aboutBox()
{
    auto form = makeForm();
#ifdef SDANALYSIS_BASIC
    m_dialogs.expect("Information", "sdanalysis (oE)\r\nVersion : 1.2");
#else
    m_dialogs.expect("Information", "sdanalysis\r\nVersion : 1.3");
#endif
    form->About1Click();
}

void TestFormMain::helpPages()
{
    const QString source = qEnvironmentVariable("BRELIX_SOURCE_DIR") + "/resources/help/";
    const QString data = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/brelix2");
    QVERIFY(QDir().mkpath(data));
    const auto removeData = qScopeGuard([&] { QDir(data).removeRecursively(); });
    for (int page = 1; page <= TForm_Help::kPages; ++page)
        QVERIFY(QFile::copy(source + QStringLiteral("Help_GE%1.bmp").arg(page), QDir(data).filePath(QStringLiteral("Help_GE%1.bmp").arg(page))));
    auto form = makeForm();
    TForm_Help* help = form->Form_Help;
    QVERIFY(!help->Image_Help->pixmap().isNull()); // the built-in first page
    QVERIFY(!help->BitBtn_Previous->isEnabled());
    for (int i = 0; i < 10; ++i)
        help->BitBtn_Next->click();
    QCOMPARE(help->HelpPage(), 11);
    QVERIFY(!help->BitBtn_Next->isEnabled());
    help->BitBtn_Next->click(); // disabled: no effect
    QCOMPARE(help->HelpPage(), 11);
    for (int i = 0; i < 10; ++i)
        help->BitBtn_Previous->click();
    QCOMPARE(help->HelpPage(), 1);
    QVERIFY(!help->BitBtn_Previous->isEnabled());
    QVERIFY(help->BitBtn_Next->isEnabled());
}

// A picture of that name in the working folder (the home folder, started from the menu) is
// none of the program's.
void TestFormMain::missingHelpPicture()
{
    QVERIFY(QFile::copy(qEnvironmentVariable("BRELIX_SOURCE_DIR") + "/resources/help/Help_GE2.bmp", "Help_GE2.bmp"));
    auto form = makeForm();
    TForm_Help* help = form->Form_Help;
    const QPixmap before = help->Image_Help->pixmap();
    m_dialogs.expect("Error", "Help_GE2.bmp");
    help->BitBtn_NextClick();
    // The page number and buttons have moved on; the picture stays.
    QCOMPARE(help->HelpPage(), 2);
    QVERIFY(help->BitBtn_Previous->isEnabled());
    QCOMPARE(help->Image_Help->pixmap().cacheKey(), before.cacheKey());
}

// Installed, the pictures lie in <prefix>/share/brelix2 beside bin/; the working directory (here
// a fresh folder, as the home folder after a start from the menu) holds none.
void TestFormMain::helpFromInstalledFolder()
{
    const QString data = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/brelix2");
    QVERIFY(QDir().mkpath(data));
    const auto removeData = qScopeGuard([&] { QDir(data).removeRecursively(); });
    const QString source = qEnvironmentVariable("BRELIX_SOURCE_DIR") + "/resources/help/Help_GE2.bmp";
    QVERIFY(QFile::copy(source, QDir(data).filePath("Help_GE2.bmp")));
    auto form = makeForm();
    TForm_Help* help = form->Form_Help;
    const qint64 first = help->Image_Help->pixmap().cacheKey();
    help->BitBtn_NextClick();
    QCOMPARE(help->HelpPage(), 2);
    QVERIFY(!help->Image_Help->pixmap().isNull());
    QVERIFY(help->Image_Help->pixmap().cacheKey() != first);
}

QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
