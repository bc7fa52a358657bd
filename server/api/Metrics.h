#pragma once
// Counters for /metrics in the Prometheus text format: requests and latencies per endpoint and
// status, credits and refusals per kind, withdrawals per tier type, replays, and the listener's
// connections. Lock-free on the hot path.

#include "http/HttpServer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace popgrove::server {

enum class Endpoint {
    Login,
    Save,
    Config,
    Sham,
    AddCoin,
    Withdrawal,
    Lamp,
    Time,
    Level,
    Reward,
    Rating,
    Health,
    Metrics,
    Other,
    Count
};
const char* endpointName(Endpoint e);

class Metrics {
public:
    void request(Endpoint e, int status, double seconds);
    void credit(int kind, int64_t amount);
    void creditRefused(int kind);
    void withdrawal(int type, int64_t cost);
    void withdrawalRefused(int type);
    void badBody();
    void replayAnswered(); // a request id seen before: its first answer given again
    void replayRefused();  // a reused id with another body, or a time outside the window
    // The listener's connection counts, shown from then on.
    void watch(const ConnectionStats* connections) { connections_ = connections; }
    std::string render() const;

private:
    static constexpr int kEndpoints = static_cast<int>(Endpoint::Count);
    static constexpr std::array<double, 10> kBuckets{0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.25, 1, 5};
    static constexpr std::array<int, 7> kStatuses{200, 400, 401, 404, 405, 413, 500};
    struct PerEndpoint {
        std::array<std::atomic<uint64_t>, kStatuses.size() + 1> byStatus{};
        std::array<std::atomic<uint64_t>, kBuckets.size() + 1> buckets{};
        std::atomic<uint64_t> micros{0};
        std::atomic<uint64_t> count{0};
    };
    std::array<PerEndpoint, kEndpoints> ep_{};
    std::array<std::atomic<uint64_t>, 10> credits_{}, creditAmount_{}, creditRefusals_{};
    std::array<std::atomic<uint64_t>, 2> withdrawals_{}, withdrawalCost_{}, withdrawalRefusals_{};
    std::atomic<uint64_t> badBodies_{0};
    std::atomic<uint64_t> replaysAnswered_{0}, replaysRefused_{0};
    const ConnectionStats* connections_ = nullptr;
};

} // namespace popgrove::server
