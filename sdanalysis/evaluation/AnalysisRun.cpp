/*
 * Turns a chosen period into a span of index entries and feeds those entries to the evaluation one
 * by one. RunRangeOf() picks the span by whole days and keeps the exact times beside it; the
 * reading then gets those times to narrow each entry. RunRangeHasDays() tells whether the span
 * means anything and belongs before EvaluateRunRange(), which does not check it.
 */
#include "AnalysisRun.h"

#include "LogCalendar.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kSeparatorLine(40, QLatin1Char('='));

// Made the way the log's own times are made, so a bound and a fix at hh:mm:00 of the same
// minute are the same value and the fix belongs in the period.
double TimeOf(const QDate& day, int hour, int minute) { return DayTimeValue(DayOfDate(day), hour * 3600 + minute * 60); }

} // namespace

// Expects the list in ascending order of days. With logged days 3, 5 and 9, a period from day 4 to
// day 8 gives first = last = 1.
TRunRange RunRangeOf(const TLogList& list, const QDate& startDay, int startHour, int startMinute,
                     const QDate& endDay, int endHour, int endMinute)
{
    TRunRange r;
    const double start = DayOfDate(startDay), end = DayOfDate(endDay);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].LogDate >= start) {
            r.first = int(i);
            break;
        }
    }
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and
    // an empty list is never entered.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].LogDate <= end) {
            r.last = int(i);
            break;
        }
    }
    r.StartTime = TimeOf(startDay, startHour, startMinute);
    r.EndTime = TimeOf(endDay, endHour, endMinute);
    return r;
}

bool RunRangeHasDays(const TLogList& list, const TRunRange& range)
{
    // The whole part of a time value is its day, the unit LogDate is compared in.
    const double startDay = std::floor(range.StartTime), endDay = std::floor(range.EndTime);
    return std::any_of(list.begin(), list.end(),
                       [&](const TLogDateTime& e) { return e.LogDate >= startDay && e.LogDate <= endDay; });
}

TRunOutcome EvaluateRunRange(TShipListEvaluation& eval, const TSD_Info& info, const TLogList& list,
                             const TRunRange& range, const TRunHooks& hooks)
{
    const auto read = [&](int k, bool reset) {
        const TLogDateTime& e = list[size_t(k)];
        if (hooks.beforeEntry)
            hooks.beforeEntry(k, e);
        // Preset to the entry's start, so the whole entry counts as lost unless ReadLogRange()
        // names a later line.
        int32_t firstLost = e.Line_Start;
        const bool read = eval.ReadLogRange(info.DirectoryName + info.FileListe.value(e.File_Index), e.Line_Start,
                                            e.Line_End, range.StartTime, range.EndTime, reset, &firstLost);
        if (hooks.afterEntry)
            hooks.afterEntry(k, e);
        if (!read && hooks.unreadable)
            hooks.unreadable(k, e, firstLost);
    };
    if (list.empty())
        return TRunOutcome::Completed;
    eval.InPeriod = false;
    // Read without looking at range.last, and the only entry read with reset, which the later ones
    // must not repeat.
    read(range.first, true);
    TRunOutcome outcome = TRunOutcome::Completed;
    for (int k = range.first + 1; k <= range.last; ++k) {
        read(k, false);
        // Asked between entries, so a stop never cuts one short. A stop after the last entry still
        // gives Interrupted.
        if (hooks.stopRequested && hooks.stopRequested()) {
            outcome = TRunOutcome::Interrupted;
            break;
        }
    }
    eval.closeLogFile(); // files are open for one run only
    return outcome;
}

QStringList RunEntryMemoLines(const QString& fileName, const TLogDateTime& entry)
{
    return {kSeparatorLine, QStringLiteral("Log-File: ") + ListingName(fileName),
            QStringLiteral("-Start-Line: %1").arg(entry.Line_Start), QStringLiteral("-End-Line  : %1").arg(entry.Line_End)};
}

QString RunUnreadableMemoLine(const QString& fileName, const TLogDateTime& entry, int32_t firstLost)
{
    return QStringLiteral("-Read error: %1, lines %2 to %3 skipped")
        .arg(ListingName(fileName))
        .arg(firstLost)
        .arg(entry.Line_End);
}

QStringList RunCountMemoLines(const TShipListEvaluation& eval)
{
    return {kSeparatorLine, QStringLiteral("-Number Static : %1").arg(eval.StaticCount),
            QStringLiteral("-Number Dynam. : %1").arg(eval.DynamicCount)};
}
