#include "LogIndex.h"

#include "LogFileLines.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// The file's lines with the scan's own time reader.
class FileLineTimes final : public LogLineTimes {
public:
    FileLineTimes(LogFileLines& file, int currentYear) : m_file(file), m_currentYear(currentYear) {}
    int lineCount() const override { return m_file.lineCount(); }
    std::optional<LogStamp> timeAt(int line) override { return ScanLineTime(m_file.line(line), m_currentYear); }

private:
    LogFileLines& m_file;
    int m_currentYear;
};

const QString kSeparatorLine(40, QLatin1Char('='));

// The middle of two line numbers; the sum may pass the 32-bit range in a file of over 2^30 lines.
int32_t half(int32_t a, int32_t b) { return int32_t((int64_t(a) + b) / 2); }

} // namespace

bool FindLogFiles(const QString& dir, QStringList& list)
{
    // By name, as the card writes them: a folder copied off the card lists its files in the file
    // system's own order (hash order on ext4), which says nothing about their dates.
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    bool added = false;
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile() || entry.isHidden()
            || !entry.fileName().endsWith(QLatin1String(".log"), Qt::CaseInsensitive))
            continue;
        list.append(entry.fileName());
        added = true;
    }
    return added;
}

QString ListingName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            out += QLatin1String("\\x") + QString::number(unsigned(u), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else if (u == u'\\')
            out += QLatin1String("\\\\");
        else
            out += c;
    }
    return out;
}

void LogIndexBuilder::append(double start, double end, double date, int32_t file, int32_t first, int32_t last)
{
    m_list.push_back(TLogDateTime{start, end, date, file, first, last});
}

void LogIndexBuilder::indexFile(int32_t fileIndex, LogLineTimes& lines, const std::function<void(int)>& probed,
                                bool& stop)
{
    const int32_t n = lines.lineCount();
    int32_t cur = 0, low = 0, high = n - 1;
    while (cur != n && !stop) {
        if (const std::optional<LogStamp> stamp = lines.timeAt(cur)) {
            const double t = stamp->value();
            const int32_t d = stamp->day;
            m_foundTime = true;
            m_lastTime = t;
            m_lastDate = d;
            if (m_openDate == 0) {
                // The first time of the whole scan opens the first entry.
                m_openDate = d;
                m_openStart = t;
                low = cur;
                cur = half(cur, high);
            } else if (cur < high && d == m_openDate) {
                low = cur;
                m_openEnd = t;
                cur = half(cur, high) + 1;
            } else if (cur < high) {
                high = cur;
                cur = half(low, high) + 1;
            } else {
                // The search has closed in on a date change (or the file's end): close the
                // open entry before this line and open the next one here.
                append(m_openStart, m_openEnd, m_openDate, fileIndex, m_openFirstLine, cur - 1);
                m_openFirstLine = cur;
                high = n - 1;
                m_openDate = d;
                m_openStart = m_openEnd = t;
                cur = cur + 1;
            }
        } else {
            cur = cur + 1;
        }
        if (probed)
            probed(cur);
    }
    append(m_openStart, m_lastTime, m_openDate, fileIndex, m_openFirstLine, cur - 1);
    m_openDate = m_lastDate;
    m_openStart = m_openEnd = m_lastTime;
    m_openFirstLine = 0;
}

namespace {

// The first time in the first lines of a file, read with one ordinary read; none when the file
// cannot be read or has no time sentence there.
std::optional<double> FirstTimeOf(const QString& path, int currentYear)
{
    constexpr qint64 kHead = 64 << 10; // a log has a time sentence every second or so
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(kHead);
    for (qsizetype from = 0; from < head.size();) {
        qsizetype end = from;
        while (end < head.size() && head[end] != '\n' && head[end] != '\r')
            ++end;
        if (end == head.size() && head.size() == kHead)
            break; // a line cut by the read's end is no time
        if (const std::optional<LogStamp> stamp = ScanLineTime(std::string_view(head.constData() + from, size_t(end - from)), currentYear))
            return stamp->value();
        from = end + 1;
    }
    return std::nullopt;
}

// The order the files are indexed in: by the first time each holds, so the open entry carries
// over from a file to the one that continues it in time. A file without a time in its first
// lines stays after the file that precedes it by name.
std::vector<int> ScanOrder(const TSD_Info& info, int currentYear)
{
    std::vector<std::pair<double, int>> keys;
    double key = -std::numeric_limits<double>::infinity();
    for (int f = 0; f < info.FileListe.size(); ++f) {
        if (const std::optional<double> t = FirstTimeOf(info.DirectoryName + info.FileListe.at(f), currentYear))
            key = *t;
        keys.emplace_back(key, f);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    for (const auto& k : keys)
        order.push_back(k.second);
    return order;
}

} // namespace

LogScanResult ScanLogFiles(const TSD_Info& info, int currentYear, const LogScanHooks& hooks)
{
    LogScanResult result;
    LogIndexBuilder builder(result.LogList);
    bool stop = false;
    const auto probed = [&](int cur) {
        if (hooks.probed)
            hooks.probed(cur);
        if (hooks.stopRequested && hooks.stopRequested())
            stop = true;
    };
    const std::vector<int> order = ScanOrder(info, currentYear);
    for (size_t done = 0; done < order.size(); ++done) {
        const int f = order[done];
        LogFileLines file;
        if (!file.open(info.DirectoryName + info.FileListe.at(f))) {
            result.outcome = LogScanOutcome::LoadFailed;
            break;
        }
        if (hooks.fileLoaded)
            hooks.fileLoaded(f, file.lineCount());
        if (file.lineCount() > 0) {
            FileLineTimes times(file, currentYear);
            // A read that fails ends the file's walk at once (its open entry still closes).
            builder.indexFile(f, times, [&](int cur) { stop = stop || file.failed(); probed(cur); }, stop);
            if (file.failed()) {
                result.outcome = LogScanOutcome::LoadFailed;
                break;
            }
            if (hooks.fileDone)
                hooks.fileDone(int(done) + 1);
        }
        if (stop) {
            result.outcome = LogScanOutcome::Interrupted;
            break;
        }
    }
    result.foundTime = builder.foundTime();
    SortLogList(result.LogList);
    return result;
}

void SortLogList(TLogList& list)
{
    // Stable: a file's own entries keep their line order, and entries of one day from files
    // named out of date order still follow each other by time.
    std::stable_sort(list.begin(), list.end(), [](const TLogDateTime& a, const TLogDateTime& b) {
        return a.LogDate != b.LogDate ? a.LogDate < b.LogDate : a.LogDateTime_Start < b.LogDateTime_Start;
    });
}

QStringList LogListMemoLines(const TLogList& list)
{
    QStringList lines;
    for (size_t k = 0; k < list.size(); ++k) {
        const TLogDateTime& e = list[k];
        lines << kSeparatorLine << QStringLiteral("LogList[%1]:").arg(k)
              << QStringLiteral("Date-Start: ") + QString::fromStdString(FormatLogDateTime(e.LogDateTime_Start))
              << QStringLiteral("Date-End: ") + QString::fromStdString(FormatLogDateTime(e.LogDateTime_End))
              << QStringLiteral("File-Index: %1").arg(e.File_Index)
              << QStringLiteral("Start-Line: %1").arg(e.Line_Start) << QStringLiteral("End-Line: %1").arg(e.Line_End);
    }
    return lines;
}

QStringList InterruptMemoLines()
{
    return {kSeparatorLine, QStringLiteral("USER  INTERRUPT  :  SD-Read stopped!"), kSeparatorLine};
}

QString FileLinesMemoLine(int fileIndex, int lineCount)
{
    return QStringLiteral("Number of Lines in File[%1]: %2").arg(fileIndex).arg(lineCount);
}

QString FileCountMemoLine(int count)
{
    return QStringLiteral("Number of Files :%1").arg(count);
}
