#include "platform/Task.h"

#include "platform/Time.h"

namespace engine {

// Tolerates the rounding of summed frame times: 25 frames of 0.02 s are half a second.
static constexpr double kTimeEpsilon = 1e-7;

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        reset();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

void Task::reset() {
    if (h_) h_.destroy();
    h_ = {};
}

bool Task::due() const {
    if (done()) return false;
    const auto& p = h_.promise();
    if (Time::frameCount() <= p.suspendedFrame) return false;
    if (Time::time() + kTimeEpsilon < p.resumeAt) return false;
    return !p.until || p.until();
}

void Task::resume() {
    if (done()) return;
    h_.resume();
    if (auto error = std::exchange(h_.promise().error, nullptr)) std::rethrow_exception(error);
}

void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
    h.promise().resumeAt = Time::time() + seconds;
    h.promise().suspendedFrame = Time::frameCount();
    h.promise().until = nullptr;
}

void WaitUntil::await_suspend(Task::Handle h) const {
    h.promise().resumeAt = 0;
    h.promise().suspendedFrame = Time::frameCount();
    h.promise().until = condition;
}

}  // namespace engine
