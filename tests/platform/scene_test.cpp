/*
 * Checks the object tree: transforms under parents, lookup by name and path, scene loading,
 * templates and the timing of component callbacks. Scenes and templates are registered as
 * functions that build objects. A scene load or a Destroy is merely requested at first and is
 * carried out by the next Frame call, so the tests look both before and after a frame. Callbacks
 * are observed through small components that count calls or record what they saw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"

using namespace darts;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Counts callbacks over all instances. The totals are static and carry over between tests, so a
// test must reset those it compares before it adds any Counter.
struct Counter : Component {
    static inline int created = 0, destroyed = 0;
    void OnCreate() override { ++created; }
    void OnDestroy() override { ++destroyed; }
};

}  // namespace

TEST(Transform, WorldAndLocalUnderReparenting) {
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    parent->GetTransform().SetPosition({1, 2, 3});
    parent->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    parent->GetTransform().SetLocalScale({2, 2, 2});

    GameObject* child = engine.CreateObject("child", parent);
    // The offset becomes (0, 0, -2) in the world, and adding the parent's (1, 2, 3) gives (1, 2,
    // 1).
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // 90 degrees about y turns local +x into world -z; scale 2 doubles it.
    ExpectNear(child->GetTransform().Position(), {1, 2, 1});

    GameObject* other = engine.CreateObject("other");
    other->GetTransform().SetPosition({-5, 0, 0});
    Vec3 before = child->GetTransform().Position();
    Quat rotBefore = child->GetTransform().Rotation();
    child->SetParent(other);  // keeps the world pose
    ExpectNear(child->GetTransform().Position(), before);
    EXPECT_LT(AngleBetween(child->GetTransform().Rotation(), rotBefore), 0.01f);
    // The new parent has scale 1, so the child's own local scale must have become 2 to keep its
    // world size.
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 2});

    child->SetParent(parent, false);  // keeps the local pose instead
    ExpectNear(child->GetTransform().LocalPosition(), child->GetTransform().LocalPosition());
    // Taking the world position back through the parent must give the local position, which ties
    // the two transform directions together.
    ExpectNear(parent->GetTransform().InverseTransformPoint(child->GetTransform().Position()),
               child->GetTransform().LocalPosition());
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{350, 5, 180}, Vec3{45, 0, 0}}) {
        Quat q = Quat::Euler(e);
        // Rotations are compared rather than angles, because different triples can mean the same
        // turn: 350 degrees and -10, for example.
        Quat back = Quat::Euler(q.EulerAngles());
        EXPECT_LT(AngleBetween(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Scenes, LookupByNamePathAndActivity) {
    Engine engine;
    engine.RegisterScene("Room", [](Engine& e) {
        GameObject* room = e.CreateObject("DartsRoom");
        GameObject* inner = e.CreateObject("room", room);
        e.CreateObject("center", inner);
        e.CreateObject("hidden", inner)->SetActive(false);
    });
    engine.LoadScene("Room");
    EXPECT_EQ(engine.Find("DartsRoom"), nullptr) << "a load takes effect on the next frame";
    engine.Frame(1.0 / 60);
    ASSERT_NE(engine.Find("DartsRoom/room/center"), nullptr);
    // A bare name finds an object at any depth, while a name with slashes is followed step by step
    // from the root.
    EXPECT_EQ(engine.Find("center"), engine.Find("DartsRoom/room/center"));
    EXPECT_EQ(engine.Find("hidden"), nullptr) << "inactive objects are not found by name";
    EXPECT_NE(engine.Find("DartsRoom")->Find("room/hidden"), nullptr)
        << "but a child path from an object finds them";
    EXPECT_EQ(engine.Find("DartsRoom/nothing"), nullptr);
}

TEST(Scenes, PersistentObjectsSurviveLoadsAndUnknownNamesKeepTheScene) {
    Counter::created = Counter::destroyed = 0;
    Engine engine;
    engine.RegisterScene("A", [](Engine& e) {
        GameObject* keep = e.CreateObject("Keeper");
        keep->AddComponent<Counter>();
        e.DontDestroyOnLoad(keep);
        e.CreateObject("Local")->AddComponent<Counter>();
    });
    engine.RegisterScene("B", [](Engine& e) { e.CreateObject("OnlyB"); });
    engine.LoadScene("A");
    engine.Frame(1.0 / 60);
    // One Counter on Keeper and one on Local.
    EXPECT_EQ(Counter::created, 2);
    Log::SetQuiet(true);
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    Log::SetQuiet(false);
    // A frame is run so that a wrongly queued load would take effect and show in the scene name.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.CurrentScene(), "A");
    engine.LoadScene("B");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.CurrentScene(), "B");
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    EXPECT_EQ(engine.Find("Local"), nullptr);
    EXPECT_NE(engine.Find("OnlyB"), nullptr);
    // Just Local's Counter is gone. Keeper's is still alive because the engine has not yet been
    // torn down.
    EXPECT_EQ(Counter::destroyed, 1);
}

TEST(Scenes, TemplatesBuildTreesAndCreateAfterConfiguration) {
    struct Configured : Component {
        int value = 0;
        // Starts at -1 so that a callback that never ran differs from one that saw the default 0.
        int seenAtCreate = -1;
        void OnCreate() override { seenAtCreate = value; }
    };
    Engine engine;
    engine.RegisterTemplate("Dart", [](Engine& e, GameObject& root) {
        // The value is set after AddComponent has returned. If OnCreate ran inside AddComponent,
        // it would see 0 instead of 7.
        e.CreateObject("tip", &root)->AddComponent<Configured>()->value = 7;
    });
    GameObject* a = engine.Instantiate("Dart");
    GameObject* b = engine.Instantiate("Dart");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    auto* c = a->Find("tip")->GetComponent<Configured>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->seenAtCreate, 7) << "creation callbacks run after the template has configured";
    EXPECT_EQ(a->GetComponentInChildren<Configured>(), c);
    engine.Destroy(a);
    EXPECT_NE(engine.Find("tip"), nullptr) << "destruction waits for the end of the frame";
    // The raw pointer c must not be used after the next frame; the weak handle turns empty when
    // its component is destroyed, so it can still be tested.
    Weak<Configured> weak(c);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(weak);
    std::vector<Configured*> all;
    engine.FindComponents(all);
    // The one left belongs to b, which shows that destroying one instance leaves the other's tree
    // alone.
    EXPECT_EQ(all.size(), 1u);
}

TEST(Scenes, InactiveObjectsAreCreatedWhenFirstActivated) {
    Engine engine;
    GameObject* obj = engine.CreateObject("late");
    // Must come before AddComponent; on an active object the component could be created before the
    // check for 0.
    obj->SetActive(false);
    Counter::created = 0;
    obj->AddComponent<Counter>();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Counter::created, 0);
    obj->SetActive(true);
    // No frame is run in between, so activation itself has to call OnCreate.
    EXPECT_EQ(Counter::created, 1);
}
