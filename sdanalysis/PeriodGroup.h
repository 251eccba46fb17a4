#pragma once
// One of the two period groups of the main window ("Select Start : Date and Time" and
// "Select End : Date and Time"): a month calendar under a month bar with the month buttons at its
// ends, and the hour and minute fields. The main window owns the logic; this class only holds controls.

#include "LogCalendar.h"

#include <QGroupBox>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QSpinBox;

class PeriodGroup : public QGroupBox {
    Q_OBJECT
public:
    // `title` is the group caption, `heading` the big label ("START - DATE/TIME").
    PeriodGroup(const QString& title, const QString& heading, int initialHour, int initialMinute,
                QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }
    QPushButton* kleiner() const { return m_kleiner; }
    QPushButton* groesser() const { return m_groesser; }
    QWidget* monthBar() const { return m_monthBar; }
    QLabel* monthName() const { return m_monthName; }
    QSpinBox* hour() const { return m_hour; }
    QSpinBox* minute() const { return m_minute; }

    QDate day() const;
    void setDay(const QDate& date);
    // Hour as "h" and minute as "nn" from a date-time value.
    void setTimeFields(double value);
    // The hour and minute fields as the user left them, and putting such texts back.
    QString hourText() const;
    QString minuteText() const;
    void setTimeTexts(const QString& hour, const QString& minute);
    // Marks `days` bold in the month on show; every other day normal.
    void showBoldDays(const TBoldDay_List& days);

signals:
    // The calendar needs the bold days of a month (1..12).
    void monthInfoRequested(int month);

private:
    void showMonthName();

    QCalendarWidget* m_calendar;
    QWidget* m_monthBar;
    QLabel* m_monthName;
    QPushButton* m_kleiner;
    QPushButton* m_groesser;
    QSpinBox* m_hour;
    QSpinBox* m_minute;
};
