#pragma once
// What the two month calendars of the main window make of the date index: the bold days of a
// month, the index entry a chosen day snaps to, and the month-stepping buttons.

#include "LogIndex.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

using TBoldDay_List = std::vector<uint32_t>;

// The date and the day number of a date-time value (time of day dropped).
QDate DateOfValue(double value);
int32_t DayOfDate(const QDate& date);
// Hour as "h" and minute as "nn" of a date-time value.
QString HourText(double value);
QString MinuteText(double value);

// Days of `month` (1..12, any year) to draw bold: starting from 0, each entry whose start (or
// end) lies in that month adds its day when it is later than the last day added, so only days
// that increase along the index come out. Empty while `boldDaysReady` is false.
TBoldDay_List BoldDaysOfMonth(const TLogList& list, int month, bool useStart, bool boldDaysReady);

// The entry the start calendar moves to for day `d`: the first entry on or after d, clamped to
// the first and last entries. `list` must not be empty.
size_t AdjustStartEntry(const TLogList& list, const QDate& d);
// The entry the end calendar moves to: the last entry on or before d, clamped likewise.
size_t AdjustEndEntry(const TLogList& list, const QDate& d);

// Month buttons: start "<" and ">" go to the first day of the previous and next month, end "<"
// and ">" to the last day of the previous and next month.
QDate StartPreviousMonth(const QDate& d);
QDate StartNextMonth(const QDate& d);
QDate EndPreviousMonth(const QDate& d);
QDate EndNextMonth(const QDate& d);

// Both calendars' days after a click on the start (or end) calendar: the clicked one moves onto
// indexed days, the other one takes its day when the two crossed, then moves onto indexed days
// too. `startEntry` and `endEntry` are the entries whose times the hour and minute fields show.
// `list` must not be empty.
struct TCalendarDays {
    QDate start, end;
    size_t startEntry = 0, endEntry = 0;
};
TCalendarDays StartCalendarClick(const TLogList& list, const QDate& start, const QDate& end);
TCalendarDays EndCalendarClick(const TLogList& list, const QDate& start, const QDate& end);
