#pragma once
// Timed routines on C++20 coroutines. A routine reads like its description:
//
//   Routine FuelSystem::FuelEnd() {
//       co_await Wait(2);          // two seconds of game time
//       FuelEndPanel->SetActive(true);
//   }
//
// A routine belongs to the behaviour that started it and ends when that
// object is hidden or destroyed, or on StopAllRoutines().
#include <coroutine>
#include <functional>
#include <memory>

namespace ct {

struct RoutineWait {
    enum class Kind { Resume, Scaled, Realtime, EndOfFrame, NextFrame, Until };
    Kind kind = Kind::Resume;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> predicate;
};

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
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_;
};

// Shared state a caller can hold to see whether a routine is still running.
struct RoutineState {
    bool done = false;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->done; }
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace routine_detail {
struct Awaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Seconds of game time (stands still while the time scale is 0).
routine_detail::Awaiter Wait(double seconds);
// Seconds of real time (runs on while paused).
routine_detail::Awaiter WaitRealtime(double seconds);
// The end of this frame, after rendering.
routine_detail::Awaiter EndOfFrame();
// The next frame's routine step.
routine_detail::Awaiter NextFrame();
// Checked once per frame until it holds.
routine_detail::Awaiter Until(std::function<bool()> predicate);
// Until another routine has finished.
routine_detail::Awaiter Until(const RoutineHandle& other);

}  // namespace ct
