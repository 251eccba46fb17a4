#pragma once
// The log evaluation: lines of SD-card logs in, the ship database out. Every position is stamped
// with the time of the latest $GPRMC or ZDA sentence before it, and a sentence only counts while
// that time lies inside the chosen period. No windows: the main window and the batch mode drive
// it range by range.

#include "ReceptionRange.h"
#include "ShipDatabase.h"

#include "LogFragments.h"
#include "LogLine.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

bool IsValidPosition(const AnalysisCodec::TDynamic& d);
bool IsValidStatic(const AnalysisCodec::TStatic& s);

// The evaluation state that lives for the program's lifetime: the database, the counters and
// the log's clock. The first range of every run (Reset) empties the database and the counters.
class LogFileLines;

class TShipListEvaluation {
public:
    TShipListEvaluation();
    ~TShipListEvaluation();

    TShipDatabase ShipDatabase;
    int32_t StaticCount = 0;  // stored static reports
    int32_t DynamicCount = 0; // decoded position reports inside the period, valid or not
    bool InPeriod = false;    // the caller clears it before the first range of a run
    bool SawPeriodTime = false; // a time sentence inside the period was read in this run
    double LogTime = 0;
    std::string LogTimeText;  // replaced by in-period time sentences only, never cleared
    bool OwnFromVDO = false;
    // Reports per direction and the greatest range, gathered in the same pass while
    // ReceptionWanted is set (it costs a third of a run); emptied with the database.
    TReceptionRange Reception;
    bool ReceptionWanted = false;

    bool ReducedData = true; // "Reduced Data": at most one point per 30 s of log time per vessel
    bool Basic = false;      // sdanalysis-basic: an other vessel's static report sets every field
    // Only entry 0 is wanted ("Own Track" KML): reports that cannot reach entry 0 are counted
    // but not stored. Entry 0 and the counters come out as in a full run.
    bool OwnEntryOnly = false;

    // Called with the line number every few thousand lines, so a window can move its bar and
    // keep repainting without a round per line.
    std::function<void(int32_t line)> progress;
    static constexpr int32_t kProgressLines = 4096;

    // Evaluates lines LineStart..LineEnd of one log file. False, reading nothing, when the file
    // cannot be opened or LineEnd lies beyond its last line (it shrank since the scan); false
    // too when a read fails on the way (the rest of the range is skipped). `firstLost`, when
    // given, gets the first line that was not evaluated (LineEnd + 1 after a complete read).
    bool ReadLogRange(const QString& fileName, int32_t LineStart, int32_t LineEnd, double StartTime, double EndTime,
                      bool Reset, int32_t* firstLost = nullptr);

    // Closes the file the last range was read from (the run's end).
    void closeLogFile();

    void ClearShipEntry(int index);
    void reset();

    // One line; `fragments` holds the range's stored first fragment.
    void evaluateLine(std::string_view line, double StartTime, double EndTime, TLogFragments& fragments);

private:
    void timeSentence(bool read, double value, double StartTime, double EndTime, bool rmc);
    void ownTrackPoint();
    void ownFixForReception();
    void receptionReport(const AnalysisCodec::TReportHead& head, bool own);
    void positionReport(std::string_view payload, int msgId, bool own);
    void staticReport(std::string_view payload, int msgId, bool own, bool twoFragments);
    void safetyReport(std::string_view payload);
    int findOrAppend(uint32_t mmsi);
    int appendEntry(uint32_t mmsi);
    int ownEntry();
    // With OwnEntryOnly: the report of `mmsi` would land in another entry than 0.
    bool skipsOtherEntry(uint32_t mmsi) const;
    // Entry 0 exists and holds `mmsi` (its text, as the decoders write it).
    bool isOwnMmsi(uint32_t mmsi) const;
    void appendPoint(int index, const AnalysisCodec::TDynamic& point);
    void appendPoint(int index, const AnalysisCodec::TPlotPoint& point);
    bool logTimeIsISO();

    // Entries from 1 on by MMSI, open addressing: their MMSI never changes once set, unlike
    // entry 0's (own reports rewrite it), which is compared by its text.
    class MmsiIndex {
    public:
        int find(uint32_t mmsi) const;
        void insert(uint32_t mmsi, int index);
        void clear();

    private:
        std::vector<uint64_t> m_slots; // (MMSI + 1) << 32 | entry, 0 = free
        size_t m_count = 0;
    };

    TFieldViews m_fields;
    MmsiIndex m_byMmsi;
    // The file of the previous range, kept open while a run reads further ranges of it, so its
    // line breaks are counted once per run and not once per range.
    std::unique_ptr<LogFileLines> m_file;
    QString m_fileName;
    // Per entry the log time of its last track point (NaN while the track is empty): the
    // reduction test reads this small array instead of each vessel's record and track.
    std::vector<double> m_lastPointTime;
    // Whether LogTimeText is the ISO text of LogTime (then the points need not keep it), checked
    // once per time sentence.
    std::string m_checkedTimeText;
    double m_checkedTime = -1;
    bool m_timeIsISO = false;
    // Entry 0's MMSI text as last compared, and its number when the text is one.
    mutable std::string m_ownMmsiText;
    mutable uint32_t m_ownMmsi = 0;
    mutable bool m_ownMmsiValid = false;
};
