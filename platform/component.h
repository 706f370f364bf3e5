#pragma once
// Behaviour lives in components on scene objects. The engine calls them when created, once
// before the first frame they see, every frame, after every frame, every physics step, on a
// first contact, when destroyed, and when the application pauses or resumes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/messages.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace darts {

class Collider;
class Engine;

// What a first contact reports: the other collider and where they met.
struct Contact {
    Collider* other = nullptr;
    Vec3 point;
    Vec3 normal;  // pointing away from the other collider
    Vec3 relativeVelocity;
};

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *object_; }
    Transform& GetTransform() const { return object_->GetTransform(); }
    Engine& GetEngine() const { return object_->GetEngine(); }
    const std::string& Name() const { return object_->Name(); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    // Enabled, on an active object, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

    // Lifecycle, called by the engine.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    // The engine never calls these three on a component whose class leaves them as these
    // empty ones (GameObject::AddComponent tells from the class itself).
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnContact(const Contact&) {}
    virtual void OnTrigger(const Contact&) {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool paused) {}
    // The screen changed size (a resize, full screen, a display scale change): called in the
    // frame that sees it, before scene loads and updates, on every component not destroyed,
    // whether or not its object is active (even one never active yet, so never created):
    // a hidden screen is right when it shows.
    virtual void OnScreenSizeChanged() {}

    // The operations this component offers to be called by name. Overrides call the base first.
    virtual void Expose(Messages& m) {}

    // Timed sequences by name. Starting runs the first stretch at once; starting a name twice
    // runs two instances; stopping a name stops every instance.
    void StartSequence(std::string_view name, Sequence seq);
    template <class T, class... P, class... A>
    void StartSequence(std::string_view name, Sequence (T::*fn)(P...), A&&... args) {
        StartSequence(name, (static_cast<T*>(this)->*fn)(std::forward<A>(args)...));
    }
    void StopSequence(std::string_view name);
    void StopAllSequences();
    bool IsSequenceRunning(std::string_view name) const;

    // Calls this component's own operation of that name after delay seconds of game time.
    void Invoke(std::string_view name, double delay);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Destroys an object (or this component) at the end of the frame.
    void Destroy(GameObject* obj);
    void DestroyComponent(Component* c);

protected:
    Component();

private:
    friend class Engine;
    friend class GameObject;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool inEngineList_ = false;
    bool noUpdate_ = false, noLateUpdate_ = false, noFixedUpdate_ = false;
    uint64_t order_ = 0;  // of attaching, engine-wide
    std::shared_ptr<bool> alive_;
};

}  // namespace darts

#include "platform/object_impl.h"
