#pragma once
// What the fixtures keep of a run for inspection: every event line, and how the player reads a
// counter's digits.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/sprite.h"
#include "presentation/widgets/number_counter.h"

namespace darts::test {

// Event lines as the engine's listener hands them over: install with
// engine.Events().SetListener(&EventLog::Record, &log).
struct EventLog {
    std::vector<std::pair<std::string, std::string>> lines;

    static void Record(void* self, std::string_view type, std::string_view line) {
        static_cast<EventLog*>(self)->lines.emplace_back(type, std::string(line));
    }
    // Every recorded line of a type, in order.
    std::vector<std::string> Lines(std::string_view type) const {
        std::vector<std::string> out;
        for (const auto& [t, l] : lines)
            if (t == type) out.push_back(l);
        return out;
    }
    // Whether a log line with exactly this text was written.
    bool Logged(std::string_view text) const {
        std::string needle = "\"text\":\"" + std::string(text) + "\"";
        for (const auto& l : Lines("log"))
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    int CountErrors() const {
        int n = 0;
        for (const auto& l : Lines("log")) n += l.find("\"level\":\"error\"") != std::string::npos;
        return n;
    }
};

// The digits a counter shows on screen, most significant first ("" while hidden).
inline std::string ShownDigits(const NumberCounter* c) {
    std::string out;
    if (!c || !c->Object().ActiveInHierarchy()) return out;
    for (const auto& d : c->numbers) {
        const Sprite* s = d.Get();
        if (!s || !s->Object().ActiveInHierarchy() || !SpriteVisible(s)) continue;
        const std::string& name = s->SpriteName();
        out += name.substr(name.rfind('_') + 1);
    }
    return out;
}

}  // namespace darts::test
