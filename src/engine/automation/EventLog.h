// EventLog: what happened between two polls of a test driver, kept to the newest `capacity`
// entries so that a driver that polls rarely (or never) cannot grow the client without bound.
// The entries pushed out are counted and reported with the next drain.
#pragma once

#include "engine/util/Json.h"

#include <cstddef>
#include <deque>

namespace engine {

class EventLog {
public:
    static constexpr std::size_t kDefaultCapacity = 4096;
    explicit EventLog(std::size_t capacity = kDefaultCapacity) : capacity_(capacity > 0 ? capacity : 1) {}

    void Push(OrderedJson entry) {
        if (entries_.size() == capacity_) {
            entries_.pop_front();
            ++dropped_;
        }
        entries_.push_back(std::move(entry));
    }

    // {"events":[oldest … newest]}, with "dropped":N when entries were pushed out; then empty.
    OrderedJson Drain() {
        OrderedJson out{{"events", OrderedJson::array()}};
        for (auto& e : entries_) out["events"].push_back(std::move(e));
        if (dropped_ > 0) out["dropped"] = dropped_;
        entries_.clear();
        dropped_ = 0;
        return out;
    }

    std::size_t size() const { return entries_.size(); }

private:
    std::size_t capacity_;
    std::deque<OrderedJson> entries_;
    std::size_t dropped_ = 0;
};

} // namespace engine
