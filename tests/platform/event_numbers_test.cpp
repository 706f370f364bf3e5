#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "platform/events.h"

namespace darts {
namespace {

std::string ToChars(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The browser build writes numbers without to_chars; a stream that differs by one character
// from the desktop's breaks every comparison of the two.
TEST(EventNumbers, HandMadeFormMatchesToCharsOnTheHardCases) {
    const double cases[] = {0,        0.5,       -0.5,     1,         10,        100000,
                            123456,   1e6,       1e7,      -1e6,      1234567,   0.1,
                            0.016667, 0.000123,  0.0001,   0.00001,   1e-06,     -1e-06,
                            2.5e-05,  12.345678, 301,      1e15,      1.5e15,    123456789012,
                            1e21,     99999.9,   0.999999, 1000000.5, -0.000001, 1048576};
    for (double v : cases) EXPECT_EQ(EventStream::ShortestNumberText(v), ToChars(v)) << v;
}

TEST(EventNumbers, HandMadeFormMatchesToCharsOnStreamValues) {
    // Values as the stream rounds them (six decimals), over many magnitudes.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        double v = unit(rng) * std::pow(10.0, int(rng() % 16) - 8);
        double r = std::round(v * 1e6) / 1e6;
        if (r == 0) r = 0;
        ASSERT_EQ(EventStream::ShortestNumberText(r), ToChars(r)) << r;
    }
}

}  // namespace
}  // namespace darts
