// The window's input translation and run loop: mouse and touches in pixels from the lower
// left, the back key, pause on focus loss, quit on close, screenshots and exit codes.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/backend/sdl/sdl_synthetic.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/script.h"
#include "sdl/sdl_fixture.h"

using namespace darts;
using namespace darts::testing;
namespace syn = darts::synthetic;

namespace darts {
// Phases by name in failure messages.
void PrintTo(TouchPhase p, std::ostream* os) {
    // Indexed by the enumerator's integer value, so the names must stay in the order of
    // TouchPhase; a phase added without a name here would read past the end of the table.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    *os << names[int(p)];
}
}  // namespace darts

namespace {

// Keeps every call in order, not just the latest state, so a pause reported twice shows up as an
// extra entry.
struct PauseWatcher : Component {
    std::vector<bool> seen;
    void OnAppPause(bool paused) override { seen.push_back(paused); }
};

class Window : public OffscreenWindow {
protected:
    void SetUp() override {
        Open(640, 360);
        if (backend) {
            // The frame runs before the flush, so events it brings up are dropped too and the
            // tests then see only what they send.
            engine.Frame(1.0 / 60);
            syn::Flush();  // whatever the driver said about the new window
        }
    }
    Input& In() { return engine.GetInput(); }
};

TEST_F(Window, MouseIsThePointerFromTheLowerLeft) {
    if (!backend) return;
    EXPECT_EQ(In().ScreenWidth(), 640);
    EXPECT_EQ(In().ScreenHeight(), 360);
    syn::MouseButton(10, 20, true);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(In().PointerPressed());
    // Window events count y from the top and the pointer counts it from the bottom, so y = 360 - 1
    // - 20 = 339; x is unchanged.
    EXPECT_EQ(In().PointerPosition(), Vec2(10, 339));
    syn::MouseMotion(100, 50);
    engine.Frame(1.0 / 60);
    // Pressed is true only in the frame that took the press, while held lasts until the release.
    EXPECT_TRUE(In().PointerHeld());
    EXPECT_FALSE(In().PointerPressed());
    EXPECT_EQ(In().PointerPosition(), Vec2(100, 309));
    syn::MouseButton(120, 60, false);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(In().PointerReleased());
    // No motion event comes before this release: the button event's own position moves the
    // pointer, with y = 359 - 60 = 299.
    EXPECT_EQ(In().PointerPosition(), Vec2(120, 299));

    // SDL's mouse copies of touches are not a second pointer.
    syn::MouseButton(5, 5, true, /*fromTouch=*/true);
    // The real button was released above, so a press or a hold seen now could only come from the
    // copied event.
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(In().PointerPressed());
    EXPECT_FALSE(In().PointerHeld());
}

TEST_F(Window, TheFirstFingerIsThePointerAndFingersBesideItAreTouchesWithSmallIds) {
    if (!backend) return;
    In().SetMultiTouchEnabled(true);
    syn::Finger(7001, 0.25f, 0.75f, syn::FingerPhase::Down);
    syn::Finger(9002, 0.5f, 0.5f, syn::FingerPhase::Down);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(In().PointerPressed()) << "the first finger aims and throws as the mouse does";
    EXPECT_EQ(In().PointerPosition(), Vec2(159.75f, 89.75f));
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0)->fingerId, 0);
    EXPECT_EQ(In().GetTouch(0)->position, Vec2(319.5f, 179.5f));
    EXPECT_EQ(In().GetTouch(0)->phase, TouchPhase::Began);

    syn::Finger(7001, 0.5f, 0.25f, syn::FingerPhase::Move);
    syn::Finger(9002, 0.5f, 0.5f, syn::FingerPhase::Up);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(In().PointerHeld());
    EXPECT_EQ(In().PointerPosition(), Vec2(319.5f, 269.25f));
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0)->phase, TouchPhase::Ended);

    // A finger lands beside the pointer's just before that one lifts: it is a touch, and the
    // lifted touch's id is free again for it.
    syn::Finger(1234, 0.1f, 0.1f, syn::FingerPhase::Down);
    syn::Finger(7001, 0.5f, 0.25f, syn::FingerPhase::Up);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(In().PointerReleased());
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0)->fingerId, 0);
    EXPECT_EQ(In().GetTouch(0)->phase, TouchPhase::Began);

    // With the pointer free, the next finger takes it; the mouse cannot press under it.
    syn::Finger(55, 0.75f, 0.25f, syn::FingerPhase::Down);
    syn::MouseButton(10, 20, true);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(In().PointerPressed());
    EXPECT_EQ(In().PointerPosition(), Vec2(479.25f, 269.25f));
    EXPECT_EQ(In().TouchCount(), 1);
    syn::MouseButton(10, 20, false);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(In().PointerHeld()) << "the mouse's release is not the finger's";
}

// The touches of this frame as (id, phase), by id.
using Seen = std::vector<std::pair<int, TouchPhase>>;
// Sorted, so a comparison does not depend on the order in which Input keeps its touches.
Seen Phases(const Input& in) {
    Seen out;
    for (const Touch& t : in.Touches()) out.emplace_back(t.fingerId, t.phase);
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(Window, ALiftedFingersIdWaitsUntilItsTouchHasBeenShownEnding) {
    if (!backend) return;
    In().SetMultiTouchEnabled(true);
    using P = TouchPhase;
    syn::MouseButton(10, 20, true);  // the mouse holds the pointer: every finger is a touch
    syn::Finger(1, 0.1f, 0.1f, syn::FingerPhase::Down);
    syn::Finger(2, 0.2f, 0.2f, syn::FingerPhase::Down);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Phases(In()), (Seen{{0, P::Began}, {1, P::Began}}));

    // One finger lifts as another lands in the same frame: two touches, not one carried on.
    syn::Finger(2, 0.2f, 0.2f, syn::FingerPhase::Up);
    syn::Finger(3, 0.3f, 0.3f, syn::FingerPhase::Down);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Phases(In()), (Seen{{0, P::Stationary}, {1, P::Ended}, {2, P::Began}}));

    // A tap inside one frame is shown beginning, then ending a frame later; its id stays
    // away from the finger that lands meanwhile.
    syn::Finger(4, 0.4f, 0.4f, syn::FingerPhase::Down);
    syn::Finger(4, 0.4f, 0.4f, syn::FingerPhase::Up);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Phases(In()), (Seen{{0, P::Stationary}, {1, P::Began}, {2, P::Stationary}}));
    syn::Finger(5, 0.5f, 0.5f, syn::FingerPhase::Down);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Phases(In()),
              (Seen{{0, P::Stationary}, {1, P::Ended}, {2, P::Stationary}, {3, P::Began}}));
    syn::Finger(6, 0.6f, 0.6f, syn::FingerPhase::Down);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Phases(In()),
              (Seen{{0, P::Stationary}, {1, P::Began}, {2, P::Stationary}, {3, P::Stationary}}))
        << "free again once its end was shown";
}

TEST_F(Window, TouchesAndTheMouseAtOnceStayApart) {
    if (!backend) return;
    In().SetMultiTouchEnabled(true);
    syn::MouseButton(10, 20, true);
    syn::Finger(1, 0.5f, 0.5f, syn::FingerPhase::Down);
    syn::MouseMotion(300, 300, /*fromTouch=*/true);  // SDL's copy of the finger, not the mouse
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(In().PointerPressed());
    // The position of the real button event; had the copied motion been followed, this would be
    // (300, 59).
    EXPECT_EQ(In().PointerPosition(), Vec2(10, 339));
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0)->position, Vec2(319.5f, 179.5f));

    syn::Finger(1, 0.5f, 0.5f, syn::FingerPhase::Up);
    // The copied release arrives while the real button is down and must not let go of it; the real
    // motion after it must still move the pointer.
    syn::MouseButton(300, 300, false, /*fromTouch=*/true);
    syn::MouseMotion(100, 50);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(In().PointerHeld()) << "the finger's release is not the mouse's";
    EXPECT_EQ(In().PointerPosition(), Vec2(100, 309));
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0)->phase, TouchPhase::Ended);
}

// One watcher is used through the whole test, so its list grows from step to step and each check
// compares the full history so far.
TEST_F(Window, BackKeyPauseAndClose) {
    if (!backend) return;
    auto* watcher = engine.CreateObject("w")->AddComponent<PauseWatcher>();
    syn::KeyPress("Escape");
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(In().BackPressed());
    // A frame without new events: the back press must last for one frame only.
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(In().BackPressed());

    // Losing focus and being minimized are two reasons for one pause, so together they add a
    // single true; the two events that undo them add a single false.
    syn::Window(syn::WindowChange::FocusLost);
    syn::Window(syn::WindowChange::Minimized);  // already paused: not told twice
    engine.Frame(1.0 / 60);
    syn::Window(syn::WindowChange::Restored);
    syn::Window(syn::WindowChange::FocusGained);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(watcher->seen, (std::vector<bool>{true, false}));

    syn::Window(syn::WindowChange::Close);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 0);
    // Closing also pauses the game, which gives components a last notice before the run ends.
    EXPECT_EQ(watcher->seen, (std::vector<bool>{true, false, true}));
}

// Counts frames and says "ready" on the fifth.
struct Announcer : Component {
    int frames = 0;
    void OnUpdate() override {
        // Equality, not >=, so the event goes out once however long the run lasts. Its name and
        // field are what "ready n=5" waits for in the screenshot test.
        if (++frames == 5) GetEngine().Events().Emit("ready").Int("n", 5);
    }
};

struct Recorder {
    std::vector<std::string> lines;
    // Static, so that it can be passed as a plain function pointer with the recorder as self. The
    // line is copied into a string because the view need not outlive the call.
    static void On(void* self, std::string_view, std::string_view line) {
        static_cast<Recorder*>(self)->lines.emplace_back(line);
    }
};

// Shared by the probe and the tests, so CanOpen tries the same kind of window that the tests then
// open.
WindowOptions Offscreen() {
    WindowOptions o;
    o.offscreen = true;
    o.fast = true;
    o.width = 320;
    o.height = 180;
    return o;
}

bool CanOpen() {
    // The probe is a local, so its window is gone again before the test opens its own.
    SdlBackend probe(Offscreen());
    std::string error;
    return probe.Open(error);
}

TEST(RunWindowed, ScreenshotOnAnEventThenExit) {
    if (!CanOpen()) GTEST_SKIP() << "no GL context here";
    // The process id keeps test runs that share the temporary folder from overwriting each other's
    // picture.
    std::string file = (std::filesystem::temp_directory_path() /
                        ("darts_shot_" + std::to_string(::getpid()) + ".png"))
                           .string();
    Engine engine;
    auto* cam = engine.CreateObject("cam")->AddComponent<Camera>();
    // Nothing else is drawn, so the clear colour fills the picture and one pixel in the middle is
    // enough to check it.
    cam->clearColor = {0.2f, 0.6f, 0.4f};
    auto* counter = engine.CreateObject("a")->AddComponent<Announcer>();
    Recorder rec;
    engine.Events().SetListener(&Recorder::On, &rec);
    WindowOptions o = Offscreen();
    o.screenshotFile = file;
    o.screenshotOnEvent = "ready n=5";
    o.exitAfterScreenshot = true;
    // Only a limit: if the event never matched, the run would still end and the frame count below
    // would fail.
    o.maxSeconds = 10;
    EXPECT_EQ(RunWindowed(engine, o, nullptr), 0);
    EXPECT_EQ(counter->frames, 5) << "the picture is of the frame that said ready";
    RgbaImage img;
    std::string error;
    ASSERT_TRUE(png::Read(file, img, error)) << error;
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 180);
    EXPECT_TRUE(Near(At(img, 160, 90), 0.2f, 0.6f, 0.4f));
    bool announced = false;
    for (const auto& l : rec.lines)
        if (ScriptPlayer::EventMatches(l, "screenshot", {"file=" + file})) announced = true;
    EXPECT_TRUE(announced);
    // rec is declared after engine and so destroyed first; the listener is taken off so that the
    // engine is not left with a pointer to it.
    engine.Events().SetListener(nullptr, nullptr);
    std::filesystem::remove(file);
}

TEST(RunWindowed, MaxSecondsEndsTheRunAndAWaitingScriptGivesThree) {
    if (!CanOpen()) GTEST_SKIP() << "no GL context here";
    {
        Engine engine;
        WindowOptions o = Offscreen();
        o.maxSeconds = 0.5;
        EXPECT_EQ(RunWindowed(engine, o, nullptr), 0);
        // Time moves in whole frames, so the run may end up to one frame of 1/60 s away from the
        // limit; 1e-9 allows for rounding.
        EXPECT_NEAR(engine.GetTime().time, 0.5, 1.0 / 60 + 1e-9);
        EXPECT_EQ(engine.GetBackend(), nullptr) << "the backend is gone with the window";
    }
    {
        Engine engine;
        ScriptPlayer script;
        // A false result means that the script was accepted. Its only step waits for an event
        // nobody emits, so it is still waiting when the time runs out.
        ASSERT_FALSE(script.Parse("wait-event never-happens\n"));
        script.Attach(engine);
        WindowOptions o = Offscreen();
        o.maxSeconds = 0.3;
        ::testing::internal::CaptureStderr();
        // The same time limit gives 0 without a script; 3 tells a caller that the script did not
        // finish, and stderr names the event it was waiting for.
        EXPECT_EQ(RunWindowed(engine, o, &script), 3);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("never-happens"), std::string::npos) << err;
    }
}

TEST(RunWindowed, NoDisplayIsOneLineThatSaysWhatToDo) {
    // Without a display server, or with one that does not answer, and without --offscreen
    // there is nothing to show a window on: the game says so rather than run unseen.
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* n : names)
        if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
    // SDL tries Wayland after X; without a runtime folder its library adds a line of its own.
    std::string runtime = ::testing::TempDir();
    struct Case {
        const char* display;  // null: unset
        const char* says;
    } cases[] = {{nullptr, "no display"}, {":987", "did not answer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display ? c.display : "unset");
        if (c.display && std::filesystem::exists("/tmp/.X11-unix/X987")) continue;  // one is there
        for (const char* n : names) unsetenv(n);
        if (c.display) setenv("DISPLAY", c.display, 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        Engine engine;
        WindowOptions o;
        o.fast = true;
        o.maxSeconds = 0.5;  // a run that went on unseen ends, and fails here
        ::testing::internal::CaptureStderr();
        int code = RunWindowed(engine, o, nullptr);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("--offscreen"), std::string::npos) << err;
        EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    }
    for (const char* n : names) unsetenv(n);
    for (auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
}

}  // namespace
