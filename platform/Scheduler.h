// The one scheduler that runs every timed sequence of a component. Stopping all
// sequences, deactivating the owner or destroying it ends them; a sequence that
// stops its own scheduler ends at its next wait.
#pragma once

#include <vector>

#include "platform/Task.h"

namespace engine {

class Scheduler {
public:
    // Runs the task at once until its first wait, then keeps it.
    void start(Task task);
    // Resumes every task whose wait is over.
    void step();
    void stopAll();
    bool empty() const { return slots_.empty(); }
    size_t size() const;

private:
    struct Slot {
        Task task;
        bool cancelled = false;
    };
    void run(size_t index);
    void compact();
    bool isRunning(size_t index) const;

    std::vector<Slot> slots_;
    std::vector<size_t> running_;  // indexes of the tasks being resumed, innermost last
    bool stepping_ = false;        // indexes must hold still until the step is over
};

}  // namespace engine
