/*
 * Advances coroutines from one wait to the next. A co_await records in the promise what is
 * awaited; Step reads that record once per frame and resumes the body when the wait is over, and
 * the body's next co_await writes a new one. Nested sequences form a chain of child handles, with
 * each waiting parent's promise owning the next.
 */
#include "platform/sequence.h"

#include <exception>

#include "platform/engine.h"
#include "platform/log.h"

namespace darts {

namespace {
void Stamp(Sequence::promise_type& p) {
    Engine* e = Engine::Current();
    p.frame = e ? e->GetTime().frameCount : 0;
}
double GameNow() {
    Engine* e = Engine::Current();
    return e ? e->GetTime().time : 0;
}
double RealNow() {
    Engine* e = Engine::Current();
    return e ? e->GetTime().realTime : 0;
}
}  // namespace

// Rethrows only to read the message. Returning leads to the final suspend, so done() turns true
// and a waiting parent goes on as after a normal end.
void Sequence::promise_type::unhandled_exception() {
    // No exception may cross a frame: the sequence just ends.
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("sequence ended by an exception: ") + ex.what());
    } catch (...) {
        Log::Error("sequence ended by an unknown exception");
    }
}

coro::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::GameTime;
    until = GameNow() + w.seconds;
    Stamp(*this);
    return {};
}

coro::suspend_always Sequence::promise_type::await_transform(WaitRealSeconds w) {
    wait = WaitKind::RealTime;
    until = RealNow() + w.seconds;
    Stamp(*this);
    return {};
}

coro::suspend_always Sequence::promise_type::await_transform(WaitFrame) {
    wait = WaitKind::Frame;
    Stamp(*this);
    return {};
}

coro::suspend_always Sequence::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Condition;
    condition = std::move(w.condition);
    conditionValue = true;
    Stamp(*this);
    return {};
}

coro::suspend_always Sequence::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::Condition;
    condition = std::move(w.condition);
    conditionValue = false;
    Stamp(*this);
    return {};
}

Sequence::promise_type::ChildAwaiter Sequence::promise_type::await_transform(Sequence child) {
    return ChildAwaiter{this, child.Release()};
}

// A child that finishes in its first stretch is destroyed here and the parent does not suspend;
// otherwise the parent's promise takes over the handle.
bool Sequence::promise_type::ChildAwaiter::await_ready() {
    if (!child) return true;
    Handle h = std::exchange(child, {});
    if (Sequence::Begin(h)) {
        h.destroy();
        return true;
    }
    parent->wait = WaitKind::Child;
    parent->child = h;
    return false;
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) Destroy(h_);
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) Destroy(h_);
}

bool Sequence::Begin(Handle root) {
    root.resume();
    return root.done();
}

// The promise holds its child as a plain handle, so destroying root alone would leak it. The
// innermost goes first, while its parents' locals still exist.
void Sequence::Destroy(Handle root) {
    if (!root) return;
    Handle child = root.promise().child;
    root.promise().child = {};
    if (child) Destroy(child);
    root.destroy();
}

bool Sequence::Step(Handle h, double gameTime, double realTime, unsigned long long frame) {
    auto& p = h.promise();
    if (p.wait == WaitKind::Child) {
        // Once the child ends, the parent resumes in this same frame.
        if (!Step(p.child, gameTime, realTime, frame)) return false;
        p.child.destroy();
        p.child = {};
        p.wait = WaitKind::None;
        h.resume();
        return h.done();
    }
    // A wait begun in frame 7 is first tested in frame 8, so even WaitSeconds(0) takes a frame.
    if (frame <= p.frame) return false;
    switch (p.wait) {
        case WaitKind::GameTime:
            if (gameTime + 1e-9 < p.until) return false;
            break;
        case WaitKind::RealTime:
            if (realTime + 1e-9 < p.until) return false;
            break;
        case WaitKind::Condition:
            if (!p.condition || p.condition() != p.conditionValue) return false;
            break;
        default:
            break;
    }
    // Cleared before resuming, because the body may record its next wait during the resume.
    p.wait = WaitKind::None;
    h.resume();
    return h.done();
}

}  // namespace darts
