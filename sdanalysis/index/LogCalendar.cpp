#include "LogCalendar.h"

#include <cmath>

namespace {

const QDate kDayZero(1899, 12, 30);

int64_t secondOfDay(double value)
{
    const double day = std::floor(value);
    return std::llround((value - day) * 86400.0) % 86400;
}

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

QDate DateOfValue(double value)
{
    double day = std::floor(value);
    if (std::llround((value - day) * 86400.0) >= 86400)
        day += 1;
    return kDayZero.addDays(static_cast<qint64>(day));
}

int32_t DayOfDate(const QDate& date) { return static_cast<int32_t>(kDayZero.daysTo(date)); }

QString HourText(double value) { return QString::number(secondOfDay(value) / 3600); }

QString MinuteText(double value) { return QStringLiteral("%1").arg(secondOfDay(value) / 60 % 60, 2, 10, QLatin1Char('0')); }

TBoldDay_List BoldDaysOfMonth(const TLogList& list, int month, bool useStart, bool boldDaysReady)
{
    if (!boldDaysReady)
        return {};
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
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].LogDate <= day)
                return i;
        }
    }
    return 0;
}

QDate StartPreviousMonth(const QDate& d) { return firstOfMonth(firstOfMonth(d).addDays(-1)); }

QDate StartNextMonth(const QDate& d) { return firstOfMonth(firstOfMonth(d).addDays(32)); }

QDate EndPreviousMonth(const QDate& d) { return firstOfMonth(d).addDays(-1); }

QDate EndNextMonth(const QDate& d) { return firstOfMonth(firstOfMonth(d).addDays(64)).addDays(-1); }
