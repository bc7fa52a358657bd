#pragma once
// The server's clock in epoch milliseconds. Tests shift it to cross days and intervals.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace popgrove::server {

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;
};

// Wall clock plus an adjustable shift (0 in production).
class SystemClock final : public Clock {
public:
    int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + shift_.load();
    }
    void shift(int64_t ms) { shift_ += ms; }

private:
    std::atomic<int64_t> shift_{0};
};

} // namespace popgrove::server
