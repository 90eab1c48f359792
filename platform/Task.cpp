#include "platform/Task.h"

#include "platform/Time.h"

namespace engine {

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
    if (!Time::reached(p.resumeAt)) return false;
    return !p.until || p.until();
}

void Task::resume() {
    if (done()) return;
    // The sequence may start another one on the same scheduler, which can move
    // this task object; only the handle is safe to use afterwards.
    Handle h = h_;
    h.resume();
    if (auto error = std::exchange(h.promise().error, nullptr)) std::rethrow_exception(error);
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
