// A small scene that exercises the engine: objects in a tree, a timed sequence, messages by
// name and delayed calls, a tween, a falling body that lands on a tagged collider, and some
// meshes, sprites and text to look at. Its event stream is checked by the CLI's scenario test.
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/renderers.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"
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

// Rings with a die roll, and bounces its object with a tween.
class DemoBell : public Component {
public:
    void Ring() {
        int dice = GetEngine().Rng().RangeInclusive(1, 6);
        GetEngine().Events().Emit("demo").Str("what", "ring").Int("dice", dice);
        TweenParams p;
        p.duration = 0.4;
        p.ease = EaseType::EaseOutBounce;
        p.onComplete = "Rung";
        Tween::ScaleTo(&Object(), {1.5f, 1.5f, 1.5f}, p);
    }
    void Rung() { GetEngine().Events().Emit("demo").Str("what", "rung"); }
    void Expose(Messages& m) override {
        m.Add("Ring", &DemoBell::Ring);
        m.Add("Rung", &DemoBell::Rung);
    }
};

// Reports the tag of whatever the falling ball touches first.
class DemoLanding : public Component {
public:
    void OnContact(const Contact& c) override {
        if (!c.other) return;
        GetEngine().Events().Emit("demo").Str("what", "landed").Str("tag", c.other->Object().Tag());
        if (auto* body = Object().GetComponent<Rigidbody>()) body->SetKinematic(true);
    }
};

MeshRenderer* AddMesh(GameObject* o, Mesh mesh, Color color) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Share(std::move(mesh));
    r->material.color = color;
    return r;
}

}  // namespace

void RegisterEngineDemo(Engine& engine) {
    engine.RegisterScene("EngineDemo", [](Engine& e) {
        GameObject* cam = e.CreateObject("MainCamera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 1.5f, -6});
        cam->GetTransform().LookAt({0, 0.5f, 0});
        cam->AddComponent<Camera>()->fieldOfView = 50;

        GameObject* sun = e.CreateObject("Sun");
        sun->GetTransform().SetRotation(Quat::Euler(50, -30, 0));
        sun->AddComponent<Light>()->color = Color::Hex(0xFFE2B0);
        auto* ambient = e.CreateObject("Ambient")->AddComponent<Light>();
        ambient->type = Light::Type::Ambient;
        ambient->color = Color::Hex(0x3E2619);

        GameObject* root = e.CreateObject("Demo");
        GameObject* bell = e.CreateObject("Bell", root);
        bell->GetTransform().SetPosition({-1.5f, 1.0f, 0});
        AddMesh(bell, MeshBuilder::Sphere(0.3f), Color::Hex(0xC8A24A));
        bell->AddComponent<DemoBell>();
        auto* timer = e.CreateObject("Timer", root)->AddComponent<DemoTimer>();
        timer->bell = bell;

        // A ball falls onto a tagged floor and reports what it touched.
        GameObject* floor = e.CreateObject("Floor", root);
        floor->SetTag("Wall");
        AddMesh(floor, MeshBuilder::Box({6, 0.2f, 4}), Color::Hex(0x5A3722));
        floor->AddComponent<BoxCollider>(Vec3{}, Vec3{6, 0.2f, 4});
        GameObject* ball = e.CreateObject("Ball", root);
        ball->GetTransform().SetPosition({1.0f, 2.5f, 0});
        AddMesh(ball, MeshBuilder::Sphere(0.2f), Color::Hex(0x2FA7E0));
        ball->AddComponent<SphereCollider>(Vec3{}, 0.2f);
        ball->AddComponent<Rigidbody>();
        ball->AddComponent<DemoLanding>();

        // The overlay: a title in both languages and a sprite from the atlases.
        GameObject* gui = e.CreateObject("GUICamera");
        gui->AddComponent<UICamera>();
        GameObject* title = e.CreateObject("Title", gui);
        title->GetTransform().SetLocalPosition({640, 660, 0});
        auto* text = title->AddComponent<TextMesh>();
        text->SetText("ENGINE DEMO  エンジンデモ");
        text->SetFontSize(40);
        text->SetBold(true);
        text->SetColor(Color::Hex(0xF2EEE3));
        GameObject* badge = e.CreateObject("Badge", gui);
        badge->GetTransform().SetLocalPosition({1140, 110, 0});
        badge->AddComponent<Sprite>("npc_message_icon_4");
    });
}

}  // namespace darts
