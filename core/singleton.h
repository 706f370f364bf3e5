#pragma once
// Base of every scene-wide manager: one shared instance per type, found lazily among the
// loaded objects and cached until it is destroyed.
#include <string>
#include <typeinfo>

#include "platform/component.h"
#include "platform/engine.h"

namespace darts {

// The type's own name without namespaces ("Game"), for the missing-manager line.
std::string SingletonTypeName(const std::type_info& type);
void SingletonReportMissing(const std::type_info& type);

template <class T>
class Singleton : public Component {
public:
    // The shared instance; searches the loaded objects when nothing live is cached and
    // logs the missing-manager line when there is none.
    static T* Instance();
    // True when an instance is cached; never searches.
    static bool IsAlive();

    // Subclasses that override this call it first.
    void OnDestroy() override;

protected:
    // The persistent-manager rule: the first instance survives scene loads, a copy that a
    // later scene brings destroys its object. Returns false for such a copy.
    bool KeepFirstInstance();

private:
    static T* Cached();
    inline static Weak<T> mInstance;
};

template <class T>
T* Singleton<T>::Cached() {
    T* t = mInstance.Get();
    // An instance of another engine (an earlier one still alive in a test) is not ours.
    return (t && !t->IsDestroyed() && &t->GetEngine() == Engine::Current()) ? t : nullptr;
}

template <class T>
T* Singleton<T>::Instance() {
    if (T* t = Cached()) return t;
    Engine* engine = Engine::Current();
    T* found = engine ? engine->FindComponent<T>() : nullptr;
    mInstance = Weak<T>(found);
    if (!found) SingletonReportMissing(typeid(T));
    return found;
}

template <class T>
bool Singleton<T>::IsAlive() {
    return Cached() != nullptr;
}

template <class T>
void Singleton<T>::OnDestroy() {
    if (mInstance.Get() == static_cast<T*>(this)) mInstance.Reset();
}

template <class T>
bool Singleton<T>::KeepFirstInstance() {
    if (Instance() == static_cast<T*>(this)) {
        GetEngine().DontDestroyOnLoad(&Object());
        return true;
    }
    Destroy(&Object());
    return false;
}

}  // namespace darts
