#pragma once
// Plays a script of input into the frame: pointer and touch events in pixels at given times,
// taps on named buttons, waits for a scene or an event, pause and resume, quit. Later layers
// add their own commands (a throw at a named aim point, say).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace darts {

class Engine;
class Input;

// A component that a script can press and release by its object's name.
class Tappable {
public:
    virtual ~Tappable() = default;
    virtual void ScriptPress() = 0;
    virtual void ScriptRelease() = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

class ScriptPlayer {
public:
    // A command's handler runs when the command is reached; it returns true when the
    // command is finished, false to be called again next frame.
    struct Command {
        std::string name;
        std::vector<std::string> args;
        int line = 0;
    };
    using Handler = std::function<bool(Engine&, Input&, const Command&, int framesWaited)>;
    // Checks a command's arguments when the script is parsed; returns an error message or "".
    using Checker = std::function<std::string(const Command&)>;

    ScriptPlayer();
    ~ScriptPlayer();

    static void RegisterCommand(std::string name, Checker check, Handler handler);

    // A script is typed by a person; anything larger is a wrong file.
    static constexpr size_t MAX_SCRIPT_BYTES = size_t(4) << 20;

    std::optional<ScriptError> Parse(std::string_view text);
    // A regular file of at most MAX_SCRIPT_BYTES; a leading byte-order mark is skipped.
    std::optional<ScriptError> LoadFile(const std::string& path);
    // The text with control bytes written as \xNN, so a message shows all of it.
    static std::string Printable(std::string_view text);

    // Attaches to the engine's event stream for wait-event.
    void Attach(Engine& engine);
    // Frame step 1: carries out commands until one has to wait.
    void Feed(Engine& engine, Input& input);

    bool Finished() const { return pc_ >= commands_.size(); }
    // Blocked in a wait (or a command that has not finished) and not at the end.
    bool Waiting() const { return !Finished(); }
    const Command* Current() const { return Finished() ? nullptr : &commands_[pc_]; }
    std::string Describe() const;  // "line N: wait-event dart" for error messages

    // Whether a JSON event line matches type and KEY=VALUE filters (values compared as text,
    // strings without their quotes).
    static bool EventMatches(std::string_view line, std::string_view type,
                             const std::vector<std::string>& filters);

private:
    static void OnEvent(void* self, std::string_view type, std::string_view line);
    bool Step(Engine& engine, Input& input, const Command& c);

    std::vector<Command> commands_;
    size_t pc_ = 0;
    int framesInCommand_ = 0;
    double waitStart_ = 0;
    bool eventSeen_ = false;
    bool pointerDown_ = false;
    // A tap's release comes a frame later; the token tells whether its button still exists.
    struct PendingTap {
        Tappable* tap;
        std::weak_ptr<bool> alive;
        bool tracked;
        int frames;
    };
    std::vector<PendingTap> pendingRelease_;
};

}  // namespace darts
