#include "NMEAChecksum.h"

#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

#ifdef __SSE2__
// 0x00 sixteen times, then 0xFF sixteen times: a load at offset n masks all but the last n bytes.
alignas(16) constexpr unsigned char kTailMask[32] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

__m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
#endif

} // namespace

// Sixteen bytes at a time: the analysis checks the checksum of every line of a log.
unsigned NMEAChecksum(std::string_view body)
{
    const char* s = body.data();
    const std::size_t to = body.size();
    std::size_t i = 0;
#ifdef __SSE2__
    if (to >= 16) {
        __m128i acc = _mm_setzero_si128();
        for (; i + 16 <= to; i += 16)
            acc = _mm_xor_si128(acc, Load(s + i));
        if (i < to) { // the rest: the last 16 bytes, those already counted masked out
            const __m128i mask = Load(reinterpret_cast<const char*>(kTailMask) + (to - i));
            acc = _mm_xor_si128(acc, _mm_and_si128(Load(s + to - 16), mask));
        }
        acc = _mm_xor_si128(acc, _mm_srli_si128(acc, 8));
        acc = _mm_xor_si128(acc, _mm_srli_si128(acc, 4));
        acc = _mm_xor_si128(acc, _mm_srli_si128(acc, 2));
        acc = _mm_xor_si128(acc, _mm_srli_si128(acc, 1));
        return static_cast<unsigned>(_mm_cvtsi128_si32(acc)) & 0xFFu;
    }
#endif
    unsigned sum = 0;
    for (; i < to; ++i)
        sum ^= static_cast<unsigned char>(s[i]);
    return sum;
}

std::string NMEAChecksumText(std::string_view body)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const unsigned sum = NMEAChecksum(body);
    return {kHex[(sum >> 4) & 0xF], kHex[sum & 0xF]};
}

std::string NMEAFrame(std::string_view body, char start, std::string_view lineEnd)
{
    std::string text;
    text.reserve(body.size() + 4 + lineEnd.size());
    text += start;
    text += body;
    text += '*';
    text += NMEAChecksumText(body);
    text += lineEnd;
    return text;
}
