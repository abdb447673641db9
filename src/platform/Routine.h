// Frame-stepped routines as C++20 coroutines. A routine is started on a component
// (Component::StartRoutine), runs at once up to its first co_await, and is resumed by the frame loop:
//
//   co_await WaitForSeconds(0.2f);          // scaled game time; frozen while the time scale is 0
//   co_await WaitForSecondsRealtime(0.5f);  // real time, whatever the time scale
//   co_await WaitUntil([&] { return ready; });  // tested once per frame; a condition that already
//                                               // holds when awaited continues at once, same frame
//   (g++ 12 destroys a lambda that owns something, a shared_ptr say, twice when the lambda is a
//   temporary inside co_await: capture `this`, references or raw pointers there, never owners.)
//   co_await NextFrame();                   // the next frame's routine step
//   co_await WaitForEndOfFrame();           // after this frame's drawing
//   co_await WaitForFixedUpdate();          // after the next physics step (50 Hz, scaled time)
//   co_await WaitForTween(tween);           // until the tween completes or is killed
//
// Timed waits resume in the first frame whose time reaches the target. A routine ends when it
// returns, when stopped through its handle, or when the object it runs on is destroyed or
// deactivated. No threads: everything runs on the frame loop's thread.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Tween;
class Component;

struct WaitCondition {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Predicate, EndOfFrame, FixedStep, Tween };
    Kind kind = Kind::None;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<Tween> tween;
};

struct RoutineState;

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Something a routine can co_await: stores its condition in the promise and suspends, unless the
// condition already holds (predicates only).
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const {
        return condition.kind == WaitCondition::Kind::Predicate && condition.predicate();
    }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(condition); }
    void await_resume() const {}
};

WaitAwaiter WaitForSeconds(float seconds);
WaitAwaiter WaitForSecondsRealtime(float seconds);
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter NextFrame();
WaitAwaiter WaitForEndOfFrame();
WaitAwaiter WaitForFixedUpdate();
WaitAwaiter WaitForTween(std::shared_ptr<Tween> tween);

// Refers to a started routine; Stop() ends it (its locals are destroyed), IsRunning() tells.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
