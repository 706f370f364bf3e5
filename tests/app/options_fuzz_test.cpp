// Generated command lines: each is taken with every value in its range or refused with one
// printable line, and a seed or a frame time is taken exactly when a person would expect.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/options.h"
#include "fuzz_support.h"

using namespace darts;
using namespace darts::test;

namespace {

// The largest seed, compared as digits: the rule as a reader states it, not as it is parsed.
bool SeedInRange(const std::string& s) {
    // Anything but plain ASCII digits is out, so signs, spaces, "0x10" and "1e3" all count as bad
    // seeds. The empty string must be caught here, because the next step uses size() - 1.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    // Drops leading zeros so that lengths can be compared. The min keeps the last digit when all
    // are zeros: for "000" the search gives npos, min gives 2, and "0" is left.
    std::string d = s.substr(std::min(s.find_first_not_of('0'), s.size() - 1));
    const std::string max = "18446744073709551615";
    // Without leading zeros a shorter number is smaller, and at equal length text order is number
    // order. "18446744073709551616" has the same 20 digits as the maximum up to a final 6 against
    // 5, so it is out.
    return d.size() < max.size() || (d.size() == max.size() && d <= max);
}

// True when strtod consumes the whole text and the value is finite and within lo and hi, both
// included. The empty check is needed because strtod stops at once on "", where *end is already
// '\0', and it would pass as 0.
bool Seconds(const std::string& s, double lo, double hi) {
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(d) && d >= lo && d <= hi;
}

// Half the seeds come from the list of edge cases around zero, the 64-bit maximum and number
// syntax. Of the other half a fifth is random bytes and the rest are ordinary numbers.
std::string SeedText(FuzzInput& in) {
    static const std::vector<std::string> odd = {"0",
                                                 "007",
                                                 "18446744073709551615",
                                                 "18446744073709551616",
                                                 "99999999999999999999",
                                                 " -1",
                                                 "-1",
                                                 "+5",
                                                 "0x10",
                                                 "1e3",
                                                 "5 ",
                                                 "١٢",
                                                 "00000000000000000000018446744073709551615"};
    if (in.Chance(0.5)) return in.Pick(odd);
    if (in.Chance(0.2)) return in.Bytes(6);
    return std::to_string(in.Int(0, 1 << 30));
}

}  // namespace

// Builds each command line together with a model of its outcome: `want` starts from the defaults
// and takes each good value, so a repeated option is expected to keep its last one. `bad` is never
// cleared, so one wrong value must refuse the whole line even if a good one for the same option
// follows.
TEST(OptionsFuzz, GeneratedCommandLinesAreTakenInRangeOrRefusedInOneLine) {
    FuzzInput in(2);
    const int lines = FuzzInput::Count(300);
    for (int n = 0; n < lines; ++n) {
        std::vector<std::string> args;
        bool bad = false, headless = false, offscreen = false;
        Options want;
        for (int i = in.Int(0, 6); i > 0; --i) {
            switch (in.Int(0, 8)) {
                case 0: {
                    std::string v = SeedText(in);
                    args.insert(args.end(), {"--seed", v});
                    if (SeedInRange(v))
                        want.seed = std::strtoull(v.c_str(), nullptr, 10);
                    else
                        bad = true;
                    break;
                }
                case 1: {
                    std::string v = in.Number();
                    args.insert(args.end(), {"--frame-time", v});
                    if (Seconds(v, 0.001, 1))
                        want.frameTime = std::strtod(v.c_str(), nullptr);
                    else
                        bad = true;
                    break;
                }
                case 2: {
                    std::string v = in.Number();
                    args.insert(args.end(), {"--max-seconds", v});
                    // HUGE_VAL lifts the upper bound, yet Seconds still turns down infinity
                    // through its finite check. Zero is accepted.
                    if (Seconds(v, 0, HUGE_VAL))
                        want.maxSeconds = std::strtod(v.c_str(), nullptr);
                    else
                        bad = true;
                    break;
                }
                case 3: {
                    std::string v = in.Chance(0.6) ? (in.Chance(0.5) ? "ja" : "en") : in.Bytes(3);
                    args.insert(args.end(), {"--lang", v});
                    // Judged by the text and not by the branch that made it, since random bytes
                    // could happen to spell a language.
                    bad = bad || (v != "ja" && v != "en");
                    break;
                }
                case 4:
                    args.push_back("--headless");
                    headless = true;
                    break;
                case 5:
                    args.push_back(in.Chance(0.7) ? "--fast" : "--verbose");
                    break;
                case 6:
                    if (in.Chance(0.3)) {
                        args.push_back("--offscreen");
                        offscreen = true;
                    } else {
                        // A random name after the dashes is expected to be refused as an unknown
                        // option.
                        args.push_back("--" + in.Bytes(5));
                        bad = true;
                    }
                    break;
                case 7:
                    // A value-taking option with nothing after it.
                    args.push_back(in.Chance(0.5) ? "--script" : "--scene");
                    // Random bytes are a good value for either option, while an empty string in
                    // the value's place must be refused.
                    if (in.Chance(0.5)) {
                        args.push_back(in.Bytes(8));
                    } else {
                        args.push_back("");
                        bad = true;
                    }
                    break;
                default:
                    args.insert(args.end(), {"--events", in.Chance(0.5) ? "-" : in.Bytes(8)});
                    break;
            }
        }
        // The two display modes exclude each other in whichever order they came, so this can only
        // be judged once the line is complete.
        bad = bad || (headless && offscreen);
        std::string shown;
        for (const auto& a : args) shown += " [" + a + "]";
        std::string error;
        auto o = ParseOptions(args, error);
        // Fails both ways: a bad line taken and a good line refused. It has to be an ASSERT
        // because the checks below depend on the outcome being the expected one.
        ASSERT_EQ(o.has_value(), !bad) << shown << " -> " << error;
        if (!o) {
            EXPECT_FALSE(error.empty());
            // The unsigned type matters: bytes from 0x80 up, as in UTF-8 text, would be negative
            // in a signed char and count as below 0x20. A newline is a control character, so this
            // also holds the message to one line.
            for (unsigned char ch : error) ASSERT_FALSE(ch < 0x20 || ch == 0x7f) << shown;
            continue;
        }
        EXPECT_EQ(o->seed, want.seed) << shown;
        EXPECT_EQ(o->frameTime, want.frameTime) << shown;
        EXPECT_EQ(o->maxSeconds, want.maxSeconds) << shown;
        // Checked against the program's own limits as well as the literals 0.001 and 1 used above,
        // which also covers lines that leave the default frame time in place.
        EXPECT_GE(o->frameTime, Options::MIN_FRAME_TIME);
        EXPECT_LE(o->frameTime, Options::MAX_FRAME_TIME);
    }
}
