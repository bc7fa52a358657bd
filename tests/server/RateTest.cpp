// Every rate rule of the credits lets an honest player through and bounds an abusive one: the level
// pass (a burst of quick wins, then the refill), its daily cap, the money tree and the order sale.
#include "server/Harness.h"

#include <gtest/gtest.h>

using namespace popgrove::test;
namespace server = popgrove::server;

namespace {

class Rates : public ::testing::TestWithParam<std::string> {};



// Sends `count` credits of `kind`, `gapMs` of server time apart; returns how many were paid.
int paid(TestServer& srv, TestPlayer& pl, int kind, int count, int64_t gapMs, const ojson& json = nullptr) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) srv.shiftClock(gapMs);
        n += ok(pl.addCoin(kind, json));
    }
    return n;
}

TEST_P(Rates, LevelPassTakesABurstOfQuickWinsAndBoundsAScript) {
    TestServer srv(GetParam(), [](auto& c) {
        c.credits.levelPassBurst = 5;
        c.credits.levelPassRefillMs = 15000;
        c.credits.levelPassDayLimit = 1000;
    });
    const auto& r = srv.config().credits;
    TestPlayer honest(srv.port(), "wx-rate-honest"), script(srv.port(), "wx-rate-script");
    honest.login();
    script.login();
    // Honest: a run of wins a few seconds apart, then levels at a human pace.
    EXPECT_EQ(paid(srv, honest, 9, r.levelPassBurst, 4000), r.levelPassBurst);
    srv.shiftClock(r.levelPassRefillMs);
    EXPECT_EQ(paid(srv, honest, 9, 10, r.levelPassRefillMs), 10);
    EXPECT_EQ(honest.login()["gameData"]["curLevelID"], 1 + r.levelPassBurst + 10);

    // Abusive: a pass every second for ten minutes gets the burst and one pass per refill, no more.
    srv.shiftClock(kDay);
    const int64_t start = srv.app().clock().nowMs();
    const int got = paid(srv, script, 9, 600, 1000);
    const int64_t elapsed = srv.app().clock().nowMs() - start; // ten minutes, and the real time the requests took
    const int bound = r.levelPassBurst + static_cast<int>(elapsed / r.levelPassRefillMs);
    EXPECT_LE(got, bound);
    EXPECT_GE(got, bound - 1);
    EXPECT_EQ(script.login()["gameData"]["curLevelID"], 1 + got);
}

TEST_P(Rates, LevelPassesHaveADailyCap) {
    TestServer srv(GetParam(), [](auto& c) {
        c.credits.levelPassRefillMs = 0;
        c.credits.levelPassDayLimit = 8;
    });
    TestPlayer pl(srv.port(), "wx-rate-day");
    pl.login();
    EXPECT_EQ(paid(srv, pl, 9, 8, 0), 8);  // an honest day's play
    EXPECT_EQ(paid(srv, pl, 9, 20, 0), 0); // a script after the cap
    srv.shiftClock(kDay);
    EXPECT_EQ(paid(srv, pl, 9, 1, 0), 1);
}

TEST_P(Rates, MoneyTreeAndOrderSales) {
    TestServer srv(GetParam(), [](auto& c) {
        c.gameDataConfig["totalOrderDay"] = 100;
        c.gameDataConfig["totalTreeRedPackgeDayNum"] = 100;
    });
    const auto& r = srv.config().credits;
    const int64_t rest = int64_t{srv.config().dataInt("treeCdTime")} * 1000;
    TestPlayer honest(srv.port(), "wx-tree-honest"), script(srv.port(), "wx-tree-script");
    honest.login();
    script.login();
    const ojson num{{"num", 10}};
    // Tree, honest: a fast tapper pays every fourth tap (~0.4 s), the tree rests, then pays again.
    EXPECT_EQ(paid(srv, honest, 6, r.treePaymentsPerRest, 400, num), r.treePaymentsPerRest);
    srv.shiftClock(rest);
    EXPECT_EQ(paid(srv, honest, 6, r.treePaymentsPerRest, 400, num), r.treePaymentsPerRest);
    // Tree, abusive: payments asked back to back, and during the rest.
    EXPECT_EQ(paid(srv, script, 6, 10, 0, num), 1);
    srv.shiftClock(r.treeMinIntervalMs);
    EXPECT_EQ(paid(srv, script, 6, 10, r.treeMinIntervalMs, num), r.treePaymentsPerRest - 1);

    // Orders, honest: one sale per order cool-down of the client.
    const int64_t cooldown = int64_t{srv.config().dataInt("orderCDTime")} * 1000;
    EXPECT_EQ(paid(srv, honest, 8, 4, cooldown), 4);
    // Orders, abusive: a sale every ten seconds for ten minutes.
    srv.shiftClock(kDay);
    const int got = paid(srv, script, 8, 60, 10'000);
    EXPECT_LE(got, 1 + static_cast<int>(59 * 10'000 / r.orderMinIntervalMs));
    EXPECT_GE(got, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, Rates, ::testing::Values("sqlite", "postgresql"));

} // namespace
