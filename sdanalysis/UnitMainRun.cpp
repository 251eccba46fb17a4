// TFormMain, third part: the analysis run behind "Ship-List/ Excel(TM)" and "GoogleEarth(TM)".

#include "UnitMain.h"

#include "AnalysisOutputs.h"
#include "Dialogs.h"
#include "OutputFile.h"
#include "PeriodGroup.h"
#include "TimeSource.h"
#include "InfoDialog.h"
#include "Unit_Reception.h"
#include "Unit_SpreadSheet.h"
#include "ReceptionDiagram.h"

#include <QApplication>
#include <QDir>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QUrl>

namespace {

#ifdef SDANALYSIS_BASIC
constexpr bool kBasic = true;
#else
constexpr bool kBasic = false;
#endif

const QString kInformation = QStringLiteral("Information");

// A time field's text as a whole number.
bool wholeNumber(const QString& text, int& value)
{
    // An empty field or "1.5" fails and leaves 0 in value. Blanks around the digits are accepted
    // and so is a sign, so " 7 " gives 7 and "-5" gives -5; the range of an hour or minute is not
    // checked here.
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

void RealAnalysisOutputs::showHint(TInfoDialog& hint) { hint.exec(); }

void RealAnalysisOutputs::showShipList(TForm_SpreadSheet& form, const TShipDatabase& db, const QString& workDir)
{
    form.ShowModal(db, workDir);
}

// The false result matters: openWritten turns it into a message that names the written path.
bool RealAnalysisOutputs::openDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

void RealAnalysisOutputs::showReception(TForm_Reception& form, const TReceptionRange& range, const QString& period,
                                        const QString& workDir)
{
    form.ShowModal(range, period, workDir);
}

void TFormMain::BitBtn_ExcelClick()
{
    if (DataReady)
        RunAnalysis(RunMode::ShipList);
    else
        m_dialogs.information(kInformation, QString::fromUtf8(kNoDataSpreadsheet));
}

void TFormMain::BitBtn_GoogleClick()
{
    // The hint comes before the DataReady test, so it also appears when there is nothing to
    // analyse yet.
    if (m_hintDisplay)
        m_outputs->showHint(*Form_Hint);
    if (DataReady)
        RunAnalysis(RunMode::Kml);
    else
        m_dialogs.information(kInformation, QString::fromUtf8(kNoDataGoogle));
}

void TFormMain::BitBtn_GpxClick()
{
    if (DataReady)
        RunAnalysis(RunMode::Gpx);
    else
        m_dialogs.information(kInformation, QString::fromUtf8(kNoDataGoogle));
}

void TFormMain::BitBtn_ReceptionClick()
{
    // An empty period text doubles as the mark that no run has completed. RunAnalysis fills it
    // together with m_runRange, so past this test the range is valid.
    if (m_runPeriod.isEmpty())
        return;
    if (!m_receptionReady) {
        // Measured only when asked for: it costs a third of a run. The last run's period is read
        // once more with the reception range on; an interrupted read shows nothing.
        setRunButtonsEnabled(false);
        Label_StopESC->show();
        StopRequested = false;
        Evaluation.ReceptionWanted = true;
        // An interrupted read has already reset the bars inside evaluate. m_receptionReady then
        // stays false while the period is kept, so the next click starts the read again.
        m_receptionReady = evaluate(m_runRange);
        // Evaluation lives on between runs, so the switch goes back at once; otherwise the next
        // ordinary run would pay for the reception range too.
        Evaluation.ReceptionWanted = false;
        if (m_receptionReady)
            showBarsFull();
        Label_StopESC->hide();
        setRunButtonsEnabled(true);
        if (!m_receptionReady)
            return;
    }
    m_settings.makeWorkDir(); // the picture's Save dialog starts there
    m_outputs->showReception(*Form_Reception, Evaluation.Reception, m_runPeriod, m_settings.WorkDir);
}

void TFormMain::setRunButtonsEnabled(bool enabled)
{
    for (QPushButton* b : {BitBtn_SD_Dir, BitBtn_Excel, BitBtn_Google, BitBtn_Gpx})
        b->setEnabled(enabled);
    // This button also needs a completed run, so after an interrupted one it stays grey while the
    // others come back.
    BitBtn_Reception->setEnabled(enabled && !m_runPeriod.isEmpty());
}

void TFormMain::RunAnalysis(RunMode mode)
{
    // The calendars move onto indexed days; the user's hour and minute texts stay.
    const QString texts[4] = {GroupStart->hourText(), GroupStart->minuteText(), GroupEnd->hourText(),
                              GroupEnd->minuteText()};
    // Both click handlers overwrite the time fields with the log's own times, which is why the
    // four texts are saved first and written back afterwards.
    MonthCalendar_StartClick();
    MonthCalendar_EndClick();
    QCoreApplication::processEvents();
    GroupStart->setTimeTexts(texts[0], texts[1]);
    GroupEnd->setTimeTexts(texts[2], texts[3]);
    setRunButtonsEnabled(false);

    int time[4];
    for (int i = 0; i < 4; ++i) {
        // Leaving here, or at the order check below, happens before m_runPeriod is cleared, so the
        // reception diagram of the previous run remains available.
        if (!wholeNumber(texts[i], time[i])) {
            m_dialogs.information(kInformation, QString::fromUtf8(kNotWholeNumbers));
            setRunButtonsEnabled(true);
            return;
        }
    }
    const TRunRange range = RunRangeOf(LogList, GroupStart->day(), time[0], time[1], GroupEnd->day(), time[2], time[3]);
    // Equal times pass; only an end before the start is refused.
    if (range.StartTime > range.EndTime) {
        m_dialogs.information(kInformation, QString::fromUtf8(kEndBeforeStart));
        setRunButtonsEnabled(true);
        return;
    }
    ResetProgressBar_Total();
    // One step more than there are entries is reserved for writing the file. With entries 3 to 5
    // the bar runs from 3 to 6: it shows 5 while the last entry is read, and deliver adds the
    // final step.
    ProgressBar_Total->setMaximum(range.last + 1);
    ProgressBar_Total->setMinimum(range.first);
    ProgressBar_Total->setValue(range.first);
    Label_StopESC->show();
    StopRequested = false;
    // Taken once: a click on the radio buttons while the run works changes the next run only.
    const bool ownTrack = RadioButton_OwnTrack->isChecked();
    // A ship list needs the other ships too, so "Own Track" narrows the evaluation for KML and GPX
    // alone.
    Evaluation.OwnEntryOnly = mode != RunMode::ShipList && ownTrack;
    // Cleared before the evaluation starts, so an interrupted run cannot leave an old period
    // standing beside new evaluation data.
    m_runPeriod.clear();
    m_receptionReady = false;
    if (evaluate(range)) {
        m_runPeriod = ReceptionPeriodText(range.StartTime, range.EndTime);
        m_runRange = range;
        // The period is recorded before the output, so the reception diagram can be opened even if
        // writing the file fails.
        deliver(mode, ownTrack);
    }
    Label_StopESC->hide();
    setRunButtonsEnabled(true);
}

// Reads the range into Evaluation for both RunAnalysis and the reception button. False means
// interrupted: the memo says so, both bars are reset, and the caller must not deliver anything.
bool TFormMain::evaluate(const TRunRange& range)
{
    // Forgets any earlier Escape and ends with this method, so an Escape pressed later during the
    // output does not count as a stop.
    const EscapeWatch escape(*this);
    Evaluation.ReducedData = CheckBox_Data->isChecked();
    Evaluation.Basic = kBasic;
    // Handling events here does more than repaint: without it the Escape key would not reach the
    // event filter while lines are being read. The callback is removed after the run because
    // Evaluation outlives it.
    Evaluation.progress = [this](int32_t line) {
        ProgressBar_Load->setValue(line);
        processEventsThrottled();
    };
    TRunHooks hooks;
    hooks.beforeEntry = [&](int k, const TLogDateTime& e) {
        if (k > range.first) {
            ProgressBar_Total->setValue(k);
            QCoreApplication::processEvents();
        }
        ProgressBar_Load->setMinimum(0);
        ProgressBar_Load->setMaximum(std::max(e.Line_End + 1, 1));
        ProgressBar_Load->setMinimum(std::min(e.Line_Start, e.Line_End + 1));
        ProgressBar_Load->setValue(e.Line_Start);
    };
    // The key filter only sets m_escapeSeen; it becomes a stop request when the run asks. Setting
    // StopRequested directly stops the run as well.
    hooks.stopRequested = [this] {
        if (m_escapeSeen)
            StopRequested = true;
        return StopRequested;
    };
    const TRunOutcome outcome = Session.run(range, hooks, [this](const QStringList& lines) { appendMemo(lines); });
    Evaluation.progress = nullptr;
    if (outcome == TRunOutcome::Interrupted) {
        appendMemo(InterruptMemoLines());
        ResetProgressBar_Load();
        ResetProgressBar_Total();
        return false;
    }
    return true;
}

void TFormMain::deliver(RunMode mode, bool ownTrack)
{
    // Made on the first output; a folder that cannot be made shows as the writer's error.
    m_settings.makeWorkDir();
    if (mode == RunMode::Gpx || mode == RunMode::Kml) {
        const bool gpx = mode == RunMode::Gpx;
        // The step that RunAnalysis reserved beyond the last entry.
        ProgressBar_Total->setValue(ProgressBar_Total->value() + 1);
        // The file name is appended as it is, so WorkDir has to end in a separator.
        const QString path = m_settings.WorkDir + (gpx ? QStringLiteral("SD_Brelix2.gpx") : QStringLiteral("SD_Brelix2.kml"));
        TOutputOptions options;
        options.OwnTrackOnly = ownTrack;
        options.Basic = kBasic;
        // Only the KML writer reports progress here. The load bar is reset first because it
        // changes from log line numbers to item i of n.
        if (!gpx) {
            ResetProgressBar_Load();
            options.progress = [this](int i, int n) {
                ProgressBar_Load->setMaximum(std::max(n, 1));
                ProgressBar_Load->setValue(i);
                processEventsThrottled();
            };
        }
        const TOutputResult written = Session.write(gpx ? TAnalysisOutput::Gpx : TAnalysisOutput::Kml, path, options);
        // Nothing is opened after a failed write, but the run still counts as completed.
        if (!written.Written) {
            m_dialogs.error(QStringLiteral("Error"), written.Message);
            return;
        }
        appendMemo(RunCountMemoLines(Evaluation)
                   << (gpx ? QStringLiteral("GPX-File: ") : QStringLiteral("KML-File: ")) + QDir::toNativeSeparators(path));
        showBarsFull();
        // Lets the full bars be painted before another program or the ship list window takes over.
        QCoreApplication::processEvents();
        openWritten(path);
        return;
    }
    // The ship list writes no file here: the window gets the database itself, and the bars are
    // reset once the call returns.
    appendMemo(RunCountMemoLines(Evaluation));
    showBarsFull();
    QCoreApplication::processEvents();
    m_outputs->showShipList(*Form_SpreadSheet, Evaluation.ShipDatabase, m_settings.WorkDir);
    ResetProgressBar_Load();
    ResetProgressBar_Total();
}

void TFormMain::openWritten(const QString& path)
{
    // Without a program for the file type the click would seem to do nothing: say where it went.
    if (!m_outputs->openDocument(path))
        m_dialogs.information(kInformation, NoOpenerMessage(path));
}

void TFormMain::showBarsFull()
{
    // Uses whatever maximum each bar has at the moment, so it works after line, entry and item
    // counts alike.
    ProgressBar_Load->setValue(ProgressBar_Load->maximum());
    ProgressBar_Total->setValue(ProgressBar_Total->maximum());
    Label_StopESC->hide();
}
