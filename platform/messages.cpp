#include "platform/messages.h"

namespace darts {

void Messages::Push(std::string_view name, MessageArg::Kind kind, Thunk thunk) {
    // A derived class that lists a name again replaces its base's entry (an override).
    for (auto& e : entries_) {
        if (e.name == name && e.kind == kind) {
            e.thunk = std::move(thunk);
            return;
        }
    }
    entries_.push_back({std::string(name), kind, std::move(thunk)});
}

bool Messages::Call(Component* target, std::string_view name, const MessageArg& arg) const {
    for (const auto& e : entries_) {
        if (e.kind == arg.kind && e.name == name) {
            e.thunk(target, arg);
            return true;
        }
    }
    return false;
}

bool Messages::Has(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return true;
    return false;
}

}  // namespace darts
