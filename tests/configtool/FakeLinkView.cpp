/*
 * Keeps the scripted boxes as a queue: the expect calls append to it, and box() compares each box
 * shown with the front entry alone, so boxes must come in scripted order. Mismatches collect in
 * m_failures, and report() joins them with whatever is left in the queue.
 */
#include "FakeLinkView.h"

Reply::GpsOutputs FakeLinkView::gpsOutputs() const
{
    // The groups show what the last GPSCONF answer selected; nothing selected before.
    return last<Reply::GpsOutputs>().value_or(Reply::GpsOutputs{-1, -1});
}

FakeLinkView& FakeLinkView::expectError(const QString& caption, const QString& textPart)
{
    m_expected.append({caption, textPart, true});
    return *this;
}

FakeLinkView& FakeLinkView::expectWarning(const QString& caption, const QString& textPart)
{
    m_expected.append({caption, textPart, false});
    return *this;
}

void FakeLinkView::box(const QString& caption, const QString& text, bool isError)
{
    m_shown.append({caption, text, isError});
    if (!m_expected.isEmpty() && m_expected.first().caption == caption && m_expected.first().isError == isError
        && text.contains(m_expected.first().text)) {
        m_expected.removeFirst();
        return;
    }
    // The front entry stays queued after a mismatch, so one wrong box can give two lines in
    // report().
    m_failures << QStringLiteral("unexpected %1 box [%2] %3")
                      .arg(isError ? QStringLiteral("error") : QStringLiteral("warning"), caption, text);
}

QString FakeLinkView::report() const
{
    QStringList lines = m_failures;
    for (const Box& e : m_expected)
        lines << QStringLiteral("expected but never shown [%1] %2").arg(e.caption, e.text);
    return lines.join(QLatin1Char('\n'));
}
