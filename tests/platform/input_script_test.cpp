/*
 * Checks how input reaches the game, from raw finger and pointer calls up to a text script that
 * plays them. Fingers and pointer are fed between BeginFrame and EndFrame, and the phases are read
 * afterwards. The script is parsed, attached to the engine and given to a headless backend, then
 * advances as the engine runs frames and reads the event stream for its waits.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/script.h"

using namespace darts;

TEST(Input, TouchPhasesAcrossFramesIncludingATapInsideOneFrame) {
    Input in;
    auto frame = [&](auto feed) {
        in.BeginFrame();
        feed();
        in.EndFrame();
    };
    in.SetMultiTouchEnabled(true);
    frame([&] { in.FingerDown(1, {10, 10}); });
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Began);
    frame([&] { in.FingerMove(1, {15, 12}); });
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Moved);
    // The movement since the last frame: (15, 12) - (10, 10).
    EXPECT_EQ(in.GetTouch(0)->deltaPosition, Vec2(5, 2));
    frame([] {});
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Stationary);
    frame([&] {
        in.FingerUp(1);
        in.FingerDown(2, {50, 50});
        in.FingerUp(2);  // a tap shorter than a frame
    });
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Ended);
    // Finger 2 is already up, but its end is held back one frame so the game sees both phases.
    EXPECT_EQ(in.GetTouch(1)->phase, TouchPhase::Began);
    frame([] {});
    // Finger 1 was shown as ended last frame and is dropped, so finger 2 moves to index 0.
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0)->fingerId, 2);
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Ended);
    frame([] {});
    EXPECT_EQ(in.TouchCount(), 0);

    // The pointer: a press and release in one frame still shows both.
    frame([&] {
        in.PointerDown({3, 4});
        in.PointerUp();
    });
    EXPECT_TRUE(in.PointerPressed());
    EXPECT_TRUE(in.PointerHeld());
    frame([] {});
    EXPECT_TRUE(in.PointerReleased());
    EXPECT_FALSE(in.PointerHeld());
}

TEST(Script, ParseErrorsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
    };
    for (Case c : {Case{"wait 1\nwiat 2\n", 2}, Case{"down 10\n", 1}, Case{"# ok\n\nwait -1\n", 3},
                   Case{"touch-down x 1 2\n", 1}, Case{"wait-event\n", 1},
                   Case{"wait-event dart score\n", 1}}) {
        ScriptPlayer sp;
        auto err = sp.Parse(c.text);
        ASSERT_TRUE(err.has_value()) << c.text;
        EXPECT_EQ(err->line, c.line) << c.text << ": " << err->message;
    }
    ScriptPlayer ok;
    // Parse returns an error if there is one, so false means the script was accepted.
    EXPECT_FALSE(ok.Parse(
        "wait 0.5 # comment\nwait-event scene name=Start\ndown 1 2\nmove 3 4\nup\nquit\n"));
}

TEST(Script, EventFiltersMatchTopLevelFieldsOnly) {
    std::string line = R"({"frame":3,"t":0.05,"rt":0.05,"type":"dart","side":"player","score":20,)"
                       R"("text":"\"side\":\"enemy\"","nudge":[1,2]})";
    EXPECT_TRUE(ScriptPlayer::EventMatches(line, "dart", {"side=player", "score=20"}));
    // The text value holds an escaped "side":"enemy"; a plain substring search would be fooled by
    // it.
    EXPECT_FALSE(ScriptPlayer::EventMatches(line, "dart", {"side=enemy"}));
    EXPECT_FALSE(ScriptPlayer::EventMatches(line, "throw", {}));
    EXPECT_TRUE(ScriptPlayer::EventMatches(line, "dart", {"nudge=[1,2]"}));
}

TEST(Script, DrivesThePointerAndWaitsForEvents) {
    Engine engine;
    HeadlessBackend backend;
    ScriptPlayer sp;
    ASSERT_FALSE(sp.Parse("down 100 200\nmove 120 260\nup\nwait-event ping n=2\nquit\n"));
    sp.Attach(engine);
    backend.SetScript(&sp);
    engine.SetBackend(&backend);
    std::vector<Vec2> seen;
    for (int i = 0; i < 6; ++i) {
        engine.Frame(1.0 / 60);
        if (engine.GetInput().PointerHeld()) seen.push_back(engine.GetInput().PointerPosition());
    }
    // Down and move take a frame each, and the frame with the release no longer counts as held.
    EXPECT_EQ(seen, (std::vector<Vec2>{{100, 200}, {120, 260}}));
    EXPECT_FALSE(engine.QuitRequested());
    engine.Events().Emit("ping").Int("n", 1);
    engine.Frame(1.0 / 60);
    // The ping with n = 1 has the right type but fails the n=2 filter.
    EXPECT_TRUE(sp.Waiting());
    engine.Events().Emit("ping").Int("n", 2);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(engine.QuitRequested());
    // The backend is declared after the engine and so destroyed before it; detaching keeps the
    // engine from holding a dead pointer.
    engine.SetBackend(nullptr);
}
