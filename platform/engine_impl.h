/*
 * Finds components and systems by C++ type. Component searches walk the creation-ordered list and
 * skip destroyed or inactive entries; the single-result search also remembers its answer per type
 * until the component or activity epoch moves. Systems are matched by exact type, so asking for a
 * base class does not find a derived one.
 */
#pragma once
// Template bodies of Engine, kept out of the reference header.

namespace darts {

template <class T>
T* Engine::FindComponent() const {
    static const char tag = 0;  // one address per type
    const uint64_t active = GameObject::ActiveEpoch();
    FoundComponent* entry = nullptr;
    for (FoundComponent& f : found_)
        if (f.type == &tag) entry = &f;
    // A remembered null counts as an answer too, so a type without a match is not searched for
    // again under the same epochs.
    if (entry && entry->componentEpoch == componentEpoch_ && entry->activeEpoch == active)
        return static_cast<T*>(entry->found);
    T* result = nullptr;
    for (Component* c : components_) {
        if (c->IsDestroyed() || !c->Object().ActiveInHierarchy()) continue;
        if ((result = dynamic_cast<T*>(c))) break;
    }
    if (!entry) entry = &found_.emplace_back();
    *entry = {&tag, componentEpoch_, active, result};
    return result;
}

template <class T>
void Engine::FindComponents(std::vector<T*>& out) const {
    for (Component* c : components_) {
        if (c->IsDestroyed() || !c->Object().ActiveInHierarchy()) continue;
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
}

template <class T>
T& Engine::GetSystem() {
    for (auto& [type, sys] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T&>(*sys);
    systems_.emplace_back(std::type_index(typeid(T)), std::make_unique<T>());
    // Taken before sorting, while the new system is still last. It refers to the system itself,
    // which stays put when the owning pointers are reordered.
    T& made = static_cast<T&>(*systems_.back().second);
    SortSystems();
    return made;
}

template <class T>
T* Engine::FindSystem() const {
    for (auto& [type, sys] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
    return nullptr;
}

}  // namespace darts
