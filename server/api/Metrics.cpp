/*
 * Keeps running totals of requests, credits, withdrawals, replays and bad bodies, and writes them
 * out as Prometheus text. The recording methods add to atomic counters with relaxed order and take
 * no lock, so several threads can call them at once. render() reads the same counters one by one
 * and resets nothing, so the totals grow for as long as the object lives. The listener's figures
 * are not counted here: render() reads them through the pointer given to watch(), which must stay
 * valid from then on.
 */
#include "api/Metrics.h"

#include <sstream>

namespace popgrove::server {

// Gives the endpoint label that render() writes; changing a text starts a new time series and
// leaves the old one without new values. A value with no case of its own falls to "other", so a
// new enumerator needs a case here to be told apart.
const char* endpointName(Endpoint e) {
    switch (e) {
    case Endpoint::Login: return "login";
    case Endpoint::Save: return "save";
    case Endpoint::Config: return "config";
    case Endpoint::Sham: return "sham";
    case Endpoint::AddCoin: return "addcoin";
    case Endpoint::Withdrawal: return "withdrawal";
    case Endpoint::Lamp: return "lamp";
    case Endpoint::Time: return "time";
    case Endpoint::Level: return "level";
    case Endpoint::Reward: return "reward";
    case Endpoint::Rating: return "rating";
    case Endpoint::Health: return "healthz";
    case Endpoint::Metrics: return "metrics";
    default: return "other";
    }
}

// Counts one request by status, by latency bucket and in the running sum and count. e indexes ep_
// without a range check, so it must be below Endpoint::Count.
void Metrics::request(Endpoint e, int status, double seconds) {
    auto& p = ep_[static_cast<size_t>(e)];
    // Starts at the extra slot past the known statuses: 404 is found at index 3, while 302 matches
    // none, stays at 7 and is shown as "other".
    size_t s = kStatuses.size();
    for (size_t i = 0; i < kStatuses.size(); ++i)
        if (kStatuses[i] == status) s = i;
    p.byStatus[s].fetch_add(1, std::memory_order_relaxed);
    // A request goes into a single bucket, the first whose bound is not below its time, which
    // relies on kBuckets being in ascending order. 0.003 s passes 0.001 and 0.002 and lands at
    // index 2 (0.005); 7 s passes all the bounds and keeps index 10.
    size_t b = kBuckets.size();
    for (size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) {
            b = i;
            break;
        }
    p.buckets[b].fetch_add(1, std::memory_order_relaxed);
    // Kept as whole microseconds so that an integer add is enough. The fraction is cut off:
    // 0.0012345 s adds 1234.
    p.micros.fetch_add(static_cast<uint64_t>(seconds * 1e6), std::memory_order_relaxed);
    p.count.fetch_add(1, std::memory_order_relaxed);
}

void Metrics::credit(int kind, int64_t amount) {
    // The range check has to come before the cast, since a negative kind would turn into a huge
    // index. Slot 0 stays unused in these two arrays.
    if (kind < 1 || kind > 9) return;
    credits_[static_cast<size_t>(kind)].fetch_add(1, std::memory_order_relaxed);
    creditAmount_[static_cast<size_t>(kind)].fetch_add(static_cast<uint64_t>(amount), std::memory_order_relaxed);
}

void Metrics::creditRefused(int kind) {
    // Unlike in credit(), an unknown kind still counts: kind 12 adds one to slot 0.
    if (kind < 1 || kind > 9) kind = 0;
    creditRefusals_[static_cast<size_t>(kind)].fetch_add(1, std::memory_order_relaxed);
}

void Metrics::withdrawal(int type, int64_t cost) {
    // The arrays have a slot for each of these two types and none for unknown ones, so other types
    // are dropped.
    if (type != 0 && type != 1) return;
    withdrawals_[static_cast<size_t>(type)].fetch_add(1, std::memory_order_relaxed);
    withdrawalCost_[static_cast<size_t>(type)].fetch_add(static_cast<uint64_t>(cost), std::memory_order_relaxed);
}

void Metrics::withdrawalRefused(int type) {
    if (type != 0 && type != 1) return;
    withdrawalRefusals_[static_cast<size_t>(type)].fetch_add(1, std::memory_order_relaxed);
}

void Metrics::badBody() { badBodies_.fetch_add(1, std::memory_order_relaxed); }
void Metrics::replayAnswered() { replaysAnswered_.fetch_add(1, std::memory_order_relaxed); }
void Metrics::replayRefused() { replaysRefused_.fetch_add(1, std::memory_order_relaxed); }

std::string Metrics::render() const {
    std::ostringstream o;
    // HELP and TYPE come once per metric, ahead of its samples, so each metric has its own loop
    // instead of one loop per endpoint writing them all.
    o << "# HELP popgrove_requests_total HTTP requests by endpoint and status.\n# TYPE popgrove_requests_total "
         "counter\n";
    for (int e = 0; e < kEndpoints; ++e) {
        const auto& p = ep_[static_cast<size_t>(e)];
        // Runs up to and including size() to take in the slot for other statuses; kStatuses itself
        // has no element there.
        for (size_t s = 0; s <= kStatuses.size(); ++s) {
            uint64_t n = p.byStatus[s].load();
            // Pairs never seen are left out, which keeps most of the possible 14 x 8 lines away.
            if (!n) continue;
            o << "popgrove_requests_total{endpoint=\"" << endpointName(static_cast<Endpoint>(e)) << "\",status=\""
              << (s < kStatuses.size() ? std::to_string(kStatuses[s]) : "other") << "\"} " << n << "\n";
        }
    }
    o << "# HELP popgrove_request_seconds Request handling time.\n# TYPE popgrove_request_seconds histogram\n";
    for (int e = 0; e < kEndpoints; ++e) {
        const auto& p = ep_[static_cast<size_t>(e)];
        if (!p.count.load()) continue;
        const char* name = endpointName(static_cast<Endpoint>(e));
        // The format wants cumulative buckets while request() fills separate ones. With 3 requests
        // in the first and 2 in the second, the lines read 3 and 5.
        uint64_t cum = 0;
        for (size_t b = 0; b < kBuckets.size(); ++b) {
            cum += p.buckets[b].load();
            o << "popgrove_request_seconds_bucket{endpoint=\"" << name << "\",le=\"" << kBuckets[b] << "\"} " << cum
              << "\n";
        }
        // Adds the slot for times above the last bound, so that +Inf covers every bucket.
        cum += p.buckets[kBuckets.size()].load();
        o << "popgrove_request_seconds_bucket{endpoint=\"" << name << "\",le=\"+Inf\"} " << cum << "\n";
        o << "popgrove_request_seconds_sum{endpoint=\"" << name << "\"} " << static_cast<double>(p.micros.load()) / 1e6
          << "\n";
        o << "popgrove_request_seconds_count{endpoint=\"" << name << "\"} " << p.count.load() << "\n";
    }
    o << "# HELP popgrove_credits_total Credits paid by kind.\n# TYPE popgrove_credits_total counter\n";
    // Kinds are written even at zero, so their series exist before the first credit.
    for (int k = 1; k <= 9; ++k)
        o << "popgrove_credits_total{kind=\"" << k << "\"} " << credits_[static_cast<size_t>(k)].load() << "\n";
    o << "# HELP popgrove_credited_units_total Units credited by kind.\n# TYPE popgrove_credited_units_total counter\n";
    for (int k = 1; k <= 9; ++k)
        o << "popgrove_credited_units_total{kind=\"" << k << "\"} " << creditAmount_[static_cast<size_t>(k)].load()
          << "\n";
    o << "# HELP popgrove_credit_refusals_total Credits refused by the rules, by kind (0: unknown kind).\n"
         "# TYPE popgrove_credit_refusals_total counter\n";
    // Starts at 0, unlike the two loops above, because creditRefused() files unknown kinds there.
    for (int k = 0; k <= 9; ++k)
        o << "popgrove_credit_refusals_total{kind=\"" << k << "\"} " << creditRefusals_[static_cast<size_t>(k)].load()
          << "\n";
    o << "# HELP popgrove_withdrawals_total Withdrawals recorded by tier type (0 gold, 1 red packet).\n"
         "# TYPE popgrove_withdrawals_total counter\n";
    for (int t = 0; t < 2; ++t)
        o << "popgrove_withdrawals_total{type=\"" << t << "\"} " << withdrawals_[static_cast<size_t>(t)].load() << "\n";
    o << "# HELP popgrove_withdrawn_units_total Units debited by withdrawals.\n# TYPE popgrove_withdrawn_units_total "
         "counter\n";
    for (int t = 0; t < 2; ++t)
        o << "popgrove_withdrawn_units_total{type=\"" << t << "\"} " << withdrawalCost_[static_cast<size_t>(t)].load()
          << "\n";
    o << "# HELP popgrove_withdrawal_refusals_total Withdrawals refused by the tier rules.\n"
         "# TYPE popgrove_withdrawal_refusals_total counter\n";
    for (int t = 0; t < 2; ++t)
        o << "popgrove_withdrawal_refusals_total{type=\"" << t << "\"} "
          << withdrawalRefusals_[static_cast<size_t>(t)].load() << "\n";
    o << "# HELP popgrove_bad_bodies_total Bodies that did not decrypt, parse or carry their fields.\n"
         "# TYPE popgrove_bad_bodies_total counter\npopgrove_bad_bodies_total "
      << badBodies_.load() << "\n";
    o << "# HELP popgrove_replays_total Encrypted requests whose id was seen before (answered: the first answer "
         "again; refused: another body or a time outside the window).\n# TYPE popgrove_replays_total counter\n"
      << "popgrove_replays_total{outcome=\"answered\"} " << replaysAnswered_.load() << "\n"
      << "popgrove_replays_total{outcome=\"refused\"} " << replaysRefused_.load() << "\n";
    // Null until watch() is called; the connection metrics are then left out altogether.
    if (connections_) {
        o << "# HELP popgrove_connections Open client connections.\n# TYPE popgrove_connections gauge\n"
          << "popgrove_connections " << connections_->open.load() << "\n";
        o << "# HELP popgrove_connections_refused_total Connections closed at once: over the per-address or total "
             "cap with none idle to shed.\n# TYPE popgrove_connections_refused_total counter\n"
          << "popgrove_connections_refused_total " << connections_->refused.load() << "\n";
        o << "# HELP popgrove_connections_shed_total Idle connections closed to make room.\n"
             "# TYPE popgrove_connections_shed_total counter\n"
          << "popgrove_connections_shed_total " << connections_->shed.load() << "\n";
    }
    return o.str();
}

} // namespace popgrove::server
