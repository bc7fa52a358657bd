/*
 * Judges one withdrawal request and reports the first unmet condition with its two figures.
 * JudgeWithdrawal picks the tier list by type, finds the current tier by counting recorded uses,
 * compares the ids and the uses left, then hands over to CheckGold or CheckRedpack. Those two
 * compare the player's balances with amounts derived from the tier's price and moneyP. No state is
 * kept between calls, so the answer depends on the arguments alone.
 */
#include "protocol/Tiers.h"

#include "protocol/Credits.h"

#include <algorithm>
#include <cmath>

namespace protocol {
namespace {

TierCheck lacking(TierLack lack, std::int64_t have, std::int64_t need) { return {lack, have, need}; }

// Matches on id and type together, so a gold tier and a red-packet tier may share an id without
// mixing their uses.
template <class Tier> int usesOf(const Tier& tier, int type, bool todayOnly, const TierContext& c) {
    return static_cast<int>(std::count_if(c.uses.begin(), c.uses.end(), [&](const TierUse& u) {
        return u.tierId == tier.id && u.type == type && (!todayOnly || u.day == c.today);
    }));
}

// The result points into the caller's vector and is good only while that vector is unchanged. A
// tier with times 0 is passed over, since 0 < 0 is false.
template <class Tier>
const Tier* current(const std::vector<Tier>& tiers, const TierContext& c,
                    int (*uses)(const Tier&, const TierContext&)) {
    if (tiers.empty()) return nullptr;
    for (const auto& t : tiers)
        if (uses(t, c) < t.times) return &t;
    // A non-null result therefore does not prove that a use is left; JudgeWithdrawal tests that
    // separately.
    return &tiers.back();
}

} // namespace

// Rounding matters because a float price may lie just below its decimal value: 0.7 is held as
// about 0.69999999, which at moneyP 10000 gives 6999.9999. Rounding yields 7000, where truncation
// would lose a unit.
std::int64_t TierCost(float price, std::int32_t moneyP) {
    return std::llround(static_cast<double>(price) * static_cast<double>(moneyP));
}

// The 1 is taken off because CheckGold wants strictly more than the floor. With a cost of 7000 and
// goldLimit 5000 the floor is 6999, so exactly 7000 gold passes; with goldLimit 7000 it takes
// 7001.
std::int64_t GoldFloor(const GoldConfig& tier, std::int32_t moneyP) {
    return std::max<std::int64_t>(tier.goldLimit, TierCost(tier.price, moneyP) - 1);
}

std::int64_t CouponsNeeded(const RedPackageConfig& tier, std::int32_t moneyP) {
    return std::max<std::int64_t>(tier.redpackLimit, TierCost(tier.price, moneyP));
}

int UsesOfGold(const GoldConfig& tier, const TierContext& c) { return usesOf(tier, kGoldTier, false, c); }
int UsesOfRedpack(const RedPackageConfig& tier, const TierContext& c) { return usesOf(tier, kRedpackTier, c.daily, c); }
// Clamped at 0 for the case where more uses are recorded than times now allows.
int LeftOfGold(const GoldConfig& tier, const TierContext& c) { return std::max(0, tier.times - UsesOfGold(tier, c)); }
int LeftOfRedpack(const RedPackageConfig& tier, const TierContext& c) {
    return std::max(0, tier.times - UsesOfRedpack(tier, c));
}

const GoldConfig* CurrentGoldTier(const std::vector<GoldConfig>& tiers, const TierContext& c) {
    return current(tiers, c, &UsesOfGold);
}
const RedPackageConfig* CurrentRedpackTier(const std::vector<RedPackageConfig>& tiers, const TierContext& c) {
    return current(tiers, c, &UsesOfRedpack);
}

TierCheck CheckGold(const GoldConfig& tier, const TierPlayer& p, const TierContext& c) {
    const std::int64_t floor = GoldFloor(tier, c.moneyP);
    if (p.gold <= floor) return lacking(TierLack::gold, p.gold, floor);
    if (p.ordersSold < tier.orderLimit) return lacking(TierLack::orders, p.ordersSold, tier.orderLimit);
    return {};
}

TierCheck CheckRedpack(const RedPackageConfig& tier, const std::vector<RedPackageConfig>& tiers, const TierPlayer& p,
                       const TierContext& c) {
    const std::int64_t coupons = CouponsNeeded(tier, c.moneyP);
    // curLevelID is the level still to be passed. With lvlLimit 4, a player on level 4 has passed
    // 3 and is refused, while one on level 5 has passed 4 and goes through.
    const std::int64_t levelsPassed = p.curLevelID - 1;
    if (c.daily) {
        if (p.redpack < coupons) return lacking(TierLack::coupons, p.redpack, coupons);
        const RedPackageConfig* cur = CurrentRedpackTier(tiers, c);
        const int left = cur ? LeftOfRedpack(*cur, c) : 0;
        // Index of the next use of the day. With times 3 and one use today, left is 2 and i is 1,
        // so the second entry of videoNumList applies; past the end of the list videoNum is used.
        const auto i = static_cast<std::size_t>(std::max(0, tier.times - left));
        const int videos = i < tier.videoNumList.size() ? tier.videoNumList[i] : tier.videoNum;
        const bool everRedpack =
            std::any_of(c.uses.begin(), c.uses.end(), [](const TierUse& u) { return u.type == kRedpackTier; });
        // A player who never withdrew a red-packet tier takes the first use of tier 1 without videos.
        const bool firstWithdrawal = tier.id == 1 && !everRedpack && left == tier.times;
        // The first withdrawal waives only the videos; the coupon check above and the level check
        // below still hold.
        if (p.videos < videos && !firstWithdrawal) return lacking(TierLack::videos, p.videos, videos);
        if (p.curLevelID <= tier.lvlLimit) return lacking(TierLack::levels, levelsPassed, tier.lvlLimit);
        return {};
    }
    if (p.curLevelID <= tier.lvlLimit) return lacking(TierLack::levels, levelsPassed, tier.lvlLimit);
    if (p.redpack < coupons) return lacking(TierLack::coupons, p.redpack, coupons);
    if (p.loginDays < tier.loginDay) return lacking(TierLack::loginDays, p.loginDays, tier.loginDay);
    if (p.friends < tier.firendLimit) return lacking(TierLack::friends, p.friends, tier.firendLimit);
    return {};
}

TierCheck JudgeWithdrawal(int type, int id, const std::vector<GoldConfig>& gold,
                          const std::vector<RedPackageConfig>& red, const TierPlayer& p, const TierContext& c) {
    if (type == kGoldTier) {
        const GoldConfig* cur = CurrentGoldTier(gold, c);
        if (!cur) return lacking(TierLack::noTier, 0, 0);
        // Here have and need carry tier ids, the requested one and the current one, not amounts.
        if (cur->id != id) return lacking(TierLack::notCurrent, id, cur->id);
        // True only when the search fell back to the last tier because all were used up.
        if (LeftOfGold(*cur, c) <= 0) return lacking(TierLack::usedUp, 0, 1);
        return CheckGold(*cur, p, c);
    }
    if (type == kRedpackTier) {
        const RedPackageConfig* cur = CurrentRedpackTier(red, c);
        if (!cur) return lacking(TierLack::noTier, 0, 0);
        if (cur->id != id) return lacking(TierLack::notCurrent, id, cur->id);
        if (LeftOfRedpack(*cur, c) <= 0) return lacking(TierLack::usedUp, 0, 1);
        return CheckRedpack(*cur, red, p, c);
    }
    return lacking(TierLack::unknownType, type, 0);
}

const char* LackReason(TierLack lack) {
    switch (lack) {
    case TierLack::none: return "met";
    case TierLack::unknownType: return "unknown tier type";
    case TierLack::noTier: return "no tier configured";
    case TierLack::notCurrent: return "not the current tier";
    case TierLack::usedUp: return "every use of the tier taken";
    case TierLack::gold: return "not enough gold";
    case TierLack::orders: return "not enough orders sold";
    case TierLack::coupons: return "not enough coupons";
    case TierLack::videos: return "not enough videos";
    case TierLack::levels: return "not enough levels passed";
    case TierLack::loginDays: return "login streak too short";
    case TierLack::friends: return "not enough friends invited";
    }
    // Reached only by a value outside the enumerators. Having no default case lets the compiler
    // warn when a new TierLack is left out of the switch.
    return "unknown";
}

} // namespace protocol
