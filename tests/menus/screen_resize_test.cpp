// A window resized on a menu or tutorial screen shows that screen as one opened at the new
// size: every element in the same place and at the same size.
#include <gtest/gtest.h>

#include "match_support.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "scenes/scenes.h"
#include "services/social_manager.h"

using namespace darts;
using namespace darts::test;

namespace {

struct Placed {
    std::string name;
    Vec3 position, scale;
};

// A scene run for a while at one size, then at another: what each object's layout is.
// openStats: the statistics screen is opened over the scene before the resize.
std::vector<Placed> LayoutOf(const std::string& scene, int w, int h, int resizeW, int resizeH,
                             bool openStats) {
    TempDataFolder data("darts_screen_resize");
    Engine engine(1);
    RegisterGameScenes(engine);
    engine.GetInput().SetScreenSize(w, h);
    engine.LoadScene(scene);
    for (int i = 0; i < 90; ++i) engine.Frame(1.0 / 60);
    if (openStats) {
        if (SocialManager* social = SocialManager::Instance()) social->ShowStatisticsUI();
        for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
        EXPECT_TRUE(SocialManager::IsShowingUI());
    }
    engine.GetInput().SetScreenSize(resizeW, resizeH);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    std::vector<Placed> out;
    for (const auto& o : engine.Objects()) {
        if (!o || o->IsDestroyed()) continue;
        Vec3 scale = o->GetTransform().LossyScale();
        if (Sprite* s = o->GetComponent<Sprite>())
            scale = {scale.x * s->Scale().x, scale.y * s->Scale().y, 1};
        out.push_back({o->Name(), o->GetTransform().Position(), scale});
    }
    return out;
}

}  // namespace

TEST(ScreenResize, MenusAndTutorialsFollowTheWindowAsIfOpenedAtThatSize) {
    Log::SetQuiet(true);
    struct Case {
        const char* scene;
        int w, h;
        bool openStats = false;
    } cases[] = {{"Title", 1920, 1080},      {"StageSelect", 1920, 1080},
                 {"StageSelect", 1024, 768}, {"StageSelect", 2560, 1080},
                 {"tutorial", 1920, 1080},   {"ZeroOneTutorial", 1024, 768},
                 {"ArrowTest", 1920, 1080},  {"StageSelect", 1920, 1080, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) +
                     (c.openStats ? " with the statistics" : ""));
        auto resized = LayoutOf(c.scene, 1280, 720, c.w, c.h, c.openStats);
        auto opened = LayoutOf(c.scene, c.w, c.h, c.w, c.h, c.openStats);
        ASSERT_EQ(resized.size(), opened.size());
        int wrong = 0;
        for (size_t i = 0; i < resized.size(); ++i) {
            const Placed& a = resized[i];
            const Placed& b = opened[i];
            if ((a.position - b.position).Length() > 1.0f || (a.scale - b.scale).Length() > 0.01f) {
                if (++wrong <= 6)
                    ADD_FAILURE() << a.name << " at (" << a.position.x << ", " << a.position.y
                                  << ") x" << a.scale.x << " after the resize, (" << b.position.x
                                  << ", " << b.position.y << ") x" << b.scale.x << " opened so";
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}
