#pragma once
// Private to storage/: the queue of units of work that both backends drain. Producers are the HTTP
// threads; consumers are the SQLite writer (which takes a group at a time) or the PostgreSQL pool
// (one unit per worker). Once closed it refuses new work and lets the consumers finish what is queued.

#include "storage/Store.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace popgrove::server {

class WorkQueue {
public:
    struct Item {
        Store::Work work;
        Store::Done done;
    };

    // False (and the item untouched) once the queue is closed.
    bool push(Item& item) {
        std::lock_guard lock(mu_);
        if (closed_) return false;
        items_.push_back(std::move(item));
        cv_.notify_one();
        return true;
    }

    // Waits for work; appends up to `max` items to `out`. False when closed and empty: the consumer ends.
    bool take(std::vector<Item>& out, size_t max) {
        std::unique_lock lock(mu_);
        cv_.wait(lock, [&] { return closed_ || !items_.empty(); });
        if (items_.empty()) return false;
        while (!items_.empty() && max-- > 0) {
            out.push_back(std::move(items_.front()));
            items_.pop_front();
        }
        return true;
    }

    // Returns true the first time only.
    bool close() {
        std::lock_guard lock(mu_);
        if (closed_) return false;
        closed_ = true;
        cv_.notify_all();
        return true;
    }

private:
    std::mutex mu_;
    std::condition_variable cv_;
    std::deque<Item> items_;
    bool closed_ = false;
};

// Submits through the queue; a closed queue fails the work at once.
inline void submitTo(WorkQueue& q, Store::Work work, Store::Done done) {
    WorkQueue::Item item{std::move(work), std::move(done)};
    if (!q.push(item) && item.done) item.done(false);
}

} // namespace popgrove::server
