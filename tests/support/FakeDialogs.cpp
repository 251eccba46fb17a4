/*
 * Answers dialog calls from a single queue shared by message boxes and prompts, so their order
 * relative to each other counts too. A call that matches the head removes it and gets its answer;
 * a mismatch leaves the head in place, records a failure and gets a cancelling reply. report()
 * joins these failures with whatever is still queued.
 */
#include "FakeDialogs.h"

FakeDialogs& FakeDialogs::expect(const QString& caption, const QString& textPart, QMessageBox::StandardButton answer)
{
    m_expected.append({false, caption, textPart, answer, {}, true});
    return *this;
}

FakeDialogs& FakeDialogs::expectChoice(const QString& caption, const QString& answer, bool ok)
{
    m_expected.append({true, caption, {}, QMessageBox::NoButton, answer, ok});
    return *this;
}

QMessageBox::StandardButton FakeDialogs::message(const QString& caption, DialogIcon icon, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton)
{
    m_shown.append({caption, icon, text});
    if (!m_expected.isEmpty() && !m_expected.first().isChoice && m_expected.first().caption == caption
        && text.contains(m_expected.first().textPart)) {
        return m_expected.takeFirst().answer;
    }
    m_failures << QStringLiteral("unexpected box [%1] %2").arg(caption, text);
    // Answer as closing the box would.
    for (auto b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (buttons.testFlag(b))
            return b;
    // Reached only if the box offers none of the three; a box with Yes and No has already returned
    // No.
    return QMessageBox::NoButton;
}

QString FakeDialogs::choice(const QString& caption, bool* ok)
{
    m_shown.append({caption, DialogIcon::None, QString()});
    if (!m_expected.isEmpty() && m_expected.first().isChoice && m_expected.first().caption == caption) {
        const Expected e = m_expected.takeFirst();
        // The file and folder prompts pass null here; only the text prompt hands over a flag.
        if (ok)
            *ok = e.ok;
        return e.choice;
    }
    m_failures << QStringLiteral("unexpected prompt [%1]").arg(caption);
    if (ok)
        *ok = false;
    return {};
}

QString FakeDialogs::report() const
{
    QStringList lines = m_failures;
    for (const Expected& e : m_expected)
        lines << QStringLiteral("expected but never shown [%1] %2").arg(e.caption, e.textPart);
    return lines.join(QLatin1Char('\n'));
}
