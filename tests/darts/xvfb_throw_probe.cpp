// The match in a real window, for the Xvfb test that throws with a real X pointer: it marks
// the rule pages as seen, opens "ZeroOne1" and writes the event stream to standard output.
// With a script and a picture file it runs offscreen, plays the script and takes the picture
// when the event named last is written (for the pictures in the docs).
#include <cstdio>
#include <cstdlib>

#include "core/game.h"
#include "core/persistent_managers.h"
#include "darts/throw_script.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/script.h"
#include "scenes/match_scene.h"

using namespace darts;

namespace {

// The rule pages would hold the first match of the run; the test is about the throw.
struct BootToMatch : Component {
    void OnStart() override {
        if (Game* g = Game::Instance()) {
            g->SetIsStandardTutorialPlayed(true);
            g->SetIsScoreAttackTutorialPlayed(true);
        }
        GetEngine().LoadScene("ZeroOne1");
    }
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 40;
    if (argc > 2) Resources::SetDataFolder(argv[2]);
    // The test reads the stream while the match runs.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Engine engine;
    engine.Events().Open("-");
    RegisterMatchScenes(engine);
    engine.RegisterScene("Boot", [](Engine& e) {
        AddPersistentManagers(e);
        e.CreateObject("boot")->AddComponent<BootToMatch>();
    });
    engine.LoadScene("Boot");
    WindowOptions o;
    o.maxSeconds = seconds;
    ScriptPlayer script;
    bool scripted = argc > 5;
    if (scripted) {
        RegisterThrowScript();
        if (auto err = script.LoadFile(argv[3])) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[3], err->line, err->message.c_str());
            return 2;
        }
        script.Attach(engine);
        o.offscreen = true;
        o.screenshotFile = argv[4];
        o.screenshotOnEvent = argv[5];
        o.exitAfterScreenshot = true;
    }
    int code = RunWindowed(engine, o, scripted ? &script : nullptr);
    engine.Events().Close();
    return code;
}
