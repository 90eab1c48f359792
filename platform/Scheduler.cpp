/*
 * Keeps started tasks in slots and resumes them by index, so a running task can start others or
 * stop them all. Resuming goes through `run`, which notes the index in `running_` for as long as
 * it lasts. Erasing a slot shifts the indexes after it, so `run` and `stopAll` leave `compact`
 * until no task is running and no step is under way.
 */
#include "platform/Scheduler.h"

#include <algorithm>

namespace engine {

size_t Scheduler::size() const {
    return std::count_if(slots_.begin(), slots_.end(),
                         [](const Slot& s) { return !s.cancelled && !s.task.done(); });
}

bool Scheduler::isRunning(size_t index) const {
    return std::find(running_.begin(), running_.end(), index) != running_.end();
}

void Scheduler::run(size_t index) {
    running_.push_back(index);
    struct Pop {
        Scheduler& s;
        size_t index;
        // The slot is looked up afresh by index, since a task started meanwhile may have made
        // `slots_` move its elements.
        ~Pop() {
            s.running_.pop_back();
            Slot& slot = s.slots_[index];
            if (slot.cancelled || slot.task.done()) slot.task.reset();
            if (s.running_.empty() && !s.stepping_) s.compact();
        }
    } pop{*this, index};
    slots_[index].task.resume();
}

void Scheduler::start(Task task) {
    if (!task.valid()) return;
    slots_.push_back({std::move(task), false});
    run(slots_.size() - 1);
}

void Scheduler::step() {
    // Tasks started while stepping wait for the next frame anyway.
    const size_t count = slots_.size();
    stepping_ = true;
    struct Done {
        Scheduler& s;
        ~Done() {
            s.stepping_ = false;
            s.compact();
        }
    } done{*this};
    for (size_t i = 0; i < count; ++i) {
        if (!slots_[i].cancelled && slots_[i].task.due()) run(i);
    }
}

void Scheduler::stopAll() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (isRunning(i)) slots_[i].cancelled = true;  // destroyed once it yields
        else slots_[i].task.reset();
    }
    if (running_.empty() && !stepping_) compact();
}

void Scheduler::compact() {
    std::erase_if(slots_, [](const Slot& s) { return !s.task.valid(); });
}

}  // namespace engine
