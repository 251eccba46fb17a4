/*
 * Maps calendar days to entries of the date index and back, without keeping state. A click snaps
 * the clicked side to an entry first and then the other side, whose day may come from the first
 * result. The searches expect entries in ascending order of LogDate, which they compare with whole
 * day numbers.
 */
#include "LogCalendar.h"

#include "LogLine.h"

namespace {

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

QDate DateOfValue(double value)
{
    const TDateTimeParts p = DecodeDateTimeValue(value);
    return QDate(p.year, p.month, p.day);
}

int32_t DayOfDate(const QDate& date) { return DayNumber(date.year(), date.month(), date.day()); }

QString HourText(double value) { return QString::number(DecodeDateTimeValue(value).hour); }

QString MinuteText(double value) { return QStringLiteral("%1").arg(DecodeDateTimeValue(value).minute, 2, 10, QLatin1Char('0')); }

TBoldDay_List BoldDaysOfMonth(const TLogList& list, int month, bool useStart, bool boldDaysReady)
{
    if (!boldDaysReady)
        return {};
    // The leading 0 lets back() work from the start and lets day 1 in: days 3, 3, 5, 4 give 0, 3,
    // 5.
    TBoldDay_List days{0};
    for (const TLogDateTime& e : list) {
        const QDate d = DateOfValue(useStart ? e.LogDateTime_Start : e.LogDateTime_End);
        if (d.month() == month && uint32_t(d.day()) > days.back())
            days.push_back(uint32_t(d.day()));
    }
    return days;
}

size_t AdjustStartEntry(const TLogList& list, const QDate& d)
{
    const double day = DayOfDate(d);
    if (day < list.front().LogDate)
        return 0;
    if (day > list.back().LogDate)
        return list.size() - 1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].LogDate >= day)
            return i;
    }
    return list.size() - 1;
}

size_t AdjustEndEntry(const TLogList& list, const QDate& d)
{
    const double day = DayOfDate(d);
    if (day > list.back().LogDate)
        return list.size() - 1;
    if (day >= list.front().LogDate) {
        // Searched from the back, so among entries of the same day this finds the last, where the
        // start search finds the first.
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].LogDate <= day)
                return i;
        }
    }
    return 0;
}

QDate StartPreviousMonth(const QDate& d) { return firstOfMonth(firstOfMonth(d).addDays(-1)); }

// From the 1st, 32 days reach the next month whatever this month's length: 1 January leads to 2
// February, then back to the 1st.
QDate StartNextMonth(const QDate& d) { return firstOfMonth(firstOfMonth(d).addDays(32)); }

QDate EndPreviousMonth(const QDate& d) { return firstOfMonth(d).addDays(-1); }

// Two months have 62 days at most, so 64 pass them: 1 January leads into March, and the day before
// 1 March ends February.
QDate EndNextMonth(const QDate& d) { return firstOfMonth(firstOfMonth(d).addDays(64)).addDays(-1); }

TCalendarDays StartCalendarClick(const TLogList& list, const QDate& start, const QDate& end)
{
    TCalendarDays d;
    d.startEntry = AdjustStartEntry(list, start);
    d.start = DateOfValue(list[d.startEntry].LogDateTime_Start);
    // When the two crossed, the end uses the start's snapped day, so the start is settled first.
    d.endEntry = AdjustEndEntry(list, start > end ? d.start : end);
    d.end = DateOfValue(list[d.endEntry].LogDateTime_End);
    return d;
}

TCalendarDays EndCalendarClick(const TLogList& list, const QDate& start, const QDate& end)
{
    TCalendarDays d;
    d.endEntry = AdjustEndEntry(list, end);
    d.end = DateOfValue(list[d.endEntry].LogDateTime_End);
    d.startEntry = AdjustStartEntry(list, end < start ? d.end : start);
    d.start = DateOfValue(list[d.startEntry].LogDateTime_Start);
    return d;
}
