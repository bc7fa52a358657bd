// The withdrawal tier rules both sides judge by: which tier is current, how many uses it has left,
// and what a tier still lacks. The server pays a withdrawal exactly when JudgeWithdrawal finds
// nothing lacking; the client shows a tier as ready from the same functions over the server's last
// answers (balances, history, video count), so a screen never offers what the server refuses.
//
// Each side supplies the figures it holds: the server its rows, the client the record. Days are
// protocol days (Day.h) of the server's zone, computed by the caller.
#pragma once

#include "protocol/Configs.h"

#include <cstdint>
#include <vector>

namespace protocol {

// One recorded (not rejected) withdrawal.
struct TierUse {
    std::int32_t tierId = 0;
    std::int32_t type = 0; // kGoldTier or kRedpackTier
    std::int64_t day = 0;  // its protocol day
};

// What the conditions read of a player.
struct TierPlayer {
    std::int64_t gold = 0;
    std::int64_t redpack = 0;
    std::int32_t curLevelID = 1;
    std::int32_t ordersSold = 0; // orderTotalCountForCompleted
    std::int32_t loginDays = 0;  // loginGameContinueDay (classic mode)
    std::int32_t friends = 0;    // inviteFirendNum (classic mode)
    std::int32_t videos = 0;     // rewarded videos since the last daily-mode red-packet withdrawal
};

struct TierContext {
    const std::vector<TierUse>& uses;
    std::int64_t today = 0;
    bool daily = true; // red-packet daily mode (isChangeRedpackWithdrawal != 0)
    std::int32_t moneyP = 10000;
};

// Units a tier debits: round(price x moneyP).
std::int64_t TierCost(float price, std::int32_t moneyP);
// Gold must be strictly above this: the tier's goldLimit, raised so that the cost is held.
std::int64_t GoldFloor(const GoldConfig& tier, std::int32_t moneyP);
// Coupons needed: the tier's redpackLimit, raised to the cost.
std::int64_t CouponsNeeded(const RedPackageConfig& tier, std::int32_t moneyP);

int UsesOfGold(const GoldConfig& tier, const TierContext& c);
// Today's uses in the daily mode, all in the classic mode.
int UsesOfRedpack(const RedPackageConfig& tier, const TierContext& c);
int LeftOfGold(const GoldConfig& tier, const TierContext& c);
int LeftOfRedpack(const RedPackageConfig& tier, const TierContext& c);

// The first tier in list order with a use left; the last tier when all are used; null for an
// empty list.
const GoldConfig* CurrentGoldTier(const std::vector<GoldConfig>& tiers, const TierContext& c);
const RedPackageConfig* CurrentRedpackTier(const std::vector<RedPackageConfig>& tiers, const TierContext& c);

enum class TierLack {
    none,
    unknownType,
    noTier,
    notCurrent,
    usedUp,
    gold,
    orders,
    coupons,
    videos,
    levels,
    loginDays,
    friends
};

// The first lacking condition, with the figure it reads (`have`) and what it needs (`need`).
struct TierCheck {
    TierLack lack = TierLack::none;
    std::int64_t have = 0;
    std::int64_t need = 0;
    bool met() const { return lack == TierLack::none; }
};

// A gold tier's conditions: gold above GoldFloor, then orders sold.
TierCheck CheckGold(const GoldConfig& tier, const TierPlayer& p, const TierContext& c);
// A red-packet tier's conditions, in the order the screens name them. Daily mode: coupons, videos
// (the number needed is that of the current tier's next use of the day; the very first red-packet
// withdrawal of tier 1 needs none), levels. Classic mode: levels, coupons, login days, friends.
TierCheck CheckRedpack(const RedPackageConfig& tier, const std::vector<RedPackageConfig>& tiers, const TierPlayer& p,
                       const TierContext& c);

// What a withdrawal of tier (type, id) would meet: the tier must be current, have a use left and
// meet its conditions. met() is exactly when the server pays it.
TierCheck JudgeWithdrawal(int type, int id, const std::vector<GoldConfig>& gold,
                          const std::vector<RedPackageConfig>& red, const TierPlayer& p, const TierContext& c);

// A short English reason for logs ("not enough coupons").
const char* LackReason(TierLack lack);

} // namespace protocol
