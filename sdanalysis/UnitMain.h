#pragma once
// The main window of the analysis program: choosing and indexing a directory of SD-card logs,
// the period calendars, the analysis buttons, the settings file and the help and info windows.

#include "AnalysisSettings.h"
#include "AnalysisSession.h"
#include "Unit_ShipList.h"
#include "LogCalendar.h"
#include "LogIndex.h"

#include <QMainWindow>

#include <memory>

class AnalysisOutputs;
struct TRunRange;
class TForm_SpreadSheet;

class Dialogs;
class PeriodGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TForm_Help;
class TForm_Reception;
class TInfoDialog;
class TimeSource;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    TFormMain(TimeSource& time, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TFormMain() override;

    void ResetProgressBar_Load();
    void ResetProgressBar_Total();

    // Handlers, public so the menu, the buttons and tests reach the same code.
    void BitBtn_SD_DirClick();
    void CheckBox_ShowDetailsClick();
    void About1Click();
    void Short1Click();
    void Exit1Click();
    void BitBtn_ExcelClick();
    void BitBtn_GoogleClick();
    void BitBtn_GpxClick();
    void BitBtn_ReceptionClick();
    enum class RunMode { ShipList, Kml, Gpx };
    void RunAnalysis(RunMode mode);
    TBoldDay_List MonthCalendar_StartGetMonthInfo(int month);
    TBoldDay_List MonthCalendar_EndGetMonthInfo(int month);
    void AdjustStartToLog();
    void AdjustEndToLog();
    void MonthCalendar_StartClick();
    void MonthCalendar_EndClick();
    void BitBtn_StartKleinerClick();
    void BitBtn_StartGroesserClick();
    void BitBtn_EndKleinerClick();
    void BitBtn_EndGroesserClick();

    // The hint dialog, the ship list window and the document opener a run ends in (tests put a
    // double here).
    void setOutputs(AnalysisOutputs& outputs) { m_outputs = &outputs; }

    // State the later analysis steps read: the folder, its index and the evaluation are the
    // analysis session's, shared with the batch mode.
    TAnalysisSession Session;
    TSD_Info& SD_Info = Session.Info;
    TLogList& LogList = Session.LogList;
    bool DataReady = false;
    bool BoldDaysReady = false;
    bool StopRequested = false;
    TShipListEvaluation& Evaluation = Session.Evaluation; // kept between runs
    AnalysisSettings& settings() { return m_settings; }
    bool hintDisplay() const { return m_hintDisplay; }
    int HelpPage() const;

    // Controls, named as the user sees them.
    QLineEdit* Edit_SD_Dir;
    QPushButton* BitBtn_SD_Dir;
    QProgressBar* ProgressBar_Load;
    QProgressBar* ProgressBar_Total;
    QLabel* Label_StopESC;
    QPlainTextEdit* Memo1;
    PeriodGroup* GroupStart;
    PeriodGroup* GroupEnd;
    QRadioButton* RadioButton_OwnTrack;
    QRadioButton* RadioButton_AllTracks;
    QPushButton* BitBtn_Excel;
    QPushButton* BitBtn_Google;
    QPushButton* BitBtn_Gpx;
    QPushButton* BitBtn_Reception; // after a completed run: the reception-range diagram
    QCheckBox* CheckBox_Data;
    QCheckBox* CheckBox_ShowDetails;
    TForm_SpreadSheet* Form_SpreadSheet;
    TForm_Help* Form_Help;
    TInfoDialog* Form_Hint;
    TInfoDialog* Form_Intro;
    TForm_Reception* Form_Reception;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void buildMenu();
    QWidget* buildDirectoryGroup(QWidget* parent);
    QWidget* buildAnalysisGroup(QWidget* parent);
    void connectCalendars();
    void applyClientWidth(int width);
    void showCalendarDays(const TCalendarDays& days, bool startFirst);
    void stepStartMonth(QDate (*step)(const QDate&));
    void stepEndMonth(QDate (*step)(const QDate&));

    // The parts of a scan.
    void endScanWithMessage();
    void runScan();
    void finishScan(const LogScanResult& result);
    void proposeFirstPeriod();
    void appendMemo(const QStringList& lines);
    void processEventsThrottled();

    // The parts of a run.
    void setRunButtonsEnabled(bool enabled);
    bool evaluate(const TRunRange& range);
    // `ownTrack`: "Own Track" as it was when the run started (the evaluation kept only entry 0).
    void deliver(RunMode mode, bool ownTrack);
    void openWritten(const QString& path);
    void showBarsFull();

    // Escape anywhere in the program counts while one of these lives (a scan or a run).
    class EscapeWatch {
    public:
        explicit EscapeWatch(TFormMain& form);
        ~EscapeWatch();

    private:
        TFormMain& m_form;
    };

    TimeSource& m_time;
    Dialogs& m_dialogs;
    std::unique_ptr<AnalysisOutputs> m_realOutputs;
    AnalysisOutputs* m_outputs;
    AnalysisSettings m_settings;
    bool m_hintDisplay = false;
    bool m_shownOnce = false;
    bool m_escapeSeen = false;
    qint64 m_lastEvents = 0;
    QString m_runPeriod; // of the last completed run, for the reception diagram
    TRunRange m_runRange; // of the last completed run: the reception range is worked out on demand
    bool m_receptionReady = false; // Evaluation.Reception holds the last run's reception range
};
