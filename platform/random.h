#pragma once
// The engine's one random generator; a seed fixes every draw so a run can be replayed.
#include <cstdint>

namespace darts {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    // Uniform integer with both ends included; an upper bound below the lower gives the lower.
    int RangeInclusive(int lo, int hi);
    // Uniform integer in [lo, hi); hi <= lo gives lo.
    int RangeExclusive(int lo, int hi);
    float Range(float lo, float hi);  // uniform real in [lo, hi]
    float Value() { return Range(0, 1); }

private:
    uint64_t s_[2];
};

}  // namespace darts
