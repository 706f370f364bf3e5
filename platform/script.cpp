/*
 * Turns script text into a list of commands, then plays them into the engine and its input frame
 * by frame. Parse checks names and arguments up front, through the built-in table or a registered
 * command's own checker, so Step can convert built-in arguments without testing them again. Feed
 * starts the current command, calls Step, and either moves on or returns to the same command next
 * frame. Event waits run beside it: OnEvent sets eventSeen_ and a later Step reads it. A tap spans
 * two calls of Feed, since its release is queued for the next one.
 */
#include "platform/script.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine.h"
#include "platform/log.h"

namespace darts {

namespace {

struct Extension {
    // May be empty, in which case Parse accepts any arguments; the handler has to be callable,
    // since Step calls it without a test.
    ScriptPlayer::Checker check;
    ScriptPlayer::Handler handler;
};
// One table shared by all players, built on first use, so a registration that runs during static
// initialisation already finds it ready.
std::map<std::string, Extension, std::less<>>& Extensions() {
    static std::map<std::string, Extension, std::less<>> m;
    return m;
}

// The whole text has to be the number: "1.5s" stops at the "s" and fails. "1e999" overflows to
// infinity and fails the finite test, as does "nan". out may be written even on failure.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Positions are floats in the game: a number past their range would arrive as infinity.
bool ParsePixels(const std::string& s) {
    double d;
    return ParseNumber(s, d) && std::fabs(d) <= FLT_MAX;
}

// from_chars accepts no leading space or "+" and reports overflow instead of wrapping. The ptr
// test rejects "12px", where parsing stops after the 2.
bool ParseInt(const std::string& s, int& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Built-in commands and how many arguments each takes (-1: one or more).
const std::map<std::string, int, std::less<>>& Builtins() {
    static const std::map<std::string, int, std::less<>> m = {
        {"wait", 1},      {"wait-scene", 1}, {"wait-event", -1}, {"down", 2},     {"move", 2},
        {"up", 0},        {"touch-down", 3}, {"touch-move", 3},  {"touch-up", 1}, {"tap", 1},
        {"app-pause", 0}, {"app-resume", 0}, {"quit", 0},        {"resize", 2},
    };
    return m;
}

// Returns the error text, or an empty string when the command fits. The count is tested first
// because the later tests index args directly.
std::string CheckBuiltin(const ScriptPlayer::Command& c, int arity) {
    int n = int(c.args.size());
    if (arity >= 0 && n != arity)
        return c.name + " takes " + std::to_string(arity) + " argument" + (arity == 1 ? "" : "s");
    if (arity < 0 && n < 1) return c.name + " needs an event type";
    double d;
    int i;
    if (c.name == "wait" && (!ParseNumber(c.args[0], d) || d < 0))
        return "wait needs a finite number of seconds, not \"" + c.args[0] + "\"";
    if ((c.name == "down" || c.name == "move") &&
        (!ParsePixels(c.args[0]) || !ParsePixels(c.args[1])))
        return c.name + " needs X and Y in pixels, finite numbers";
    if ((c.name == "touch-down" || c.name == "touch-move") &&
        (!ParseInt(c.args[0], i) || !ParsePixels(c.args[1]) || !ParsePixels(c.args[2])))
        return c.name + " needs a finger id, X and Y (finite numbers)";
    if (c.name == "touch-up" && !ParseInt(c.args[0], i)) return "touch-up needs a finger id";
    if (c.name == "resize") {
        int w = 0, h = 0;
        if (!ParseInt(c.args[0], w) || !ParseInt(c.args[1], h) || w < 16 || h < 16 || w > 16384 ||
            h > 16384)
            return "resize needs a width and a height in pixels, 16 to 16384";
    }
    // Index 0 is the event type, so filters start at 1. "score=" passes with an empty value; "=5"
    // fails because it has no key.
    if (c.name == "wait-event")
        for (size_t k = 1; k < c.args.size(); ++k)
            if (c.args[k].find('=') == std::string::npos || c.args[k].front() == '=')
                return "wait-event filters are KEY=VALUE";
    return {};
}

// Converts without checking: CheckBuiltin has already required both arguments to exist and to fit
// a float.
Vec2 Point(const ScriptPlayer::Command& c, size_t first) {
    return {float(std::strtod(c.args[first].c_str(), nullptr)),
            float(std::strtod(c.args[first + 1].c_str(), nullptr))};
}

// The text of a top-level field's value in a flat JSON line, strings without quotes.
std::optional<std::string> FieldText(std::string_view line, std::string_view key) {
    // The colon tells a key from a string value with the same text: in {"a":"type"} the word type
    // is followed by a brace, so it does not match. No space may stand between key and colon.
    std::string pattern = "\"" + std::string(key) + "\":";
    size_t p = 0;
    int depth = 0;
    bool inString = false;
    // Walk the line so keys inside strings or nested values are not mistaken for fields.
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (inString) {
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '{' || ch == '[') {
            ++depth;
            continue;
        }
        if (ch == '}' || ch == ']') {
            --depth;
            continue;
        }
        if (ch != '"') continue;
        // Depth 1 is directly inside the outer braces; a key of a nested object sits deeper and is
        // passed over like any other string.
        if (depth == 1 && line.compare(i, pattern.size(), pattern) == 0) {
            p = i + pattern.size();
            break;
        }
        inString = true;
    }
    // A match puts p past the pattern, so 0 can only mean that the key was not found.
    if (p == 0) return std::nullopt;
    if (p < line.size() && line[p] == '"') {
        std::string out;
        for (size_t i = p + 1; i < line.size(); ++i) {
            // The character after a backslash is taken as it stands, so an escaped quote joins the
            // value instead of ending it.
            if (line[i] == '\\' && i + 1 < line.size()) {
                out += line[++i];
                continue;
            }
            if (line[i] == '"') return out;
            out += line[i];
        }
        return std::nullopt;
    }
    // Any other value runs to the comma or closing bracket at its own level. For pos in
    // {"pos":[1,2],"n":3} the comma inside the brackets is seen with d at 1 and skipped, which
    // gives [1,2]; for n the closing brace ends the value at 3.
    size_t end = p;
    int d = 0;
    for (; end < line.size(); ++end) {
        char ch = line[end];
        if (ch == '[' || ch == '{') ++d;
        if (ch == ']' || ch == '}') {
            if (d == 0) break;
            --d;
        }
        if (ch == ',' && d == 0) break;
    }
    return std::string(line.substr(p, end - p));
}

}  // namespace

ScriptPlayer::ScriptPlayer() = default;
// Attach handed the event stream a plain pointer to this player, so it has to be withdrawn before
// the object goes.
ScriptPlayer::~ScriptPlayer() {
    if (Engine* e = Engine::Current()) e->Events().SetListener(nullptr, nullptr);
}

// Registering a name again replaces the earlier entry. Registration has to come before Parse,
// which rejects unknown names, and a built-in of the same name wins because both Parse and Step
// look there first.
void ScriptPlayer::RegisterCommand(std::string name, Checker check, Handler handler) {
    Extensions()[std::move(name)] = {std::move(check), std::move(handler)};
}

// The loop variable is unsigned so that bytes from 0x80 up, as in UTF-8 text, do not turn negative
// and pass for control bytes. A newline comes out as \x0a.
std::string ScriptPlayer::Printable(std::string_view text) {
    std::string out;
    for (unsigned char ch : text) {
        if (ch < 0x20 || ch == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", ch);
            out += buf;
        } else {
            out += char(ch);
        }
    }
    return out;
}

// Replaces any script loaded before. The first error ends parsing with the earlier commands still
// in the list, so the caller has to look at the result before feeding.
std::optional<ScriptError> ScriptPlayer::Parse(std::string_view text) {
    commands_.clear();
    pc_ = 0;
    // Editors that write a byte-order mark put it before the first command.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A # starts a comment anywhere, even within an argument: name=a#b is read as name=a.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        Command c;
        c.line = lineNo;
        // Blank and comment-only lines are skipped but still counted, so error messages give the
        // line an editor shows. Splitting on whitespace also drops the carriage return of Windows
        // line ends.
        if (!(words >> c.name)) continue;
        for (std::string w; words >> w;) c.args.push_back(w);
        std::string problem;
        if (auto b = Builtins().find(c.name); b != Builtins().end()) {
            problem = CheckBuiltin(c, b->second);
        } else if (auto x = Extensions().find(c.name); x != Extensions().end()) {
            if (x->second.check) problem = x->second.check(c);
        } else {
            problem = "unknown command \"" + c.name + "\"";
        }
        if (!problem.empty()) return ScriptError{lineNo, Printable(problem)};
        commands_.push_back(std::move(c));
    }
    return std::nullopt;
}

std::optional<ScriptError> ScriptPlayer::LoadFile(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string name = Printable(path);
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) return ScriptError{0, "cannot read script file " + name};
    // A device, a pipe or a folder is not a script: /dev/zero would never end.
    if (!fs::is_regular_file(st))
        return ScriptError{0, "script " + name + " is not a regular file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return ScriptError{0, "cannot read script file " + name};
    // Read one byte past the limit, so a file that grows while it is read is caught too.
    std::string text(MAX_SCRIPT_BYTES + 1, '\0');
    // Cleared so that a failed read does not report the reason of some earlier, unrelated error.
    errno = 0;
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets both the fail and the end-of-file flag, which is the
    // normal case here; failure without end of file is a real read error.
    if (in.bad() || (in.fail() && !in.eof())) {
        std::string why = errno ? std::string(": ") + std::strerror(errno) : "";
        return ScriptError{0, "cannot read script file " + name + why};
    }
    // Cuts off the zero padding the read did not fill. A file of exactly the limit passes; the
    // extra byte, if filled, makes the next test fail.
    text.resize(size_t(in.gcount()));
    if (text.size() > MAX_SCRIPT_BYTES)
        return ScriptError{0, "script " + name + " is larger than " +
                                  std::to_string(MAX_SCRIPT_BYTES >> 20) + " MB"};
    return Parse(text);
}

void ScriptPlayer::Attach(Engine& engine) {
    engine.Events().SetListener(&ScriptPlayer::OnEvent, this);
}

// Events count only while a wait-event is the current command, and Feed clears the flag when it
// first runs that command. An event raised before then is therefore not remembered. The first
// argument exists because CheckBuiltin requires it.
void ScriptPlayer::OnEvent(void* self, std::string_view type, std::string_view line) {
    auto* sp = static_cast<ScriptPlayer*>(self);
    const Command* c = sp->Current();
    if (!c || c->name != "wait-event" || sp->eventSeen_) return;
    std::vector<std::string> filters(c->args.begin() + 1, c->args.end());
    if (EventMatches(line, c->args[0], filters)) sp->eventSeen_ = true;
}

// Every filter has to match, and with none the type alone decides. The key ends at the first "=",
// so a=b=c compares field a with "b=c". As text, 20 does not match 20.0.
bool ScriptPlayer::EventMatches(std::string_view line, std::string_view type,
                                const std::vector<std::string>& filters) {
    auto t = FieldText(line, "type");
    if (!t || *t != type) return false;
    for (const auto& f : filters) {
        auto eq = f.find('=');
        auto v = FieldText(line, std::string_view(f).substr(0, eq));
        if (!v || *v != f.substr(eq + 1)) return false;
    }
    return true;
}

std::string ScriptPlayer::Describe() const {
    const Command* c = Current();
    if (!c) return "end of script";
    std::string s = "line " + std::to_string(c->line) + ": " + c->name;
    for (const auto& a : c->args) s += " " + a;
    return Printable(s);
}

void ScriptPlayer::Feed(Engine& engine, Input& input) {
    // Taps pressed last frame are released now, so the press is seen for one frame.
    for (auto& p : pendingRelease_)
        if (p.frames-- <= 0 && p.tap) {
            // An expired token means the component is gone and p.tap dangles, so the release is
            // dropped. A tap without a token is released regardless.
            if (!p.tracked || !p.alive.expired()) p.tap->ScriptRelease();
            p.tap = nullptr;
        }
    std::erase_if(pendingRelease_, [](const PendingTap& p) { return p.tap == nullptr; });
    // Repeats the press at its current position while the pointer is held. It comes before the
    // commands, so a move or up in this frame has the last word.
    if (pointerDown_) input.PointerDown(input.PointerPosition());

    // A bounded number of commands per frame keeps a script of instant commands from
    // starving the frame; waits stop the loop anyway.
    for (int guard = 0; guard < 10000 && !Finished(); ++guard) {
        const Command& c = commands_[pc_];
        // Zero marks a command that has just become current, so its clock and event flag start
        // here and stay untouched while it is retried.
        if (framesInCommand_ == 0) {
            waitStart_ = engine.GetTime().realTime;
            eventSeen_ = false;
        }
        bool done = Step(engine, input, c);
        if (!done) {
            // Handlers receive this count as framesWaited: 0 on the first call, 1 on the next.
            ++framesInCommand_;
            return;
        }
        ++pc_;
        framesInCommand_ = 0;
        // Pointer moves and presses take one frame each, so a drag is seen as a drag.
        if (c.name == "down" || c.name == "move" || c.name == "up" ||
            c.name.rfind("touch-", 0) == 0 || c.name == "tap")
            return;
    }
}

bool ScriptPlayer::Step(Engine& engine, Input& input, const Command& c) {
    if (c.name == "wait") {
        double s = std::strtod(c.args[0].c_str(), nullptr);
        // Real time, not game time. A wait of 0.5 begun at 10.0 ends in the first frame at or
        // after 10.5, the tiny margin absorbing rounding. The frame test makes even "wait 0" last
        // one frame.
        return engine.GetTime().realTime + 1e-9 >= waitStart_ + s && framesInCommand_ > 0;
    }
    // A pending scene means a change is still under way, so being in the named scene is not enough
    // yet.
    if (c.name == "wait-scene")
        return engine.CurrentScene() == c.args[0] && engine.PendingScene().empty();
    if (c.name == "wait-event") return eventSeen_;
    if (c.name == "down") {
        input.PointerDown(Point(c, 0));
        pointerDown_ = true;
        return true;
    }
    if (c.name == "move") {
        input.PointerMove(Point(c, 0));
        // While held, the move is also sent as a press at the new point; otherwise the pointer
        // only moves.
        if (pointerDown_) input.PointerDown(Point(c, 0));
        return true;
    }
    if (c.name == "up") {
        input.PointerUp();
        pointerDown_ = false;
        return true;
    }
    if (c.name == "touch-down" || c.name == "touch-move") {
        int id = std::atoi(c.args[0].c_str());
        if (c.name == "touch-down")
            input.FingerDown(id, Point(c, 1));
        else
            input.FingerMove(id, Point(c, 1));
        return true;
    }
    if (c.name == "touch-up") {
        input.FingerUp(std::atoi(c.args[0].c_str()));
        return true;
    }
    if (c.name == "tap") {
        GameObject* obj = engine.Find(c.args[0]);
        Tappable* t = nullptr;
        if (obj)
            for (const auto& comp : obj->Components())
                if ((t = dynamic_cast<Tappable*>(comp.get()))) break;
        if (!t) {
            // The button may not exist yet (a window still opening): try again next frame.
            if (framesInCommand_ == 0)
                Log::Info("script: waiting for a button named \"" + c.args[0] + "\"");
            return false;
        }
        t->ScriptPress();
        // The token comes from the component side of the object; it lets Feed tell next frame
        // whether the button outlived its press.
        auto* comp = dynamic_cast<Component*>(t);
        std::weak_ptr<bool> alive;
        if (comp) alive = comp->AliveToken();
        pendingRelease_.push_back({t, alive, comp != nullptr, 0});
        return true;
    }
    if (c.name == "app-pause" || c.name == "app-resume") {
        engine.NotifyAppPause(c.name == "app-pause");
        return true;
    }
    if (c.name == "quit") {
        engine.RequestQuit(0);
        return true;
    }
    if (c.name == "resize") {
        // The screen the backend reports from now on; a window backend keeps its window's.
        int w = 0, h = 0;
        ParseInt(c.args[0], w);
        ParseInt(c.args[1], h);
        input.SetScreenSize(w, h);
        return true;
    }
    // The last argument lets a handler tell its first call from a retry. A name no longer found
    // counts as done, so the script does not hang on it.
    if (auto x = Extensions().find(c.name); x != Extensions().end())
        return x->second.handler(engine, input, c, framesInCommand_);
    return true;
}

}  // namespace darts
