#pragma once
// Sessions already seen by this process, by token hash, so that a request's session is checked on
// the HTTP thread without the database. A session is never revoked before it expires, so an entry
// stays true until its expiry; one not known here (a login on another process, a restart) is looked
// up in storage by the request and remembered after its commit. Bounded; thread-safe (sharded locks).

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace popgrove::server {

class SessionCache {
public:
    explicit SessionCache(size_t capacity = size_t{1} << 20);
    // The player of a session that has not expired at `now`.
    std::optional<int64_t> find(const std::string& tokenHash, int64_t now);
    // Only for sessions that are committed to storage.
    void put(const std::string& tokenHash, int64_t playerId, int64_t expiresAt);

private:
    struct Entry {
        int64_t playerId;
        int64_t expiresAt;
    };
    struct Shard {
        std::mutex mu;
        std::unordered_map<std::string, Entry> map;
    };
    static constexpr size_t kShards = 16;
    Shard& shardOf(const std::string& tokenHash);

    size_t perShard_;
    std::array<Shard, kShards> shards_;
};

} // namespace popgrove::server
