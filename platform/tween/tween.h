#pragma once
// Tweens: a scene object's position, scale or rotation, or a bare value, driven from one value
// to another over a duration with an easing curve, reporting each step and the end by name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/tween/ease.h"

namespace darts {

// A handle to one tween; 0 means none was started.
using TweenId = std::uint64_t;

// How a tween runs and whom it tells.
struct TweenParams {
    double duration = 1;  // seconds of one pass
    double delay = 0;     // seconds before it starts moving
    EaseType ease = EaseType::Linear;
    LoopType loop = LoopType::None;
    bool realTime = false;                 // counts real time, so it runs while the game is paused
    bool local = false;                    // move and rotate tweens: local pose instead of world
    GameObject* callbackTarget = nullptr;  // nullptr: the tweened object
    // Called with each new value: a float for ValueTo, else a Vec3 (position, scale, Euler
    // degrees or the vector itself).
    std::string onUpdate;
    std::string onComplete;  // called once the end value is applied; never for loops
    std::string name;        // for Tween::Stop(object, name)
};

// The running tweens, advanced once per frame after the sequences. Reach it through the
// Tween facade, or Engine::GetSystem<TweenSystem>().
class TweenSystem : public EngineSystem {
public:
    enum class Kind { Move, Scale, Rotate, Value, Vector };

    TweenSystem();
    ~TweenSystem() override;

    // Starts a tween of obj. For Move, Scale and Rotate `to` is the end pose (Euler degrees
    // for Rotate) and the start pose is read when the delay is over; `relative` makes `to` an
    // offset from that start. Value and Vector tweens run from `from` to `to` (Value uses x).
    TweenId Add(Kind kind, GameObject* obj, Vec3 from, Vec3 to, bool relative,
                const TweenParams& params);

    void Stop(GameObject* obj);
    void Stop(GameObject* obj, std::string_view name);
    void StopTween(TweenId id);
    void StopAll();
    void Pause(GameObject* obj);
    void Resume(GameObject* obj);
    void PauseAll();
    void ResumeAll();
    bool IsRunning(TweenId id) const;  // started and not yet finished or stopped
    size_t Count(GameObject* obj) const;
    size_t CountAll() const;

    void AfterSequences(Engine& engine) override;
    void BeforeUnload(Engine& engine) override;

private:
    struct Entry;
    bool Alive(const Entry& e) const;
    void Begin(Entry& e);
    void Apply(Engine& engine, Entry& e, float fraction);
    void Finish(Engine& engine, Entry& e, double leftover);
    void Compact();

    // Entries are kept by pointer so that tweens added from a callback never move the one
    // being advanced (its callback names are in use while the call runs).
    std::vector<std::unique_ptr<Entry>> entries_;
    TweenId nextId_ = 1;
    int advancing_ = 0;
    bool dirty_ = false;
    // Time past the end of a tween completing right now, handed to tweens its completion
    // callback starts so that a chain of tweens keeps to the clock.
    double carry_ = 0;
    int carryClock_ = -1;  // -1 none, 0 game time, 1 real time
};

// The tweening facade. Each call works on the engine that owns the object (StopAll and the
// other ...All calls on Engine::Current()); a null object is logged and returns 0.
class Tween {
public:
    static TweenId MoveTo(GameObject* obj, Vec3 target, const TweenParams& params);
    static TweenId MoveBy(GameObject* obj, Vec3 delta, const TweenParams& params);
    static TweenId ScaleTo(GameObject* obj, Vec3 target, const TweenParams& params);
    static TweenId RotateTo(GameObject* obj, Vec3 eulerDeg, const TweenParams& params);
    // Drives nothing by itself: each step sends onUpdate the value. owner bounds its life.
    static TweenId ValueTo(GameObject* owner, float from, float to, const TweenParams& params);
    static TweenId Vec3To(GameObject* owner, Vec3 from, Vec3 to, const TweenParams& params);

    static void Stop(GameObject* obj);
    static void Stop(GameObject* obj, std::string_view name);
    static void StopTween(TweenId id);
    static void StopAll();
    static void Pause(GameObject* obj);
    static void Resume(GameObject* obj);
    static void PauseAll();
    static void ResumeAll();
    static bool IsRunning(TweenId id);
    static size_t Count(GameObject* obj);
    static size_t CountAll();
};

}  // namespace darts
