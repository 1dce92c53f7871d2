// Resumable routines: C++20 coroutines owned by a component and stepped once per frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/recycled_memory.h"

namespace engine {

class AsyncOperation;
using RoutineId = uint64_t;

// What a suspended routine waits for. The scheduler resumes it in the frame's routine phase
// (or at the end of the frame for EndOfFrame) once the wait holds.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledUntil, RealUntil, EndOfFrame, Condition, Child };
    RoutineWait() = default;
    explicit RoutineWait(Kind k) : kind(k) {}
    Kind kind = Kind::None;
    uint64_t frame = 0;  // NextFrame: the frame it was issued in
    double until = 0;    // ScaledUntil / RealUntil: the clock value to reach
    std::function<bool()> condition;
};

class Routine {
public:
    // Frames come from recycled memory: routines start and end all through a level.
    struct promise_type : Recycled {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // innermost routine it is running
        std::coroutine_handle<promise_type> parent;  // routine that awaits this one
        std::exception_ptr error;
        bool started = false;  // root routines: resumed once by the scheduler

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto waiting = h.promise().parent;
                if (!waiting) return std::noop_coroutine();
                waiting.promise().child = {};
                waiting.promise().wait = {};
                return waiting;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

    // co_await on another routine runs it to its end; it starts at once, in this frame.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume();

private:
    Handle handle;
};

// Waits. Each is ready at once (costing no frame) when its condition already holds. Each has a
// constructor on purpose: GCC 12 destroys an aggregate temporary in a co_await expression twice.
struct WaitFrame {
    WaitFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {  // scaled game time; stands still at time scale 0
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {  // unscaled time; passes at time scale 0
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    WaitEndOfFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for an engine operation (scene load or unload, asset release); absent counts as done.
struct WaitOperation {
    explicit WaitOperation(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
