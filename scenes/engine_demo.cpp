// A small scene that exercises the engine: objects in a tree, a timed sequence, messages by
// name and delayed calls. Its event stream is checked by the engine's scenario test.
#include "platform/engine.h"
#include "platform/log.h"
#include "scenes/scenes.h"

namespace darts {

namespace {

// Counts down in game seconds, then asks its partner to ring by name.
class DemoTimer : public Component {
public:
    GameObject* bell = nullptr;
    void OnStart() override { StartSequence("Countdown", &DemoTimer::Countdown); }
    Sequence Countdown() {
        for (int i = 3; i > 0; --i) {
            GetEngine().Events().Emit("demo").Str("what", "tick").Int("left", i);
            co_await WaitSeconds(0.5);
        }
        if (bell) bell->SendMessage("Ring");
        Invoke("Done", 0.25);
    }
    void Done() { GetEngine().Events().Emit("demo").Str("what", "done"); }
    void Expose(Messages& m) override { m.Add("Done", &DemoTimer::Done); }
};

class DemoBell : public Component {
public:
    void Ring() {
        GetEngine().Events().Emit("demo").Str("what", "ring").Int("dice",
                                                                GetEngine().Rng().RangeInclusive(1, 6));
    }
    void Expose(Messages& m) override { m.Add("Ring", &DemoBell::Ring); }
};

}  // namespace

void RegisterEngineDemo(Engine& engine) {
    engine.RegisterScene("EngineDemo", [](Engine& e) {
        GameObject* root = e.CreateObject("Demo");
        GameObject* bell = e.CreateObject("Bell", root);
        bell->AddComponent<DemoBell>();
        auto* timer = e.CreateObject("Timer", root)->AddComponent<DemoTimer>();
        timer->bell = bell;
    });
}

}  // namespace darts
