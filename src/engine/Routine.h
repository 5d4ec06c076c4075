#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

/// What a suspended routine waits for. Each wait names its clock.
struct RoutineWait {
    enum class Kind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Routine };
    Kind kind = Kind::None;
    double until = 0.0;        ///< GameSeconds: game time; RealSeconds: real time since start
    uint64_t routineId = 0;    ///< Routine: the routine waited on
    int64_t frame = 0;         ///< frame in which the wait began
};

/// A resumable routine: a C++20 coroutine returning Routine. Start it with
/// Component::StartCoroutine, which runs its first step at once (inside the caller's call) and
/// resumes it at the engine's phases after that. It ends with its component, when its object
/// is deactivated, or when stopped.
///
/// Lambdas with captures must not be coroutines (the captures die with the lambda): write the
/// routine as a function or member function that takes what it needs by value.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    /// Gives the coroutine to the scheduler.
    HandleType Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    HandleType h_;
};

/// Identifies a started routine; 0 = none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

/// co_await WaitForSeconds(s): resumes in the first later frame whose game time has reached
/// now + s. Frozen while the time scale is 0.
detail::WaitAwaiter WaitForSeconds(float seconds);
/// co_await WaitForSecondsRealtime(s): the same on real (unscaled) time.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
/// co_await NextFrame(): resumes after the next frame's per-frame calls.
detail::WaitAwaiter NextFrame();
/// co_await WaitForEndOfFrame(): resumes at the end of this frame, after the late calls.
detail::WaitAwaiter WaitForEndOfFrame();
/// co_await WaitForFixedUpdate(): resumes after the next physics step.
detail::WaitAwaiter WaitForFixedUpdate();
/// co_await WaitForRoutine(h): resumes as soon as the other routine has ended.
detail::WaitAwaiter WaitForRoutine(RoutineHandle other);

}  // namespace engine
