/*
 * Checks how Input turns raw finger and pointer calls into the state of a frame, and how
 * ScriptPlayer parses a text script and plays it into an engine. The Input tests feed events by
 * hand between BeginFrame and EndFrame, then read the result. The playing tests attach the script
 * to an engine, hand it to a headless backend and step frames until the script asks to quit. Parse
 * and LoadFile return an optional error, so an empty result means success.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/script.h"

using namespace darts;

TEST(Input, TouchPhasesAcrossFramesIncludingATapInsideOneFrame) {
    Input in;
    // Feeds one frame's events between the two calls that frame them; the checks read the state
    // after EndFrame.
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
    // The step from (10, 10) to (15, 12).
    EXPECT_EQ(in.GetTouch(0)->deltaPosition, Vec2(5, 2));
    frame([] {});
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Stationary);
    // Both fingers are listed this frame: the first as Ended, the second only as Began. Its end is
    // held over to the next frame so that the short tap shows both phases.
    frame([&] {
        in.FingerUp(1);
        in.FingerDown(2, {50, 50});
        in.FingerUp(2);  // a tap shorter than a frame
    });
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(1)->phase, TouchPhase::Began);
    frame([] {});
    ASSERT_EQ(in.TouchCount(), 1);
    // The second finger has moved from index 1 to index 0, so a finger must be followed by its id
    // and not by its place in the list.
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
    for (Case c :
         {Case{"wait 1\nwiat 2\n", 2}, Case{"down 10\n", 1}, Case{"# ok\n\nwait -1\n", 3},
          Case{"touch-down x 1 2\n", 1}, Case{"wait-event\n", 1},
          Case{"wait-event dart score\n", 1},
          // Numbers that are not numbers, or that no float can hold.
          Case{"down nan 1\n", 1}, Case{"move 640 1e300\n", 1}, Case{"wait 1\nmove inf 0\n", 2},
          Case{"touch-move 1 -inf 2\n", 1}, Case{"touch-down 1 2 1e39\n", 1}, Case{"wait nan\n", 1},
          Case{"wait inf\n", 1}}) {
        ScriptPlayer sp;
        auto err = sp.Parse(c.text);
        ASSERT_TRUE(err.has_value()) << c.text;
        EXPECT_EQ(err->line, c.line) << c.text << ": " << err->message;
    }
    ScriptPlayer ok;
    EXPECT_FALSE(ok.Parse(
        "wait 0.5 # comment\nwait-event scene name=Start\ndown 1 2\nmove 3 4\nup\nquit\n"));
}

TEST(Script, EventFiltersMatchTopLevelFieldsOnly) {
    // The text field holds an escaped look-alike of a side field, which a plain search through the
    // line would take for the real one.
    std::string line = R"({"frame":3,"t":0.05,"rt":0.05,"type":"dart","side":"player","score":20,)"
                       R"("text":"\"side\":\"enemy\"","nudge":[1,2]})";
    EXPECT_TRUE(ScriptPlayer::EventMatches(line, "dart", {"side=player", "score=20"}));
    EXPECT_FALSE(ScriptPlayer::EventMatches(line, "dart", {"side=enemy"}));
    EXPECT_FALSE(ScriptPlayer::EventMatches(line, "throw", {}));
    // An array is compared as its raw text, and the comma inside it does not end the value.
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
    // Each pointer command takes a frame of its own, so the held pointer is seen at exactly two
    // places. The remaining frames show that the script stays at wait-event.
    for (int i = 0; i < 6; ++i) {
        engine.Frame(1.0 / 60);
        if (engine.GetInput().PointerHeld()) seen.push_back(engine.GetInput().PointerPosition());
    }
    EXPECT_EQ(seen, (std::vector<Vec2>{{100, 200}, {120, 260}}));
    EXPECT_FALSE(engine.QuitRequested());
    // Right type but wrong value: n=1 fails the filter n=2, so the script must go on waiting.
    engine.Events().Emit("ping").Int("n", 1);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(sp.Waiting());
    engine.Events().Emit("ping").Int("n", 2);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(engine.QuitRequested());
    engine.SetBackend(nullptr);
}

TEST(Input, PositionsThatAreNotNumbersAreIgnoredAndHugeOnesKeptNearTheScreen) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 fed;
        // One bad coordinate rejects the whole position: (640, -inf) leaves (100, 200), not (640,
        // 200). Huge finite values are held one screen size beyond the edge, so on 1280 by 720 x
        // stops at -1280 or 2560 and y at 1440.
        Vec2 seen;  // after a first position of (100, 200)
    } cases[] = {
        {{nan, nan}, {100, 200}},       {{inf, 0}, {100, 200}},    {{640, -inf}, {100, 200}},
        {{1e30f, 1e30f}, {2560, 1440}}, {{-1e30f, 5}, {-1280, 5}}, {{640, 1e38f}, {640, 1440}},
        {{-20, 730}, {-20, 730}},  // just off the screen, as a held drag may go
    };
    for (const Case& c : cases) {
        Input in;
        in.SetScreenSize(1280, 720);
        in.BeginFrame();
        in.PointerDown({100, 200});
        in.FingerDown(0, {100, 200});
        in.EndFrame();
        in.BeginFrame();
        in.PointerMove(c.fed);
        in.FingerMove(0, c.fed);
        in.EndFrame();
        EXPECT_EQ(in.PointerPosition(), c.seen) << c.fed.x << "," << c.fed.y;
        ASSERT_EQ(in.TouchCount(), 1);
        EXPECT_EQ(in.GetTouch(0)->position, c.seen) << c.fed.x << "," << c.fed.y;
        // A press or a new finger at such a place: the press counts, where the pointer was.
        in.BeginFrame();
        // Released in a frame of its own, so that the next PointerDown counts as a new press.
        in.PointerUp();
        in.EndFrame();
        in.BeginFrame();
        in.PointerDown(c.fed);
        in.FingerDown(1, c.fed);
        in.EndFrame();
        EXPECT_TRUE(in.PointerPressed());
        EXPECT_EQ(in.PointerPosition(), c.seen);
        for (const Touch& t : in.Touches()) {
            // A new finger has no earlier position to fall back on, so only finite numbers are
            // asked for.
            EXPECT_TRUE(std::isfinite(t.position.x) && std::isfinite(t.position.y));
        }
    }
}

TEST(Script, AByteOrderMarkIsSkippedAndControlBytesAreShownInMessages) {
    ScriptPlayer bom;
    // These three bytes are the UTF-8 byte order mark; if kept, they would become part of the
    // first command word.
    EXPECT_FALSE(bom.Parse("\xEF\xBB\xBFwait 1\nquit\n"));
    struct Case {
        // A std::string, because one case holds a zero byte: its explicit length of 8 keeps the
        // text that a C string would cut after "wa".
        std::string text, shown;
    } cases[] = {
        {std::string("wa\0it 1\n", 8), "unknown command \"wa\\x00it\""},
        {"wait\x01 1\n", "unknown command \"wait\\x01\""},
        {"\x1b[2Jbogus\n", "unknown command \"\\x1b[2Jbogus\""},
        {"wait 1\x7f\n", "wait needs a finite number of seconds, not \"1\\x7f\""},
    };
    for (const Case& c : cases) {
        ScriptPlayer sp;
        auto err = sp.Parse(c.text);
        ASSERT_TRUE(err.has_value()) << c.shown;
        EXPECT_EQ(err->message, c.shown);
    }
}

TEST(Script, OnlyARegularReadableFileOfBoundedSizeIsLoaded) {
    // The process id keeps test runs going on at the same time out of each other's files.
    auto dir =
        std::filesystem::temp_directory_path() / ("darts_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, size_t bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        std::string line = "wait 0.1\n";
        // Writes whole lines until the size is reached, so the file may run slightly over: 1000
        // bytes asked for gives 112 lines of 9, or 1008.
        for (size_t n = 0; n < bytes; n += line.size()) out << line;
        return (dir / name).string();
    };
    std::string ok = write("ok.txt", 1000);
    // Every line is valid, so only the size can be the reason for refusal.
    std::string big = write("big.txt", ScriptPlayer::MAX_SCRIPT_BYTES + 100);
    struct Case {
        std::string path;
        const char* says;  // empty: loads
    } cases[] = {
        {ok, ""},
        {big, "is larger than 4 MB"},
        {dir.string(), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {"/proc/self/mem", "cannot read script file /proc/self/mem"},
        {(dir / "none.txt").string(), "cannot read script file"},
    };
    for (const Case& c : cases) {
        ScriptPlayer sp;
        auto err = sp.LoadFile(c.path);
        if (!*c.says) {
            EXPECT_FALSE(err.has_value()) << c.path << ": " << err->message;
            continue;
        }
        ASSERT_TRUE(err.has_value()) << c.path;
        // Script lines count from 1, so 0 marks an error about the file as a whole.
        EXPECT_EQ(err->line, 0);
        EXPECT_NE(err->message.find(c.says), std::string::npos) << err->message;
    }
    std::filesystem::remove_all(dir);
}

TEST(Script, WaitCountsTheUnscaledClockSoItEndsWhilePaused) {
    for (double scale : {1.0, 0.0}) {
        Engine engine;
        HeadlessBackend backend;
        ScriptPlayer sp;
        ASSERT_FALSE(sp.Parse("wait 0.5\nquit\n"));
        sp.Attach(engine);
        backend.SetScript(&sp);
        engine.SetBackend(&backend);
        engine.SetTimeScale(scale);
        int frames = 0;
        // The limit of 600 frames lets a wait that never ends fail the check below instead of
        // hanging the test.
        while (!engine.QuitRequested() && frames < 600) {
            engine.Frame(1.0 / 60);
            ++frames;
        }
        EXPECT_EQ(frames, 31) << "time scale " << scale;  // 30 frames of waiting, then quit
        engine.SetBackend(nullptr);
    }
}
