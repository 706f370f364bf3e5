// The HUD over the room at 16:9: the room's rule board, neon sign, lamps and board projected
// through the match camera, and every shown HUD element's rectangle, must keep clear of each
// other, so no digit sits on a sign and no element hides another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/script.h"
#include "platform/ui/sprite.h"
#include "presentation/widgets/number_counter.h"
#include "scenes/art/dartboard.h"
#include "throw_fixture.h"

using namespace darts;
using namespace darts::test;

namespace {

// Screen pixels from the lower left.
struct Rect {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool Empty() const { return x1 < x0; }
    void Add(float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    void Add(const Rect& r) {
        if (!r.Empty()) Add(r.x0, r.y0), Add(r.x1, r.y1);
    }
    bool Overlaps(const Rect& r) const {
        return !Empty() && !r.Empty() && x0 < r.x1 && r.x0 < x1 && y0 < r.y1 && r.y0 < y1;
    }
    std::string Str() const {
        char b[96];
        std::snprintf(b, sizeof b, "x %.0f..%.0f, y from top %.0f..%.0f", x0, x1, 720 - y1,
                      720 - y0);
        return b;
    }
};

struct Named {
    std::string name;
    Rect rect;
};

// Every vertex of the shown meshes under o, through the camera; glows, which may spill
// anywhere, only when asked for.
Rect Project(GameObject* o, const Camera& cam, bool withTransparent = false) {
    Rect r;
    std::vector<MeshRenderer*> meshes;
    o->GetComponentsInChildren<MeshRenderer>(meshes);
    for (MeshRenderer* m : meshes) {
        if (!m->visible || !m->mesh || (m->material.transparent && !withTransparent)) continue;
        const Transform& t = m->Object().GetTransform();
        for (Vec3 p : m->mesh->positions) {
            Vec3 s = cam.WorldToScreenPoint(t.TransformPoint(p));
            r.Add(s.x, s.y);
        }
    }
    return r;
}

// The board's face, number ring included: its circle through the camera.
Rect ProjectBoard(GameObject* center, const Camera& cam) {
    Rect r;
    const float R = BoardDims().radius;
    for (int i = 0; i < 64; ++i) {
        float a = float(i) * 6.2831853f / 64;
        Vec3 p = center->GetTransform().TransformPoint({R * std::cos(a), R * std::sin(a), 0});
        Vec3 s = cam.WorldToScreenPoint(p);
        r.Add(s.x, s.y);
    }
    return r;
}

// The shown sprites of o and everything under it.
Rect Shown(GameObject* o) {
    Rect r;
    if (!o->ActiveInHierarchy()) return r;
    if (auto* s = o->GetComponent<Sprite>(); s && SpriteVisible(s)) {
        SpriteBounds b = s->Bounds();
        if (b.size.x > 0) r.Add(b.worldMin.x, b.worldMin.y), r.Add(b.worldMax.x, b.worldMax.y);
    }
    for (GameObject* c : o->Children()) r.Add(Shown(c));
    return r;
}

// Each shown element of the rule set's HUD group, and the pause button.
std::vector<Named> HudElements(Engine& e, const std::string& group) {
    std::vector<Named> out;
    GameObject* g = e.Find("MatchOverlay/HUD/" + group);
    EXPECT_NE(g, nullptr) << group;
    if (!g) return out;
    for (GameObject* c : g->Children()) {
        Rect r = Shown(c);
        if (!r.Empty()) out.push_back({c->Name(), r});
    }
    if (GameObject* pause = e.Find("MatchOverlay/PauseButton")) {
        // Shown only while the player aims; its place is checked all the same.
        bool was = pause->ActiveInHierarchy();
        pause->SetActive(true);
        out.push_back({"PauseButton", Shown(pause)});
        pause->SetActive(was);
    }
    return out;
}

void CheckLayout(const std::string& scene, const std::string& group,
                 const std::vector<std::string>& mustShow) {
    ThrowFixture f(scene);
    // Into the player's first turn: the banners are gone and the HUD stands as it plays.
    ASSERT_NE(f.WaitThrowable(), nullptr) << scene;
    GameObject* camObj = f.engine.Find("PlayerCamera");
    ASSERT_NE(camObj, nullptr);
    const Camera& cam = *camObj->GetComponent<Camera>();
    GameObject* center = f.engine.Find("DartsRoom/room/center");
    ASSERT_NE(center, nullptr);
    const std::vector<Named> room = {
        {"rule board", Project(f.engine.Find("DartsRoom/room/gara"), cam)},
        {"neon sign", Project(f.engine.Find("DartsRoom/room/neon"), cam)},
        {"lamps", Project(f.engine.Find("DartsRoom/room/lamps"), cam)},
        {"board", ProjectBoard(center, cam)},
    };
    for (const Named& r : room) {
        EXPECT_FALSE(r.rect.Empty()) << r.name;
        EXPECT_TRUE(r.rect.x1 > 0 && r.rect.x0 < 1280 && r.rect.y1 > 0 && r.rect.y0 < 720)
            << r.name << " is off the screen: " << r.rect.Str();
    }
    std::vector<Named> hud = HudElements(f.engine, group);
    for (const std::string& n : mustShow) {
        bool found =
            std::any_of(hud.begin(), hud.end(), [&](const Named& h) { return h.name == n; });
        EXPECT_TRUE(found) << scene << ": " << n << " is not shown";
    }
    for (size_t i = 0; i < hud.size(); ++i) {
        const Named& h = hud[i];
        for (const Named& r : room) {
            EXPECT_FALSE(h.rect.Overlaps(r.rect))
                << scene << ": " << h.name << " (" << h.rect.Str() << ") covers the " << r.name
                << " (" << r.rect.Str() << ")";
        }
        for (size_t j = i + 1; j < hud.size(); ++j) {
            EXPECT_FALSE(h.rect.Overlaps(hud[j].rect))
                << scene << ": " << h.name << " (" << h.rect.Str() << ") and " << hud[j].name
                << " (" << hud[j].rect.Str() << ") overlap";
        }
        // Nothing important within 24 design pixels of an edge.
        EXPECT_TRUE(h.rect.x0 >= 24 && h.rect.x1 <= 1256 && h.rect.y0 >= 24 && h.rect.y1 <= 696)
            << scene << ": " << h.name << " is too close to an edge: " << h.rect.Str();
    }
}

}  // namespace

TEST(HudLayout, BlackJackHudKeepsClearOfTheRoomAndItself) {
    CheckLayout("BlackJack1_21", "BlackJackUI",
                {"PlayerPlate", "EnemyPlate", "PlayerSlot0", "EnemySlot2", "PlayerPointsLabel",
                 "EnemyPointsLabel", "PlayerGamePointSingle", "EnemyGamePointSingle", "RoundCount",
                 "TimeGauge"});
}

TEST(HudLayout, ZeroOneHudKeepsClearOfTheRoomAndItself) {
    CheckLayout(
        "ZeroOne1", "ZeroOneUI",
        {"PlayerPlate", "EnemyPlate", "RoundLabel", "RoundCount", "DartsFrame", "TimeGauge"});
}

// Through two rounds of aiming and flights, the player's and the opponent's, the board's
// "20" at the top of the board is never hidden by the HUD, however the camera moves.
TEST(HudLayout, BoardTwentyStaysInViewAsTheCameraFollowsTheDarts) {
    ThrowFixture f("ZeroOne1");
    ScriptPlayer script;
    HeadlessBackend headless;
    // High, low and to both sides, so the camera takes the ends of its follow windows.
    auto err = script.Parse(
        "throw 40_double\nthrow 3_in\nthrow 11_in\nthrow 19_in\nthrow 6_in\nthrow 16_in\n");
    ASSERT_FALSE(err.has_value());
    script.Attach(f.engine);
    headless.SetScript(&script);
    f.engine.SetBackend(&headless);
    GameObject* twenty = f.engine.Find("DartsRoom/room/dartboard/BoardNum/num_20");
    ASSERT_NE(twenty, nullptr);
    const Camera& cam = *f.engine.Find("PlayerCamera")->GetComponent<Camera>();
    int frames = 0;
    bool hudShown = false;
    for (double t = 0; t < 180 && f.Of("dart").size() < 12; t += ThrowFixture::DT) {
        f.engine.Frame(ThrowFixture::DT);
        Rect r = Project(twenty, cam, true);
        if (r.Empty() || r.x1 < 0 || r.x0 > 1280 || r.y1 < 0 || r.y0 > 720) continue;
        ++frames;
        std::vector<Named> hud = HudElements(f.engine, "ZeroOneUI");
        hudShown = hudShown || hud.size() > 4;
        for (const Named& h : hud) {
            if (h.name == "PauseButton") continue;  // checked with its own visibility below
            EXPECT_FALSE(h.rect.Overlaps(r))
                << "at " << t << " s " << h.name << " (" << h.rect.Str() << ") hides the 20 ("
                << r.Str() << ")";
        }
        GameObject* pause = f.engine.Find("MatchOverlay/PauseButton");
        if (pause && pause->ActiveInHierarchy()) {
            EXPECT_FALSE(Shown(pause).Overlaps(r))
                << "at " << t << " s the pause button hides the 20";
        }
    }
    f.engine.SetBackend(nullptr);
    EXPECT_EQ(f.Of("dart").size(), 12u) << "two rounds were played";
    EXPECT_GT(frames, 100);
    EXPECT_TRUE(hudShown) << "no HUD to check against (are the sprites built?)";
}
