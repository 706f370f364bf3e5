/*
 * Turns pointer, touch and script contacts into press, repeat, release, click and cancel on
 * buttons. Once a frame AfterInput passes contacts to Down, Held and Up, which keep one record per
 * finger id and hold the button by weak handle. The button keeps the pressed state and the repeat
 * clock itself, and Deliver sends its events to the event stream, then the named method, then the
 * subscribers. A lifted finger's record stays until the next AfterInput, so queries made in
 * between still see it.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_camera.h"

namespace darts {

namespace {

unsigned long long& ButtonCounter() {
    static unsigned long long n = 0;
    return n;
}

double Now(Engine& e) {
    return e.GetTime().realTime;
}

}  // namespace

// --- Button ---

Button::Button() : creationIndex_(++ButtonCounter()) {}

// The last field tells "no owner" from "owner gone": an empty weak pointer also reports expired,
// so without the flag Deliver would drop handlers that never had an owner.
void Button::OnPress(Handler h, const Component* owner) {
    onPress_.push_back({std::move(h), owner ? owner->AliveToken() : nullptr, owner != nullptr});
}
void Button::OnRelease(Handler h, const Component* owner) {
    onRelease_.push_back({std::move(h), owner ? owner->AliveToken() : nullptr, owner != nullptr});
}
void Button::OnClick(Handler h, const Component* owner) {
    onClick_.push_back({std::move(h), owner ? owner->AliveToken() : nullptr, owner != nullptr});
}
void Button::OnRepeat(Handler h, const Component* owner) {
    onRepeat_.push_back({std::move(h), owner ? owner->AliveToken() : nullptr, owner != nullptr});
}

// Works in the button's local space, so its scale and rotation count, and the edges are inclusive.
// A set hitSize wins, then a sprite with a known definition, then the text layout; with none of
// them the button cannot be hit.
bool Button::HitTest(Vec2 ui) const {
    const Transform& t = GetTransform();
    // The interface camera looks straight along z, so the point meets the button's plane
    // at the button's own depth.
    Vec3 local = t.InverseTransformPoint({ui.x, ui.y, t.Position().z});
    Vec2 lo, hi;
    if (hitSize.x > 0 && hitSize.y > 0) {
        // For example, hitSize (100, 40) with hitOffset (10, 0) accepts x from -40 to 60 and y
        // from -20 to 20.
        lo = hitOffset - hitSize * 0.5f;
        hi = hitOffset + hitSize * 0.5f;
    } else if (const Sprite* s = Object().GetComponent<Sprite>(); s && s->Definition()) {
        SpriteBounds b = s->Bounds();
        lo = b.localMin;
        hi = b.localMax;
    } else if (const TextMesh* tm = Object().GetComponent<TextMesh>()) {
        lo = tm->GetLayout().min;
        hi = tm->GetLayout().max;
    } else {
        return false;
    }
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

void Button::ScriptPress() {
    UISystem& ui = GetEngine().GetSystem<UISystem>();
    ui.ScriptPress(GetEngine(), this);
}

void Button::ScriptRelease() {
    GetEngine().GetSystem<UISystem>().ScriptRelease(GetEngine(), this);
}

void Button::OnCreate() {
    GetEngine().GetSystem<UISystem>();
}

void Button::OnDestroy() {
    // The system notices through its weak handle; only the look is put back here.
    pressed_ = false;
}

// State and look change before the delivery, so a press handler already finds IsPressed() true. A
// negative repeatDelay counts as zero.
void Button::BeginPress(double now) {
    pressed_ = true;
    nextRepeat_ = now + std::max(repeatDelay, 0.0);
    ShowPressed(true);
    Deliver("press", pressMethod, onPress_);
}

// Outside the button the finger keeps its hold, but the normal sprite shows and repeats wait.
// nextRepeat_ stands still meanwhile, so a repeat that fell due fires as soon as the finger is
// back.
void Button::UpdateHeld(bool inside, double now) {
    if (!pressed_) return;
    ShowPressed(inside);
    if (!repeatEnabled || !inside || now + 1e-9 < nextRepeat_) return;
    // At most one repeat a frame; after a long stall the rhythm starts again from now.
    nextRepeat_ += std::max(repeatInterval, 0.01);
    // With delay 0.5 and interval 0.1, a press at 10.0 first repeats at 10.5. If 10.6 is due next
    // but the frame comes at 11.0, one repeat fires; 10.7 is already past, so the next is set to
    // 11.1.
    if (nextRepeat_ <= now) nextRepeat_ = now + std::max(repeatInterval, 0.01);
    Deliver("repeat", repeatMethod, onRepeat_);
}

// pressed_ is cleared before any handler runs, so a nested EndPress or CancelPress does nothing.
// Release goes out before click, and lifting outside gives a release alone.
void Button::EndPress(bool inside) {
    if (!pressed_) return;
    pressed_ = false;
    ShowPressed(false);
    Deliver("release", releaseMethod, onRelease_);
    if (inside) Deliver("click", clickMethod, onClick_);
}

// Only the event stream hears of a cancel; neither the release method nor the release subscribers
// are called.
void Button::CancelPress() {
    if (!pressed_) return;
    pressed_ = false;
    ShowPressed(false);
    GetEngine().Events().Emit("button").Str("name", Name()).Str("what", "cancel");
}

void Button::Deliver(const char* what, const std::string& method, std::vector<Subscriber>& subs) {
    Engine& e = GetEngine();
    e.Events().Emit("button").Str("name", Name()).Str("what", what);
    if (!method.empty()) {
        GameObject* to = target.Get();
        // Falls back to the button's own object when the target handle yields nothing.
        e.SendMessage(to ? to : &Object(), method);
    }
    std::erase_if(subs, [](const Subscriber& s) { return s.owned && s.owner.expired(); });
    // A handler may subscribe or unsubscribe others; call the ones there were at the start.
    std::vector<Subscriber> now = subs;
    // The owner is tested again here because an earlier handler in this loop may have destroyed
    // it. Handlers added during the loop first run at the next event.
    for (const Subscriber& s : now)
        if (s.fn && (!s.owned || !s.owner.expired())) s.fn();
}

// The normal sprite's name is read at the moment of the switch, so a sprite changed between
// presses is the one that comes back. Repeated calls with the same state return early; otherwise
// the pressed name would be saved as the normal one.
void Button::ShowPressed(bool on) {
    if (pressedSprite.empty() || on == showingPressed_) return;
    Sprite* s = Object().GetComponent<Sprite>();
    if (!s) return;
    if (on) {
        normalSprite_ = s->SpriteName();
        s->SetSprite(pressedSprite);
    } else {
        s->SetSprite(normalSprite_);
    }
    showingPressed_ = on;
}

// --- UISystem ---

UISystem::Finger* UISystem::Find(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

const UISystem::Finger* UISystem::Find(int id) const {
    for (const Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

bool UISystem::PointerOverUI() const {
    // Ended records count too, which covers the frame of the lift. Script fingers are skipped, so
    // a scripted tap does not block game input.
    for (const Finger& f : fingers_)
        if (f.onUI && !f.scripted) return true;
    return false;
}

bool UISystem::FingerOnUI(int fingerId) const {
    const Finger* f = Find(fingerId);
    return f && f->onUI;
}

Button* UISystem::HeldBy(int fingerId) const {
    const Finger* f = Find(fingerId);
    return f ? f->button.Get() : nullptr;
}

namespace {

// The warned flag is shared by the callers, so a missing camera is logged once and not every
// frame.
Vec2 ToUI(const Button& b, Vec2 screen, bool& warned) {
    if (UICamera* cam = UICamera::ForLayer(b.Object().Layer())) return cam->ScreenToUI(screen);
    if (!warned) {
        warned = true;
        Log::Info("UISystem: no interface camera sees button \"" + b.Name() +
                  "\"; hit-testing it in screen pixels");
    }
    return screen;
}

bool g_warnedNoCamera = false;

}  // namespace

// Each button is tested through the camera of its own layer, so one screen point can map to
// different interface points. A layer without a camera ranks as depth 0.
Button* UISystem::ButtonAt(Engine& engine, Vec2 screen) const {
    std::vector<Button*> all;
    engine.FindComponents<Button>(all);
    Button* best = nullptr;
    float bestCam = 0, bestZ = 0;
    for (Button* b : all) {
        if (!b->Enabled()) continue;
        if (!b->HitTest(ToUI(*b, screen, g_warnedNoCamera))) continue;
        UICamera* cam = UICamera::ForLayer(b->Object().Layer());
        float camDepth = cam ? cam->depth : 0;
        float z = b->GetTransform().Position().z;
        // Front-most: drawn by a later camera, then nearer (smaller z), then made later.
        bool better =
            !best || camDepth > bestCam || (camDepth == bestCam && z < bestZ) ||
            (camDepth == bestCam && z == bestZ && b->CreationIndex() > best->CreationIndex());
        if (better) {
            best = b;
            bestCam = camDepth;
            bestZ = z;
        }
    }
    return best;
}

void UISystem::Down(Engine& engine, int id, Vec2 screen) {
    if (Finger* old = Find(id)) {
        // A press whose release never came: end it before the new one.
        if (!old->ended) Up(engine, id, screen, true);
        std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
    }
    Finger f;
    f.id = id;
    if (Button* b = ButtonAt(engine, screen)) {
        f.onUI = true;
        // A second finger on a held button only keeps the game from seeing it.
        if (!b->IsPressed()) {
            f.button = b;
            b->BeginPress(Now(engine));
        }
    }
    // The record is a local copy until here, so a press handler that changes fingers_ through
    // ScriptPress cannot invalidate it.
    fingers_.push_back(f);
}

void UISystem::Held(Engine& engine, int id, Vec2 screen) {
    Finger* f = Find(id);
    if (!f || f->ended) return;
    if (Button* b = f->button.Get())
        b->UpdateHeld(b->HitTest(ToUI(*b, screen, g_warnedNoCamera)), Now(engine));
}

void UISystem::Up(Engine& engine, int id, Vec2 screen, bool cancelled) {
    Finger* f = Find(id);
    if (!f || f->ended) return;
    // The record is finished before the button is called: its handlers may change fingers_, after
    // which f could dangle.
    f->ended = true;
    Button* b = f->button.Get();
    f->button.Reset();
    if (!b) return;
    if (cancelled)
        b->CancelPress();
    else
        b->EndPress(b->HitTest(ToUI(*b, screen, g_warnedNoCamera)));
}

void UISystem::AfterInput(Engine& engine) {
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
    // A button switched off or destroyed while held lets its finger go without a click.
    for (Finger& f : fingers_) {
        Button* b = f.button.Get();
        // onUI stays set after the handle is reset, so the rest of this touch is still kept from
        // the game, while its later Up finds no button and sends nothing.
        if (b && !b->IsActiveAndEnabled()) b->CancelPress();
        if (!b || !b->IsActiveAndEnabled()) f.button.Reset();
    }

    const Input& in = engine.GetInput();
    Vec2 p = in.PointerPosition();
    // Release comes before press: if both fall in one frame, the old hold ends normally instead of
    // being cancelled by Down.
    if (in.PointerReleased()) Up(engine, kPointerFinger, p, false);
    if (in.PointerPressed())
        Down(engine, kPointerFinger, p);
    else if (in.PointerHeld())
        Held(engine, kPointerFinger, p);

    for (const Touch& t : in.Touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                Down(engine, t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Held(engine, t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                Up(engine, t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                Up(engine, t.fingerId, t.position, true);
                break;
        }
    }

    // A script's finger stays on its button until the script lets go.
    if (Finger* f = Find(kScriptFinger); f && !f->ended)
        if (Button* b = f->button.Get()) b->UpdateHeld(true, Now(engine));
}

// There is a single script finger, so a new tap first lets go of the previous one. Returns false,
// with a log line, when the button is inactive or already held.
bool UISystem::ScriptPress(Engine& engine, Button* b) {
    if (!b || !b->IsActiveAndEnabled()) {
        Log::Info("UISystem: tap on \"" + (b ? b->Name() : std::string("?")) +
                  "\" ignored: the button is not active and enabled");
        return false;
    }
    if (Finger* old = Find(kScriptFinger); old && !old->ended) Up(engine, kScriptFinger, {}, false);
    std::erase_if(fingers_, [](const Finger& f) { return f.id == kScriptFinger; });
    if (b->IsPressed()) {
        Log::Info("UISystem: tap on \"" + b->Name() + "\" ignored: it is already held");
        return false;
    }
    Finger f;
    f.id = kScriptFinger;
    f.button = b;
    f.onUI = true;
    f.scripted = true;
    // Recorded before BeginPress, so a press handler that calls ScriptRelease finds the finger and
    // can end the tap at once.
    fingers_.push_back(f);
    b->BeginPress(Now(engine));
    return true;
}

// Does nothing if the script finger has since moved to another button. There is no position to
// test, so the release counts as inside and clicks.
void UISystem::ScriptRelease(Engine& engine, Button* b) {
    Finger* f = Find(kScriptFinger);
    if (!f || f->ended || f->button.Get() != b) return;
    f->ended = true;
    f->button.Reset();
    b->EndPress(true);
}

}  // namespace darts
