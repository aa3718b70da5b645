/*
 * Drain swaps the list out under the lock and runs it unlocked, so a callback may Post without
 * deadlock; that work waits for the next Drain.
 */
#include "platform/core/MainThreadQueue.h"

namespace ct {

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> run;
    {
        std::lock_guard lock(mutex_);
        run.swap(items_);
    }
    for (auto& fn : run) fn();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

}  // namespace ct
