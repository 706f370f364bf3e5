/*
 * Drives real Engine objects one Frame call at a time and checks what reached small probe
 * components, which write each callback into vectors the tests own. Every test builds its own
 * engine, so no state passes from one to the next. The cases cover the callback order, messages by
 * name, size notices, and answers kept between calls, such as world poses, activity and found
 * components. For those kept answers a test reads first, changes something and reads again, since
 * a stale value can only show after an earlier read.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/log.h"

using namespace darts;

namespace {

// Records which callbacks ran, in order, into a shared list.
struct Probe : Component {
    // Null until the test sets it after AddComponent returns; Note then drops the entry, so a
    // callback that runs before that is harmless but leaves no trace.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    // Joins the tag and the event as they are at the moment of the call: tag "a" and "create" give
    // "a:create".
    void Note(const char* what) {
        if (log) log->push_back(tag + ":" + what);
    }
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }
    void Ping() { Note("ping"); }
    // SendMessage finds a method by this string, so Ping can be reached by name only because it is
    // listed here.
    void Expose(Messages& m) override { m.Add("Ping", &Probe::Ping); }
};

}  // namespace

TEST(Engine, CallbackOrderWithinAFrame) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still calls back
    Engine engine;
    // Holding creation back until EndBuild leaves time to set log and tag first; otherwise
    // "a:create" could not appear in the list.
    engine.BeginBuild();
    auto* p = engine.CreateObject("a")->AddComponent<Probe>();
    p->log = &log;
    p->tag = "a";
    EXPECT_TRUE(log.empty()) << "creation waits for the end of the build";
    engine.EndBuild();
    engine.Frame(1.0 / 60);
    // The second frame must add "a:destroy" and nothing else: an object destroyed between frames
    // gets no further update or late update.
    engine.Destroy(&p->Object());
    engine.Frame(1.0 / 60);
    std::vector<std::string> want = {"a:create", "a:start", "a:update", "a:late", "a:destroy"};
    EXPECT_EQ(log, want);
}

TEST(Engine, MessagesByNameReachEveryComponentThatListsIt) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still calls back
    Engine engine;
    auto* obj = engine.CreateObject("target");
    auto* a = obj->AddComponent<Probe>();
    auto* b = obj->AddComponent<Probe>();
    a->log = b->log = &log;
    a->tag = "a";
    b->tag = "b";
    // Drops anything the probes wrote while being set up, so that only the messages below are
    // compared.
    log.clear();
    obj->SendMessage("Ping");
    // An unlisted name and a null target must both pass without a call. The two pings expected
    // below come from the first message alone, in the order the components were added.
    obj->SendMessage("Unknown");
    engine.SendMessage(nullptr, "Ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a:ping", "b:ping"}));
}

namespace {

// Remembers the screen each size notice saw.
struct SizeProbe : Component {
    // Width and height as Input gives them inside the callback, which proves that Input already
    // holds the new size when the notice arrives.
    std::vector<std::pair<int, int>> seen;
    void OnScreenSizeChanged() override {
        const Input& in = GetEngine().GetInput();
        seen.push_back({in.ScreenWidth(), in.ScreenHeight()});
    }
};

}  // namespace

TEST(Engine, ScreenSizeChangeReachesEveryLiveComponentInTheSameFrame) {
    Engine engine;
    HeadlessBackend backend(1280, 720);
    engine.SetBackend(&backend);
    engine.BeginBuild();
    auto* shown = engine.CreateObject("shown")->AddComponent<SizeProbe>();
    GameObject* hiddenObject = engine.CreateObject("hidden");
    auto* hidden = hiddenObject->AddComponent<SizeProbe>();
    GameObject* neverShownObject = engine.CreateObject("neverShown");
    auto* neverShown = neverShownObject->AddComponent<SizeProbe>();
    // Switched off before the build ends, so this component is not active in any frame, and still
    // it must hear of both changes.
    neverShownObject->SetActive(false);
    engine.EndBuild();

    engine.Frame(1.0 / 60);
    hiddenObject->SetActive(false);  // a screen shown once and closed again
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(shown->seen.empty()) << "the first frame's size is no change";

    backend.SetScreenSize(1920, 1080);
    engine.Frame(1.0 / 60);
    // A second frame at the same size must not repeat the notice; the expected list holds one
    // entry for each change.
    engine.Frame(1.0 / 60);
    backend.SetScreenSize(720, 1280);
    engine.Frame(1.0 / 60);
    const std::vector<std::pair<int, int>> expected = {{1920, 1080}, {720, 1280}};
    EXPECT_EQ(shown->seen, expected);
    EXPECT_EQ(hidden->seen, expected) << "a hidden screen must be right when it shows";
    EXPECT_EQ(neverShown->seen, expected);
    // The backend is declared after the engine and so is destroyed first; detaching it keeps the
    // engine's teardown from meeting a dead object.
    engine.SetBackend(nullptr);
}

// World matrices and activity are cached between changes: every kind of change to an
// ancestor must show in a descendant read before it.
TEST(Engine, CachedWorldPoseAndActivityFollowEveryChangeOfAnAncestor) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers. Their arguments
        // are references, and the arrow used on them is GameObject's own overloaded operator.
        void (*change)(GameObject& grand, GameObject& parent, GameObject& other);
    };
    const Case cases[] = {
        {"local position",
         [](GameObject& g, GameObject&, GameObject&) {
             g->SetLocalPosition({1, 2, 3});
         }},
        {"local rotation",
         [](GameObject& g, GameObject&, GameObject&) {
             g->SetLocalRotation(Quat::Euler({0, 90, 0}));
         }},
        {"local scale",
         [](GameObject&, GameObject& p, GameObject&) {
             p->SetLocalScale({2, 2, 2});
         }},
        {"euler angles",
         [](GameObject&, GameObject& p, GameObject&) {
             p->SetLocalEulerAngles({0, 30, 0});
         }},
        {"world position",
         [](GameObject&, GameObject& p, GameObject&) {
             p->SetPosition({-4, 0, 1});
         }},
        {"world rotation",
         [](GameObject& g, GameObject&, GameObject&) {
             g->SetRotation(Quat::Euler({0, 0, 45}));
         }},
        {"rotate",
         [](GameObject&, GameObject& p, GameObject&) {
             p->Rotate({0, 10, 0});
         }},
        {"new parent", [](GameObject&, GameObject& p, GameObject& o) { p.SetParent(&o, false); }},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* other = engine.CreateObject("other");
        // Set away from the origin so that the "new parent" case moves the child: its world
        // position goes from (1, 0, 0) to (1, 5, 0).
        other->GetTransform().SetLocalPosition({0, 5, 0});
        GameObject* grand = engine.CreateObject("grand");
        GameObject* parent = engine.CreateObject("parent", grand);
        GameObject* child = engine.CreateObject("child", parent);
        // Without this offset the child would sit on its parent's origin, and turning or scaling
        // the parent would not move it. With it, a parent scale of 2 takes the child to (2, 0, 0).
        child->GetTransform().SetLocalPosition({1, 0, 0});
        // This read also fills the cache. Left out, the read after the change would be the first
        // one and could not be stale.
        const Vec3 before = child->GetTransform().Position();
        c.change(*grand, *parent, *other);
        // What the chain gives without any cache: each local matrix in turn.
        Mat4 expected = Mat4::Identity();
        std::vector<GameObject*> chain;
        // The walk goes upwards but inserts at the front, so the root comes first and the matrices
        // multiply from ancestor to descendant.
        for (GameObject* o = child; o; o = o->Parent()) chain.insert(chain.begin(), o);
        for (GameObject* o : chain) {
            const Transform& t = o->GetTransform();
            expected = expected * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
        }
        const Vec3 now = child->GetTransform().Position();
        const Vec3 want = expected.MultiplyPoint({0, 0, 0});
        // Guards the test itself: a change that left the child in place would let a stale position
        // pass. The 10 degree turn moves it by about 0.17, far above the limit.
        EXPECT_GT((now - before).Length(), 1e-3f) << c.what;
        EXPECT_LT((now - want).Length(), 1e-4f) << c.what;
    }

    Engine engine;
    GameObject* root = engine.CreateObject("root");
    GameObject* off = engine.CreateObject("off");
    GameObject* child = engine.CreateObject("child", root);
    EXPECT_TRUE(child->ActiveInHierarchy());
    off->SetActive(false);
    // The new parent is already inactive, so the move alone has to alter the child's activity,
    // without any SetActive call after the last read.
    child->SetParent(off);
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetParent(root);
    EXPECT_TRUE(child->ActiveInHierarchy());
    root->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
}

// FindComponent remembers its answer between frames; every change that could alter it must
// be seen at once: activity up the chain, a destroyed component, a new one, a new parent.
TEST(Engine, FoundComponentFollowsActivityDestructionAndNewComponents) {
    struct Flow : Component {};
    struct Other : Component {};
    Engine engine;
    GameObject* holder = engine.CreateObject("holder");
    GameObject* first = engine.CreateObject("first", holder);
    GameObject* second = engine.CreateObject("second");
    // The miss is asked for on purpose, so that a remembered "none" would be caught once a
    // component is added.
    EXPECT_EQ(engine.FindComponent<Flow>(), nullptr);
    auto* a = first->AddComponent<Flow>();
    auto* b = second->AddComponent<Flow>();
    EXPECT_EQ(engine.FindComponent<Flow>(), a) << "a new component is found after a miss";
    EXPECT_EQ(engine.FindComponent<Other>(), nullptr) << "each type keeps its own answer";
    holder->SetActive(false);
    EXPECT_EQ(engine.FindComponent<Flow>(), b) << "a parent made inactive";
    holder->SetActive(true);
    EXPECT_EQ(engine.FindComponent<Flow>(), a);
    GameObject* off = engine.CreateObject("off");
    off->SetActive(false);
    first->SetParent(off);
    EXPECT_EQ(engine.FindComponent<Flow>(), b) << "moved under an inactive object";
    // Back under an active parent, the first component would be the answer again, so only its
    // destruction can explain the next result.
    first->SetParent(holder);
    engine.DestroyComponent(a);
    EXPECT_EQ(engine.FindComponent<Flow>(), b) << "destroyed, even before the frame ends";
    engine.Destroy(second);
    EXPECT_EQ(engine.FindComponent<Flow>(), nullptr);
    engine.Frame(1.0 / 60);
    // Asked again after the frame, when the destroyed objects have had their chance to be removed,
    // to show that no old pointer comes back.
    EXPECT_EQ(engine.FindComponent<Flow>(), nullptr);
}

// Each frame calls only the components that do something in a callback, yet always in the
// order they were made: one woken late still goes before those made after it. A callback
// overridden by a parent class, or one that calls the base's, is still called.
TEST(Engine, UpdatesRunInCreationOrderWhateverOrderTheComponentsStarted) {
    struct Quiet : Component {};  // leaves every callback empty
    // The derived struct below writes the same text, which is why "q:late" stands twice in the
    // expected frame. The pointer is not checked for null, so it must be set before the first
    // frame.
    struct LateOnly : Component {
        std::vector<std::string>* log = nullptr;
        void OnLateUpdate() override { log->push_back("q:late"); }
    };
    struct Inherits : LateOnly {};  // overridden by its parent class
    struct CallsBase : Component {
        std::vector<std::string>* log = nullptr;
        void OnUpdate() override {
            // Running the empty base callback as well must not make this component count as one
            // that does nothing.
            Component::OnUpdate();
            log->push_back("base:update");
        }
    };
    std::vector<std::string> log;
    Engine engine;
    // Made first but started last, which sets creation order against start order.
    GameObject* sleeper = engine.CreateObject("sleeper");
    sleeper->SetActive(false);
    auto* first = sleeper->AddComponent<Probe>();
    first->log = &log, first->tag = "first";
    engine.CreateObject("quiet")->AddComponent<Quiet>();
    auto* second = engine.CreateObject("second")->AddComponent<Probe>();
    second->log = &log, second->tag = "second";
    engine.CreateObject("late")->AddComponent<LateOnly>()->log = &log;
    engine.CreateObject("inherits")->AddComponent<Inherits>()->log = &log;
    engine.CreateObject("base")->AddComponent<CallsBase>()->log = &log;
    // Starts the others while the sleeper is still inactive; the clear below then removes what
    // they wrote.
    engine.Frame(1.0 / 60);
    sleeper->SetActive(true);
    log.clear();
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    std::vector<std::string> frame = {"first:update", "second:update", "base:update", "first:late",
                                      "second:late",  "q:late",        "q:late"};
    // The woken component starts once, ahead of its first update, and the two frames after that
    // are identical. All updates come before any late update.
    std::vector<std::string> want = {"first:start"};
    want.insert(want.end(), frame.begin(), frame.end());
    want.insert(want.end(), frame.begin(), frame.end());
    EXPECT_EQ(log, want);
}
