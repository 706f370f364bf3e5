// The match HUD as the player meets it: the round number from the first drawn frame, and the
// click of every match button in the event stream.
#include <string>

#include "event_log.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/script.h"
#include "platform/ui/sprite.h"
#include "presentation/darts_in_game_gui_manager.h"
#include "presentation/widgets/number_counter.h"
#include "throw_fixture.h"

using namespace darts;
using namespace darts::test;

namespace {

std::string Shown(NumberCounter* c) {
    return ShownDigits(c);
}

}  // namespace

TEST(MatchHud, RoundReadsOneFromTheFirstFrameToTheFirstDart) {
    for (const char* scene : {"ZeroOne1", "BlackJack1_21"}) {
        ThrowFixture f(scene);  // its first frame is the one the scene loads in
        auto* hud = DartsInGameGUIManager::Instance();
        ASSERT_NE(hud, nullptr);
        const bool bj = std::string(scene).rfind("Black", 0) == 0;
        NumberCounter* round = bj ? hud->blackJackRoundCount.Get() : hud->zeroOneRoundCount.Get();
        for (double t = 0; t < 4 && f.Of("throw").empty(); t += ThrowFixture::DT) {
            ASSERT_EQ(Shown(round), "1") << scene << " at " << t << " s";
            f.Frame();
        }
    }
}

TEST(MatchHud, EveryMatchButtonClicksOnPressAndRelease) {
    // The pause button, then each button of the pause menu it opens.
    for (const char* button : {"PauseButton", "Resume", "Help", "Retire"}) {
        ThrowFixture f("ZeroOne1");
        ScriptPlayer script;
        HeadlessBackend headless;
        std::string text = "tap PauseButton\n";
        if (std::string(button) != "PauseButton") text += std::string("tap ") + button + "\n";
        ASSERT_FALSE(script.Parse(text).has_value());
        script.Attach(f.engine);
        headless.SetScript(&script);
        f.engine.SetBackend(&headless);
        for (double t = 0; t < 30 && !script.Finished(); t += ThrowFixture::DT) {
            f.engine.Frame(ThrowFixture::DT);
        }
        // The release lands a frame or two after the last tap.
        for (int i = 0; i < 3; ++i) f.engine.Frame(ThrowFixture::DT);
        f.engine.SetBackend(nullptr);
        ASSERT_TRUE(script.Finished()) << button;
        // The sounds of the last tap: a click down, then one up.
        std::vector<std::string> clicks;
        for (const std::string& line : f.Of("sound")) {
            std::string name = JsonField(line, "name");
            if (name == "\"ButtonDown\"" || name == "\"ButtonUp\"") {
                EXPECT_EQ(JsonField(line, "ok"), "true") << line;
                clicks.push_back(name);
            }
        }
        ASSERT_GE(clicks.size(), 2u) << button << " made no click";
        EXPECT_EQ(clicks[clicks.size() - 2], "\"ButtonDown\"") << button;
        EXPECT_EQ(clicks.back(), "\"ButtonUp\"") << button;
    }
}
