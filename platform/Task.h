// Timed sequences are C++20 coroutines returning Task. A task is move-only and
// owned by exactly one Scheduler, which resumes it when its wait is over:
//
//   Task Customer::StartTheCustomer() { co_await wait(0.5); MovingToPoint(); }
//
// Waits count scaled game time, and a wait always ends in a later frame than
// the one it began in, so even wait(0) resumes on the next frame.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Task {
public:
    struct promise_type {
        double resumeAt = 0;
        long suspendedFrame = -1;
        std::function<bool()> until;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Due to be resumed in the current frame.
    bool due() const;
    // Runs the sequence until its next wait; rethrows what the sequence threw.
    void resume();
    void reset();

private:
    Handle h_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitSeconds nextFrame() { return {0}; }
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace engine
