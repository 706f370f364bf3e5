#pragma once
// Template bodies of GameObject and Weak, kept out of the reference header.
#include <type_traits>

#include "platform/component.h"

namespace darts {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // A callback named in T's scope with Component's own type was never overridden. One that
    // cannot be named from here (declared private) counts as overridden.
    if constexpr (requires { &T::OnUpdate; })
        c->noUpdate_ = std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    if constexpr (requires { &T::OnLateUpdate; })
        c->noLateUpdate_ = std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
    if constexpr (requires { &T::OnFixedUpdate; })
        c->noFixedUpdate_ = std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>;
    Attach(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Tested again at each child, so an inactive branch is skipped whole.
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Matches are appended; out is not cleared first.
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
Weak<T>::Weak(T* p) : ptr_(p) {
    // A null pointer leaves the token empty, which counts as expired, so Get() returns null.
    if (p) token_ = p->AliveToken();
}

}  // namespace darts
