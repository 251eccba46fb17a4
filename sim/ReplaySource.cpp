#include "ReplaySource.h"

#include "SimNmea.h"

#include <QFile>

namespace {

constexpr int MaxGapSeconds = 60;  // long pauses in a log are shortened to this

// Seconds of the day of an RMC or ZDA sentence body, or -1.
int timeOfDay(const QByteArray& body)
{
    const QByteArrayList f = body.split(',');
    if (f.size() < 2 || f[0].size() != 5 || !(f[0].endsWith("RMC") || f[0].endsWith("ZDA")) || f[1].size() < 6)
        return -1;
    bool okH = false, okM = false, okS = false;
    const int h = f[1].mid(0, 2).toInt(&okH), m = f[1].mid(2, 2).toInt(&okM), s = f[1].mid(4, 2).toInt(&okS);
    return okH && okM && okS ? h * 3600 + m * 60 + s : -1;
}

} // namespace

bool ReplaySource::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    int lastTime = -1;
    int pendingGap = 0;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine(4096).trimmed();
        const SimNmea::ParsedLine p = SimNmea::parse(raw);
        if (p.check != SimNmea::LineCheck::Ok) {
            if (raw.startsWith('!'))
                ++m_skipped;
            continue;
        }
        const int t = timeOfDay(p.body);
        if (t >= 0) {
            if (lastTime >= 0) {
                const int gap = (t - lastTime + 86400) % 86400;
                pendingGap += std::min(gap, MaxGapSeconds);
            }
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
