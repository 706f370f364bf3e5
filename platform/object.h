#pragma once
// Scene objects: a name, tag, layer, active flag, a transform in a parent/child tree, and
// the components that give them behaviour. The engine owns every object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace darts {

class Component;
class Engine;
class GameObject;

// Position, rotation and scale relative to the parent, with world-space views.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 LocalPosition() const { return localPosition_; }
    // Setting the pose it already has is no change: the cached world matrices stand.
    void SetLocalPosition(Vec3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Moved();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        q = q.Normalized();
        if (q == localRotation_) return;
        localRotation_ = q;
        Moved();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        Moved();
    }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) {
        localRotation_ = Quat::Euler(deg);
        Moved();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    Vec3 LossyScale() const;

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }
    Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }

    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    void Rotate(Vec3 eulerDeg);  // in local space
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

    GameObject& Owner() const { return owner_; }

    // A change of this pose or parent: every cached world matrix is stale, and this one's
    // stamp is the newest.
    void Moved();
    // The pose epoch of this transform's last change (0: never changed).
    uint64_t ChangedAt() const { return changedAt_; }
    static uint64_t PoseEpoch();

private:
    GameObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    // The world matrix as of the pose epoch it was made in; the physics step asks for every
    // collider's, and the parents' are shared.
    mutable Mat4 world_;
    mutable uint64_t worldEpoch_ = 0;
    uint64_t changedAt_ = 0;
};

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int Layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    // Bumped by every change of an active flag or a parent anywhere.
    static uint64_t ActiveEpoch();
    // Deactivating stops the sequences of the components below; activating creates
    // components that never were.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Transform* operator->() { return &transform_; }

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    GameObject* Root();
    // Re-parenting keeps the world pose unless told otherwise.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    // A child by name or by path ("room/center"), inactive ones included.
    GameObject* Find(std::string_view path) const;
    GameObject* FindChild(std::string_view name) const;
    bool IsChildOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void RemoveComponent(Component* c);  // at the end of the frame

    // Calls the named operation on every component of this object that lists it.
    void SendMessage(std::string_view name);
    void SendValue(std::string_view name, float value);
    void SendVector(std::string_view name, Vec3 value);

    bool IsDestroyed() const { return destroyed_; }
    bool IsPersistent() const;
    Engine& GetEngine() const { return engine_; }
    unsigned long long Id() const { return id_; }
    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

private:
    friend class Engine;
    Component* Attach(std::unique_ptr<Component> c);
    void StopSequencesBelow();
    void CreateComponentsBelow();

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    // ActiveInHierarchy as of the activity epoch it was found in.
    mutable bool activeInHierarchy_ = true;
    mutable uint64_t activeEpoch_ = 0;
    bool destroyed_ = false;
    bool persistent_ = false;
    unsigned long long id_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> alive_;
};

// A reference to an object or component that reads as null once it has been destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* p);  // NOLINT: converting on purpose, like a pointer
    T* Get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Weak(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> token_;
};

}  // namespace darts

#include "platform/component.h"
