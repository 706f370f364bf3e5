// A window that reports what its pointer does and the screen size the game sees, one event
// line per change, for the Xvfb tests that drive a real X pointer and keyboard. It quits on
// the back key or after the seconds given; "offscreen" draws without a display (the start-up
// time is logged), "fullscreen" starts so, and WxH sets the window's size.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"

using namespace darts;

namespace {

struct PointerReporter : Component {
    Vec2 last{-1, -1};
    int screenW = 0, screenH = 0;
    void OnUpdate() override {
        const Input& in = GetEngine().GetInput();
        if (in.ScreenWidth() != screenW || in.ScreenHeight() != screenH) {
            screenW = in.ScreenWidth();
            screenH = in.ScreenHeight();
            GetEngine()
                .Events()
                .Emit("probe")
                .Str("what", "screen")
                .Int("w", screenW)
                .Int("h", screenH);
        }
        Vec2 p = in.PointerPosition();
        auto emit = [&](const char* what) {
            GetEngine().Events().Emit("probe").Str("what", what).Num("x", p.x).Num("y", p.y);
        };
        if (in.PointerPressed())
            emit("press");
        else if (in.PointerHeld() && !(p == last))
            emit("move");
        if (in.PointerReleased()) emit("release");
        if (in.BackPressed()) {
            emit("back");
            GetEngine().RequestQuit(0);
        }
        last = p;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The tests read the lines while the window is still open.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    WindowOptions o;
    o.maxSeconds = argc > 1 ? std::atof(argv[1]) : 20;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        int w = 0, h = 0;
        if (arg == "offscreen")
            o.offscreen = true;
        else if (arg == "fullscreen")
            o.fullscreen = true;
        else if (std::sscanf(arg.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
            o.width = w, o.height = h;
        else
            std::fprintf(stderr, "sdl_pointer_probe: ignoring %s\n", arg.c_str());
    }
    Log::SetVerbose(o.offscreen);
    Engine engine;
    engine.Events().Open("-");
    engine.CreateObject("cam")->AddComponent<Camera>();
    engine.CreateObject("probe")->AddComponent<PointerReporter>();
    int code = RunWindowed(engine, o, nullptr);
    engine.Events().Close();
    return code;
}
