#pragma once
// Line access to one log file without loading it as a list of texts. One pass of ordinary block
// reads counts its line breaks (CR, LF or CR LF, as a text list loader splits them) and
// remembers, per 4 KB block, how many breaks came before it; a line is then found by reading its
// block and a short scan from the block's start. Files come straight from SD cards, which get
// pulled: they are never memory-mapped (a vanished page would kill the program), and a read that
// comes short ends the file as a failure instead. Memory stays at a few buffers however large
// the file is.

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

    // Opens and counts the file. False when it cannot be opened or read to its end (a directory,
    // no permission, a medium that fails, a file that shrinks meanwhile) or holds more lines than
    // a 32-bit line number can address.
    bool open(const QString& path);
    void close();

    int lineCount() const { return m_lineCount; }
    // Line `index` (0-based) without its line break. Valid until the next call or close().
    // Reading the lines in order costs one block read per kSequentialWindow bytes.
    // Empty once the file has failed, and empty for a line longer than kMaxLineLength: no NMEA
    // sentence is that long (a card's NUL-filled tail after a power loss is one "line" of
    // hundreds of megabytes), so it is passed over without ever being held.
    static constexpr int64_t kMaxLineLength = 4096;
    std::string_view line(int index);
    // A read after the count came short or failed: the file shrank or the medium went away.
    // Every later line() is empty; the caller ends the file as a load failure.
    bool failed() const { return m_failed; }

private:
    static constexpr int64_t kBlock = 4096;
    static constexpr int64_t kCountChunk = 1 << 20;
    static constexpr int64_t kProbeWindow = 16 << 10;
    static constexpr int64_t kSequentialWindow = 1 << 20;

    bool countBreaks();
    bool readExactly(int64_t offset, char* into, int64_t n);
    bool load(int64_t offset, int64_t n);
    bool covered(int64_t from, int64_t to) const { return from >= m_winStart && to <= m_winStart + int64_t(m_winLen); }
    int64_t startOfLine(int index);
    std::string_view lineFrom(int64_t start, int64_t window);
    // The start of the line after the one whose break search has reached `from`, read window by
    // window without growing; -1 when a read fails.
    int64_t startAfterLongLine(int64_t from);

    QFile m_file;
    int64_t m_size = 0;
    int m_lineCount = 0;
    bool m_failed = false;
    std::vector<uint32_t> m_breaksBefore; // breaks in all blocks before block b
    // The bytes [m_winStart, m_winStart + m_winLen) of the file, read with ordinary reads.
    std::vector<char> m_window;
    int64_t m_winStart = 0;
    size_t m_winLen = 0;
    // The last line handed out, so a walk over consecutive lines needs no block scan.
    int m_lastIndex = -1;
    int64_t m_nextStart = 0;
};
