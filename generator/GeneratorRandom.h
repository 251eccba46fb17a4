#pragma once
// The random source of the generators: xorshift64*, tiny, fast and the same numbers on every
// machine and compiler (the standard distributions are not), so a seed names one log.
#include <cstdint>

namespace NmeaGen {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) : m_state(seed ? seed : 1) {}

    uint32_t next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return static_cast<uint32_t>((m_state * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // 0 .. n-1 (n > 0).
    uint32_t below(uint32_t n) { return next() % n; }
    // lo .. hi, evenly spread.
    double between(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }

private:
    uint64_t m_state;
};

} // namespace NmeaGen
