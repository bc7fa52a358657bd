/*
 * Passes callables between threads through one mutex-guarded vector: Post appends, and Drain takes
 * the whole batch and runs it on its caller's thread.
 */
#include "engine/core/MainQueue.h"

#include <spdlog/spdlog.h>

#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

} // namespace

void MainQueue::Post(std::function<void()> work) {
    std::lock_guard guard(lock());
    queue().push_back(std::move(work));
}

void MainQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap, so running work can call Post without deadlocking.
        std::lock_guard guard(lock());
        batch.swap(queue());
    }
    for (auto& work : batch) {
        // Caught per item, so one failure does not drop the rest of the batch.
        try {
            work();
        } catch (const std::exception& e) {
            spdlog::error("posted work failed: {}", e.what());
        }
    }
}

std::size_t MainQueue::Pending() {
    std::lock_guard guard(lock());
    return queue().size();
}

void MainQueue::Clear() {
    std::lock_guard guard(lock());
    queue().clear();
}

} // namespace engine
