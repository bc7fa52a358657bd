// The money rules over real HTTP on both backends: each credit counts once, limits hold, day
// boundaries reset them, withdrawals never overdraw under concurrency, the ledger sums to balances.
#include "server/Harness.h"

#include "cli/Admin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace popgrove::test;
namespace server = popgrove::server;

namespace {

class Money : public ::testing::TestWithParam<std::string> {};



TEST_P(Money, VideoPacketCountsOncePerSnowflake) {
    TestServer srv(GetParam(), [](auto& c) { c.credits.videoRedpackAhead = 0; });
    TestPlayer a(srv.port(), "wx-video-a"), b(srv.port(), "wx-video-b");
    a.login();
    b.login();
    ojson video{{"ecpm", 12.5}, {"snowflakeId", "sf-1"}, {"codeId", "c"}, {"platform", "p"}};
    EXPECT_FALSE(ok(a.addCoin(5, video))); // no video counted yet
    ASSERT_TRUE(ok(a.save({{"totalVideoNum", 2}})));
    ASSERT_TRUE(ok(b.save({{"totalVideoNum", 1}})));
    ojson first = data(a.addCoin(5, video));
    int64_t paid = first["addCoinNum"].get<int64_t>();
    EXPECT_GE(paid, 100);
    EXPECT_LE(paid, 300);
    EXPECT_EQ(first["totalVideoNum"], 2);
    EXPECT_FALSE(ok(a.addCoin(5, video)));
    EXPECT_FALSE(ok(b.addCoin(5, video))); // the same video cannot pay another account either
    EXPECT_FALSE(ok(a.addCoin(5, {{"snowflakeId", ""}})));
    video["snowflakeId"] = "sf-2";
    EXPECT_TRUE(ok(a.addCoin(5, video)));
    video["snowflakeId"] = "sf-3";
    EXPECT_FALSE(ok(a.addCoin(5, video))); // two videos, two packets
    ojson g = a.login()["gameData"];
    EXPECT_EQ(g["totalVideoNum"], 2);
    EXPECT_EQ(srv.ledgerSum(a.uid, "redpack"), g["redPackageNum"].get<int64_t>());
}

TEST_P(Money, KindRulesAndLimits) {
    TestServer srv(GetParam(), [](auto& c) {
        c.gameDataConfig["spinTotalNum"] = 4;
        c.gameDataConfig["spinTotalGoldDay"] = 2000;
        c.gameDataConfig["totalOrderDay"] = 2;
        c.gameDataConfig["totalTreeRedPackgeDayNum"] = 4;
        c.credits.orderMinIntervalMs = 0;
        c.credits.treeMinIntervalMs = 0;
        c.credits.videoRedpackMin = c.credits.videoRedpackMax = 100;
    });
    TestPlayer pl(srv.port(), "wx-kinds");
    pl.login();
    // Kind 1: once per index, never ahead of the level.
    EXPECT_TRUE(ok(pl.addCoin(1, {{"index", 0}})));
    EXPECT_FALSE(ok(pl.addCoin(1, {{"index", 0}})));
    EXPECT_FALSE(ok(pl.addCoin(1, {{"index", 1}})));
    EXPECT_FALSE(ok(pl.addCoin(1, {{"index", 7}})));
    // Wheel: the first spin lands on slot 1; the slot decides the currency; the spin count and the
    // daily gold total are the server's.
    EXPECT_FALSE(ok(pl.addCoin(2, {{"index", 0}})));
    EXPECT_FALSE(ok(pl.addCoin(2, {{"index", 1}}))); // slot 1 pays coupons
    EXPECT_EQ(data(pl.addCoin(3, {{"index", 1}}))["spinNum"], 1);
    EXPECT_EQ(data(pl.addCoin(2, {{"index", 0}}))["addCoinNum"], 1500);
    EXPECT_EQ(data(pl.addCoin(2, {{"index", 0}}))["addCoinNum"], 500); // clamped to the day's 2000
    EXPECT_FALSE(ok(pl.addCoin(2, {{"index", 2}})));                   // gold total reached
    EXPECT_EQ(data(pl.addCoin(3, {{"index", 3}}))["spinNum"], 4);
    EXPECT_FALSE(ok(pl.addCoin(3, {{"index", 3}}))); // spins of the day used
    // Orders: the daily quota, and the sale is counted.
    EXPECT_EQ(data(pl.addCoin(8))["addCoinNum"], 50);
    EXPECT_TRUE(ok(pl.addCoin(8)));
    EXPECT_FALSE(ok(pl.addCoin(8)));
    // Money tree: the daily count, and the rest after three payments.
    ojson tree = data(pl.addCoin(6, {{"num", 999999}}));
    EXPECT_LE(tree["addCoinNum"].get<int>(), 19); // the server draws the amount, not the client
    EXPECT_EQ(tree["treeRedPackgeDayNum"], 1);
    EXPECT_TRUE(ok(pl.addCoin(6, {{"num", 10}})));
    EXPECT_TRUE(ok(pl.addCoin(6, {{"num", 10}})));
    EXPECT_FALSE(ok(pl.addCoin(6, {{"num", 10}}))); // resting
    srv.shiftClock(6000);
    EXPECT_EQ(data(pl.addCoin(6, {{"num", 10}}))["treeRedPackgeDayNum"], 4);
    srv.shiftClock(6000);
    EXPECT_FALSE(ok(pl.addCoin(6, {{"num", 10}}))); // the day's payments used
    ojson g = pl.login()["gameData"];
    EXPECT_EQ(g["orderTotalCountForCompleted"], 2);
    EXPECT_EQ(g["spinNum"], 4);

    // The next server day resets the daily limits.
    srv.shiftClock(kDay);
    ojson next = pl.login()["gameData"];
    EXPECT_EQ(next["spinNum"], 0);
    EXPECT_EQ(next["treeRedPackgeDayNum"], 0);
    EXPECT_TRUE(ok(pl.addCoin(3, {{"index", 1}})));
    EXPECT_TRUE(ok(pl.addCoin(8)));
    EXPECT_EQ(srv.ledgerSum(pl.uid, "gold"), pl.login()["gameData"]["goldNum"].get<int64_t>());
}

TEST_P(Money, SaveBoxAndCheckIn) {
    TestServer srv(GetParam(), [](auto& c) {
        c.credits.videoRedpackMin = c.credits.videoRedpackMax = 100;
        c.credits.boxUnseenVideosPerDay = 0;
    });
    TestPlayer pl(srv.port(), "wx-box");
    pl.login();
    // Two videos today; tomorrow's box may pay at most 2 x 399.
    EXPECT_TRUE(ok(pl.save({{"totalVideoNum", 2}})));
    EXPECT_FALSE(ok(pl.addCoin(4, {{"num", 700}}))); // nothing from a previous day yet
    srv.shiftClock(kDay);
    EXPECT_EQ(data(pl.addCoin(4, {{"num", 5000}}))["addCoinNum"], 798);
    EXPECT_FALSE(ok(pl.addCoin(4, {{"num", 700}}))); // once a day

    // Check-in: a threshold needs the streak (today's step may still be unsaved) and pays once.
    EXPECT_TRUE(ok(pl.save({{"completeSignContinuityDay", 1}})));
    srv.shiftClock(kDay);
    EXPECT_TRUE(ok(pl.save({{"completeSignContinuityDay", 2}})));
    EXPECT_FALSE(ok(pl.addCoin(7, {{"index", 1}}))); // 7 days needed
    srv.shiftClock(kDay);
    ojson sign = data(pl.addCoin(7, {{"index", 0}})); // streak 2 saved + today's step = 3
    EXPECT_EQ(sign["addCoinNum"], 10000);
    EXPECT_EQ(sign["signDayRewardList"], ojson::array({3}));
    EXPECT_FALSE(ok(pl.addCoin(7, {{"index", 0}})));
    EXPECT_EQ(pl.login()["gameData"]["completeSignContinuityDay"], 3);
}

TEST_P(Money, WithdrawalTiersFollowTheRules) {
    TestServer srv(GetParam(), [](auto& c) { c.credits.levelPassRefillMs = 0; });
    TestPlayer pl(srv.port(), "wx-tiers");
    pl.login();
    // Gold tier 1 needs strictly more than 3000 gold.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(ok(pl.addCoin(9))); // 3000 gold
    EXPECT_FALSE(ok(pl.withdraw(0, 1)));
    ASSERT_TRUE(ok(pl.addCoin(9)));
    EXPECT_FALSE(ok(pl.withdraw(0, 2))); // not the current tier
    ojson w = data(pl.withdraw(0, 1));
    EXPECT_EQ(w["coinNum"], 30.0);
    EXPECT_EQ(w["withDraws"].size(), 1u);
    EXPECT_FALSE(ok(pl.withdraw(0, 1))); // used up
    // Tier 2 needs three orders sold.
    EXPECT_FALSE(ok(pl.withdraw(0, 2)));
    // Rejecting the payout returns the coins and frees the use.
    server::ServerConfig cfg = srv.config();
    testing::internal::CaptureStdout();
    EXPECT_EQ(server::payoutsList(cfg), 0);
    std::string listing = testing::internal::GetCapturedStdout();
    EXPECT_NE(listing.find("1 pending"), std::string::npos) << listing;
    testing::internal::CaptureStdout();
    EXPECT_EQ(server::payoutReject(cfg, 1), 0);
    EXPECT_NE(server::payoutReject(cfg, 1), 0); // already rejected
    testing::internal::GetCapturedStdout();
    ojson g = pl.login();
    EXPECT_EQ(g["gameData"]["goldNum"], 3030);
    EXPECT_EQ(g["findNewWithDraw"].size(), 0u);
    EXPECT_EQ(srv.ledgerSum(pl.uid, "gold"), 3030);
    EXPECT_TRUE(ok(pl.withdraw(0, 1)));
}

TEST_P(Money, ConcurrentWithdrawalsNeverOverdraw) {
    TestServer srv(GetParam(), [](auto& c) {
        c.redTiers = {{1, 0.3, 1000, 0, 0, 0, 0, 0, {}}}; // 3000 units a use, plenty of uses
        c.credits.videoRedpackMin = c.credits.videoRedpackMax = 1000;
        c.credits.videoRedpackAhead = 100;
    });
    TestPlayer pl(srv.port(), "wx-race");
    pl.login();
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(ok(pl.addCoin(5, {{"snowflakeId", "race-" + std::to_string(i)}})));
    // 16000 coupons: five withdrawals of 3000 fit.
    std::atomic<int> granted{0}, refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 50; ++t)
        threads.emplace_back([&] {
            TestPlayer same(srv.port(), pl.wechatId);
            same.uid = pl.uid;
            same.token = pl.token;
            for (int i = 0; i < 4; ++i) {
                Reply r = same.withdraw(1, 1);
                (ok(r) ? granted : refused)++;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(granted.load(), 5);
    EXPECT_EQ(refused.load(), 195);
    ojson g = pl.login();
    EXPECT_EQ(g["gameData"]["redPackageNum"], 1000);
    EXPECT_EQ(g["findNewWithDraw"].size(), 5u);
    EXPECT_EQ(srv.ledgerSum(pl.uid, "redpack"), 1000);
}

TEST_P(Money, LedgerSumsToEveryBalanceAfterLoad) {
    TestServer srv(GetParam(), [](auto& c) {
        c.credits.levelPassRefillMs = 0;
        c.credits.orderMinIntervalMs = 0;
        c.credits.videoRedpackAhead = 1000;
        c.gameDataConfig["totalOrderDay"] = 1000;
        c.credits.videoRedpackDayLimit = 1000;
        c.redTiers = {{1, 0.05, 1000, 0, 0, 0, 0, 0, {}}};
    });
    constexpr int kPlayers = 8;
    std::vector<std::string> uids(kPlayers);
    std::vector<std::thread> threads;
    for (int p = 0; p < kPlayers; ++p)
        threads.emplace_back([&, p] {
            TestPlayer pl(srv.port(), "wx-load-" + std::to_string(p));
            pl.login();
            uids[static_cast<size_t>(p)] = pl.uid;
            for (int i = 0; i < 40; ++i) {
                switch (i % 5) {
                case 0: pl.addCoin(9); break;
                case 1: pl.addCoin(8); break;
                case 2: pl.addCoin(5, {{"snowflakeId", pl.uid + "-" + std::to_string(i)}}); break;
                case 3: pl.withdraw(1, 1); break;
                default: pl.addCoin(5, {{"snowflakeId", pl.uid + "-" + std::to_string(i - 2)}}); break; // replay
                }
            }
        });
    for (auto& t : threads) t.join();
    for (const auto& uid : uids) {
        ASSERT_FALSE(uid.empty());
        int64_t gold = -1, red = -1;
        srv.app().store().runSync([&](server::Tx& tx) {
            auto p = tx.loadPlayerByUid(uid, false);
            gold = p->gold;
            red = p->redpack;
        });
        EXPECT_EQ(srv.ledgerSum(uid, "gold"), gold);
        EXPECT_EQ(srv.ledgerSum(uid, "redpack"), red);
        EXPECT_GE(red, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Money, ::testing::Values("sqlite", "postgresql"));

} // namespace
