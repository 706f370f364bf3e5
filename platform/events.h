#pragma once
// The event stream: one JSON object per line describing what the game did, so a whole run
// can be checked from outside. Every line carries the frame and the game and real clocks.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace darts {

class EventStream;

// Builds one event line; the line is written when the builder goes out of scope. When the
// stream is off every call returns at once, so events cost nothing in normal play.
class Event {
public:
    Event(EventStream* stream, std::string_view type);
    Event(Event&& o) noexcept;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event();

    Event& Str(std::string_view key, std::string_view value);
    Event& Int(std::string_view key, long long value);
    Event& Num(std::string_view key, double value);
    Event& Bool(std::string_view key, bool value);
    Event& Nums(std::string_view key, std::initializer_list<double> values);
    // A value that is already JSON text (an array or object built by the caller).
    Event& Raw(std::string_view key, std::string_view json);

private:
    void Key(std::string_view key);
    EventStream* stream_;
    std::string line_;
};

class EventStream {
public:
    EventStream() = default;
    ~EventStream();
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

    // "-" writes to standard output. Returns false (stream stays off) if the file can't be opened.
    bool Open(const std::string& path);
    // Flushes and closes; false when any line could not be written (a full disk, a closed pipe).
    bool Close();
    bool Enabled() const { return out_ != nullptr; }
    // Hands the frame's lines to the file, so a watcher (a test waiting for an event while
    // the game sits paused) sees them as they happen; frames that wrote nothing cost nothing.
    void EndFrame();
    // The first write error, as the system describes it; empty while all is written.
    const std::string& WriteError() const { return writeError_; }

    // The engine keeps these current so every line is stamped.
    void SetClock(uint64_t frame, double gameTime, double realTime) {
        frame_ = frame;
        gameTime_ = gameTime;
        realTime_ = realTime;
    }
    Event Emit(std::string_view type) { return Event(this, type); }

    // Observers (the script player) see every finished line, stream open or not.
    using Listener = void (*)(void* user, std::string_view type, std::string_view line);
    // The primary slot (the script player, test recorders); a null fn clears it.
    void SetListener(Listener fn, void* user) {
        listener_ = fn;
        listenerUser_ = user;
    }
    // Further observers beside the primary one (the window's screenshot trigger).
    void AddListener(Listener fn, void* user);
    void RemoveListener(Listener fn, void* user);
    bool Wanted() const {
        return out_ != nullptr || listener_ != nullptr || !extraListeners_.empty();
    }

    static void AppendJsonString(std::string& out, std::string_view s);
    static void AppendNumber(std::string& out, double v);
    // What std::to_chars writes for a double, made without it (the browser build's library
    // has no floating-point to_chars), so both builds' streams agree byte for byte.
    static std::string ShortestNumberText(double v);

private:
    friend class Event;
    void Write(std::string_view type, std::string& line);
    void NoteWriteError();
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    std::string writeError_;
    bool unflushed_ = false;
    uint64_t frame_ = 0;
    double gameTime_ = 0, realTime_ = 0;
    Listener listener_ = nullptr;
    void* listenerUser_ = nullptr;
    std::vector<std::pair<Listener, void*>> extraListeners_;
};

}  // namespace darts
