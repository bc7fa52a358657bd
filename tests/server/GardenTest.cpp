// The orchard's credits on the server, each with the honest player and the modified client: order
// sales (cool-down, a new day, the day's quota), the money tree (its rest with a late request, the
// day's cap), the milestone red packets (once each, only when reached) and the uploaded seed stock.
#include "server/Harness.h"

#include <gtest/gtest.h>

using namespace popgrove::test;

namespace {

class Garden : public ::testing::TestWithParam<std::string> {};



// Moves the server's clock to `msIntoDay` after midnight of the next day of its day zone.
void toNextDayAt(TestServer& srv, int64_t msIntoDay) {
    const int64_t now = srv.app().clock().nowMs();
    const int64_t local = now + int64_t{srv.config().dayZoneOffsetMinutes} * 60'000;
    srv.shiftClock(kDay - local % kDay + msIntoDay);
}

TEST_P(Garden, OrderSalesWaitForTheCooldownUnlessANewDayBegan) {
    TestServer srv(GetParam());
    const int64_t cooldown = int64_t{srv.config().dataInt("orderCDTime")} * 1000;
    TestPlayer honest(srv.port(), "wx-garden-order"), script(srv.port(), "wx-garden-order-script");
    honest.login();
    script.login();

    // Honest: a sale at 23:58, the next order right after midnight (the new day ends the cool-down),
    // then one per cool-down.
    toNextDayAt(srv, kDay - 120'000);
    ASSERT_TRUE(ok(honest.addCoin(8)));
    srv.shiftClock(180'000);
    EXPECT_TRUE(ok(honest.addCoin(8))) << "a new day ends the cool-down";
    srv.shiftClock(cooldown);
    EXPECT_TRUE(ok(honest.addCoin(8)));
    EXPECT_EQ(srv.ledgerSum(honest.uid, "gold"), 3 * srv.config().dataInt("rewardGoldNumOnCommitOrder"));

    // Abusive: a sale a minute after the last one, on the same day.
    ASSERT_TRUE(ok(script.addCoin(8)));
    srv.shiftClock(60'000);
    EXPECT_FALSE(ok(script.addCoin(8)));

    // The day's quota: orders sold beyond totalOrderDay are refused even after the cool-down.
    toNextDayAt(srv, 60'000);
    int sold = 0;
    for (int i = 0; i < srv.config().dataInt("totalOrderDay") + 2; ++i) {
        sold += ok(script.addCoin(8));
        srv.shiftClock(cooldown);
    }
    EXPECT_EQ(sold, srv.config().dataInt("totalOrderDay"));
}

TEST_P(Garden, MoneyTreeRestsAfterThreePaymentsAndStopsAtTheDayCap) {
    TestServer srv(GetParam());
    const auto& r = srv.config().credits;
    const int64_t rest = int64_t{srv.config().dataInt("treeCdTime")} * 1000;
    const ojson num{{"num", 12}};
    TestPlayer honest(srv.port(), "wx-garden-tree"), script(srv.port(), "wx-garden-tree-script");
    honest.login();
    script.login();
    toNextDayAt(srv, 3'600'000);

    // Honest: three payments a few taps apart; the third request arrived a second late, so the
    // next one comes a second early by the server's clock.
    for (int i = 0; i < r.treePaymentsPerRest; ++i) {
        ASSERT_TRUE(ok(honest.addCoin(6, num))) << i;
        srv.shiftClock(500);
    }
    srv.shiftClock(rest - 1000 - 500);
    ojson answer = parse(honest.addCoin(6, num));
    ASSERT_EQ(answer["success"], true) << answer.dump();
    EXPECT_EQ(answer["data"]["treeRedPackgeDayNum"], r.treePaymentsPerRest + 1);
    const int64_t coupons = srv.ledgerSum(honest.uid, "redpack");
    EXPECT_GE(coupons, (r.treePaymentsPerRest + 1) * int64_t{r.treeRedpackMin});
    EXPECT_LE(coupons, (r.treePaymentsPerRest + 1) * int64_t{r.treeRedpackMax});

    // Abusive: right through the rest, then tapping on past the day's cap.
    for (int i = 0; i < r.treePaymentsPerRest; ++i) {
        ASSERT_TRUE(ok(script.addCoin(6, num)));
        srv.shiftClock(500);
    }
    EXPECT_FALSE(ok(script.addCoin(6, num))) << "the tree is resting";
    int paid = r.treePaymentsPerRest;
    for (int i = 0; i < 40; ++i) {
        srv.shiftClock(rest);
        paid += ok(script.addCoin(6, num));
    }
    EXPECT_EQ(paid, srv.config().dataInt("totalTreeRedPackgeDayNum"));
}

TEST_P(Garden, AMilestonePacketPaysOnceAndOnlyWhenReached) {
    TestServer srv(GetParam());
    const int64_t cooldown = int64_t{srv.config().dataInt("orderCDTime")} * 1000;
    TestPlayer pl(srv.port(), "wx-garden-milestone");
    pl.login();
    ASSERT_TRUE(ok(pl.save({{"uid", pl.uid}, {"totalVideoNum", 10}})));
    toNextDayAt(srv, 3'600'000);
    auto packet = [&](int m, const std::string& video) {
        return ok(pl.addCoin(5, {{"snowflakeId", video}, {"milestone", m}}));
    };
    // Two orders sold and the third complete on the screen: milestone 3 is due, 6 is not.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ok(pl.addCoin(8)));
        srv.shiftClock(cooldown);
    }
    EXPECT_FALSE(packet(6, "v-1"));
    EXPECT_FALSE(packet(4, "v-2")) << "not a milestone";
    EXPECT_TRUE(packet(3, "v-3"));
    EXPECT_FALSE(packet(3, "v-4")) << "paid once";
    // Tomorrow the milestones start again.
    toNextDayAt(srv, 3'600'000);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ok(pl.addCoin(8)));
        srv.shiftClock(cooldown);
    }
    EXPECT_TRUE(packet(3, "v-5"));
}

TEST_P(Garden, AnUploadedSeedStockStaysWithinWhatLevelsAndVideosPaid) {
    TestServer srv(GetParam());
    TestPlayer pl(srv.port(), "wx-garden-seeds");
    pl.login();
    ASSERT_TRUE(ok(pl.addCoin(9)));  // level 1 passed: up to 8 seeds
    auto seeds = [&](int n) {
        const std::string dic = R"({"mkeys":[1,2],"mvalues":[)" + std::to_string(n - 1) + ",1]}";
        pl.save({{"uid", pl.uid}, {"seedCodeNumDics", dic}});
        return pl.login()["gameData"]["seedCodeNumDic"]["mvalues"];
    };
    EXPECT_EQ(seeds(8), ojson::parse("[7,1]"));
    EXPECT_EQ(seeds(60), ojson::parse("[7,1]")) << "a stock no reward paid for is not taken";
}

INSTANTIATE_TEST_SUITE_P(Backends, Garden, ::testing::Values("sqlite", "postgresql"));

} // namespace
