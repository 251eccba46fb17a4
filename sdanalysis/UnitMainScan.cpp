// TFormMain, second half: the directory scan and the two period calendars.

#include "UnitMain.h"

#include "Dialogs.h"
#include "PeriodGroup.h"
#include "TimeSource.h"
#include "AnalysisRun.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kNoFiles = QString::fromUtf8(kNoLogFiles);
constexpr int kEventIntervalMs = 50; // how often a running scan lets the window repaint

void resetBar(QProgressBar* bar)
{
    // The minimum has to go first: QProgressBar ignores a value outside its range, so on a bar
    // running from 200 to 500 a plain setValue(0) would do nothing. Handling events at the end
    // means that other handlers may run during a reset.
    bar->setMinimum(0);
    bar->setValue(0);
    bar->setMaximum(100);
    QCoreApplication::processEvents();
}

} // namespace

void TFormMain::ResetProgressBar_Load() { resetBar(ProgressBar_Load); }

void TFormMain::ResetProgressBar_Total() { resetBar(ProgressBar_Total); }

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    // While a scan or a run works, Escape anywhere in the program asks it to stop. The key still goes on,
    // so it closes a message box as usual.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_escapeSeen = true;
    // One key press can pass here several times on its way up the widgets; that does no harm, as
    // it only sets a flag.
    return QMainWindow::eventFilter(watched, event);
}

TFormMain::EscapeWatch::EscapeWatch(TFormMain& form) : m_form(form)
{
    // An Escape left over from an earlier scan or run must not stop the new one at its first
    // check.
    m_form.m_escapeSeen = false;
    // Installed on the application, not on the window, so the key counts whichever of the
    // program's windows has the focus.
    qApp->installEventFilter(&m_form);
}

// Watches must not be nested: the end of an inner one would remove the filter that the outer one
// still needs.
TFormMain::EscapeWatch::~EscapeWatch() { qApp->removeEventFilter(&m_form); }

void TFormMain::appendMemo(const QStringList& lines)
{
    if (!lines.isEmpty())
        Memo1->appendPlainText(lines.join(QLatin1Char('\n')));
}

void TFormMain::processEventsThrottled()
{
    // With the last pass at 1000 ms, a call at 1030 returns at once and one at 1050 handles
    // events. The time is stored before the events are handled, so a nested call from a handler
    // does not start another pass straight away.
    const qint64 now = m_time.elapsedMs();
    if (now - m_lastEvents < kEventIntervalMs)
        return;
    m_lastEvents = now;
    QCoreApplication::processEvents();
}

void TFormMain::BitBtn_SD_DirClick()
{
    // Override cursors are stacked, so every way out must restore exactly once: the cancelled
    // dialog below, endScanWithMessage or finishScan.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResetProgressBar_Load();
    ResetProgressBar_Total();
    StopRequested = false;
    const QString chosen = m_dialogs.existingDirectory(QStringLiteral("Select SD-Card"), SD_Info.DirectoryName);
    // Cancelling leaves the earlier index and DataReady untouched; only the bars have been reset
    // by then.
    if (chosen.isEmpty()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // From here on Escape counts, until the scan has ended one way or the other.
    const EscapeWatch escape(*this);
    // The folder is kept with one closing slash: "E:/LOG" becomes "E:/LOG/", while "E:/" stays as
    // it is. Only the edit field shows native separators.
    SD_Info.DirectoryName = chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/');
    Edit_SD_Dir->setText(QDir::toNativeSeparators(SD_Info.DirectoryName));
    Label_StopESC->show();
    BitBtn_Excel->setEnabled(false);
    BitBtn_Google->setEnabled(false);
    BitBtn_Gpx->setEnabled(false);
    BitBtn_SD_Dir->setEnabled(false);
    // Goes false before the list is emptied. Events are handled during the scan, and the calendar
    // handlers rely on this flag before they index into LogList.
    DataReady = false;
    LogList.clear();
    SD_Info.FileListe.clear();
    if (!FindLogFiles(SD_Info.DirectoryName, SD_Info.FileListe)) {
        endScanWithMessage();
        return;
    }
    Memo1->setPlainText(SD_Info.FileListe.join(QLatin1Char('\n')));
    appendMemo({FileCountMemoLine(int(SD_Info.FileListe.size()))});
    ProgressBar_Total->setMaximum(int(SD_Info.FileListe.size()));
    ProgressBar_Total->setValue(1);
    QCoreApplication::processEvents();
    runScan();
}

// Shared end for a folder without log files and for a failed load. The analysis buttons stay
// disabled, since DataReady is false in both cases.
void TFormMain::endScanWithMessage()
{
    m_dialogs.information(QStringLiteral("Information"), kNoFiles);
    QApplication::restoreOverrideCursor();
    Label_StopESC->hide();
    BitBtn_SD_Dir->setEnabled(true);
}

// Runs inside the caller's EscapeWatch, which is what lets stopRequested see the key.
void TFormMain::runScan()
{
    LogScanHooks hooks;
    hooks.fileLoaded = [this](int f, int n) {
        ProgressBar_Load->setValue(0);
        ProgressBar_Load->setMaximum(std::max(n, 1)); // a range of 0 would make Qt's bar spin
        appendMemo({FileLinesMemoLine(f, n)});
        QCoreApplication::processEvents();
        // Events have just been handled, so the throttle interval starts afresh from here.
        m_lastEvents = m_time.elapsedMs();
    };
    hooks.probed = [this](int cur) {
        // The bar moves only when the throttle below is due to let it repaint; setting it for
        // every probe in between would be wasted work.
        if (m_time.elapsedMs() - m_lastEvents >= kEventIntervalMs)
            ProgressBar_Load->setValue(cur);
        processEventsThrottled();
    };
    hooks.fileDone = [this](int done) { ProgressBar_Total->setValue(done); };
    // Turns a seen Escape into a lasting stop request, which the next button click resets.
    hooks.stopRequested = [this] {
        if (m_escapeSeen)
            StopRequested = true;
        return StopRequested;
    };
    const LogScanResult result = Session.scan(m_time.localNow().date().year(), hooks);
    if (result.outcome == LogScanOutcome::LoadFailed) {
        endScanWithMessage();
        return;
    }
    finishScan(result);
}

void TFormMain::finishScan(const LogScanResult& result)
{
    if (result.outcome == LogScanOutcome::Interrupted) {
        appendMemo(InterruptMemoLines());
        ResetProgressBar_Load();
        ResetProgressBar_Total();
    } else {
        appendMemo(LogListMemoLines(LogList));
        // Without a usable time the list is still written to the memo, but the buttons stay off
        // and DataReady stays false.
        if (result.foundTime) {
            DataReady = true;
            BitBtn_Excel->setEnabled(true);
            BitBtn_Google->setEnabled(true);
            BitBtn_Gpx->setEnabled(true);
            ProgressBar_Load->setValue(ProgressBar_Load->maximum());
            ProgressBar_Total->setValue(ProgressBar_Total->maximum());
        } else {
            ResetProgressBar_Load();
            ResetProgressBar_Total();
        }
    }
    Label_StopESC->hide();
    BitBtn_SD_Dir->setEnabled(true);
    // An interrupted scan comes through here as well. If it left entries, the calendars show the
    // first one, yet their click handlers do nothing while DataReady is false.
    if (!LogList.empty())
        proposeFirstPeriod();
    QApplication::restoreOverrideCursor();
}

void TFormMain::proposeFirstPeriod()
{
    // Set before the days change and the month signals go out, because the bold-day queries pass
    // this flag on. The list must not be empty, as the first entry is used unchecked.
    BoldDaysReady = true;
    const TLogDateTime& first = LogList.front();
    GroupStart->setDay(DateOfValue(first.LogDateTime_Start));
    GroupEnd->setDay(DateOfValue(first.LogDateTime_End));
    // The shown months may not have changed, so ask for their bold days again.
    emit GroupStart->monthInfoRequested(GroupStart->calendar()->monthShown());
    emit GroupEnd->monthInfoRequested(GroupEnd->calendar()->monthShown());
    GroupStart->setTimeFields(first.LogDateTime_Start);
    GroupEnd->setTimeFields(first.LogDateTime_End);
}

// ---- Calendars ------------------------------------------------------------------------------

TBoldDay_List TFormMain::MonthCalendar_StartGetMonthInfo(int month)
{
    // The flag true asks for the start calendar's days; the end calendar's query differs only in
    // passing false.
    return BoldDaysOfMonth(LogList, month, true, BoldDaysReady);
}

TBoldDay_List TFormMain::MonthCalendar_EndGetMonthInfo(int month)
{
    return BoldDaysOfMonth(LogList, month, false, BoldDaysReady);
}

void TFormMain::AdjustStartToLog()
{
    if (LogList.empty())
        return;
    // The result is used directly as an index, hence the test for an empty list above. The entry
    // then supplies both the day and the time fields.
    const TLogDateTime& e = LogList[AdjustStartEntry(LogList, GroupStart->day())];
    GroupStart->setDay(DateOfValue(e.LogDateTime_Start));
    GroupStart->setTimeFields(e.LogDateTime_Start);
}

void TFormMain::AdjustEndToLog()
{
    if (LogList.empty())
        return;
    const TLogDateTime& e = LogList[AdjustEndEntry(LogList, GroupEnd->day())];
    // The end side takes the entry's end time, so a log running past midnight puts this calendar
    // on the later day.
    GroupEnd->setDay(DateOfValue(e.LogDateTime_End));
    GroupEnd->setTimeFields(e.LogDateTime_End);
}

void TFormMain::MonthCalendar_StartClick()
{
    if (!DataReady)
        return;
    // Both days go in and both come back, so a click on one calendar can also move the other.
    // RunAnalysis uses the two click handlers in the same way before it reads the period.
    showCalendarDays(StartCalendarClick(LogList, GroupStart->day(), GroupEnd->day()), true);
}

void TFormMain::MonthCalendar_EndClick()
{
    if (!DataReady)
        return;
    showCalendarDays(EndCalendarClick(LogList, GroupStart->day(), GroupEnd->day()), false);
}

void TFormMain::showCalendarDays(const TCalendarDays& days, bool startFirst)
{
    // The clicked calendar first, a repaint, then the other one.
    const auto showStart = [&] {
        // The entry numbers index LogList unchecked; the callers' DataReady test is what keeps an
        // emptied list away from here.
        GroupStart->setDay(days.start);
        GroupStart->setTimeFields(LogList[days.startEntry].LogDateTime_Start);
    };
    const auto showEnd = [&] {
        GroupEnd->setDay(days.end);
        GroupEnd->setTimeFields(LogList[days.endEntry].LogDateTime_End);
    };
    startFirst ? showStart() : showEnd();
    QCoreApplication::processEvents();
    startFirst ? showEnd() : showStart();
}

void TFormMain::stepStartMonth(QDate (*step)(const QDate&))
{
    if (!DataReady)
        return;
    // The order matters: the stepped day is set first because AdjustStartToLog reads it back to
    // find an indexed entry, and the click handler then settles both calendars from that result.
    GroupStart->setDay(step(GroupStart->day()));
    AdjustStartToLog();
    MonthCalendar_StartClick();
}

void TFormMain::stepEndMonth(QDate (*step)(const QDate&))
{
    if (!DataReady)
        return;
    // Same sequence for the end side, with the end day stepped and the click handler called last.
    GroupEnd->setDay(step(GroupEnd->day()));
    AdjustEndToLog();
    MonthCalendar_EndClick();
}

// The four arrow buttons differ only in the side and in the step function handed over.
void TFormMain::BitBtn_StartKleinerClick() { stepStartMonth(StartPreviousMonth); }

void TFormMain::BitBtn_StartGroesserClick() { stepStartMonth(StartNextMonth); }

void TFormMain::BitBtn_EndKleinerClick() { stepEndMonth(EndPreviousMonth); }

void TFormMain::BitBtn_EndGroesserClick() { stepEndMonth(EndNextMonth); }
