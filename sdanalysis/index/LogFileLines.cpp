#include "LogFileLines.h"

#include <algorithm>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif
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
// final CR. The vector loops need the byte after each chunk mapped, so they stop one short of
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
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_size = m_file.size();
    if (m_size > 0) {
        m_data = reinterpret_cast<const char*>(m_file.map(0, m_size));
        if (!m_data) {
            close();
            return false;
        }
    }
    countBreaks();
    if (m_lineCount < 0) {
        close();
        return false;
    }
    return true;
}

void LogFileLines::close()
{
    if (m_data)
        m_file.unmap(reinterpret_cast<uchar*>(const_cast<char*>(m_data)));
    m_data = nullptr;
    if (m_file.isOpen())
        m_file.close();
    m_size = 0;
    m_lineCount = 0;
    m_breaksBefore.clear();
    m_lastIndex = -1;
}

void LogFileLines::countBreaks()
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_data);
    const auto* end = bytes + m_size;
    const int64_t blocks = (m_size + kBlock - 1) / kBlock;
    m_breaksBefore.assign(size_t(blocks) + 1, 0);
    uint64_t total = 0;
    // Pages already counted are given back as the pass goes on, so the resident size stays at
    // a few megabytes however large the file is (they stay in the system's file cache).
    constexpr int64_t kRelease = 8 << 20;
    int64_t released = 0;
    for (int64_t b = 0; b < blocks; ++b) {
        m_breaksBefore[size_t(b)] = uint32_t(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
        const int64_t from = b * kBlock;
        total += countBlockBreaks(bytes + from, std::min(kBlock, m_size - from), end);
#ifdef Q_OS_UNIX
        if (from + kBlock - released >= kRelease) {
            madvise(const_cast<unsigned char*>(bytes) + released, size_t(from + kBlock - released), MADV_DONTNEED);
            released = from + kBlock;
        }
#endif
    }
    m_breaksBefore[size_t(blocks)] = uint32_t(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
    const bool openLastLine = m_size > 0 && m_data[m_size - 1] != '\n' && m_data[m_size - 1] != '\r';
    const uint64_t lines = total + (openLastLine ? 1 : 0);
    m_lineCount = lines > uint64_t(std::numeric_limits<int>::max()) ? -1 : int(lines);
}

int64_t LogFileLines::startOfLine(int index)
{
    if (index == 0)
        return 0;
    if (index == m_lastIndex + 1 && m_lastIndex >= 0) {
        // Right after the previous line: skip its break (CR LF counts as one).
        int64_t p = m_lastEnd;
        if (p < m_size && m_data[p] == '\r')
            ++p;
        if (p < m_size && m_data[p] == '\n')
            ++p;
        return p;
    }
    // The block holding the index-th break: the last block with fewer breaks before it.
    const auto it = std::lower_bound(m_breaksBefore.begin(), m_breaksBefore.end(), uint32_t(index));
    const int64_t block = int64_t(it - m_breaksBefore.begin()) - 1;
    uint32_t seen = m_breaksBefore[size_t(block)];
    const char* end = m_data + m_size;
    for (const char* p = m_data + block * kBlock; p < end; ++p) {
        if (endsLine(p, end) && ++seen == uint32_t(index))
            return p + 1 - m_data;
    }
    return m_size;
}

std::string_view LogFileLines::line(int index)
{
    if (index < 0 || index >= m_lineCount)
        return {};
    const int64_t start = startOfLine(index);
    int64_t stop = start;
    while (stop < m_size && m_data[stop] != '\n' && m_data[stop] != '\r')
        ++stop;
    m_lastIndex = index;
    m_lastStart = start;
    m_lastEnd = stop;
    return std::string_view(m_data + start, size_t(stop - start));
}
