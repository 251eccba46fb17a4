// Draws the eleven help pages of the analysis program (Help_GE1 ... Help_GE11) as PNG files:
// each page shows one step of using the program with a picture of the real window part and a
// short text in the program's own words. make_help_pages.sh turns them into the shipped BMPs.
//
//   sdanalysis-helppages OUTDIR      (run on the offscreen platform)

#include "SampleDialogs.h"
#include "PeriodGroup.h"
#include "TimeSource.h"
#include "UnitMain.h"
#include "InfoDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Size of every page in pixels. The rectangles in drawPage are worked out from these two, with a
// margin of 14 at the left and right.
constexpr int kWidth = 629;
constexpr int kHeight = 454;

// One page before it is drawn. The picture is a finished copy of a widget, so it keeps the state
// the window had at the moment of the grab.
struct Page {
    QString title;
    QStringList text; // paragraphs
    QPixmap picture;
};

QString rmcLine(int day, int h, int m)
{
    // Each arg() fills the lowest marker still open, so the calls must stay in the order hour,
    // minute, second, day, month, year. Seconds, month and year are fixed: day 11 at 6:03 gives
    // 060300 and 110624.
    return QStringLiteral("$GPRMC,%1%2%3,A,5330.1234,N,00815.5000,E,0.1,12.0,%4%5%6,,,A*00")
        .arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(0, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0')).arg(6, 2, 10, QLatin1Char('0')).arg(24, 2, 10, QLatin1Char('0'));
}

// Three days of a sample log in one file, so the index is in time order whatever the
// directory listing order.
void writeSampleLogs(const QString& dir)
{
    QFile f(QDir(dir).filePath(QStringLiteral("240611.LOG")));
    if (!f.open(QIODevice::WriteOnly))
        return;
    // Day 13 is left out, so the sample has a day without data between days that have some.
    for (int day : {11, 12, 14}) {
        for (int i = 0; i < 200; ++i) {
            // Twenty lines an hour, three minutes apart: i = 19 is 06:57, i = 20 is 07:00 and the
            // last, i = 199, is 15:57. Times therefore rise within a day without a jump back.
            f.write(rmcLine(day, 6 + i / 20, (i * 3) % 60).toLatin1() + "\r\n");
            f.write("!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26\r\n");
        }
    }
}

// Paints title bar, picture and text from top to bottom into an image and saves it. The width of
// the unscaled picture decides the layout: above 380 pixels the text goes below it, otherwise
// beside it.
void drawPage(const Page& page, int number, const QString& path)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage has undefined contents, so the background must be filled before anything is
    // painted.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, kWidth, 44, QColor(0, 70, 140));
    QFont titleFont(QStringLiteral("Arial"));
    // Pixel sizes, not point sizes, keep the text in proportion to the fixed page whatever the
    // screen resolution.
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRect(14, 0, kWidth - 120, 44), Qt::AlignVCenter, page.title);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(12);
    p.setFont(small);
    p.drawText(QRect(kWidth - 110, 0, 96, 44), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("Page %1 of 11").arg(number));

    // Picture on the left, text on the right (or below when the picture is wide).
    const QSize room = page.picture.width() > 380 ? QSize(kWidth - 28, 200) : QSize(300, kHeight - 70);
    // The room is a limit, not the final size, and small pictures are enlarged too. A 600 x 400
    // picture has 601 x 200 to fit in and becomes 300 x 200; a 200 x 100 one has 300 x 384 and
    // becomes 300 x 150.
    const QPixmap pic = page.picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QRect picRect(14, 58, pic.width(), pic.height());
    p.drawPixmap(picRect, pic);
    p.setPen(QColor(160, 160, 160));
    // Moved out by one pixel at the top left, so the frame surrounds the picture instead of
    // covering its edge.
    p.drawRect(picRect.adjusted(-1, -1, 0, 0));
    // Must use the same test as the room above, or text and picture overlap. For a picture scaled
    // to 300 x 200, bottom() is 257 and the text below it runs from y = 271 to 444; beside it,
    // right() is 313 and the text runs from x = 331 to 615.
    const QRect textRect = page.picture.width() > 380
        ? QRect(14, picRect.bottom() + 14, kWidth - 28, kHeight - picRect.bottom() - 24)
        : QRect(picRect.right() + 18, 58, kWidth - picRect.right() - 32, kHeight - 70);
    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(12);
    p.setFont(body);
    p.setPen(Qt::black);
    // Paragraphs are parted by a blank line, and line breaks inside a paragraph are kept, which
    // the numbered steps of the first page rely on. Text too long for the rectangle is cut off.
    p.drawText(textRect, Qt::TextWordWrap, page.text.join(QStringLiteral("\n\n")));
    p.end();
    image.save(path);
}

} // namespace

// Takes the real main window through a fixed series of states and grabs a picture at each. The
// order matters: the untouched window comes first, then the sample folder is opened, then the
// details and the scan are shown and put away again, and the remaining pictures are taken while
// the page list is built.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString out = QCoreApplication::arguments().value(1, QStringLiteral("."));
    // Deleted with its contents when main returns. Declared before the form, it is destroyed after
    // it, so the form has its files to the end.
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    // Settings and outputs of this run stay in the temporary folder, not in the user's home.
    qputenv("HOME", work.path().toLocal8Bit());
    // Set as well as HOME, because a value already in the environment would take precedence over
    // the .config folder below HOME. Both must be in place before the form is constructed.
    qputenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral(".config")).toLocal8Bit());
    // The relative name lands in the temporary folder made current above. The file is closed, and
    // so fully written, before the form is constructed.
    QFile ini(QStringLiteral("SD_Ana.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Hint]\r\nHINT=TRUE\r\n[Intro]\r\nINTRO=FALSE\r\n");
    ini.close();
    // The logs get a folder of their own, apart from the settings file.
    QDir(work.path()).mkdir(QStringLiteral("SD"));
    writeSampleLogs(work.filePath(QStringLiteral("SD")));

    RealTimeSource time;
    SampleDialogs dialogs;
    TFormMain form(time, dialogs);
    form.show();
    QCoreApplication::processEvents();
    // Both groups are reached through a child widget, so the pictures depend on these two staying
    // direct children of their group.
    QWidget* dirGroup = form.Edit_SD_Dir->parentWidget();
    QWidget* analysis = form.BitBtn_Excel->parentWidget();
    // Taken before a folder is chosen; the first two pages need this empty state, which cannot be
    // had again after the click below.
    const QPixmap before = form.grab();
    const QPixmap dirBefore = dirGroup->grab();

    // Has to be set before the click handler is called, as the folder to be read.
    dialogs.directory = work.filePath(QStringLiteral("SD"));
    form.BitBtn_SD_DirClick();
    // Replaces the name of the temporary folder in the pictures with a typical card path. It is
    // only display text here and comes after the handler has run.
    form.Edit_SD_Dir->setText(QStringLiteral("/media/SDCARD/"));
    QCoreApplication::processEvents();
    // Ticked for a single grab and unticked again below. The events in between let the window take
    // its new layout before it is copied.
    form.CheckBox_ShowDetails->click();
    QCoreApplication::processEvents();
    const QPixmap details = form.grab();
    form.CheckBox_ShowDetails->click();
    // A scan in progress, as it looks half way.
    form.ProgressBar_Load->setValue(form.ProgressBar_Load->maximum() / 2);
    // No file is being read at this point: bars and label are set by hand for one grab, and the
    // label is hidden again straight after it.
    form.ProgressBar_Total->setValue(1);
    form.Label_StopESC->show();
    const QPixmap dirScanning = dirGroup->grab();
    form.Label_StopESC->hide();

    // The position in this list gives the file and page number, while the titles count one lower:
    // the second page is headed "1.". The number of entries must stay at the 11 that drawPage
    // prints. Pictures grabbed inside the list show the window after loading, with the details
    // closed; earlier states come from the saved copies. grab() also renders widgets that are not
    // on screen, so the hint and the intro need not be open.
    const QList<Page> pages{
        {QStringLiteral("SD-Card AIS-Analysis: How To"),
         {QStringLiteral("This program reads the log files (*.LOG) of the transponder's SD card."),
          QStringLiteral("1. \"Open\" the SD-Card directory.\n2. Watch the files being read.\n3. Pick the start "
                         "and end day on the calendars: only bold days have AIS data.\n4. Set hour and minute.\n"
                         "5. Choose \"Own Track\" or \"All Vessel Tracks\".\n6. Press \"Ship-List\" or "
                         "\"GoogleEarth(TM)\"."),
          QStringLiteral("Use \"Next  >\" to step through the pages.")},
         before},
        {QStringLiteral("1. Select SD-Card Directory"),
         {QStringLiteral("Insert the SD card and press \"Open\"."),
          QStringLiteral("In the \"Select SD-Card\" dialog choose the folder that holds the log files. "
                         "Every file ending in .LOG (or .log) in that folder is read."),
          QStringLiteral("If there is none, the program says \"No AIS (*.LOG) files found!\".")},
         dirBefore},
        {QStringLiteral("2. Reading the log files"),
         {QStringLiteral("The upper bar shows the position within the current file, the lower bar the files done."),
          QStringLiteral("\"Stop  with <ESC>\": press Escape to stop reading. The details then show "
                         "\"USER  INTERRUPT  :  SD-Read stopped!\" and the output buttons stay disabled."),
          QStringLiteral("Large cards take a few seconds; the window stays usable.")},
         dirScanning},
        {QStringLiteral("3. Days with data"),
         {QStringLiteral("After reading, the days that have AIS data are shown bold on both calendars."),
          QStringLiteral("\"* Only bold days have AIS data\""),
          QStringLiteral("The first day found is proposed as start and end, with its first and last time.")},
         form.GroupStart->grab()},
        {QStringLiteral("4. Select Start : Date and Time"),
         {QStringLiteral("Click a bold day on the START calendar. A day without data moves to the next day "
                         "with data."),
          QStringLiteral("\"<\" and \">\" step one month back or forward."),
          QStringLiteral("\"Hour:\" and \"Minute:\" set the start time; the arrows wrap around.")},
         form.GroupStart->grab()},
        {QStringLiteral("5. Select End : Date and Time"),
         {QStringLiteral("Click the last day on the END calendar. A day without data moves back to the last "
                         "day with data before it."),
          QStringLiteral("If the end is before the start, the start follows the end (and the other way round)."),
          QStringLiteral("\">\" on the END calendar goes to the last day of the next month.")},
         form.GroupEnd->grab()},
        {QStringLiteral("6. AIS Data Analysis"),
         {QStringLiteral("\"Own Track\": only the own vessel's track."),
          QStringLiteral("\"All Vessel Tracks\": the own vessel and every vessel received."),
          QStringLiteral("\"Reduced Data\": positions plotted at most every 30 seconds, for smaller files.")},
         analysis->grab()},
        {QStringLiteral("7. Ship-List"),
         {QStringLiteral("\"Ship-List/ Excel(TM)\" lists every vessel received in the chosen period: "
                         "MMSI, name, call sign, type, dimensions and last position."),
          QStringLiteral("With a spreadsheet program installed, the list is also handed to it as a workbook.")},
         form.BitBtn_Excel->grab()},
        {QStringLiteral("8. GoogleEarth(TM)"),
         {QStringLiteral("\"GoogleEarth(TM)\" writes the tracks of the period into a KML file and opens it in "
                         "the globe viewer."),
          QStringLiteral("For useful animation choose not more than 12 hours per track. For the own track "
                         "only, any period can be chosen."),
          QStringLiteral("The hint is shown before each run until \"Hide this next time\" is ticked.")},
         form.Form_Hint->grab()},
        {QStringLiteral("9. Show Analysis Details"),
         {QStringLiteral("Tick \"Show Analysis Details\" to see \"SD-Card Logging-File Details:\" beside the window: "
                         "the files, their line counts and, for every day found, its first and last time "
                         "and its lines.")},
         details},
        {QStringLiteral("10. Settings and help"),
         {QStringLiteral("The program keeps two settings in SD_Ana.ini in its configuration folder (~/.config/sdanalysis): "
                         "INTRO (the information at start) and HINT (the hint before a GoogleEarth(TM) run "
                         "and the tool tips)."),
          QStringLiteral("\"Do not show this again\" and \"Hide this next time\" take effect at the next start."),
          QStringLiteral("Help > \"How To\" opens these pages, Help > \"About\" shows the version. "
                         "File > \"Exit\" ends the program.")},
         form.Form_Intro->grab()},
    };
    // Indexes start at 0 and pages at 1: i = 0 writes Help_GE1.png with "Page 1 of 11", i = 10
    // writes Help_GE11.png.
    for (int i = 0; i < pages.size(); ++i)
        drawPage(pages[i], i + 1, QDir(out).filePath(QStringLiteral("Help_GE%1.png").arg(i + 1)));
    form.close();
    return 0;
}
