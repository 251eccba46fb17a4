#include "PeriodGroup.h"

#include "UiFonts.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLabel>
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
    box->setFont(UiFont(QStringLiteral("Arial"), 12));
    return box;
}

QLabel* label(const QString& text, const QFont& font, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    return l;
}

} // namespace

PeriodGroup::PeriodGroup(const QString& title, const QString& heading, int initialHour, int initialMinute,
                         QWidget* parent)
    : QGroupBox(title, parent)
{
    resize(225, 319);
    QFont headingFont = UiFont(QStringLiteral("Tahoma"), 14);
    auto* head = label(heading, headingFont, this);
    head->setAlignment(Qt::AlignCenter);
    head->setGeometry(8, 18, 209, 26);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setGeometry(8, 48, 209, 168);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this,
            [this](int, int month) { emit monthInfoRequested(month); });

    // The month buttons sit over the calendar's own arrows so every month step runs our handlers.
    m_kleiner = new QPushButton(QStringLiteral("<"), this);
    m_kleiner->setGeometry(9, 49, 26, 24);
    m_groesser = new QPushButton(QStringLiteral(">"), this);
    m_groesser->setGeometry(190, 49, 26, 24);

    const QFont fieldFont = UiFont(QStringLiteral("Arial"), 12);
    auto* hourLabel = label(QStringLiteral("Hour:"), fieldFont, this);
    hourLabel->setGeometry(20, 222, 80, 22);
    auto* minuteLabel = label(QStringLiteral("Minute:"), fieldFont, this);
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
