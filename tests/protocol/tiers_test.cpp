// The tier rules both sides judge withdrawals by: what a tier lacks, in the order the screens name
// it, and when a withdrawal is paid.
#include "protocol/Credits.h"
#include "protocol/Tiers.h"

#include <gtest/gtest.h>

namespace {

using protocol::TierLack;

// Builds one red packet tier for the tables below. Login days and friends are fixed at 2 and 1, so
// the classic cases can fail on each in turn, while the daily case named "met" passes with 0 of
// both: that mode does not ask for them.
protocol::RedPackageConfig Red(int id, float price, int times, int coupons, int levels, int videos,
                               std::vector<int> list = {}) {
    protocol::RedPackageConfig t;
    t.id = id;
    t.price = price;
    t.times = times;
    t.redpackLimit = coupons;
    t.lvlLimit = levels;
    t.videoNum = videos;
    t.videoNumList = std::move(list);
    t.loginDay = 2;
    t.firendLimit = 1;
    return t;
}

// A day number, compared with the day each use carries; kToday - 1 is yesterday.
constexpr std::int64_t kToday = 100;

TEST(TierRules, ARedPacketTierLacksItsFirstUnmetConditionInTheScreensOrder) {
    // Tier 2 has three uses and one video count for each: with no use of it today the player needs
    // 3 videos, after one use 5.
    const std::vector<protocol::RedPackageConfig> tiers = {Red(1, 0.3f, 1, 3000, 0, 0),
                                                           Red(2, 0.5f, 3, 5000, 3, 5, {3, 5, 8})};
    const protocol::TierUse first{1, protocol::kRedpackTier, kToday};
    const protocol::TierUse tier2Today{2, protocol::kRedpackTier, kToday};
    struct Case {
        const char* what;
        std::vector<protocol::TierUse> uses;
        bool daily;
        // Zero-based position in tiers, not a tier id: 1 picks the tier whose id is 2.
        int tier;
        protocol::TierPlayer p;
        TierLack lack;
        // For levels, have is one less than the player's level: level 3 gives 2 against the needed
        // 3, and level 4 meets it.
        std::int64_t have, need;
    } cases[] = {
        {"never withdrawn: tier 1 needs no video", {}, true, 0, {0, 3000, 1, 0, 0, 0, 0}, TierLack::none, 0, 0},
        {"coupons first", {first}, true, 1, {0, 4999, 9, 0, 0, 0, 0}, TierLack::coupons, 4999, 5000},
        {"the first use of the day needs videoNumList[0]",
         {first},
         true,
         1,
         {0, 5000, 9, 0, 0, 0, 2},
         TierLack::videos,
         2,
         3},
        {"the second use needs videoNumList[1]",
         {first, tier2Today},
         true,
         1,
         {0, 5000, 9, 0, 0, 0, 4},
         TierLack::videos,
         4,
         5},
        {"levels after videos", {first}, true, 1, {0, 5000, 4 - 1, 0, 0, 0, 3}, TierLack::levels, 2, 3},
        {"met", {first}, true, 1, {0, 5000, 4, 0, 0, 0, 3}, TierLack::none, 0, 0},
        {"classic: levels first", {first}, false, 1, {0, 0, 3, 0, 0, 0, 0}, TierLack::levels, 2, 3},
        {"classic: login days", {first}, false, 1, {0, 5000, 4, 0, 1, 0, 0}, TierLack::loginDays, 1, 2},
        {"classic: friends", {first}, false, 1, {0, 5000, 4, 0, 2, 0, 0}, TierLack::friends, 0, 1},
    };
    for (const auto& c : cases) {
        const protocol::TierContext ctx{c.uses, kToday, c.daily, 10000};
        const auto check = protocol::CheckRedpack(tiers[static_cast<std::size_t>(c.tier)], tiers, c.p, ctx);
        EXPECT_EQ(check.lack, c.lack) << c.what;
        // The 0, 0 in the rows with nothing lacking is filler: have and need are compared just
        // where something is lacking.
        if (c.lack != TierLack::none) {
            EXPECT_EQ(check.have, c.have) << c.what;
            EXPECT_EQ(check.need, c.need) << c.what;
        }
    }
}

TEST(TierRules, AConditionBelowTheTiersCostAsksForTheCost) {
    // A tier that would debit more than its own limits: both sides ask for the cost itself.
    protocol::GoldConfig gold{1, 1.0f, 1, 3000, 0};
    const std::vector<protocol::TierUse> none;
    const protocol::TierContext ctx{none, kToday, true, 10000};
    // The tier's own limit is 3000, but its price of 1.0 at 10000 a unit costs 10000, so 5000 is
    // still too little.
    EXPECT_EQ(protocol::CheckGold(gold, {5000, 0}, ctx).lack, TierLack::gold);
    EXPECT_EQ(protocol::CheckGold(gold, {9999, 0}, ctx).lack, TierLack::gold);
    EXPECT_EQ(protocol::CheckGold(gold, {10000, 0}, ctx).lack, TierLack::none) << "strictly above 9999 holds the cost";
    EXPECT_EQ(protocol::GoldFloor(gold, 10000), 9999);
    const std::vector<protocol::RedPackageConfig> red = {Red(1, 0.5f, 1, 3000, 0, 0)};
    // The same rule for coupons: 4999 passes the limit of 3000, but 0.5 at 10000 costs 5000, and
    // need reports that cost.
    EXPECT_EQ(protocol::CheckRedpack(red[0], red, {0, 4999}, ctx).need, 5000);
}

TEST(TierRules, AWithdrawalIsPaidOnlyForTheCurrentTierWithAUseLeft) {
    const std::vector<protocol::RedPackageConfig> red = {Red(1, 0.3f, 1, 3000, 0, 0), Red(2, 0.5f, 1, 5000, 0, 0)};
    const std::vector<protocol::GoldConfig> gold = {{1, 0.3f, 1, 3000, 0}};
    // Rich enough for the conditions of both tiers, so a lack that comes back is about the tier's
    // place or its uses, not about the player.
    const protocol::TierPlayer rich{100000, 100000, 50, 10, 10, 10, 10};
    // Each tier has one use, so a single entry spends it. The gold entry is from day 1, far from
    // kToday, yet the daily case still finds it used up: gold uses do not lapse with the day.
    const std::vector<protocol::TierUse> none, bothToday = {{1, 1, kToday}, {2, 1, kToday}},
                                               yesterday = {{1, 1, kToday - 1}, {2, 1, kToday - 1}},
                                               goldUsed = {{1, 0, 1}};
    struct Case {
        const char* what;
        const std::vector<protocol::TierUse>& uses;
        bool daily;
        int type, id;
        TierLack lack;
    } cases[] = {
        {"the current tier", none, true, 1, 1, TierLack::none},
        {"a later tier", none, true, 1, 2, TierLack::notCurrent},
        {"every tier used today: the last is current, with no use left", bothToday, true, 1, 2, TierLack::usedUp},
        {"yesterday's uses do not count in the daily mode", yesterday, true, 1, 1, TierLack::none},
        {"but do in the classic mode", yesterday, false, 1, 2, TierLack::usedUp},
        {"a gold tier used up", goldUsed, true, 0, 1, TierLack::usedUp},
        {"an unknown type", none, true, 7, 1, TierLack::unknownType},
    };
    for (const auto& c : cases) {
        const protocol::TierContext ctx{c.uses, kToday, c.daily, 10000};
        EXPECT_EQ(protocol::JudgeWithdrawal(c.type, c.id, gold, red, rich, ctx).lack, c.lack) << c.what;
    }
    const protocol::TierContext ctx{none, kToday, true, 10000};
    // With no red packet tiers at all there is no current one to judge, which is told apart from
    // asking for the wrong tier.
    EXPECT_EQ(protocol::JudgeWithdrawal(1, 1, gold, {}, rich, ctx).lack, TierLack::noTier);
}

} // namespace
