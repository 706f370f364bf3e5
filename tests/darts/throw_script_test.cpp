// The throwing script commands and a script of raw pointer events, played into a headless
// match: the darts land on the segments the cursor was on.
#include "darts/throw_script.h"

#include <cmath>
#include <set>

#include "platform/backend/headless/headless_backend.h"
#include "platform/script.h"
#include "scenes/art/dartboard.h"
#include "throw_fixture.h"

using namespace darts;
using namespace darts::test;

namespace {

// Plays a script into a match scene until it has finished and the darts have landed.
struct ScriptedMatch {
    ScriptedMatch(const std::string& scene, const std::string& text) : f(scene) {
        RegisterThrowScript();
        auto err = script.Parse(text);
        EXPECT_FALSE(err.has_value()) << (err ? err->message : "");
        script.Attach(f.engine);
        headless.SetScript(&script);
        f.engine.SetBackend(&headless);
    }
    ~ScriptedMatch() { f.engine.SetBackend(nullptr); }

    // Runs until the script is done and n darts have landed; keeps each thrown dart's aim.
    bool Run(size_t n, double maxSeconds = 40) {
        for (double t = 0; t < maxSeconds; t += ThrowFixture::DT) {
            if (script.Finished() && f.Of("dart").size() >= n) return true;
            f.engine.Frame(ThrowFixture::DT);
            for (int i = 0; i < StageFlowBase::MAX_DARTS_REGSTER; ++i) {
                Darts* x = f.flow->GetDarts(i);
                if (x && x->IsShot() && !seen.count(x)) {
                    seen.insert(x);
                    thrown.push_back(x);
                    GameObject* center = f.engine.Find("DartsRoom/room/center");
                    boardAtThrow.push_back(center ? center->GetTransform().Position() : Vec3());
                }
            }
        }
        return false;
    }

    ThrowFixture f;
    ScriptPlayer script;
    HeadlessBackend headless;
    std::set<Darts*> seen;
    std::vector<Darts*> thrown;
    std::vector<Vec3> boardAtThrow;  // the board's centre when each dart was thrown
};

std::string TagOf(const std::string& dartLine) {
    std::string t = JsonField(dartLine, "tag");
    return t.size() >= 2 ? t.substr(1, t.size() - 2) : t;
}

}  // namespace

TEST(ThrowScript, ThrowsThreeDartsOntoTheNamedAreas) {
    ScriptedMatch m("ZeroOne1", "throw 60_Triple\nthrow 5_in\nthrow 50\n");
    ASSERT_TRUE(m.Run(3)) << m.script.Describe();
    auto darts = m.f.Of("dart");
    ASSERT_GE(darts.size(), 3u);
    EXPECT_EQ(TagOf(darts[0]), "TripleScore20");
    EXPECT_EQ(TagOf(darts[1]), "Score05");
    EXPECT_EQ(TagOf(darts[2]), "Score50");
    // Thrown by a flick as small as the rule allows.
    for (const std::string& t : m.f.Of("throw")) {
        if (JsonField(t, "side") != "\"player\"") continue;
        EXPECT_EQ(JsonField(t, "nudge"), "[0,-0.01]");
    }
}

TEST(ThrowScript, FlickPressesOnTheDartAndMovesByThePixelsGiven) {
    ScriptedMatch m("ZeroOne1", "flick 0 29\nflick 0 40\n");
    ASSERT_TRUE(m.Run(1)) << m.script.Describe();
    auto throws = m.f.Of("throw");
    ASSERT_EQ(throws.size(), 1u);
    EXPECT_EQ(JsonField(throws[0], "nudge"), "[0,0.0075]");
}

// Raw pointer events only: press on the dart, drag up and right, flick.
TEST(ThrowScript, RawPointerEventsAimAndThrowOntoTheSegmentsUnderTheCursor) {
    std::string one =
        "down 640 157\nmove 650 170\nmove 660 185\nmove 668 196\nwait 0.5\nmove 668 236\nup\n";
    // Each throw waits until the next dart is offered, then the same gesture.
    std::string text;
    for (int i = 0; i < 3; ++i) {
        text += "wait-event aim what=ready\n" + one;
    }
    ScriptedMatch m("ZeroOne1", text);
    ASSERT_TRUE(m.Run(3, 60)) << m.script.Describe();
    auto darts = m.f.Of("dart");
    ASSERT_GE(darts.size(), 3u);
    ASSERT_GE(m.thrown.size(), 3u);
    BoardDims dims;
    for (size_t i = 0; i < 3; ++i) {
        Darts* d = m.thrown[i];
        // Where the flight aimed (the cursor at the flick, moved by the nudge), on the board
        // as it stood then (the room keeps its offset after the player's throw), lowered by
        // the stepped flight's drop from the dart's depth under the finger.
        Vec3 c = m.boardAtThrow[i];
        float drop = (d->Target.z - 1.2f) * 0.5f * 0.02f;
        float x = d->Target.x - c.x, y = d->Target.y - drop - c.y;
        float angle = std::atan2(y, x) * 180.0f / 3.14159265f;
        std::string under = SegmentAt(angle, std::sqrt(x * x + y * y), dims);
        EXPECT_EQ(TagOf(darts[i]), under) << i;
    }
}

TEST(ThrowScript, FlickRefusesNumbersThatAreNotFinitePixels) {
    RegisterThrowScript();
    for (const char* text : {"flick nan nan\n", "flick inf 0\n", "flick 0 -inf\n",
                             "flick 1e39 1e39\n", "flick 0 30\nflick 1 nan\n"}) {
        ScriptPlayer sp;
        auto err = sp.Parse(text);
        ASSERT_TRUE(err.has_value()) << text;
        EXPECT_EQ(err->line, std::string(text).find("\nflick") == std::string::npos ? 1 : 2);
    }
    ScriptPlayer ok;
    EXPECT_FALSE(ok.Parse("flick -12.5 1e3\n"));
}

// A script that throws from its first frame, before the match scene is there: the command
// waits for the match without a false missing-manager line, then throws.
TEST(ThrowScript, ACommandFromTheFirstFrameWaitsQuietlyForTheMatch) {
    for (const char* text : {"throw 50\n", "flick 0 40\n"}) {
        ThrowFixture f("ZeroOne1");
        RegisterThrowScript();
        f.engine.LoadScene("StageSelect");
        f.Frame();
        ScriptPlayer script;
        ASSERT_FALSE(script.Parse(text));
        script.Attach(f.engine);
        HeadlessBackend headless;
        headless.SetScript(&script);
        f.engine.SetBackend(&headless);
        f.events.clear();
        f.engine.LoadScene("ZeroOne1");
        bool landed = false;
        for (int i = 0; i < 3000 && !landed; ++i) {
            f.engine.Frame(ThrowFixture::DT);
            landed = !f.Of("dart").empty();
        }
        f.engine.SetBackend(nullptr);
        EXPECT_TRUE(landed) << text;
        for (const std::string& line : f.Of("log")) {
            EXPECT_EQ(line.find("StageFlowBase"), std::string::npos) << text << line;
        }
    }
}
