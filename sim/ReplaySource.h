#pragma once
// Replays the AIS lines of a recorded log. The log's own RMC and ZDA time sentences set the
// pace: the AIS lines between two of them go out in the second they were logged in. Lines with
// a wrong checksum are left out, so everything sent still carries a correct checksum.

#include <QByteArrayList>
#include <QString>
#include <vector>

class ReplaySource {
public:
    // Reads the file; false with a reason when it cannot be read or holds no AIS line.
    bool load(const QString& path, QString* error);

    // The lines (CR LF ended) of the next logged second; empty once the log is exhausted.
    QByteArrayList nextSecond();
    // Up to `count` lines regardless of the logged pace.
    QByteArrayList nextLines(int count);
    bool atEnd() const { return m_next >= m_lines.size(); }
    int skipped() const { return m_skipped; }
    qsizetype lineCount() const { return qsizetype(m_lines.size()); }

private:
    struct Line {
        QByteArray text;      // framed, CR LF
        int secondsAfter = 0; // logged seconds between this line and the previous one
    };
    std::vector<Line> m_lines;
    std::size_t m_next = 0;
    int m_wait = 0;           // seconds still to wait before the next line
    int m_skipped = 0;
};
