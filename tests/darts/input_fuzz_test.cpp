// Generated scripts of pointer and finger noise played into real matches, absurd numbers
// among them: a script with a number that is not one is refused at that line; any other
// plays through, and the ordinary throw that ends it always lands.
#include <cmath>

#include "darts/throw_script.h"
#include "fuzz_support.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/script.h"
#include "throw_fixture.h"

using namespace darts;
using namespace darts::test;

namespace {

const std::vector<std::string> kNotNumbers = {"nan", "-nan", "inf", "-inf", "1e39", "1e300"};
const std::vector<std::string> kHuge = {"1e30", "-1e30", "3.4e38", "-3.4e38", "1e-30"};

struct Generated {
    std::string text;
    int firstBad = 0;  // the first line with a number that is not one, 0 for none
};

Generated NoiseScript(FuzzInput& in) {
    Generated g;
    std::vector<std::string> lines = {"wait-event aim what=ready"};
    auto number = [&](bool& bad) -> std::string {
        if (in.Chance(0.06)) {
            bad = true;
            return in.Pick(kNotNumbers);
        }
        if (in.Chance(0.3)) return in.Pick(kHuge);
        return std::to_string(in.Int(-1500, 1500));
    };
    for (int i = in.Int(2, 8); i > 0; --i) {
        bool bad = false;
        std::string l;
        switch (in.Int(0, 6)) {
            case 0:
            case 1:
                l = "flick " + number(bad) + " " + number(bad);
                break;
            case 2:
                l = "move " + number(bad) + " " + number(bad);
                break;
            case 3:
                l = "touch-down 0 " + number(bad) + " " + number(bad);
                break;
            case 4:
                l = "touch-move 0 " + number(bad) + " " + number(bad);
                break;
            case 5:
                l = "touch-up 0";
                break;
            default:
                l = "wait 0." + std::to_string(in.Int(0, 3));
                break;
        }
        lines.push_back(l);
        if (bad && g.firstBad == 0) g.firstBad = int(lines.size());
    }
    lines.insert(lines.end(), {"throw 50", "wait-event dart side=player"});
    for (const auto& l : lines) g.text += l + "\n";
    return g;
}

// The same script with each number that is not one made a huge finite one.
std::string Tamed(std::string text) {
    for (std::string bad : {"-nan", "nan", "-inf", "inf", "1e39", "1e300"}) {
        for (size_t p; (p = text.find(" " + bad)) != std::string::npos;)
            text.replace(p + 1, bad.size(), "1e30");
    }
    return text;
}

}  // namespace

TEST(InputFuzz, GeneratedNoiseNeverStopsTheNextThrowFromLanding) {
    RegisterThrowScript();
    FuzzInput in(3);
    const int matches = FuzzInput::Count(30);
    for (int n = 0; n < matches; ++n) {
        Generated g = NoiseScript(in);
        {
            ScriptPlayer check;
            auto err = check.Parse(g.text);
            ASSERT_EQ(err.has_value(), g.firstBad != 0) << g.text;
            if (err) {
                EXPECT_EQ(err->line, g.firstBad) << g.text << err->message;
            }
        }
        std::string text = g.firstBad ? Tamed(g.text) : g.text;
        ThrowFixture f(n % 3 == 2 ? "BlackJack1_21" : "ZeroOne1");
        ScriptPlayer script;
        ASSERT_FALSE(script.Parse(text)) << text;
        script.Attach(f.engine);
        HeadlessBackend headless;
        headless.SetScript(&script);
        f.engine.SetBackend(&headless);
        // Long enough for the opponent's turn, should the noise have thrown all three darts.
        for (int i = 0; i < 120 * 60 && !script.Finished(); ++i) f.engine.Frame(ThrowFixture::DT);
        f.engine.SetBackend(nullptr);
        EXPECT_TRUE(script.Finished())
            << "match " << n << " stuck at " << script.Describe() << " of\n"
            << text;
        for (const std::string& d : f.Of("dart")) {
            EXPECT_EQ(d.find("nan"), std::string::npos) << d;
            EXPECT_EQ(d.find("inf"), std::string::npos) << d;
        }
    }
}
