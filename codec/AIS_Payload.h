#pragma once
// Six-bit payload arithmetic shared by every AIS decoder: the armouring alphabet, the text
// alphabet, bit fields read at fixed positions, the signed coordinates and the message
// identifier of a payload.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Message identifier codes beyond the plain message numbers: message 24 split by its part.
constexpr int kMsgID24A = 240;
constexpr int kMsgID24B = 241;

// Armouring character code -> six-bit value. Every input yields a value 0..63; characters
// outside the armouring alphabet are not rejected.
constexpr int ASCII_to_6Bit(int ASCII)
{
    int z = ASCII;
    if (z - 56 >= 40)
        z -= 56;
    else
        z -= 48;
    return z & 63;
}

// Whether a character code belongs to the armouring alphabet of payloads: "0".."W" and "`".."w".
// Anything else (a NUL, which leaves the XOR checksum as it is, say) makes a sentence invalid
// rather than being read as some six-bit value.
constexpr bool IsArmouringChar(int code)
{
    return (code >= '0' && code <= 'W') || (code >= '`' && code <= 'w');
}

inline bool IsArmouredPayload(std::string_view payload)
{
    for (const char c : payload)
        if (!IsArmouringChar(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Six-bit value -> character code of the AIS text alphabet ("@".."_" for 0..31, " ".."?" above).
constexpr int Bit6_to_ASCII(int Arg)
{
    return Arg < 32 ? Arg + 64 : Arg;
}

// Whether a character code belongs to the AIS six-bit text alphabet: " " to "_", that is
// upper case letters, digits and the printable signs; lower case letters do not. What a text
// field of a message (name, call sign, destination) can carry.
constexpr bool IsSixBitTextChar(int code)
{
    return code >= 0x20 && code <= 0x5F;
}

// A field of a message: its first message bit and its width in bits.
struct TBitField {
    int start;
    int width;
};

// Read access to the message bits of one armoured payload.
//
// The decoders read fixed bit positions whatever the payload's length. Characters beyond the end
// of the payload count as zero bits here, so a short or truncated payload decodes to the values
// its missing bits would give and nothing is ever read past the payload.
class TPayloadBits {
public:
    explicit TPayloadBits(std::string_view payload) : m_payload(payload)
    {
        // The six-bit values of the characters every decoder reads, converted once; zeros past
        // the payload's end.
        const std::size_t n = payload.size() < kCached ? payload.size() : kCached;
#ifdef __SSE2__
        // Sixteen at a time over a copy of the payload, so that no load reaches past its end;
        // places from n on are masked to zero whatever the copy holds there.
        std::memcpy(m_six, payload.data(), n);
        const __m128i count = _mm_set1_epi8(static_cast<char>(n));
        const __m128i c96 = _mm_set1_epi8(96);
        for (std::size_t k = 0; k < kStored; k += 16) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_six + k));
            // As ASCII_to_6Bit: minus 48, or minus 56 from "`" (96) up, of which 6 bits count.
            const __m128i from96 = _mm_cmpeq_epi8(_mm_max_epu8(c, c96), c);
            __m128i v = _mm_sub_epi8(c, _mm_set1_epi8(48));
            v = _mm_sub_epi8(v, _mm_and_si128(from96, _mm_set1_epi8(8)));
            v = _mm_and_si128(v, _mm_set1_epi8(63));
            const __m128i place = _mm_add_epi8(_mm_set1_epi8(static_cast<char>(k)),
                                               _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
            v = _mm_and_si128(v, _mm_cmplt_epi8(place, count));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(m_six + k), v);
        }
#if defined(__GNUC__)
        // The values stay in memory: otherwise the compiler keeps the five vectors in registers
        // and spills a whole vector to the stack for every single value a field reads.
        __asm__("" : : "r"(m_six) : "memory");
#endif
#else
        for (std::size_t k = 0; k < n; ++k)
            m_six[k] = static_cast<uint8_t>(ASCII_to_6Bit(static_cast<unsigned char>(payload[k])));
        for (std::size_t k = n; k < kStored; ++k)
            m_six[k] = 0;
#endif
    }

    // Unsigned big-endian field of `width` (1..32) bits starting at message bit `start`. Inline
    // with constant arguments, as the decoders call it, this is a few shifts of cached values.
    uint32_t get(int start, int width) const
    {
        const int first = start / 6;
        const int last = (start + width - 1) / 6;
        uint64_t acc = 0;
        for (int k = first; k <= last; ++k)
            acc = (acc << 6) | sixBits(k);
        const int shift = (last - first + 1) * 6 - (start - first * 6) - width;
        return static_cast<uint32_t>((acc >> shift) & ((uint64_t{1} << width) - 1));
    }
    uint32_t get(TBitField field) const { return get(field.start, field.width); }
    // Text character (6 bits) starting at message bit `start`.
    char textChar(int start) const { return static_cast<char>(Bit6_to_ASCII(static_cast<int>(get(start, 6)))); }
    // Six-bit value of payload character k counted from 0; 0 past the end.
    uint32_t sixBits(int k) const
    {
        const auto i = static_cast<std::size_t>(k);
        if (i < kCached)
            return m_six[i];
        return i < m_payload.size() ? static_cast<uint32_t>(ASCII_to_6Bit(static_cast<unsigned char>(m_payload[i]))) : 0u;
    }

    // The first kCached six-bit values (zeros past the payload's end), for readers of many
    // consecutive characters.
    static constexpr std::size_t kCached = 72; // the longest fixed read is character 71 (message 5)
    const uint8_t* cached() const { return m_six; }

private:
    static constexpr std::size_t kStored = 80; // kCached rounded up to whole 16-byte steps
    std::string_view m_payload;
    uint8_t m_six[kStored] = {};
};

// Signed coordinates in decimal degrees from the raw 28-bit longitude / 27-bit latitude field.
// `valid` is false for values outside +-180 / +-90, which includes the not-available markers.
double LonDegrees(uint32_t raw, bool& valid);
double LatDegrees(uint32_t raw, bool& valid);

// Message identifier code of a payload: 0 for an empty payload, else the message number of its
// first character, 24 split into 240 (part A) and 241 (part B) by the low bit of the part number.
int GetMsgID(std::string_view payload);

// Part of a message 24 payload: 241 when the 7th character's bit of value 4 is set, else 240.
int Msg24PartID(std::string_view payload);
