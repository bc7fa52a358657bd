#pragma once
// Sessions already seen by this process, by token hash, so that a request's session is checked on
// the HTTP thread without the database. A session ends at its expiry or when later logins of its
// player push it out of the kept few: the process that ends one forgets it at once, the others
// within `recheckMs`, after which an entry is looked up in storage again. One not known here (a login
// on another process, a restart) is looked up in storage by the request and remembered after its
// commit. Bounded; thread-safe (sharded locks).

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace popgrove::server {

class SessionCache {
public:
    explicit SessionCache(size_t capacity = size_t{1} << 20, int64_t recheckMs = 60'000);
    // The player of a session that has not expired at `now` and was seen in storage lately.
    std::optional<int64_t> find(const std::string& tokenHash, int64_t now);
    // Only for sessions that are committed to storage, as seen at `now`.
    void put(const std::string& tokenHash, int64_t playerId, int64_t expiresAt, int64_t now);
    void erase(const std::string& tokenHash);

private:
    struct Entry {
        int64_t playerId;
        int64_t expiresAt;
        int64_t seenAt;
    };
    struct Shard {
        std::mutex mu;
        std::unordered_map<std::string, Entry> map;
    };
    static constexpr size_t kShards = 16;
    Shard& shardOf(const std::string& tokenHash);

    size_t perShard_;
    int64_t recheckMs_;
    std::array<Shard, kShards> shards_;
};

} // namespace popgrove::server
