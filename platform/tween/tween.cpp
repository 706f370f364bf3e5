/*
 * Moves, scales and turns objects, or feeds changing values to callbacks, a little each frame. The
 * facade finds the system and Add queues an entry; from the next frame on AfterSequences advances
 * it, reading the start pose with Begin, writing values with Apply and ending with Finish.
 * Callbacks may add or stop tweens during a pass, so stopping only marks an entry dead and Compact
 * removes it once no pass is running. Objects are held by plain pointer beside a token that tells
 * whether they still exist.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace darts {

namespace {

// Frame times are sums of doubles; a pass that ends within this of its duration has ended.
constexpr double kEndSlack = 1e-9;

// Brings an angle into -180..180: 350 - 360 * round(0.97) gives -10.
float Wrap180(float deg) {
    return deg - 360.0f * std::round(deg / 360.0f);
}

bool TokenAlive(const std::weak_ptr<bool>& token) {
    return !token.expired();
}

}  // namespace

// Entries live on the heap, so a reference to one stays good when entries_ grows during a
// callback.
struct TweenSystem::Entry {
    TweenId id = 0;
    Kind kind = Kind::Value;
    GameObject* object = nullptr;
    std::weak_ptr<bool> objectAlive;
    GameObject* target = nullptr;  // receives the callbacks
    std::weak_ptr<bool> targetAlive;
    // A Value tween uses only x. For a relative tween, to holds the offset until Begin turns it
    // into an end value.
    Vec3 from, to;
    bool relative = false;
    bool begun = false;
    double duration = 1;
    double delayLeft = 0;
    double elapsed = 0;  // within the current pass
    EaseType ease = EaseType::Linear;
    LoopType loop = LoopType::None;
    bool realTime = false;
    bool local = false;
    bool paused = false;
    bool dead = false;
    bool backwards = false;        // the return half of a ping-pong
    unsigned long long frame = 0;  // added during this frame: first advanced on the next
    std::string onUpdate, onComplete, name;
};

TweenSystem::TweenSystem() {
    entries_.reserve(64);
}

// Defined here because destroying the entries needs Entry to be a complete type.
TweenSystem::~TweenSystem() = default;

TweenId TweenSystem::Add(Kind kind, GameObject* obj, Vec3 from, Vec3 to, bool relative,
                         const TweenParams& params) {
    if (!obj || obj->IsDestroyed()) {
        Log::Error(std::string("tween \"") + params.name +
                   "\" not started: its object is missing or destroyed");
        return 0;
    }
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->kind = kind;
    e->object = obj;
    e->objectAlive = obj->AliveToken();
    e->target = params.callbackTarget ? params.callbackTarget : obj;
    e->targetAlive = e->target->AliveToken();
    e->from = from;
    e->to = to;
    e->relative = relative;
    e->ease =
        (int(params.ease) >= 0 && params.ease < EaseType::Num) ? params.ease : EaseType::Linear;
    e->loop = params.loop;
    if (int(e->loop) < 0 || int(e->loop) > int(LoopType::PingPong)) e->loop = LoopType::None;
    e->duration = params.duration;
    // The negated test also catches NaN. Zero is accepted silently, a negative or NaN duration is
    // logged, and all of them end up as 0.
    if (!(e->duration > 0)) {
        if (e->duration != 0)
            Log::Error("tween on " + obj->Name() + " has a bad duration; it ends at once");
        if (e->loop != LoopType::None) {
            Log::Error("looping tween on " + obj->Name() +
                       " needs a positive duration; "
                       "it plays once");
            // A looping pass divides by the duration, so it must be above zero.
            e->loop = LoopType::None;
        }
        e->duration = 0;
    }
    e->delayLeft = params.delay > 0 ? params.delay : 0;
    if (params.delay != 0 && !(params.delay > 0))
        Log::Error("tween on " + obj->Name() + " has a bad delay; starting without one");
    e->realTime = params.realTime;
    e->local = params.local;
    e->onUpdate = params.onUpdate;
    e->onComplete = params.onComplete;
    e->name = params.name;
    e->frame = obj->GetEngine().GetTime().frameCount;
    // Holds while Finish sends the completion message of a tween on the same clock. The time that
    // tween overran is taken off the delay and any rest counts as played, so chained tweens lose
    // no time: an overrun of 0.03 against a delay of 0.01 leaves no delay and 0.02 elapsed.
    if (carryClock_ == int(e->realTime)) {
        e->delayLeft -= carry_;
        if (e->delayLeft < 0) e->elapsed = -e->delayLeft, e->delayLeft = 0;
    }
    TweenId id = e->id;
    entries_.push_back(std::move(e));
    return id;
}

// Only compares the address, so obj is not dereferenced. When a callback calls this during a pass,
// the entry stays in the list, marked dead, until the pass ends.
void TweenSystem::Stop(GameObject* obj) {
    for (auto& e : entries_)
        if (!e->dead && e->object == obj) e->dead = dirty_ = true;
    Compact();
}

void TweenSystem::Stop(GameObject* obj, std::string_view name) {
    for (auto& e : entries_)
        if (!e->dead && e->object == obj && e->name == name) e->dead = dirty_ = true;
    Compact();
}

void TweenSystem::StopTween(TweenId id) {
    for (auto& e : entries_)
        if (!e->dead && e->id == id) e->dead = dirty_ = true;
    Compact();
}

void TweenSystem::StopAll() {
    for (auto& e : entries_) e->dead = true;
    dirty_ = true;
    Compact();
}

void TweenSystem::Pause(GameObject* obj) {
    for (auto& e : entries_)
        if (e->object == obj) e->paused = true;
}

void TweenSystem::Resume(GameObject* obj) {
    for (auto& e : entries_)
        if (e->object == obj) e->paused = false;
}

void TweenSystem::PauseAll() {
    for (auto& e : entries_) e->paused = true;
}

void TweenSystem::ResumeAll() {
    for (auto& e : entries_) e->paused = false;
}

// Paused and delayed tweens count as running; dead ones still in the list do not.
bool TweenSystem::IsRunning(TweenId id) const {
    for (const auto& e : entries_)
        if (e->id == id) return Alive(*e);
    return false;
}

size_t TweenSystem::Count(GameObject* obj) const {
    size_t n = 0;
    for (const auto& e : entries_) n += (e->object == obj && Alive(*e)) ? 1 : 0;
    return n;
}

size_t TweenSystem::CountAll() const {
    size_t n = 0;
    for (const auto& e : entries_) n += Alive(*e) ? 1 : 0;
    return n;
}

void TweenSystem::AfterSequences(Engine& engine) {
    const TimeState& time = engine.GetTime();
    // While this is above zero Compact does nothing, which keeps the indices below valid when a
    // callback stops tweens.
    ++advancing_;
    // Tweens added by callbacks below land past n and wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (!Alive(e)) {
            e.dead = dirty_ = true;
            continue;
        }
        if (e.paused || e.frame >= time.frameCount) continue;
        double dt = e.realTime ? time.unscaledDeltaTime : time.deltaTime;
        // Time past the end of the delay goes to the tween: 0.01 of delay against a frame of 0.016
        // leaves dt = 0.006.
        if (e.delayLeft > 0) {
            e.delayLeft -= dt;
            if (e.delayLeft > 0) continue;
            dt = -e.delayLeft;
            e.delayLeft = 0;
        }
        // Begun only after the delay, so the start is where the object is now, not where it was
        // when the tween was added.
        if (!e.begun) Begin(e);
        e.elapsed += dt;
        // A duration of 0 fails this test and goes on to Finish, so it does not reach the
        // division.
        if (e.elapsed + kEndSlack < e.duration) {
            Apply(engine, e, float(e.elapsed / e.duration));
            continue;
        }
        if (e.loop == LoopType::None) {
            Finish(engine, e, std::max(0.0, e.elapsed - e.duration));
            continue;
        }
        // Whole passes are dropped and the rest carries into the next one, so many
        // loops never drift from the clock.
        double passes = std::floor((e.elapsed + kEndSlack) / e.duration);
        e.elapsed = std::max(0.0, e.elapsed - passes * e.duration);
        // Only an odd number of passes changes direction: with a duration of 0.5, an elapsed 0.6
        // is one pass, so the tween turns round with 0.1 played.
        if (e.loop == LoopType::PingPong && std::fmod(passes, 2.0) == 1.0)
            e.backwards = !e.backwards;
        Apply(engine, e, float(e.elapsed / e.duration));
    }
    --advancing_;
    Compact();
}

// Alive comes first in the test so that an object already gone is not asked whether it is
// persistent.
void TweenSystem::BeforeUnload(Engine&) {
    // Objects of the old scene are about to go; tweens of kept objects run on.
    for (auto& e : entries_)
        if (!Alive(*e) || !e->object->IsPersistent()) e->dead = dirty_ = true;
    Compact();
}

// The token is checked before the object pointer is used. The callback target plays no part here:
// a tween whose target is gone still runs, without messages.
bool TweenSystem::Alive(const Entry& e) const {
    return !e.dead && TokenAlive(e.objectAlive) && !e.object->IsDestroyed();
}

void TweenSystem::Begin(Entry& e) {
    e.begun = true;
    Transform& t = e.object->GetTransform();
    switch (e.kind) {
        case Kind::Move:
            e.from = e.local ? t.LocalPosition() : t.Position();
            break;
        case Kind::Scale:
            e.from = t.LocalScale();
            break;
        case Kind::Rotate:
            e.from = e.local ? t.LocalEulerAngles() : t.EulerAngles();
            break;
        case Kind::Value:
        case Kind::Vector:
            return;
    }
    if (e.relative) e.to = e.from + e.to;
    if (e.kind == Kind::Rotate) {
        // Turn the short way round on each axis; the end stays the angles asked for.
        e.from = {e.to.x - Wrap180(e.to.x - e.from.x), e.to.y - Wrap180(e.to.y - e.from.y),
                  e.to.z - Wrap180(e.to.z - e.from.z)};
    }
}

void TweenSystem::Apply(Engine& engine, Entry& e, float fraction) {
    // The fraction is mirrored before easing, so the way back retraces the same curve.
    const float f = e.backwards ? 1.0f - fraction : fraction;
    Vec3 v{Ease(e.ease, e.from.x, e.to.x, f), 0, 0};
    if (e.kind != Kind::Value)
        v = {v.x, Ease(e.ease, e.from.y, e.to.y, f), Ease(e.ease, e.from.z, e.to.z, f)};
    Transform& t = e.object->GetTransform();
    switch (e.kind) {
        case Kind::Move:
            e.local ? t.SetLocalPosition(v) : t.SetPosition(v);
            break;
        case Kind::Scale:
            t.SetLocalScale(v);
            break;
        case Kind::Rotate:
            e.local ? t.SetLocalEulerAngles(v) : t.SetEulerAngles(v);
            break;
        case Kind::Value:
        case Kind::Vector:
            break;
    }
    if (e.onUpdate.empty() || !TokenAlive(e.targetAlive)) return;
    engine.SendMessage(e.target, e.onUpdate,
                       e.kind == Kind::Value ? MessageArg::Value(v.x) : MessageArg::Vector(v));
}

void TweenSystem::Finish(Engine& engine, Entry& e, double leftover) {
    e.backwards = false;
    Apply(engine, e, 1.0f);
    if (e.dead) return;  // its own update callback stopped it
    // Marked before the completion message, so the handler already sees this tween as no longer
    // running.
    e.dead = dirty_ = true;
    if (!TokenAlive(e.objectAlive) || e.object->IsDestroyed()) return;
    if (e.onComplete.empty() || !TokenAlive(e.targetAlive)) return;
    // Saved and restored so that the carry applies only to tweens added while this message is
    // handled.
    const double savedCarry = carry_;
    const int savedClock = carryClock_;
    carry_ = leftover;
    carryClock_ = int(e.realTime);
    engine.SendMessage(e.target, e.onComplete);
    carry_ = savedCarry;
    carryClock_ = savedClock;
}

void TweenSystem::Compact() {
    // dirty_ stays set when a pass is running, so the call at its end does the removal.
    if (advancing_ > 0 || !dirty_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
    dirty_ = false;
}

// --- The facade ---

namespace {

// Uses the engine the object belongs to, while CurrentSystem serves calls that name no object and
// gives null without a current engine.
TweenSystem* SystemOf(GameObject* obj) {
    return obj ? &obj->GetEngine().GetSystem<TweenSystem>() : nullptr;
}

TweenSystem* CurrentSystem() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindSystem<TweenSystem>() : nullptr;
}

TweenId Start(TweenSystem::Kind kind, GameObject* obj, Vec3 from, Vec3 to, bool relative,
              const TweenParams& params) {
    if (!obj) {
        Log::Error(std::string("tween \"") + params.name + "\" not started: no object given");
        return 0;
    }
    return SystemOf(obj)->Add(kind, obj, from, to, relative, params);
}

}  // namespace

TweenId Tween::MoveTo(GameObject* obj, Vec3 target, const TweenParams& params) {
    // The empty start is a filler; Begin replaces it with the object's current position.
    return Start(TweenSystem::Kind::Move, obj, {}, target, false, params);
}

TweenId Tween::MoveBy(GameObject* obj, Vec3 delta, const TweenParams& params) {
    return Start(TweenSystem::Kind::Move, obj, {}, delta, true, params);
}

TweenId Tween::ScaleTo(GameObject* obj, Vec3 target, const TweenParams& params) {
    return Start(TweenSystem::Kind::Scale, obj, {}, target, false, params);
}

TweenId Tween::RotateTo(GameObject* obj, Vec3 eulerDeg, const TweenParams& params) {
    return Start(TweenSystem::Kind::Rotate, obj, {}, eulerDeg, false, params);
}

TweenId Tween::ValueTo(GameObject* owner, float from, float to, const TweenParams& params) {
    // A single number travels in x; Apply sends just that component to the callback.
    return Start(TweenSystem::Kind::Value, owner, {from, 0, 0}, {to, 0, 0}, false, params);
}

TweenId Tween::Vec3To(GameObject* owner, Vec3 from, Vec3 to, const TweenParams& params) {
    return Start(TweenSystem::Kind::Vector, owner, from, to, false, params);
}

void Tween::Stop(GameObject* obj) {
    if (obj) SystemOf(obj)->Stop(obj);
}

void Tween::Stop(GameObject* obj, std::string_view name) {
    if (obj) SystemOf(obj)->Stop(obj, name);
}

void Tween::StopTween(TweenId id) {
    if (TweenSystem* s = CurrentSystem()) s->StopTween(id);
}

void Tween::StopAll() {
    if (TweenSystem* s = CurrentSystem()) s->StopAll();
}

void Tween::Pause(GameObject* obj) {
    if (obj) SystemOf(obj)->Pause(obj);
}

void Tween::Resume(GameObject* obj) {
    if (obj) SystemOf(obj)->Resume(obj);
}

void Tween::PauseAll() {
    if (TweenSystem* s = CurrentSystem()) s->PauseAll();
}

void Tween::ResumeAll() {
    if (TweenSystem* s = CurrentSystem()) s->ResumeAll();
}

bool Tween::IsRunning(TweenId id) {
    TweenSystem* s = CurrentSystem();
    return s && s->IsRunning(id);
}

size_t Tween::Count(GameObject* obj) {
    return obj ? SystemOf(obj)->Count(obj) : 0;
}

size_t Tween::CountAll() {
    TweenSystem* s = CurrentSystem();
    return s ? s->CountAll() : 0;
}

}  // namespace darts
