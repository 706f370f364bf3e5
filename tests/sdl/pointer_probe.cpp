// A window that reports what its pointer does, one event line per change, for the Xvfb
// test that drives a real X pointer. It quits on the back key or after the seconds given;
// with "offscreen" it draws without a display (the start-up time is logged).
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
    void OnUpdate() override {
        const Input& in = GetEngine().GetInput();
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
    double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    bool offscreen = argc > 2 && std::string(argv[2]) == "offscreen";
    Log::SetVerbose(offscreen);
    Engine engine;
    engine.Events().Open("-");
    engine.CreateObject("cam")->AddComponent<Camera>();
    engine.CreateObject("probe")->AddComponent<PointerReporter>();
    WindowOptions o;
    o.maxSeconds = seconds;
    o.offscreen = offscreen;
    int code = RunWindowed(engine, o, nullptr);
    engine.Events().Close();
    return code;
}
