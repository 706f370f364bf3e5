// Generated scripts, some with numbers that are not numbers and lines of random bytes: each
// is refused at the line where it first goes wrong, with a message that shows every byte, or
// it plays without ever putting the pointer or a finger somewhere that is not on a screen.
#include <gtest/gtest.h>

#include <cmath>

#include "fuzz_support.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/script.h"

using namespace darts;
using namespace darts::test;

namespace {

// Numbers the script must take as pixels, and words it must refuse.
const std::vector<std::string> kGood = {"0",     "-0",     "640",    "-20.5", "1e30",
                                        "-1e30", "3.4e38", "1e-320", "0x1p3", "+7"};
const std::vector<std::string> kBad = {"nan",  "-nan",  "inf",   "-inf", "infinity",
                                       "1e39", "-1e39", "1e300", "1,5",  "12abc"};

struct Line {
    std::string text;
    int expectBad = -1;  // 1: must be refused, 0: must be taken, -1: random bytes, either
};

Line PointerLine(FuzzInput& in) {
    struct Shape {
        const char* name;
        int numbers;
        bool finger;
    };
    static const std::vector<Shape> shapes = {
        {"down", 2, false}, {"move", 2, false}, {"touch-down", 2, true}, {"touch-move", 2, true}};
    const Shape& s = in.Pick(shapes);
    Line l;
    l.text = s.name;
    if (s.finger) l.text += " " + std::to_string(in.Int(0, 4));
    bool bad = false;
    for (int i = 0; i < s.numbers; ++i) {
        bool pickBad = in.Chance(0.15);
        bad = bad || pickBad;
        l.text += " " + (pickBad ? in.Pick(kBad) : in.Pick(kGood));
    }
    l.expectBad = bad;
    return l;
}

Line AnyLine(FuzzInput& in) {
    switch (in.Int(0, 9)) {
        case 0:
            return {in.Bytes(24), -1};
        case 1:
            return {"wait " + in.Number(), -1};
        case 2:
            return {in.Chance(0.5) ? "up" : "touch-up " + std::to_string(in.Int(0, 4)), 0};
        case 3:
            return {"# " + in.Bytes(10), -1};
        default:
            return PointerLine(in);
    }
}

bool Printable(const std::string& s) {
    for (unsigned char ch : s)
        if (ch < 0x20 || ch == 0x7f) return false;
    return true;
}

bool OnAScreen(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -1280 && p.x <= 2560 && p.y >= -720 &&
           p.y <= 1440;
}

}  // namespace

TEST(ScriptFuzz, GeneratedScriptsAreRefusedAtTheirFirstBadLineOrPlayOnTheScreen) {
    FuzzInput in(1);
    const int scripts = FuzzInput::Count(300);
    for (int n = 0; n < scripts; ++n) {
        std::vector<Line> lines;
        for (int i = in.Int(1, 10); i > 0; --i) lines.push_back(AnyLine(in));
        const bool bom = in.Chance(0.2);
        const char* eol = in.Chance(0.2) ? "\r\n" : "\n";
        std::string text = bom ? "\xEF\xBB\xBF" : "";
        int firstBad = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            // A line of random bytes may hold a line break of its own; keep it one line.
            std::string& t = lines[i].text;
            for (char& ch : t)
                if (ch == '\n') ch = ' ';
            text += t + eol;
            ScriptPlayer alone;
            bool refused = alone.Parse(t).has_value();
            if (lines[i].expectBad >= 0) {
                EXPECT_EQ(refused, lines[i].expectBad == 1) << "\"" << ScriptPlayer::Printable(t);
            }
            if (refused && firstBad == 0) firstBad = int(i) + 1;
        }
        const std::string shown = ScriptPlayer::Printable(text);
        ScriptPlayer sp;
        auto err = sp.Parse(text);
        ASSERT_EQ(err.has_value(), firstBad != 0) << "script " << n << ": " << shown;
        if (err) {
            EXPECT_EQ(err->line, firstBad) << shown << ": " << err->message;
            EXPECT_TRUE(Printable(err->message)) << err->message;
            EXPECT_FALSE(err->message.empty());
            continue;
        }
        Engine engine;
        HeadlessBackend backend;
        sp.Attach(engine);
        backend.SetScript(&sp);
        engine.SetBackend(&backend);
        for (int f = 0; f < 40; ++f) {
            engine.Frame(1.0 / 60);
            const Input& input = engine.GetInput();
            ASSERT_TRUE(OnAScreen(input.PointerPosition())) << shown;
            for (const Touch& t : input.Touches()) ASSERT_TRUE(OnAScreen(t.position)) << shown;
        }
        engine.SetBackend(nullptr);
    }
}
