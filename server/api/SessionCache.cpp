#include "api/SessionCache.h"

#include <algorithm>
#include <functional>

namespace popgrove::server {

SessionCache::SessionCache(size_t capacity, int64_t recheckMs)
    : perShard_(std::max<size_t>(1, capacity / kShards)), recheckMs_(recheckMs) {}

SessionCache::Shard& SessionCache::shardOf(const std::string& tokenHash) {
    return shards_[std::hash<std::string>{}(tokenHash) % kShards];
}

std::optional<int64_t> SessionCache::find(const std::string& tokenHash, int64_t now) {
    Shard& s = shardOf(tokenHash);
    std::lock_guard lock(s.mu);
    auto it = s.map.find(tokenHash);
    if (it == s.map.end()) return std::nullopt;
    if (it->second.expiresAt <= now) return std::nullopt; // kept: the clock may be set back
    if (now - it->second.seenAt >= recheckMs_ || now < it->second.seenAt) return std::nullopt;
    return it->second.playerId;
}

void SessionCache::erase(const std::string& tokenHash) {
    Shard& s = shardOf(tokenHash);
    std::lock_guard lock(s.mu);
    s.map.erase(tokenHash);
}

void SessionCache::put(const std::string& tokenHash, int64_t playerId, int64_t expiresAt, int64_t now) {
    Shard& s = shardOf(tokenHash);
    std::lock_guard lock(s.mu);
    if (s.map.size() >= perShard_ && !s.map.count(tokenHash)) {
        // Full: forget the shard. Its sessions are still in storage and come back on their next use.
        s.map.clear();
    }
    s.map[tokenHash] = {playerId, expiresAt, now};
}

} // namespace popgrove::server
