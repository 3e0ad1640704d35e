#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"

namespace engine {

class RoutineRunner;
struct RoutineTask;

// Handing over from one routine to another is a tail call (a returned handle), so a chain of
// nested routines needs no stack. WebAssembly has tail calls only as an optional feature that
// the browser build leaves off (older phone browsers lack it, and the browser frame loop's
// suspension cannot carry it); there the hand-over is a plain resume() inside await_suspend.
#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define SHAFTFIRE_ROUTINE_PLAIN_RESUME 1
using RoutineHandOver = void;
#else
using RoutineHandOver = std::coroutine_handle<>;
#endif

// A timed routine: a member function returning Routine that co_awaits the waits below.
// Start it with Component::StartCoroutine, which runs it up to its first wait before returning.
// A Routine may also co_await another Routine: the inner one runs at once, and the outer one
// continues when it finishes.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a nested routine.
    bool await_ready() const noexcept { return done(); }
    RoutineHandOver await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_{};
};

struct Routine::promise_type {
    RoutineTask* task = nullptr;             // the scheduler record of the outermost routine
    std::coroutine_handle<> continuation{};  // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        RoutineHandOver await_suspend(Handle self) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Coroutine frames come from per-size free lists that keep every freed frame for the next
    // routine of that size, so a game that starts routines all through play (a burn, a freeze,
    // a meter step) allocates only until its busiest moment has been seen once. Main thread.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* frame, std::size_t bytes) noexcept;
};

// Identifies a started routine for StopCoroutine; stale handles are ignored.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, ScaledTime, RealTime, NextFrame, Until, While };
    Kind kind = Kind::None;
    double wakeTime = 0;              // seconds on the scaled or the real clock
    std::int64_t suspendedFrame = 0;  // a wait never ends in the frame that began it
    std::function<bool()> predicate;
};

namespace detail {
// Records the wait on the task of the routine `h` belongs to.
void SuspendRoutine(Routine::Handle h, RoutineWait::Kind kind, double wakeTime);
void SuspendRoutineOn(Routine::Handle h, RoutineWait::Kind kind, std::function<bool()> predicate);
}  // namespace detail

// Waits `seconds` of scaled game time (stands still at time scale 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Continues at once if the predicate already holds, else checks it once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
