#include "LogFileLines.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// A byte ends a line when it is LF, or CR not followed by LF (the LF of a CR LF ends it then).
inline bool endsLine(const char* p, const char* end)
{
    return *p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n'));
}

// Line breaks among the bytes [p, p + n); the byte after them (if any, before `end`) decides a
// final CR. The vector loops need the byte after each chunk readable, so they stop one short of
// `end`; the rest is counted one by one.
uint32_t countBreaksScalar(const unsigned char* p, int64_t from, int64_t n, const unsigned char* end, uint64_t count)
{
    for (int64_t i = from; i < n; ++i)
        count += endsLine(reinterpret_cast<const char*>(p + i), reinterpret_cast<const char*>(end));
    return uint32_t(count);
}

#if defined(__SSE2__)
uint32_t countBreaksSse2(const unsigned char* p, int64_t n, const unsigned char* end)
{
    uint64_t count = 0;
    int64_t i = 0;
    const int64_t vectorEnd = std::min<int64_t>(n, (end - p) - 1) & ~int64_t(15);
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    while (i < vectorEnd) {
        // Byte counters of up to 128 rounds, folded into 64-bit sums before they can overflow.
        __m128i acc = zero;
        for (int round = 0; round < 128 && i < vectorEnd; ++round, i += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
            const __m128i isLf = _mm_cmpeq_epi8(here, lf);
            const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr));
            acc = _mm_sub_epi8(acc, _mm_or_si128(isLf, loneCr));
        }
        const __m128i sums = _mm_sad_epu8(acc, zero);
        count += uint64_t(_mm_cvtsi128_si64(sums)) + uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
    return countBreaksScalar(p, i, n, end, count);
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
#define LOGFILELINES_AVX2 1
// The same, 32 bytes at a time, for processors that have AVX2 (chosen at run time).
__attribute__((target("avx2"))) uint32_t countBreaksAvx2(const unsigned char* p, int64_t n, const unsigned char* end)
{
    uint64_t count = 0;
    int64_t i = 0;
    const int64_t vectorEnd = std::min<int64_t>(n, (end - p) - 1) & ~int64_t(31);
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i zero = _mm256_setzero_si256();
    while (i < vectorEnd) {
        __m256i acc = zero;
        for (int round = 0; round < 128 && i < vectorEnd; ++round, i += 32) {
            const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 1));
            const __m256i isLf = _mm256_cmpeq_epi8(here, lf);
            const __m256i loneCr = _mm256_andnot_si256(_mm256_cmpeq_epi8(next, lf), _mm256_cmpeq_epi8(here, cr));
            acc = _mm256_sub_epi8(acc, _mm256_or_si256(isLf, loneCr));
        }
        const __m256i sums = _mm256_sad_epu8(acc, zero);
        count += uint64_t(_mm256_extract_epi64(sums, 0)) + uint64_t(_mm256_extract_epi64(sums, 1))
            + uint64_t(_mm256_extract_epi64(sums, 2)) + uint64_t(_mm256_extract_epi64(sums, 3));
    }
    return countBreaksScalar(p, i, n, end, count);
}
#endif

using CountBreaksFn = uint32_t (*)(const unsigned char*, int64_t, const unsigned char*);

CountBreaksFn chooseCountBreaks()
{
#if defined(LOGFILELINES_AVX2)
    if (__builtin_cpu_supports("avx2"))
        return countBreaksAvx2;
#endif
#if defined(__SSE2__)
    return countBreaksSse2;
#else
    return [](const unsigned char* p, int64_t n, const unsigned char* end) { return countBreaksScalar(p, 0, n, end, 0); };
#endif
}

const CountBreaksFn countBlockBreaks = chooseCountBreaks();

// Offset of the first CR or LF in [p, end), or end - p.
int64_t breakOffset(const char* p, const char* end)
{
    const char* q = p;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; q + 16 <= end; q += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (mask != 0)
            return q - p + __builtin_ctz(unsigned(mask));
    }
#endif
    while (q < end && *q != '\n' && *q != '\r')
        ++q;
    return q - p;
}

} // namespace

bool LineBreakCount::available(Variant v)
{
    switch (v) {
    case Variant::Scalar:
        return true;
    case Variant::Sse2:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case Variant::Avx2:
#if defined(LOGFILELINES_AVX2)
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

uint32_t LineBreakCount::count(Variant v, const unsigned char* p, int64_t n, const unsigned char* end)
{
    switch (v) {
#if defined(__SSE2__)
    case Variant::Sse2:
        return countBreaksSse2(p, n, end);
#endif
#if defined(LOGFILELINES_AVX2)
    case Variant::Avx2:
        return countBreaksAvx2(p, n, end);
#endif
    default:
        return countBreaksScalar(p, 0, n, end, 0);
    }
}

bool LogFileLines::open(const QString& path)
{
    close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    m_size = m_file.size();
    if (!countBreaks() || m_lineCount < 0) {
        close();
        return false;
    }
    return true;
}

void LogFileLines::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_size = 0;
    m_lineCount = 0;
    m_failed = false;
    m_breaksBefore.clear();
    m_window.clear();
    m_window.shrink_to_fit();
    m_winStart = 0;
    m_winLen = 0;
    m_lastIndex = -1;
}

bool LogFileLines::readExactly(int64_t offset, char* into, int64_t n)
{
    if (n > 0 && (!m_file.seek(offset) || m_file.read(into, n) != n)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool LogFileLines::countBreaks()
{
    const int64_t blocks = (m_size + kBlock - 1) / kBlock;
    m_breaksBefore.assign(size_t(blocks) + 1, 0);
    // One byte more than a chunk: a CR at a chunk's end is a break only when no LF follows.
    std::vector<char> chunk(size_t(kCountChunk) + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk.data());
    uint64_t total = 0;
    char lastByte = 0;
    for (int64_t off = 0; off < m_size; off += kCountChunk) {
        const int64_t got = std::min(kCountChunk + 1, m_size - off);
        if (!readExactly(off, chunk.data(), got))
            return false;
        const int64_t counted = std::min(kCountChunk, got);
        for (int64_t from = 0; from < counted; from += kBlock) {
            m_breaksBefore[size_t((off + from) / kBlock)] = uint32_t(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
            total += countBlockBreaks(bytes + from, std::min(kBlock, counted - from), bytes + got);
        }
        lastByte = chunk[size_t(counted - 1)];
    }
    m_breaksBefore[size_t(blocks)] = uint32_t(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
    const bool openLastLine = m_size > 0 && lastByte != '\n' && lastByte != '\r';
    const uint64_t lines = total + (openLastLine ? 1 : 0);
    m_lineCount = lines > uint64_t(std::numeric_limits<int>::max()) ? -1 : int(lines);
    return true;
}

bool LogFileLines::load(int64_t offset, int64_t n)
{
    n = std::min(n, m_size - offset);
    if (m_window.size() < size_t(n))
        m_window.resize(size_t(n));
    m_winStart = offset;
    m_winLen = 0;
    if (!readExactly(offset, m_window.data(), n))
        return false;
    m_winLen = size_t(n);
    return true;
}

int64_t LogFileLines::startOfLine(int index)
{
    if (index == 0)
        return 0;
    if (index == m_lastIndex + 1 && m_lastIndex >= 0)
        return m_nextStart;
    // The block holding the index-th break: the last block with fewer breaks before it.
    const auto it = std::lower_bound(m_breaksBefore.begin(), m_breaksBefore.end(), uint32_t(index));
    const int64_t block = int64_t(it - m_breaksBefore.begin()) - 1;
    const int64_t from = block * kBlock;
    const int64_t to = std::min(from + kBlock + 1, m_size); // the byte after the block decides a CR
    if (!covered(from, to) && !load(from, std::max(kProbeWindow, to - from)))
        return -1;
    // Offsets into the window, never a pointer biased by the window's file offset: that one
    // would point outside the buffer (or off a null one) before any byte is read.
    uint32_t seen = m_breaksBefore[size_t(block)];
    const char* w = m_window.data();
    const char* end = w + m_winLen;
    const char* stop = w + (std::min(from + kBlock, m_size) - m_winStart);
    for (const char* p = w + (from - m_winStart); p < stop; ++p) {
        if (endsLine(p, end) && ++seen == uint32_t(index))
            return m_winStart + (p + 1 - w);
    }
    return m_size;
}

std::string_view LogFileLines::lineFrom(int64_t start, int64_t window)
{
    if (start >= m_size)
        return {};
    for (;;) {
        const int64_t winEnd = m_winStart + int64_t(m_winLen);
        if (start >= m_winStart && start < winEnd) {
            const char* w = m_window.data();
            const auto at = [&](int64_t offset) { return w[offset - m_winStart]; };
            const int64_t stop = start + breakOffset(w + (start - m_winStart), w + m_winLen);
            // Complete when the break and the byte after a CR are in the window, or at the file's end.
            const bool complete = stop < winEnd ? (at(stop) == '\n' || stop + 1 < winEnd || winEnd == m_size)
                                                : winEnd == m_size;
            const int64_t breakLength = stop < winEnd
                ? ((at(stop) == '\r' && stop + 1 < winEnd && at(stop + 1) == '\n') ? 2 : 1)
                : 0;
            if (stop - start > kMaxLineLength) {
                // No sentence: its end is looked for without holding it, and it reads as empty.
                m_nextStart = complete ? stop + breakLength : startAfterLongLine(stop);
                return {};
            }
            if (complete) {
                m_nextStart = stop + breakLength;
                return std::string_view(w + (start - m_winStart), size_t(stop - start));
            }
            if (m_winStart == start)
                window = std::max(window, int64_t(m_winLen) * 2); // a line longer than the window
        }
        if (!load(start, window))
            return {};
    }
}

int64_t LogFileLines::startAfterLongLine(int64_t from)
{
    for (int64_t pos = from; pos < m_size; pos += int64_t(m_winLen)) {
        if (!load(pos, kSequentialWindow))
            return -1;
        const char* base = m_window.data();
        const int64_t off = breakOffset(base, base + m_winLen);
        if (off == int64_t(m_winLen))
            continue;
        if (base[off] != '\r')
            return pos + off + 1;
        // A CR LF counts as one break; the LF may lie in the next window.
        char next = 0;
        if (off + 1 < int64_t(m_winLen))
            next = base[off + 1];
        else if (pos + off + 1 < m_size && !readExactly(pos + off + 1, &next, 1))
            return -1;
        return pos + off + (next == '\n' ? 2 : 1);
    }
    return m_size;
}

std::string_view LogFileLines::line(int index)
{
    if (index < 0 || index >= m_lineCount || m_failed)
        return {};
    const bool sequential = index == m_lastIndex + 1;
    const int64_t start = startOfLine(index);
    if (start < 0)
        return {};
    const std::string_view text = lineFrom(start, sequential ? kSequentialWindow : kProbeWindow);
    m_lastIndex = m_failed ? -1 : index;
    return text;
}
