// The match in a real window, for the Xvfb test that throws with a real X pointer: it marks
// the rule pages as seen, opens "ZeroOne1" and writes the event stream to standard output.
#include <cstdio>
#include <cstdlib>

#include "core/game.h"
#include "core/persistent_managers.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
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
    int code = RunWindowed(engine, o, nullptr);
    engine.Events().Close();
    return code;
}
