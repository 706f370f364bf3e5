#pragma once
// Timed sequences: C++20 coroutines that wait for game seconds, real seconds, one frame, a
// condition or another sequence. The engine resumes them once per frame; a wait never ends
// in the frame it began.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>  // the browser build's library keeps them here still
#endif
#include <functional>
#include <utility>

namespace darts {

namespace coro {
#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
#endif
}  // namespace coro

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
};
struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
};
struct WaitFrame {};
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
};

class Sequence {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, GameTime, RealTime, Frame, Condition, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;              // game or real time at which the wait ends
        unsigned long long frame = 0;  // frame in which the wait began
        std::function<bool()> condition;
        bool conditionValue = true;  // WaitUntil: true, WaitWhile: false
        Handle child;                // a nested sequence this one waits for

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        coro::suspend_always await_transform(WaitSeconds w);
        coro::suspend_always await_transform(WaitRealSeconds w);
        coro::suspend_always await_transform(WaitFrame);
        coro::suspend_always await_transform(WaitUntil w);
        coro::suspend_always await_transform(WaitWhile w);
        // Awaiting a sequence runs it as part of this one: its first stretch at once, and
        // this one goes on when it has ended.
        struct ChildAwaiter {
            promise_type* parent;
            Handle child;
            bool await_ready();
            void await_suspend(Handle) {}
            void await_resume() {}
        };
        ChildAwaiter await_transform(Sequence child);
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return bool(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // Resumes the innermost running part if its wait is over. Returns true once finished.
    static bool Step(Handle root, double gameTime, double realTime, unsigned long long frame);
    // Runs the first stretch (up to the first wait).
    static bool Begin(Handle root);
    static void Destroy(Handle root);

private:
    Handle h_;
};

}  // namespace darts
