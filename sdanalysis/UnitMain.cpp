/*
 * Sets up the main window of the analysis program and runs its frame: menu, control groups,
 * calendars, settings, first show, details memo and close. The constructor builds the controls at
 * fixed design positions, loads the settings through FormCreate, makes the secondary windows and
 * only then applies the font scaling. The first show queues FormShow, which may run the start-up
 * information and then puts both calendars on today. m_settings is shared with the hint and
 * information dialogs, which change it through references, and closing the window saves it.
 */
#include "UnitMain.h"

#include "AnalysisOutputs.h"
#include "Dialogs.h"
#include "FontScale.h"
#include "PeriodGroup.h"
#include "Pictures.h"
#include "VectorPicture.h"
#include "TimeSource.h"
#include "Unit_Help.h"
#include "InfoDialog.h"
#include "Unit_Reception.h"
#include "Unit_SpreadSheet.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

namespace {

// The design sizes follow from the positions in the constructor: the right-hand groups end at 474
// + 153 = 627 and the memo at 632 + 361 = 993, each leaving a margin of 5. Moving a control there
// means adjusting these as well.
constexpr int kClientHeight = 485;
constexpr int kNormalWidth = 632;   // client width without the detail memo
constexpr int kDetailsWidth = 998;  // client width with it

#ifdef SDANALYSIS_BASIC
// SDANALYSIS_BASIC selects the edition's texts. They pass through QString::fromLatin1, so they
// have to stay within Latin-1.
const char* const kCaption = "sdanalysis-basic";
const char* const kAboutText = "sdanalysis (oE)\r\nVersion : 1.2";
const char* const kExcelCaption = "Ship-List";
#else
const char* const kCaption = "SD-Card AIS-Analysis";
const char* const kAboutText = "sdanalysis\r\nVersion : 1.3";
const char* const kExcelCaption = "Ship-List/ Excel(TM)";
#endif


QPushButton* glyphButton(const QString& text, const QIcon& glyph, QWidget* parent)
{
    auto* b = new QPushButton(glyph, text, parent);
    b->setIconSize(QSize(28, 28));
    return b;
}

} // namespace

// m_outputs starts out pointing at the object owned by m_realOutputs. Members are initialised in
// the order of their declaration, so m_realOutputs has to be declared before m_outputs.
TFormMain::TFormMain(TimeSource& time, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_time(time), m_dialogs(dialogs), m_realOutputs(std::make_unique<RealAnalysisOutputs>()),
      m_outputs(m_realOutputs.get())
{
    setWindowTitle(QString::fromLatin1(kCaption));
    buildMenu();
    auto* client = new QWidget(this);
    setCentralWidget(client);
    buildDirectoryGroup(client)->setGeometry(8, 4, 616, 140);
    // PeriodGroup sizes itself to 225 by 319, so the groups are only moved: the first spans 8 to
    // 233, the second 241 to 466. The initial times 0:00 and 23:59 make the period cover whole
    // days.
    GroupStart = new PeriodGroup(QStringLiteral("Select Start : Date and Time"), QStringLiteral("START - DATE/TIME"),
                                 0, 0, client);
    GroupStart->move(8, 150);
    GroupEnd = new PeriodGroup(QStringLiteral("Select End : Date and Time"), QStringLiteral("END - DATE/TIME"), 23,
                               59, client);
    GroupEnd->move(241, 150);
    buildAnalysisGroup(client)->setGeometry(474, 150, 153, 244);
    auto* logo = new VectorPicture({153, 74}, [](QPainter& p) { Pictures::drawLogo(p, {153, 74}); }, client);
    logo->setGeometry(474, 398, 153, 74);
    logo->setAccessibleName(QStringLiteral("Logo"));

    auto* memoTitle = new QLabel(QStringLiteral("SD-Card Logging-File Details:"), client);
    memoTitle->setGeometry(632, 6, 361, 16);
    Memo1 = new QPlainTextEdit(client);
    Memo1->setGeometry(632, 24, 361, 441);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoTitle->setBuddy(Memo1);
    // The memo starts at x = 632, just outside the normal client width, and stays hidden until
    // CheckBox_ShowDetailsClick shows it and widens the window.
    Memo1->hide();
    FontScale::follow(*Memo1);
    connectCalendars();

    // Needs the check boxes from buildAnalysisGroup, since it may set their tool tips.
    FormCreate();
    // The other windows follow the main window, in this order.
    Form_SpreadSheet = new TForm_SpreadSheet(this);
    Form_Help = new TForm_Help(m_dialogs, this);
    // Both dialogs keep a reference into m_settings, so a ticked box changes the setting as soon
    // as OK is clicked, and FormClose saves it later.
    Form_Hint = NewForm_Hint(m_settings.HintSetting, this);
    Form_Intro = NewForm_Intro(m_settings.IntroSetting, this);
    Form_Reception = new TForm_Reception(m_dialogs, this);
    FontScale::apply(*this);
    applyClientWidth(kNormalWidth);
}

// Defined here, where AnalysisOutputs.h is included, because destroying the unique_ptr needs the
// complete RealAnalysisOutputs type.
TFormMain::~TFormMain() = default;

void TFormMain::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Exit"), this, &TFormMain::Exit1Click);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("How To"), this, &TFormMain::Short1Click);
    help->addAction(QStringLiteral("About"), this, &TFormMain::About1Click);
}

// Creates the group with its controls and the Open connection but leaves its place to the caller.
// The inner positions count from the group's corner and reach to 601 of the 616 units the
// constructor gives it.
QWidget* TFormMain::buildDirectoryGroup(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Select SD-Card Directory"), parent);
    auto* card = new VectorPicture({64, 64}, [](QPainter& p) { Pictures::drawSdCard(p, 64); }, group);
    card->setGeometry(14, 28, 64, 64);
    card->setAccessibleName(QStringLiteral("SD card"));
    Edit_SD_Dir = new QLineEdit(group);
    Edit_SD_Dir->setGeometry(96, 22, 505, 22);
    // Read-only for the user; the path can still be set from code with setText.
    Edit_SD_Dir->setReadOnly(true);
    Edit_SD_Dir->setAccessibleName(QStringLiteral("Select SD-Card Directory"));
    BitBtn_SD_Dir = new QPushButton(QStringLiteral("Open"), group);
    BitBtn_SD_Dir->setGeometry(96, 54, 72, 46);
    ProgressBar_Load = new QProgressBar(group);
    ProgressBar_Load->setGeometry(176, 54, 425, 18);
    ProgressBar_Total = new QProgressBar(group);
    ProgressBar_Total->setGeometry(176, 80, 425, 18);
    for (QProgressBar* bar : {ProgressBar_Load, ProgressBar_Total})
        bar->setTextVisible(false);
    Label_StopESC = new QLabel(QStringLiteral("Stop  with <ESC>"), group);
    // The window's font family, larger and bold, like the calendars' headings.
    QFont stopFont = font();
    stopFont.setPointSizeF(stopFont.pointSizeF() * 1.3);
    stopFont.setBold(true);
    Label_StopESC->setFont(stopFont);
    Label_StopESC->setStyleSheet(QStringLiteral("color: red"));
    Label_StopESC->setGeometry(176, 106, 300, 22);
    // Hidden from the start, as no run is under way that <ESC> could stop.
    Label_StopESC->hide();
    connect(BitBtn_SD_Dir, &QPushButton::clicked, this, &TFormMain::BitBtn_SD_DirClick);
    return group;
}

// Like buildDirectoryGroup, returns the group for the caller to place. The two radio buttons share
// this parent, so Qt keeps them exclusive and checking one clears the other.
QWidget* TFormMain::buildAnalysisGroup(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("AIS Data Analysis"), parent);
    RadioButton_OwnTrack = new QRadioButton(QStringLiteral("Own Track"), group);
    RadioButton_OwnTrack->setGeometry(8, 20, 137, 20);
    RadioButton_AllTracks = new QRadioButton(QStringLiteral("All Vessel Tracks"), group);
    RadioButton_AllTracks->setGeometry(8, 40, 137, 20);
    RadioButton_AllTracks->setChecked(true);
    BitBtn_Excel = glyphButton(QString::fromLatin1(kExcelCaption), Pictures::spreadsheetIcon(28), group);
    BitBtn_Excel->setGeometry(8, 64, 137, 49);
#ifndef SDANALYSIS_BASIC
    // The caption names the workbook's first home; here LibreOffice makes it.
    BitBtn_Excel->setToolTip(QStringLiteral("Ship list and .xls workbook, made with LibreOffice Calc on Linux"));
#endif
    BitBtn_Google = glyphButton(QStringLiteral("GoogleEarth(TM)"), Pictures::globeIcon(28), group);
    BitBtn_Google->setGeometry(8, 118, 137, 49);
    // Tracks for plotters and navigation apps, and the reception range of the last run.
    BitBtn_Gpx = new QPushButton(QStringLiteral("GPX"), group);
    BitBtn_Gpx->setGeometry(8, 171, 48, 26);
    BitBtn_Reception = new QPushButton(QStringLiteral("Reception"), group);
    BitBtn_Reception->setGeometry(61, 171, 84, 26);
    // No log data is loaded while the window is being built, so the four output buttons start
    // disabled and clicks on them have no effect yet.
    for (QPushButton* b : {BitBtn_Excel, BitBtn_Google, BitBtn_Gpx, BitBtn_Reception})
        b->setEnabled(false);
    CheckBox_Data = new QCheckBox(QStringLiteral("Reduced Data"), group);
    CheckBox_Data->setGeometry(8, 200, 137, 20);
    CheckBox_Data->setChecked(true);
    CheckBox_ShowDetails = new QCheckBox(QStringLiteral("Show Analysis Details"), group);
    CheckBox_ShowDetails->setGeometry(8, 220, 141, 20);
    connect(BitBtn_Excel, &QPushButton::clicked, this, &TFormMain::BitBtn_ExcelClick);
    connect(BitBtn_Google, &QPushButton::clicked, this, &TFormMain::BitBtn_GoogleClick);
    connect(BitBtn_Gpx, &QPushButton::clicked, this, &TFormMain::BitBtn_GpxClick);
    connect(BitBtn_Reception, &QPushButton::clicked, this, &TFormMain::BitBtn_ReceptionClick);
    // Toggled: the accessibility toggle action changes the state without a click.
    connect(CheckBox_ShowDetails, &QCheckBox::toggled, this, &TFormMain::CheckBox_ShowDetailsClick);
    return group;
}

// Wires both period groups the same way. A new month page makes PeriodGroup emit
// monthInfoRequested, the matching GetMonthInfo method returns the days to mark, and showBoldDays
// puts them into the calendar that asked. The connections need GroupStart and GroupEnd to exist,
// hence the call after both are built.
void TFormMain::connectCalendars()
{
    connect(GroupStart, &PeriodGroup::monthInfoRequested, this,
            [this](int month) { GroupStart->showBoldDays(MonthCalendar_StartGetMonthInfo(month)); });
    connect(GroupEnd, &PeriodGroup::monthInfoRequested, this,
            [this](int month) { GroupEnd->showBoldDays(MonthCalendar_EndGetMonthInfo(month)); });
    connect(GroupStart->calendar(), &QCalendarWidget::clicked, this, &TFormMain::MonthCalendar_StartClick);
    connect(GroupEnd->calendar(), &QCalendarWidget::clicked, this, &TFormMain::MonthCalendar_EndClick);
    connect(GroupStart->kleiner(), &QPushButton::clicked, this, &TFormMain::BitBtn_StartKleinerClick);
    connect(GroupStart->groesser(), &QPushButton::clicked, this, &TFormMain::BitBtn_StartGroesserClick);
    connect(GroupEnd->kleiner(), &QPushButton::clicked, this, &TFormMain::BitBtn_EndKleinerClick);
    connect(GroupEnd->groesser(), &QPushButton::clicked, this, &TFormMain::BitBtn_EndGroesserClick);
}

// Sets the window for a design width of either kNormalWidth or kDetailsWidth; only the first of
// these gets a size limit.
void TFormMain::applyClientWidth(int width)
{
    // The designed client area scaled by the font; with the details memo shown the window can
    // grow and the memo with it, without it nothing would grow but grey.
    // On a screen too small for it, or made smaller, the client area scrolls.
    const FontScale::Factors f = FontScale::factorsOf(*this);
    const QSize client = f.size({width, kClientHeight});
    const int menu = menuBar()->sizeHint().height();
    // Lifts the limit left by an earlier call with the normal width; otherwise the window could
    // not grow from 632 to 998 when the details are switched on.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    FontScale::scrollWhenSmaller(*this, client, f.size({240, 120}) + QSize(0, menu));
    FontScale::resizeWindow(*this, {width, kClientHeight}, {0, menu});
    // The limit comes after the resize and includes the menu bar: unscaled, with a menu 22 high,
    // it is 632 by 507.
    if (width == kNormalWidth)
        setMaximumSize(client + QSize(0, menu));
}

int TFormMain::HelpPage() const { return Form_Help->HelpPage(); }

// ---- Frame: settings, show, close, menu --------------------------------------------------

void TFormMain::FormCreate()
{
    // The working folder is where earlier versions kept the file: one found there moves over.
    m_settings.load(SettingsDirectory(), QDir::currentPath());
    // A copy taken at start, so the settings have to be loaded first. Hiding the hint later
    // changes HintSetting but neither this copy nor the tool tips already set.
    m_hintDisplay = m_settings.HintSetting;
    if (m_hintDisplay) {
        CheckBox_Data->setToolTip(QStringLiteral("reduced position plot to 30 sec interval"));
        CheckBox_ShowDetails->setToolTip(QStringLiteral("SD-Card parsing information"));
    }
    BoldDaysReady = false;
}

// Qt sends a show event each time the window is shown again, so m_shownOnce limits the centring
// and the start-up step to the first one.
void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Subtracting the window's own centre gives its top left corner: on a free area of 1920 by
        // 1080 at the origin, a 632 by 507 window goes to 959 - 315 = 644 and 539 - 253 = 286.
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        // After the window has appeared, so the information dialog opens over it.
        QMetaObject::invokeMethod(this, &TFormMain::FormShow, Qt::QueuedConnection);
    }
}

// exec() returns only when the information dialog is closed, so the calendars are set after that.
// The date comes from m_time, which lets the TimeSource given to the constructor decide what today
// is.
void TFormMain::FormShow()
{
    if (m_settings.IntroSetting)
        Form_Intro->exec();
    const QDate today = m_time.localNow().date();
    GroupStart->setDay(today);
    GroupEnd->setDay(today);
}

// Settings are saved before the base class handles the event, whichever way the window is closed.
void TFormMain::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TFormMain::FormClose() { m_settings.save(); }

// Goes through close() so that closeEvent runs and the settings are saved, just as with the
// window's own close button.
void TFormMain::Exit1Click() { close(); }

void TFormMain::Short1Click() { Form_Help->exec(); }

void TFormMain::About1Click()
{
    m_dialogs.information(QStringLiteral("Information"), QString::fromLatin1(kAboutText));
}

// Reads the state from the check box instead of taking it from the signal, so the memo and the
// width follow the box however it was changed.
void TFormMain::CheckBox_ShowDetailsClick()
{
    const bool on = CheckBox_ShowDetails->isChecked();
    Memo1->setVisible(on);
    applyClientWidth(on ? kDetailsWidth : kNormalWidth);
}

