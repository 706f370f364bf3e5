#pragma once
// What the fuzz tests share: a seeded generator, so a failure is replayed by its seed, and the
// size of a run. CI runs the short form; DARTS_FUZZ_SEED picks another seed and
// DARTS_FUZZ_TIMES runs that many times as many inputs, for a long run by hand.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace darts::test {

class FuzzInput {
public:
    explicit FuzzInput(uint64_t salt) : rng_(Seed() ^ salt) {}

    static uint64_t Seed() {
        const char* s = std::getenv("DARTS_FUZZ_SEED");
        return s && *s ? std::strtoull(s, nullptr, 10) : 20270102;
    }
    static int Count(int shortRun) {
        const char* s = std::getenv("DARTS_FUZZ_TIMES");
        long times = s && *s ? std::strtol(s, nullptr, 10) : 1;
        return shortRun * int(times > 0 ? times : 1);
    }

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[size_t(Int(0, int(v.size()) - 1))];
    }
    // A word of random bytes, control bytes and NUL among them.
    std::string Bytes(int maxLength) {
        std::string s;
        for (int i = Int(1, maxLength); i > 0; --i) s += char(Int(0, 255));
        return s;
    }
    // A number as a person, a typo or a hostile file might write it.
    std::string Number() {
        static const std::vector<std::string> odd = {
            "nan",   "-nan",   "inf",   "-inf",  "infinity", "1e39",   "-1e39",
            "1e300", "1e-320", "0x1p3", "1e30",  "-1e30",    "3.4e38", "0",
            "-0",    "",       "1,5",   "12abc", "+7",       " 5",
        };
        if (Chance(0.4)) return Pick(odd);
        return std::to_string(Int(-3000, 3000)) + (Chance(0.3) ? ".5" : "");
    }

private:
    std::mt19937_64 rng_;
};

}  // namespace darts::test
