// A window resized during a match shows the overlay exactly as a match started at that size.
#include <gtest/gtest.h>

#include <cmath>

#include "overlay_fixture.h"

using namespace darts;
using namespace darts::test;

namespace {

// Compares two overlays per window size, one resized from 1280x720 after 0.2 s and one built at
// that size. Collect walks the MatchOverlay tree parent first, Layout turns that walk into a flat
// list, and the test pairs the two lists by index. The comparison therefore needs both trees to
// hold the same objects in the same order.
void Collect(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (GameObject* c : o->Children()) Collect(c, out);
}

// Every element's place and size on screen, in overlay order.
struct Placed {
    std::string name;
    Vec3 position;
    Vec3 scale;
};
std::vector<Placed> Layout(OverlayFixture& f) {
    std::vector<GameObject*> all;
    Collect(f.engine.Find("MatchOverlay"), all);
    std::vector<Placed> out;
    for (GameObject* o : all) {
        Sprite* s = o->GetComponent<Sprite>();
        // An object without a Sprite is listed with scale one, so only its position can differ.
        out.push_back({o->Name(), o->GetTransform().Position(), s ? s->Scale() : Vec3::One()});
    }
    return out;
}

}  // namespace

TEST(OverlayResize, FollowsTheWindowAsIfBuiltAtThatSize) {
    struct Case {
        int w, h;
    } cases[] = {{1920, 1080}, {1024, 768}, {2560, 1080}, {854, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        OverlayFixture resized(1280, 720);
        resized.Run(0.2);
        resized.engine.GetInput().SetScreenSize(c.w, c.h);
        // 0.2 s before and 0.2 s after the resize match the 0.4 s of the other fixture, so both
        // are compared at the same age.
        resized.Run(0.2);
        OverlayFixture built(c.w, c.h);
        built.Run(0.4);
        auto a = Layout(resized), b = Layout(built);
        ASSERT_EQ(a.size(), b.size());
        int wrong = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            float dp = (a[i].position - b[i].position).Length();
            float ds = (a[i].scale - b[i].scale).Length();
            if (dp > 0.5f || ds > 0.01f) {
                // Names the first five differences; later ones are only counted.
                if (++wrong <= 5)
                    ADD_FAILURE() << a[i].name << " is at (" << a[i].position.x << ", "
                                  << a[i].position.y << ") scale " << a[i].scale.x
                                  << " after the resize, (" << b[i].position.x << ", "
                                  << b[i].position.y << ") scale " << b[i].scale.x
                                  << " when built at that size";
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}
