/*
 * Hands a programming sequence the entries and settings held in public fields and notes in others
 * what it shows or clears. A test first fills two queues, expected texts and MMSI answers;
 * information() and askMmsi() take from the front, so order counts within a queue but not between
 * the two. Calls that do not fit go to m_failures.
 */
#pragma once
// Double of the pages as the programming sequences see them: entries and settings the test
// sets, and strict scripting of the information boxes and the MMSI question (an unscripted box
// or question, or a scripted one that never came, fails the test in teardown).

#include "ProgramSequence.h"

#include <QList>
#include <QStringList>

class FakeProgramView final : public ProgramView {
public:
    StaticEntries entries;
    PageSettings settings;
    QString shownName, shownCallSign;
    int mmsiCleared = 0, callSignCleared = 0;
    QList<Reply::Outputs> muxOutputsShown;

    FakeProgramView& expectInformation(const QString& text)
    {
        m_expected << text;
        return *this;
    }
    FakeProgramView& answerMmsi(MmsiAnswer answer)
    {
        m_answers << answer;
        return *this;
    }
    bool satisfied() const { return m_expected.isEmpty() && m_answers.isEmpty() && m_failures.isEmpty(); }
    QString report() const
    {
        QStringList lines = m_failures;
        for (const QString& e : m_expected)
            lines << QStringLiteral("expected information never shown: ") + e;
        // Gives a single line however many answers are left over.
        if (!m_answers.isEmpty())
            lines << QStringLiteral("the MMSI question was never asked");
        return lines.join(QLatin1Char('\n'));
    }

    StaticEntries staticEntries() const override { return entries; }
    PageSettings pageSettings() const override { return settings; }
    void showUpperCase(const QString& name, const QString& callSign) override
    {
        shownName = name;
        shownCallSign = callSign;
    }
    void clearMmsiEntry() override { ++mmsiCleared; }
    void clearCallSignEntry() override { ++callSignCleared; }
    void showMuxOutputs(const Reply::Outputs& outputs) override { muxOutputsShown << outputs; }
    void information(const QString& caption, const QString& text) override
    {
        // The whole text must equal the front entry, not just contain it as in FakeLinkView. A
        // mismatch leaves that entry queued, so report() lists it too.
        if (caption != QLatin1String("Information") || m_expected.isEmpty() || m_expected.first() != text)
            m_failures << QStringLiteral("unexpected information [%1] %2").arg(caption, text);
        else
            m_expected.removeFirst();
    }
    MmsiAnswer askMmsi(const QString& caption, const QString& text) override
    {
        // A wrong caption uses up no answer. Cancel is returned because the caller needs some
        // reply; the recorded failure is what makes satisfied() false.
        if (m_answers.isEmpty() || caption != QLatin1String("MMSI-Check")) {
            m_failures << QStringLiteral("unexpected question [%1] %2").arg(caption, text);
            return MmsiAnswer::Cancel;
        }
        return m_answers.takeFirst();
    }

private:
    QStringList m_expected;
    QList<MmsiAnswer> m_answers;
    QStringList m_failures;
};
