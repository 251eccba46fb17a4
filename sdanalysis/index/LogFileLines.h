#pragma once
// Line access to one log file without loading it as a list of texts. The file is memory-mapped,
// one fast pass counts its line breaks (CR, LF or CR LF, as a text list loader splits them) and
// remembers, per 4 KB block, how many breaks came before it; a line is then found by a short
// scan from the start of its block. Only the lines asked for are ever looked at, so a file of
// millions of lines costs one pass over its bytes and a few kilobytes of bookkeeping.

#include <QFile>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

// The line-break counters behind the count pass: plain, 16 and 32 bytes at a time. The fastest
// one the processor runs is used; tests compare them all.
namespace LineBreakCount {
enum class Variant { Scalar, Sse2, Avx2 };
bool available(Variant v);
// Breaks among [p, p + n); the byte at p + n (if before `end`) decides a final CR.
uint32_t count(Variant v, const unsigned char* p, int64_t n, const unsigned char* end);
} // namespace LineBreakCount

class LogFileLines {
public:
    LogFileLines() = default;
    LogFileLines(const LogFileLines&) = delete;
    LogFileLines& operator=(const LogFileLines&) = delete;
    ~LogFileLines() { close(); }

    // Maps and counts the file. False when it cannot be opened or read (a directory, no
    // permission) or holds more lines than a 32-bit line number can address.
    bool open(const QString& path);
    void close();

    int lineCount() const { return m_lineCount; }
    // Line `index` (0-based) without its line break. Valid until the next call or close().
    std::string_view line(int index);

private:
    static constexpr int64_t kBlock = 4096;

    void countBreaks();
    int64_t startOfLine(int index);

    QFile m_file;
    const char* m_data = nullptr;
    int64_t m_size = 0;
    int m_lineCount = 0;
    std::vector<uint32_t> m_breaksBefore; // breaks in all blocks before block b
    // The last line handed out, so a walk over consecutive lines needs no block scan.
    int m_lastIndex = -1;
    int64_t m_lastStart = 0;
    int64_t m_lastEnd = 0;
};
