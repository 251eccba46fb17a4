#include "ReplaySource.h"

#include "LogLine.h"
#include "NumberText.h"
#include "SimNmea.h"

#include <QFile>

#include <cmath>

namespace {

constexpr int MaxGapSeconds = 60;  // long pauses in a log are shortened to this

// The logged time of an RMC or ZDA line as a date-time value (days), or -1: the log's clock is
// read as the log analysis reads it, so a replay keeps the pace the analysis would see.
double loggedTime(const QByteArray& line)
{
    TFieldViews fields;
    double value = 0;
    try {
        switch (ClassifyLogLine(std::string_view(line.constData(), static_cast<std::size_t>(line.size())), fields)) {
        case LogLineRMC:
            return RMC_TimeValue(fields, value) ? value : -1;
        case LogLineZDA:
            return ZDA_TimeValue(fields, value) ? value : -1;
        default:
            return -1;
        }
    } catch (const EConvertError&) { // a time piece that is no number: no clock in this line
        return -1;
    }
}

// Whole seconds from one logged time to the next; a clock that runs back counts as a long pause.
int gapSeconds(double from, double to)
{
    const long long gap = std::llround((to - from) * 86400.0);
    return gap < 0 || gap > MaxGapSeconds ? MaxGapSeconds : static_cast<int>(gap);
}

} // namespace

bool ReplaySource::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    double lastTime = -1;
    int pendingGap = 0;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine(4096).trimmed();
        const SimNmea::ParsedLine p = SimNmea::parse(raw);
        if (p.check != SimNmea::LineCheck::Ok) {
            if (raw.startsWith('!'))
                ++m_skipped;
            continue;
        }
        const double t = loggedTime(raw);
        if (t >= 0) {
            if (lastTime >= 0)
                pendingGap += gapSeconds(lastTime, t);
            lastTime = t;
            continue;
        }
        if (p.start == '!' && p.body.startsWith("AIVDM,")) {
            m_lines.push_back({SimNmea::frame(p.body, '!'), pendingGap});
            pendingGap = 0;
        }
    }
    if (m_lines.empty()) {
        *error = QStringLiteral("no AIS line in %1").arg(path);
        return false;
    }
    m_wait = 0;
    return true;
}

QByteArrayList ReplaySource::nextSecond()
{
    QByteArrayList out;
    if (m_wait > 0) {
        --m_wait;
        return out;
    }
    while (m_next < m_lines.size()) {
        const Line& l = m_lines[m_next];
        if (!out.isEmpty() && l.secondsAfter > 0) {
            m_wait = l.secondsAfter - 1;
            break;
        }
        out << l.text;
        ++m_next;
    }
    return out;
}

QByteArrayList ReplaySource::nextLines(int count)
{
    QByteArrayList out;
    while (m_next < m_lines.size() && out.size() < count)
        out << m_lines[m_next++].text;
    return out;
}
