#pragma once
// Operations a component offers to be called by name: completion callbacks of fades, tweens
// and animations, tap areas, delayed calls. Each component type fills its table once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace darts {

class Component;

// The argument a by-name call carries: none (completion, tap), a value (tween update) or a
// vector (move tween update).
struct MessageArg {
    enum class Kind { None, Float, Vec3 } kind = Kind::None;
    float f = 0;
    darts::Vec3 v;
    static MessageArg Value(float x) { return {Kind::Float, x, {}}; }
    static MessageArg Vector(darts::Vec3 x) { return {Kind::Vec3, 0, x}; }
};

class Messages {
public:
    template <class T>
    void Add(std::string_view name, void (T::*fn)()) {
        Push(name, MessageArg::Kind::None,
             [fn](Component* c, const MessageArg&) { (static_cast<T*>(c)->*fn)(); });
    }
    template <class T>
    void Add(std::string_view name, void (T::*fn)(float)) {
        Push(name, MessageArg::Kind::Float,
             [fn](Component* c, const MessageArg& a) { (static_cast<T*>(c)->*fn)(a.f); });
    }
    template <class T>
    void Add(std::string_view name, void (T::*fn)(Vec3)) {
        Push(name, MessageArg::Kind::Vec3,
             [fn](Component* c, const MessageArg& a) { (static_cast<T*>(c)->*fn)(a.v); });
    }

    // Calls the operation of that name taking this kind of argument; false if none is listed.
    bool Call(Component* target, std::string_view name, const MessageArg& arg) const;
    bool Has(std::string_view name) const;
    bool Empty() const { return entries_.empty(); }

private:
    using Thunk = std::function<void(Component*, const MessageArg&)>;
    struct Entry {
        std::string name;
        MessageArg::Kind kind;
        Thunk thunk;
    };
    void Push(std::string_view name, MessageArg::Kind kind, Thunk thunk);
    std::vector<Entry> entries_;
};

}  // namespace darts
