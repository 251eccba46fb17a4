#include "TerminalLog.h"

void TerminalLog::AddReceiveText(const QString& Txt)
{
    if (!StopLog)
        add(Txt);
}

void TerminalLog::AddTransmitText(const QString& Txt)
{
    if (!StopLog && !HideTransmit)
        add(QStringLiteral("\r\n") + Txt);
}

void TerminalLog::clear()
{
    m_lines.clear();
    emit cleared();
}

QString TerminalLog::text() const
{
    QString all;
    for (const QString& line : m_lines) {
        if (&line != &m_lines.front())
            all += QLatin1Char('\n');
        all += line;
    }
    return all;
}

void TerminalLog::add(const QString& text)
{
    // Added as a memo line: each CR LF inside starts a new line, a closing CR LF leaves an empty
    // one, and a lone CR at the end (serial lines keep theirs) is not shown.
    QString t = text;
    if (t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    const QStringList added = t.split(QStringLiteral("\r\n"));
    int dropped = 0;
    for (const QString& line : added) {
        m_lines.push_back(line);
        if (m_lines.size() > MaxLines) {
            m_lines.pop_front();
            ++dropped;
        }
    }
    emit linesAdded(added, dropped);
}
