// The index built from block reads and probes must equal a straightforward one: each file read whole, split into
// lines, and every probed line read with the codec's log-line functions. Random logs mix line
// breaks, time sentences of several days (also out of order), broken time sentences and noise.

#include "LogFixture.h"
#include "LogIndex.h"
#include "LogLine.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace LogFixture;

namespace {

constexpr int kYear = 2026;

// The whole file as a list of lines, as a text list loader splits it.
std::vector<std::string> readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = f.readAll();
    std::vector<std::string> lines;
    std::string current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            current += c;
            continue;
        }
        lines.push_back(current);
        current.clear();
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

class ReferenceLineTimes final : public LogLineTimes {
public:
    explicit ReferenceLineTimes(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    int lineCount() const override { return int(m_lines.size()); }
    std::optional<LogStamp> timeAt(int i) override
    {
        const std::string& line = m_lines[size_t(i)];
        std::string date, time;
        if (SameStart(line, "$GPRMC") == 1) {
            if (!RMC_DateTime(line, date, time))
                return std::nullopt;
        } else if (SameStart(line, "$ECZDA") == 1) {
            if (!ZDA_DateTime(line, date, time))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        return LogStampFromTexts(date, time, kYear);
    }

private:
    std::vector<std::string> m_lines;
};

QString randomLine(QRandomGenerator& rng, int& day, int& second)
{
    second += rng.bounded(3);
    if (rng.bounded(200) == 0)
        day += rng.bounded(3) - 1 + rng.bounded(2); // usually forward, sometimes back
    const int d = 1 + (day % 28), mo = 1 + (day / 28) % 12;
    const int h = (second / 3600) % 24, mi = (second / 60) % 60, s = second % 60;
    switch (rng.bounded(14)) {
    case 0: case 1: case 2: return rmc(d, mo, 9 + day / 400, h, mi, s);
    case 3: return zda("EC", d, mo, 2009, h, mi, s);
    case 4: return zda("GP", d, mo, 2009, h, mi, s);
    case 5: return rmc(d, mo, 9, h, mi, s, "V");
    case 6: return rmc(d, mo, 9, h, mi, s, "A", false);
    case 7: return rmc(32, mo, 9, h, mi, s);
    case 8: return QString();
    case 9: return QStringLiteral("$GP");
    default: return ais();
    }
}

QByteArray randomLog(QRandomGenerator& rng, int& day, int& second)
{
    static const char* const kBreaks[] = {"\r\n", "\n", "\r"};
    const int mode = rng.bounded(4); // one break kind for the file, or mixed
    const int n = rng.bounded(10) == 0 ? 0 : rng.bounded(1, 3000);
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        bytes += randomLine(rng, day, second).toLatin1();
        if (i + 1 < n || rng.bounded(2) == 0)
            bytes += kBreaks[mode == 3 ? rng.bounded(3) : mode];
    }
    return bytes;
}

} // namespace

class TestLogIndexProperty : public QObject {
    Q_OBJECT
private slots:
    void probedEqualsReference();
    void largeFileEqualsReference();
};

void TestLogIndexProperty::probedEqualsReference()
{
    for (quint32 seed = 1; seed <= 60; ++seed) {
        QRandomGenerator rng(seed);
        QTemporaryDir dir;
        TSD_Info info;
        info.DirectoryName = dir.path() + QLatin1Char('/');
        int day = rng.bounded(300), second = rng.bounded(86400);
        const int files = rng.bounded(1, 5);
        for (int f = 0; f < files; ++f) {
            info.FileListe << QStringLiteral("L%1.LOG").arg(f);
            QVERIFY(writeBytes(info.DirectoryName + info.FileListe.last(), randomLog(rng, day, second)));
        }

        // The files in the order the scan takes them (by their first time), each with its count.
        QList<QPair<int, int>> loaded;
        LogScanHooks hooks;
        hooks.fileLoaded = [&](int f, int n) { loaded << qMakePair(f, n); };
        const LogScanResult probed = ScanLogFiles(info, kYear, hooks);
        QCOMPARE(loaded.size(), files);

        TLogList reference;
        LogIndexBuilder builder(reference);
        bool stop = false;
        for (const auto& [f, count] : loaded) {
            ReferenceLineTimes lines(readLines(info.DirectoryName + info.FileListe[f]));
            QCOMPARE(count, lines.lineCount());
            if (lines.lineCount() > 0)
                builder.indexFile(f, lines, nullptr, stop);
        }
        SortLogList(reference);
        QVERIFY2(probed.LogList == reference, qPrintable(QStringLiteral("seed %1").arg(seed)));
        QCOMPARE(probed.foundTime, builder.foundTime());
    }
}

// Larger than the reads of the line count and of a sequential walk (1 MB), so lines are looked
// up again through the per-block break counts after their bytes have left the read buffer.
void TestLogIndexProperty::largeFileEqualsReference()
{
    QRandomGenerator rng(99);
    QTemporaryDir dir;
    TSD_Info info;
    info.DirectoryName = dir.path() + QLatin1Char('/');
    info.FileListe << QStringLiteral("BIG.LOG");
    QByteArray bytes;
    int day = 10, second = 0;
    while (bytes.size() < (20 << 20)) {
        QByteArray line = randomLine(rng, day, second).toLatin1();
        if (rng.bounded(50) == 0) // a date change now and then, so the search probes deep in the file
            line = rmc(1 + (++day % 28), 5, 12, 10, 0, 0).toLatin1();
        bytes += line + (rng.bounded(5) == 0 ? "\n" : "\r\n");
    }
    QVERIFY(writeBytes(info.DirectoryName + info.FileListe[0], bytes));
    const LogScanResult probed = ScanLogFiles(info, kYear, {});
    TLogList reference;
    LogIndexBuilder builder(reference);
    bool stop = false;
    ReferenceLineTimes lines(readLines(info.DirectoryName + info.FileListe[0]));
    builder.indexFile(0, lines, nullptr, stop);
    SortLogList(reference);
    QVERIFY(reference.size() > 10);
    QVERIFY(probed.LogList == reference);
}

QTEST_GUILESS_MAIN(TestLogIndexProperty)
#include "tst_logindex_property.moc"
