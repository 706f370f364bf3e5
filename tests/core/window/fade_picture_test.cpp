// The screen fade as drawn: a white screen under the fade's filter, read back frame by frame
// while the filter goes dark and clears again across a scene change.
#include <cmath>

#include "core/fade.h"
#include "core/game.h"
#include "core/persistent_managers.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_camera.h"
#include "sdl/sdl_fixture.h"

using namespace darts;
using namespace darts::testing;

namespace {

// Fades the screen in when its scene starts, as the menus and the match controller do.
struct FadeInOnStart : Component {
    void OnStart() override {
        if (Fade* fade = Fade::Instance()) fade->FadeIn(1);
    }
};

// A scene as the game builds one: the persistent managers and an interface camera made with
// its usual settings, in front of which a white sprite fills the screen.
void WhiteScene(Engine& e, bool fadeIn) {
    AddPersistentManagers(e);
    e.CreateObject("GUICamera")->AddComponent<UICamera>();
    GameObject* white = e.CreateObject("White");
    white->AddComponent<Sprite>("px_white");
    white->GetTransform().SetLocalPosition({640, 360, 0});
    white->GetTransform().SetLocalScale({400, 400, 1});
    if (fadeIn) e.CreateObject("Starter")->AddComponent<FadeInOnStart>();
}

class FadePicture : public OffscreenWindow {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        engine.RegisterScene("A", [](Engine& e) { WhiteScene(e, false); });
        engine.RegisterScene("B", [](Engine& e) { WhiteScene(e, true); });
        Open(640, 360);
        if (!backend) return;
        engine.LoadScene("A");
        Frame();
    }
    void TearDown() override {
        OffscreenWindow::TearDown();
        Log::SetQuiet(false);
    }
    // The grey of the middle of the next frame's picture, 0 to 255.
    int Grey() { return At(Frame(), 320, 180).g; }
};

// What the exponential ease-out leaves of the white after t of a one-second fade-out.
int WhiteAfterFadeOut(double t) {
    return int(std::lround(255 * std::pow(2.0, -10 * t)));
}

}  // namespace

TEST_F(FadePicture, FadeOutDarkensAndTheNewSceneClearsOnce) {
    if (!backend) return;
    ASSERT_EQ(Grey(), 255) << "no filter over the scene before a fade";
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    game->LoadNextScene("B");

    // One filter drawn once: half the white after 0.1 s. Drawn twice it would be a quarter.
    int frame = 0, grey = 255;
    for (; frame < 6; ++frame) grey = Grey();
    EXPECT_NEAR(grey, WhiteAfterFadeOut(0.1), 3) << "0.1 s into the fade-out";
    for (; frame < 42; ++frame) grey = Grey();
    EXPECT_LE(grey, WhiteAfterFadeOut(0.7) + 3) << "0.7 s into the fade-out";

    while (engine.CurrentScene() != "B" && frame++ < 90) grey = Grey();
    ASSERT_EQ(engine.CurrentScene(), "B");
    EXPECT_LE(grey, 2) << "black when the new scene is loaded";

    // The first frames of the fade-in: the white comes back as the filter's alpha goes, and
    // only as far as one filter lets it (two would keep it much darker).
    int last = grey;
    for (int i = 0; i < 4; ++i) {
        grey = Grey();
        int want = int(std::lround(255 * (1 - Fade::Instance()->FilterAlpha())));
        EXPECT_NEAR(grey, want, 3) << "fade-in frame " << i;
        EXPECT_GT(grey, last) << "fade-in frame " << i;
        EXPECT_LT(grey, 128) << "fade-in frame " << i;
        last = grey;
    }
    for (int i = 0; i < 60; ++i) grey = Grey();
    EXPECT_EQ(grey, 255) << "the filter is gone when the fade-in ends";
    EXPECT_FALSE(Fade::Instance()->IsFilterView());
}
