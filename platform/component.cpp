/*
 * Forwards a component's sequences, delayed calls and destruction requests to its engine, which
 * keeps all the state; the engine is reached through the owning object, so these calls need an
 * attached component.
 */
#include "platform/component.h"

#include "platform/engine.h"

namespace darts {

Component::Component() : alive_(std::make_shared<bool>(true)) {}
Component::~Component() = default;

bool Component::IsActiveAndEnabled() const {
    // False while no object owns the component yet, and for an enabled component under an inactive
    // parent.
    return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

void Component::StartSequence(std::string_view name, Sequence seq) {
    GetEngine().StartSequence(this, name, std::move(seq));
}
void Component::StopSequence(std::string_view name) {
    GetEngine().StopSequence(this, name);
}
void Component::StopAllSequences() {
    GetEngine().StopSequences(this);
}
bool Component::IsSequenceRunning(std::string_view name) const {
    return GetEngine().IsSequenceRunning(this, name);
}

void Component::Invoke(std::string_view name, double delay) {
    GetEngine().Invoke(this, name, delay);
}
void Component::CancelInvoke(std::string_view name) {
    GetEngine().CancelInvoke(this, name);
}
void Component::CancelInvoke() {
    // An empty name matches each delayed call of this component.
    GetEngine().CancelInvoke(this, {});
}
bool Component::IsInvoking(std::string_view name) const {
    return GetEngine().IsInvoking(this, name);
}

void Component::Destroy(GameObject* obj) {
    GetEngine().Destroy(obj);
}
void Component::DestroyComponent(Component* c) {
    GetEngine().DestroyComponent(c);
}

}  // namespace darts
