#include "PeriodGroup.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCharFormat>

namespace {

// The minute field starts as a plain number ("0") and shows two digits ("05") once a time of the
// log has been put into it; stepping it writes the plain number again.
class MinuteSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    void setLogMinute(int value)
    {
        m_twoDigits = true;
        setValue(value);
        lineEdit()->setText(textFromValue(value)); // also when the value itself did not change
    }
    void stepBy(int steps) override
    {
        m_twoDigits = false;
        QSpinBox::stepBy(steps);
    }

protected:
    QString textFromValue(int value) const override
    {
        return m_twoDigits ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
    }

private:
    bool m_twoDigits = false;
};

QSpinBox* timeField(QSpinBox* box, int maximum, int value)
{
    box->setRange(0, maximum);
    box->setWrapping(true);
    box->setValue(value);
    return box;
}

} // namespace

PeriodGroup::PeriodGroup(const QString& title, const QString& heading, int initialHour, int initialMinute,
                         QWidget* parent)
    : QGroupBox(title, parent)
{
    resize(225, 319);
    // One font family in the window: the heading is the group's font, larger and bold.
    QFont headingFont = font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    headingFont.setBold(true);
    auto* head = new QLabel(heading, this);
    head->setFont(headingFont);
    head->setAlignment(Qt::AlignCenter);
    head->setGeometry(8, 18, 209, 26);

    // The month bar: the month buttons at its ends and the month between them; the calendar's own
    // bar is hidden so every month step runs our handlers.
    m_monthBar = new QWidget(this);
    m_monthBar->setObjectName(QStringLiteral("monthBar"));
    m_monthBar->setGeometry(8, 48, 209, 24);
    m_monthBar->setAutoFillBackground(true);
    QPalette bar = m_monthBar->palette();
    bar.setColor(QPalette::Window, bar.color(QPalette::Highlight));
    bar.setColor(QPalette::WindowText, bar.color(QPalette::HighlightedText));
    m_monthBar->setPalette(bar);
    m_kleiner = new QPushButton(QStringLiteral("<"), m_monthBar);
    m_kleiner->setGeometry(1, 1, 26, 22);
    m_kleiner->setAccessibleName(QStringLiteral("Previous month"));
    m_groesser = new QPushButton(QStringLiteral(">"), m_monthBar);
    m_groesser->setGeometry(182, 1, 26, 22);
    m_groesser->setAccessibleName(QStringLiteral("Next month"));
    m_monthName = new QLabel(m_monthBar);
    m_monthName->setAlignment(Qt::AlignCenter);
    m_monthName->setGeometry(28, 1, 153, 22);
    QFont boldFont = font();
    boldFont.setBold(true);
    m_monthName->setFont(boldFont);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setGeometry(8, 72, 209, 144);
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int, int month) {
        showMonthName();
        emit monthInfoRequested(month);
    });
    showMonthName();

    auto* hourLabel = new QLabel(QStringLiteral("Hour:"), this);
    hourLabel->setGeometry(20, 222, 80, 22);
    auto* minuteLabel = new QLabel(QStringLiteral("Minute:"), this);
    minuteLabel->setGeometry(120, 222, 80, 22);
    m_hour = timeField(new QSpinBox(this), 23, initialHour);
    m_hour->setGeometry(20, 246, 72, 28);
    m_minute = timeField(new MinuteSpinBox(this), 59, initialMinute);
    m_minute->setGeometry(120, 246, 72, 28);
    hourLabel->setBuddy(m_hour);
    minuteLabel->setBuddy(m_minute);

    auto* note = new QLabel(QStringLiteral("* Only bold days have AIS data"), this);
    note->setGeometry(10, 292, 205, 18);
}

void PeriodGroup::showMonthName()
{
    const QLocale locale = m_calendar->locale();
    m_monthName->setText(QStringLiteral("%1 %2").arg(
        locale.standaloneMonthName(m_calendar->monthShown()), QString::number(m_calendar->yearShown())));
}

QDate PeriodGroup::day() const { return m_calendar->selectedDate(); }

void PeriodGroup::setDay(const QDate& date)
{
    m_calendar->setSelectedDate(date);
    m_calendar->setCurrentPage(date.year(), date.month());
}

void PeriodGroup::setTimeFields(double value)
{
    m_hour->setValue(HourText(value).toInt());
    static_cast<MinuteSpinBox*>(m_minute)->setLogMinute(MinuteText(value).toInt());
}

QString PeriodGroup::hourText() const { return m_hour->text(); }

QString PeriodGroup::minuteText() const { return m_minute->text(); }

void PeriodGroup::setTimeTexts(const QString& hour, const QString& minute)
{
    // The edit's text itself: a text the spin box would not take (an emptied field) stays as it is.
    m_hour->findChild<QLineEdit*>()->setText(hour);
    m_minute->findChild<QLineEdit*>()->setText(minute);
}

void PeriodGroup::showBoldDays(const TBoldDay_List& days)
{
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const int year = m_calendar->yearShown();
    const int month = m_calendar->monthShown();
    for (uint32_t d : days) {
        const QDate date(year, month, int(d));
        if (d > 0 && date.isValid())
            m_calendar->setDateTextFormat(date, bold);
    }
}
