/*
 * Keeps the scene tree: poses relative to a parent, activity inherited from above, and lookup by
 * name or path. World matrices and inherited activity are computed on demand and cached with the
 * value of a global counter. A change anywhere raises that counter and so makes every such cache
 * stale, which spares walking the tree to mark descendants. Code that writes a pose, parent or
 * active flag must therefore raise the matching counter before anything reads the derived value
 * again. Sequences, activation, component removal and messages are handed to the engine.
 */
#include "platform/object.h"

#include <algorithm>
#include <atomic>

#include "platform/engine.h"

namespace darts {

// --- Transform ---

namespace {
// Bumped by every change of a pose or of a parent, and of an active flag or a parent; the
// caches below hold while theirs stands. Atomic, for engines on other threads.
std::atomic<uint64_t> gPoseEpoch{1};
// Both counters start at 1 while the stamps in the objects start at 0, so a first read can't
// mistake an unfilled cache for a current one.
std::atomic<uint64_t> gActiveEpoch{1};
}  // namespace

void Transform::Moved() {
    // fetch_add returns the old value, so going from 7 to 8 stamps this transform with 8.
    changedAt_ = gPoseEpoch.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint64_t Transform::PoseEpoch() {
    return gPoseEpoch.load(std::memory_order_relaxed);
}

// Recursion fills the parents' caches on the way, so siblings read in the same epoch reuse one
// parent matrix.
Mat4 Transform::LocalToWorld() const {
    const uint64_t epoch = gPoseEpoch.load(std::memory_order_relaxed);
    if (worldEpoch_ == epoch) return world_;
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (GameObject* p = owner_.Parent())
        world_ = p->GetTransform().LocalToWorld() * local;
    else
        world_ = local;
    // The stamp is the epoch read at the start, so a change made elsewhere during the work leaves
    // this entry stale.
    worldEpoch_ = epoch;
    return world_;
}

Vec3 Transform::Position() const {
    if (GameObject* p = owner_.Parent()) return p->GetTransform().TransformPoint(localPosition_);
    return localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    GameObject* p = owner_.Parent();
    SetLocalPosition(p ? p->GetTransform().InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    if (GameObject* p = owner_.Parent()) return p->GetTransform().Rotation() * localRotation_;
    return localRotation_;
}

void Transform::SetRotation(Quat world) {
    GameObject* p = owner_.Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left to get the
    // local part.
    SetLocalRotation(p ? p->GetTransform().Rotation().Inverse() * world : world);
}

// Combines only the scales up the chain and takes no account of rotations between the levels.
Vec3 Transform::LossyScale() const {
    if (GameObject* p = owner_.Parent()) return Scale(p->GetTransform().LossyScale(), localScale_);
    return localScale_;
}

void Transform::Rotate(Vec3 eulerDeg) {
    // Multiplying on the right turns about the object's own axes. The field is written without its
    // setter, so Moved has to be called here.
    localRotation_ = (localRotation_ * Quat::Euler(eulerDeg)).Normalized();
    Moved();
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - Position();
    // Closer than about a millionth of a unit there is no usable direction, and the rotation stays
    // as it is.
    if (d.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, up));
}

// --- GameObject ---

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine),
      name_(std::move(name)),
      transform_(*this),
      alive_(std::make_shared<bool>(true)) {}

GameObject::~GameObject() = default;

uint64_t GameObject::ActiveEpoch() {
    return gActiveEpoch.load(std::memory_order_relaxed);
}

bool GameObject::ActiveInHierarchy() const {
    const uint64_t epoch = gActiveEpoch.load(std::memory_order_relaxed);
    if (activeEpoch_ == epoch) return activeInHierarchy_;
    activeInHierarchy_ = active_ && (!parent_ || parent_->ActiveInHierarchy());
    activeEpoch_ = epoch;
    return activeInHierarchy_;
}

// Under an inactive parent both readings are false, so only the object's own flag changes and the
// engine is not told.
void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    bool wasActive = ActiveInHierarchy();
    active_ = active;
    // Must come before the second reading, which would otherwise return the cached old answer.
    gActiveEpoch.fetch_add(1, std::memory_order_relaxed);
    bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) StopSequencesBelow();
    if (!wasActive && nowActive) engine_.ObjectActivated(this);
}

void GameObject::StopSequencesBelow() {
    for (auto& c : components_) engine_.StopSequences(c.get());
    for (GameObject* child : children_) child->StopSequencesBelow();
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    // The walk starts at the parent, so an object is not its own child.
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Only the root's flag counts; one set on a lower object has no effect here.
bool GameObject::IsPersistent() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    // Refusing itself and its descendants keeps the tree free of loops, on which the walks up the
    // parents would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose has to be read while the old parent is still in place.
    Vec3 wp = transform_.Position();
    Quat wr = transform_.Rotation();
    Vec3 ws = transform_.LossyScale();
    bool wasActive = ActiveInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    gActiveEpoch.fetch_add(1, std::memory_order_relaxed);
    // The local pose may stay the same while the world pose changes, so the setters can't be
    // relied on to raise the epoch.
    transform_.Moved();
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        transform_.SetPosition(wp);
        transform_.SetRotation(wr);
        Vec3 ps = parent_ ? parent_->GetTransform().LossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; under a parent scale
        // near zero it stays 6 instead of dividing.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        transform_.SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) StopSequencesBelow();
    if (!wasActive && nowActive) engine_.ObjectActivated(this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* c : children_)
        if (!c->destroyed_ && c->name_ == name) return c;
    return nullptr;
}

// For "room/center" it finds the child "room", then "center" below it. Empty parts are skipped, so
// doubled or leading slashes do no harm.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = part.empty() ? cur : cur->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // Still being at the start means the path named nothing, which counts as not found.
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set and the component stored before the engine hears of it.
    raw->object_ = this;
    components_.push_back(std::move(c));
    engine_.ComponentAttached(raw);
    return raw;
}

void GameObject::RemoveComponent(Component* c) {
    engine_.DestroyComponent(c);
}

void GameObject::SendMessage(std::string_view name) {
    engine_.SendMessage(this, name);
}

void GameObject::SendValue(std::string_view name, float value) {
    engine_.SendMessage(this, name, MessageArg::Value(value));
}

void GameObject::SendVector(std::string_view name, Vec3 value) {
    engine_.SendMessage(this, name, MessageArg::Vector(value));
}

}  // namespace darts
