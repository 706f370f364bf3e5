/*
 * Generates repeatable pseudo-random numbers: Seed fills two state words, and each draw that needs
 * randomness advances them through Next.
 */
#include "platform/random.h"

namespace darts {

// Advances x in place, so successive calls in Seed yield different words.
static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::Seed(uint64_t seed) {
    s_[0] = SplitMix(seed);
    s_[1] = SplitMix(seed);
}

uint64_t Random::Next() {
    // xorshift128+
    uint64_t a = s_[0];
    const uint64_t b = s_[1];
    s_[0] = b;
    a ^= a << 23;
    s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
    return s_[1] + b;
}

int Random::RangeInclusive(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened to 64 bits because the full int range has 2^32 values.
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    return int(int64_t(lo) + int64_t(Next() % span));
}

int Random::RangeExclusive(int lo, int hi) {
    if (hi <= lo) return lo;
    return RangeInclusive(lo, hi - 1);
}

float Random::Range(float lo, float hi) {
    // Dividing 53 random bits by 2^53 - 1 makes 1 reachable.
    double u = double(Next() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
    return float(lo + (hi - lo) * u);
}

}  // namespace darts
