// The small scene components of the match: billboard, blob shadow and pre-placed darts.
#include <gtest/gtest.h>

#include <cmath>

#include "darts/camera_billboard.h"
#include "darts/darts.h"
#include "darts/darts_manager.h"
#include "darts/round_shadow.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/renderers.h"

using namespace darts;

namespace {

constexpr double kDt = 0.02;

// The renderer sits on a child object of its own, so hiding the blob leaves the parent as it is.
// The pointer is only borrowed: the engine owns the object.
MeshRenderer* AddQuad(Engine& e, GameObject* parent) {
    auto* r = e.CreateObject("blob", parent)->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Share(MeshBuilder::Quad(0.1f, 0.1f));
    return r;
}

}  // namespace

// The camera is moved and turned about two axes, so a sign that kept its default rotation would
// fail the checks.
TEST(CameraBillboard, FacesTheCameraAndCanSitInFrontOfIt) {
    Engine e;
    Camera* cam = nullptr;
    CameraBillboard* bb = nullptr;
    e.RegisterScene("B", [&](Engine& en) {
        GameObject* c = en.CreateObject("cam");
        c->GetTransform().SetPosition({1, 2, 3});
        c->GetTransform().SetRotation(Quat::Euler(10, 40, 0));
        cam = c->AddComponent<Camera>();
        bb = en.CreateObject("sign")->AddComponent<CameraBillboard>();
        bb->SetTargetCamera(cam);
    });
    e.LoadScene("B");
    e.Frame(kDt);
    e.Frame(kDt);
    const Transform& ct = cam->GetTransform();
    // Its front (+z) points where the camera looks from, so its face is seen square on.
    Vec3 f = bb->GetTransform().Forward();
    // A dot product of -1 between unit vectors means exactly opposite directions. The check on the
    // up vectors is needed as well, because a sign rolled about its own axis would still pass this
    // one.
    EXPECT_NEAR(Dot(f, ct.Forward()), -1, 1e-4f);
    EXPECT_NEAR(Dot(bb->GetTransform().Up(), ct.Up()), 1, 1e-4f);
    // The flag is switched on while the scene runs and takes effect with the next frame. The sign
    // then sits on the camera's line of sight, its offset beyond the near plane, so it isn't
    // clipped.
    bb->positionInFrontOfCamera = true;
    e.Frame(kDt);
    Vec3 expect = ct.Position() + ct.Forward() * (cam->nearClip + bb->offset);
    EXPECT_NEAR(Distance(bb->GetTransform().Position(), expect), 0, 1e-5f);
}

TEST(RoundShadow, LiesOnTheGroundUnderItsParentOrHides) {
    Log::SetQuiet(true);
    Engine e;
    GameObject* holder = nullptr;
    RoundShadow* shadow = nullptr;
    MeshRenderer* blob = nullptr;
    GameObject* ground = nullptr;
    e.RegisterScene("S", [&](Engine& en) {
        ground = en.CreateObject("ground");
        ground->SetLayer(RoundShadow::GROUND_LAYER);
        // The box is 0.1 thick and centred at -0.05, so its top is at exactly 0, the height
        // expected of the shadow.
        ground->GetTransform().SetPosition({0, -0.05f, 0});
        ground->AddComponent<BoxCollider>(Vec3(), Vec3(10, 0.1f, 10));
        // Something else below, on another layer: the shadow ignores it.
        GameObject* shelf = en.CreateObject("shelf");
        // The shelf lies between ball and ground: it reaches 0.5 to each side, and the ball is at
        // x 0.2. A shadow that didn't check the layer would come to rest on its top at 0.55.
        shelf->GetTransform().SetPosition({0, 0.5f, 0});
        shelf->AddComponent<BoxCollider>(Vec3(), Vec3(1, 0.1f, 1));
        holder = en.CreateObject("ball");
        holder->GetTransform().SetPosition({0.2f, 1.5f, 0});
        GameObject* s = en.CreateObject("shadow", holder);
        shadow = s->AddComponent<RoundShadow>();
        blob = AddQuad(en, s);
    });
    e.LoadScene("S");
    e.Frame(kDt);
    e.Frame(kDt);
    ASSERT_NE(blob, nullptr);
    EXPECT_TRUE(blob->visible);
    Vec3 p = shadow->GetTransform().Position();
    EXPECT_NEAR(p.x, 0.2f, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    // Nothing of the ground below: hidden.
    holder->GetTransform().SetPosition({20, 1.5f, 0});
    e.Frame(kDt);
    EXPECT_FALSE(blob->visible);
    Log::SetQuiet(false);
}

// Marking a dart as shot is all that drives the manager here. It notices on the next frame and
// activates one more dart, so the darts appear one at a time and in list order.
TEST(DartsManager, ShowsTheNextDartOnceTheOneBeforeIsThrown) {
    Engine e;
    DartsManager* m = nullptr;
    std::vector<GameObject*> objs;
    std::vector<Darts*> darts;
    e.RegisterScene("M", [&](Engine& en) {
        m = en.CreateObject("manager")->AddComponent<DartsManager>();
        for (int i = 0; i < 3; ++i) {
            GameObject* o = en.CreateObject("dart" + std::to_string(i));
            darts.push_back(o->AddComponent<Darts>());
            objs.push_back(o);
            // Only the first dart starts out active; showing the others is left to the manager.
            if (i > 0) o->SetActive(false);
            // The two lists run in parallel: entry i of mDarts is the object to show and entry i
            // of test is the Darts component on that same object. Both must be filled in the same
            // order.
            m->mDarts.push_back(o);
            m->test.push_back(darts.back());
        }
    });
    e.LoadScene("M");
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_FALSE(objs[1]->ActiveInHierarchy());
    darts[0]->SetIsShot(true);
    e.Frame(kDt);
    EXPECT_TRUE(objs[1]->ActiveInHierarchy());
    EXPECT_FALSE(objs[2]->ActiveInHierarchy());
    // One dart thrown and one brought out. The third stays hidden until the second has been thrown
    // as well.
    EXPECT_EQ(m->shotCount, 1);
    darts[1]->SetIsShot(true);
    e.Frame(kDt);
    EXPECT_TRUE(objs[2]->ActiveInHierarchy());
    darts[2]->SetIsShot(true);
    e.Frame(kDt);
    // The count follows the darts brought out after the first, so with three darts it ends at 2.
    // The last throw must neither raise it nor reach past the end of the lists.
    EXPECT_EQ(m->shotCount, 2);  // the third dart brings no fourth
}
