#pragma once
// Settings of popgrove-server: where it listens, its storage, the AES key, sessions, the day's time
// zone, the records it serves (tuning, tiers, pseudo-money ladder) and every amount and limit of the
// credit and withdrawal rules. Loaded from a JSON file (comments allowed) over built-in defaults,
// then from environment variables (POPGROVE_AES_KEY and friends, see applyEnvironment).
// There is no built-in AES key, identity key or reward secret: validate() refuses to serve without
// the first two (when the verifier needs one); without the secret the video count is the client's.

#include "config/GameRecords.h"
#include "protocol/Daily.h"
#include "economy/Updates.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace popgrove::server {

struct WheelSlot {
    int moneyType = 2; // 1 coupons, anything else gold
    int32_t amount = 0;
};

// The shared tables' values (protocol/Daily.h), which the client's screens show.
std::vector<WheelSlot> defaultWheelSlots();
std::vector<int32_t> defaultSignDays();
std::vector<int32_t> defaultSignRewards();

// Amounts and limits of the nine credit kinds that GameDataConfig does not already carry.
struct CreditRules {
    // kind 9: a token bucket. levelPassBurst passes may come back to back; the bucket refills one
    // pass per levelPassRefillMs (0: no rate bound); at most levelPassDayLimit passes a day.
    int32_t levelPassBurst = 5;
    int64_t levelPassRefillMs = 15000;
    int32_t levelPassDayLimit = 200;
    std::vector<int32_t> newPlayerRedpack{3000, 1000, 1000}; // kind 1: coupons by index
    std::vector<WheelSlot> wheelSlots = defaultWheelSlots();
    // kinds 2/3: paid spins (those past spinNumFree) may run this many ahead of the day's counted
    // wheel videos (a callback that arrives after its spin is asked for).
    int32_t spinVideoAhead = 1;
    int32_t videoRedpackMin = 100; // kind 5: coupons, inclusive range
    int32_t videoRedpackMax = 300;
    int32_t videoRedpackDayLimit = 60; // kind 5 credits per day
    // kind 5: packets paid may run this many ahead of the videos counted (a callback that arrives
    // after the packet is asked for).
    int32_t videoRedpackAhead = 2;
    int32_t treeRedpackMin = 10; // kind 6: coupons, inclusive range
    int32_t treeRedpackMax = 19;
    int32_t treePaymentsPerRest = 3; // kind 6: the tree rests after this many payments
    int64_t treeMinIntervalMs = 200; // kind 6: least time between two payments
    std::vector<int32_t> signDays = defaultSignDays();       // kind 7 thresholds
    std::vector<int32_t> signRewards = defaultSignRewards(); // kind 7 coupons
    int64_t orderMinIntervalMs = 290000; // kind 8: least time between two sales
    int32_t boxUnseenVideosPerDay = 0;   // kind 4: slack over the previous day's counted videos
};

struct ServerConfig {
    // Network and process.
    std::string listen = "127.0.0.1:8080";
    int threads = 0;        // 0: one per core
    std::string pathPrefix; // prepended to the nine message paths; "" or "/something"
    size_t maxBodyBytes = 64 * 1024;
    // Open connections in all and per client address; 0 derives them from the descriptor limit
    // (see effectiveConnectionCaps), -1 per address turns that cap off (behind a proxy whose address
    // every connection carries).
    int maxConnections = 0;
    int maxConnectionsPerAddress = 0;
    // /metrics is served only here (its own listener, loopback by default); "" serves it nowhere.
    std::string metricsListen = "127.0.0.1:9464";
    // The settings of `serve --dev`: the only ones that may run without sessions; loopback only.
    bool development = false;
    // Storage.
    std::string dataDir = "popgrove-data";
    std::string db;     // "" means sqlite:<dataDir>/popgrove.sqlite3
    int dbPoolSize = 0; // PostgreSQL connections per process; 0: two per core
    bool autoMigrate = true;
    // Protocol and identity.
    std::string aesKey; // 32 characters; no default
    bool requireSession = true;
    int64_t sessionTtlHours = 24 * 30;
    int maxSessionsPerPlayer = 5; // a login beyond this many live sessions ends the oldest
    // Add-coin and withdrawal bodies carry a request id and the client's time: a time further than
    // this from the server's is refused, and an id is answered once (a replay gets that answer).
    int64_t replayWindowMs = 10 * 60 * 1000;
    std::string identityVerifier; // "dev" (signed desktop-host tokens) or "trusting"; no default
    std::string devIdentityKey;   // key of the "dev" verifier; no default
    // Day boundaries of every day rule, as an offset from UTC; sent to the client at login.
    int dayZoneOffsetMinutes = 480;
    // Rewarded videos: the advert network's signed server-to-server callback. Without a secret the
    // client's uploaded count is taken, at most maxVideosPerDay new videos a day.
    std::string rewardCallbackSecret;
    int32_t maxVideosPerDay = 60;
    std::string levelDir; // "" means the packaged assets/Levels
    int lampCount = 30;
    // Hosts whose https icon addresses the ticker passes on; any other icon is sent as "".
    std::vector<std::string> lampIconHosts;
    // Answer fields of the login, credit and withdrawal messages.
    bool canWithdrawal = true;
    // The update prompt, decided at login from the client's version (economy/Updates.h).
    UpdatePolicy update;
    std::string gameVersion = "A";
    // Records served to the client.
    ojson gameDataConfig = defaultGameDataConfig();
    ojson gameConfig = defaultGameADConfig();
    std::vector<GoldConfig> goldTiers;
    std::vector<RedPackageConfig> redTiers;
    std::vector<FalseConfig> falseConfigs;
    CreditRules credits;

    // Typed views of the tuning members the rules compute with.
    int32_t dataInt(const char* key) const { return gameDataConfig.at(key).get<int32_t>(); }

    std::string dbUrl() const;
};

// HOST and PORT of a "HOST:PORT" setting; throws std::runtime_error naming `what` when malformed.
std::pair<std::string, uint16_t> splitListen(const std::string& listen, const char* what);

struct ConnectionCaps {
    int total = 0;
    int perAddress = 0; // 0: none
};
// The caps in force: the settings', else below the process's descriptor limit (`descriptors`),
// leaving room for the storage connections, files and logs.
ConnectionCaps effectiveConnectionCaps(const ServerConfig& c, long descriptors);

// Defaults, then the file (when not empty), then the environment. Throws std::runtime_error with a
// message naming the file and the member at fault.
ServerConfig loadConfig(const std::string& file);
void applyEnvironment(ServerConfig& c);
// Throws when the settings cannot serve (no or malformed key, bad listen address, no verifier...).
void validate(const ServerConfig& c);

} // namespace popgrove::server
