#pragma once
// Rows the server keeps: players (balances, level and the server-owned counters as columns, the
// client-kept record fields as a JSON text), the append-only ledger, withdrawals (payouts),
// once-only claims, rewarded-video callbacks, sessions, answered requests and ratings. Plain data; no behaviour.

#include "economy/Counters.h"

#include <cstdint>
#include <string>

namespace popgrove::server {

struct PlayerRow {
    int64_t id = 0;
    std::string uid;
    std::string inviteId;
    std::string wechatName;
    std::string iconUrl;
    int32_t curLevelID = 1;
    int64_t gold = 0;
    int64_t redpack = 0;
    Counters counters;             // server-owned
    std::string clientData = "{}"; // JSON of the record fields the client keeps and saves
    int64_t createdAt = 0;         // epoch ms
    // Grows by one with every write of the row: a copy of the row kept in memory is current while
    // the stored row has its version.
    int64_t version = 0;
};

// Ledger kinds: the credit kinds 1..9 as they are, then these.
constexpr int kLedgerWithdrawal = 100;
constexpr int kLedgerRefund = 101;

struct LedgerRow {
    int64_t id = 0;
    int64_t playerId = 0;
    int kind = 0;
    std::string currency; // "gold" or "redpack"
    int64_t amount = 0;   // signed change
    int64_t balanceAfter = 0;
    std::string what; // what the change was for (level, snowflakeId, tier, payout id...)
    int64_t createdAt = 0;
};

// One verified rewarded-video callback of the advert network, kept for its transaction id.
struct RewardCallbackRow {
    std::string transId;
    int64_t playerId = 0;
    std::string placement;
    int64_t sentAt = 0;     // the callback's own time, epoch ms
    int32_t totalAfter = 0; // the video count it answered
    int64_t createdAt = 0;
};

struct SessionRow {
    int64_t playerId = 0;
    int64_t expiresAt = 0; // epoch ms
};

// An encrypted request already answered, kept by its request id for the replay window: a replay
// gets this answer again instead of a second payment.
struct RequestRow {
    int64_t playerId = 0;
    std::string requestId;
    std::string bodyHash; // of the decrypted body: the same id with another body is refused
    int status = 200;
    std::string answer;
    int64_t createdAt = 0; // server time, epoch ms
};

struct WithdrawalRow {
    int64_t id = 0;
    int64_t playerId = 0;
    std::string uid; // filled by queries that join players
    int32_t tierId = 0;
    int32_t type = 0; // 0 gold tier, 1 red-packet tier
    std::string price;
    int64_t cost = 0;               // units debited
    std::string status = "pending"; // pending, settled, rejected
    int64_t createdAt = 0;
    int64_t settledAt = 0;
    std::string wechatName;
    std::string iconUrl;
};

} // namespace popgrove::server
