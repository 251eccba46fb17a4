#include "LogIndex.h"

#include "LogFileLines.h"

#include <QDir>
#include <QFileInfo>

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
    // Unsorted: the names come in the order the file system lists them.
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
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
    for (int f = 0; f < info.FileListe.size(); ++f) {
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
                hooks.fileDone(f + 1);
        }
        if (stop) {
            result.outcome = LogScanOutcome::Interrupted;
            break;
        }
    }
    result.foundTime = builder.foundTime();
    return result;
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
