// The daily features' rules over real HTTP on both backends, each with the honest player's case and a
// modified client's: check-in rewards once per threshold and only for a streak grown one step a day;
// wheel spins within the day's total, free ones first and paid ones only with a counted wheel video,
// each paying one of the slots' amounts; the save box once a day within the previous day's videos.
#include "protocol/Daily.h"
#include "server/Harness.h"

#include <gtest/gtest.h>

using namespace popgrove::test;
namespace server = popgrove::server;

namespace {

class Daily : public ::testing::TestWithParam<std::string> {};


// A wheel video (or another placement's) vouched for by the advert network.
void video(TestServer& srv, const TestPlayer& pl, const std::string& id,
           const std::string& placement = std::string(protocol::kSpinVideoPlacement)) {
    HttpConn net(srv.port());
    ASSERT_TRUE(ok(net.get(rewardTarget(pl.uid, id, srv.app().clock().nowMs(), kRewardSecret, placement))));
}

TEST_P(Daily, CheckInPaysEachThresholdOnceForAStreakThatGrewADayAtATime) {
    TestServer srv(GetParam());
    TestPlayer pl(srv.port(), "wx-daily-sign");
    pl.login();
    // A modified client claims a long streak at once: the server takes one step.
    ASSERT_TRUE(ok(pl.save({{"completeSignContinuityDay", 150}})));
    EXPECT_EQ(pl.login()["gameData"]["completeSignContinuityDay"], 1);
    EXPECT_FALSE(ok(pl.addCoin(7, {{"index", 9}})));
    EXPECT_FALSE(ok(pl.addCoin(7, {{"index", 0}}))); // 1 saved + today's step already taken < 3
    // The honest player: one step a day, the third day's reward paid once, in its yuan.
    for (int day = 2; day <= 3; ++day) {
        srv.shiftClock(kDay);
        ASSERT_TRUE(ok(pl.save({{"completeSignContinuityDay", day}})));
    }
    ojson paid = data(pl.addCoin(7, {{"index", 0}}));
    EXPECT_EQ(paid["addCoinNum"], protocol::kSignDaysReward[0] * protocol::kCouponsPerSignYuan);
    EXPECT_EQ(paid["signDayRewardList"], ojson::array({3}));
    struct Case {
        const char* what;
        ojson json;
    };
    for (const Case& c : {Case{"the same threshold again", {{"index", 0}}}, Case{"past the table", {{"index", 10}}},
                          Case{"a negative position", {{"index", -1}}}, Case{"an amount instead", {{"num", 800000}}},
                          Case{"a longer streak's reward", {{"index", 1}}}})
        EXPECT_FALSE(ok(pl.addCoin(7, c.json))) << c.what;
    EXPECT_EQ(srv.ledgerSum(pl.uid, "redpack"), 10000);
}

TEST_P(Daily, WheelSpinsFreeThenWithAVideoEachWithinTheDay) {
    TestServer srv(GetParam(), [](server::ServerConfig& c) {
        c.rewardCallbackSecret = kRewardSecret;
        c.credits.spinVideoAhead = 0;
        c.gameDataConfig["spinTotalNum"] = 5;
    });
    TestPlayer pl(srv.port(), "wx-daily-spin");
    pl.login();
    // The first spin of the day lands on slot 1; a client asking for the big gold slot is refused.
    EXPECT_FALSE(ok(pl.addCoin(2, {{"index", 0}})));
    EXPECT_EQ(data(pl.addCoin(3, {{"index", 1}}))["addCoinNum"], 1000);
    EXPECT_EQ(data(pl.addCoin(3, {{"index", 3}}))["addCoinNum"], 150);
    EXPECT_EQ(data(pl.addCoin(2, {{"index", 4}}))["spinNum"], 3);
    // The free spins are used: a spin without a wheel video is refused, and another placement's
    // video does not buy one.
    EXPECT_FALSE(ok(pl.addCoin(2, {{"index", 2}})));
    video(srv, pl, "booster-1", "20001");
    EXPECT_FALSE(ok(pl.addCoin(2, {{"index", 2}})));
    video(srv, pl, "wheel-1");
    ojson fourth = data(pl.addCoin(2, {{"index", 2}}));
    EXPECT_EQ(fourth["addCoinNum"], 500);
    EXPECT_EQ(fourth["spinNum"], 4);
    EXPECT_FALSE(ok(pl.addCoin(3, {{"index", 5}}))); // one video, one spin
    video(srv, pl, "wheel-2");
    video(srv, pl, "wheel-3");
    EXPECT_TRUE(ok(pl.addCoin(3, {{"index", 5}})));
    EXPECT_FALSE(ok(pl.addCoin(3, {{"index", 5}}))); // the day's five spins are used, videos or not
    EXPECT_EQ(pl.login()["gameData"]["spinNum"], 5);
    // A new day: free spins again, and yesterday's spare video buys nothing.
    srv.shiftClock(kDay);
    EXPECT_EQ(pl.login()["gameData"]["spinNum"], 0);
    EXPECT_TRUE(ok(pl.addCoin(3, {{"index", 1}})));
    EXPECT_EQ(srv.ledgerSum(pl.uid, "redpack"), 1000 + 150 + 100 + 1000);
    EXPECT_EQ(srv.ledgerSum(pl.uid, "gold"), 100 + 500);
}

TEST_P(Daily, EveryWheelPaymentIsOneOfTheSlotsAmounts) {
    TestServer srv(GetParam(), [](server::ServerConfig& c) {
        c.gameDataConfig["spinNumFree"] = 20;
        c.gameDataConfig["spinTotalGoldDay"] = 1700;
    });
    TestPlayer pl(srv.port(), "wx-daily-slots");
    pl.login();
    ASSERT_TRUE(ok(pl.addCoin(3, {{"index", 1}})));
    struct Case {
        const char* what;
        int kind;
        ojson json;
    };
    for (const Case& c : {Case{"no such slot", 2, {{"index", 6}}}, Case{"a negative slot", 2, {{"index", -1}}},
                          Case{"a slot as text", 2, {{"index", "0"}}}, Case{"gold slot as coupons", 3, {{"index", 0}}},
                          Case{"coupon slot as gold", 2, {{"index", 1}}}})
        EXPECT_FALSE(ok(pl.addCoin(c.kind, c.json))) << c.what;
    // An amount in the request changes nothing: the slot's is paid.
    EXPECT_EQ(data(pl.addCoin(2, {{"index", 0}, {"num", 999999}}))["addCoinNum"], 1500);
    // 200 of the day's gold left: the big slot pays the largest slot amount that fits (100).
    EXPECT_EQ(data(pl.addCoin(2, {{"index", 0}}))["addCoinNum"], 100);
    EXPECT_EQ(data(pl.addCoin(2, {{"index", 4}}))["addCoinNum"], 100);
    EXPECT_FALSE(ok(pl.addCoin(2, {{"index", 4}}))); // the day's gold is paid out
    EXPECT_EQ(srv.ledgerSum(pl.uid, "gold"), 1700);
}

TEST_P(Daily, SaveBoxPaysOnceADayWithinThePreviousDaysVideos) {
    TestServer srv(GetParam(), [](server::ServerConfig& c) { c.rewardCallbackSecret = kRewardSecret; });
    TestPlayer pl(srv.port(), "wx-daily-box");
    pl.login();
    video(srv, pl, "v-1", "20006");
    video(srv, pl, "v-2", "20010");
    EXPECT_FALSE(ok(pl.addCoin(4, {{"num", 700}}))); // today's box is not collectable yet
    srv.shiftClock(kDay);
    // Honest: two videos put 300..399 each into the box; what the client asks is paid in full.
    EXPECT_EQ(data(pl.addCoin(4, {{"num", 731}}))["addCoinNum"], 731);
    EXPECT_FALSE(ok(pl.addCoin(4, {{"num", 731}}))); // once a day
    srv.shiftClock(kDay);
    // Modified: no videos the day before, or more than they could have filled.
    EXPECT_FALSE(ok(pl.addCoin(4, {{"num", 300}})));
    video(srv, pl, "v-3", "20006");
    srv.shiftClock(kDay);
    EXPECT_EQ(data(pl.addCoin(4, {{"num", 50000}}))["addCoinNum"], 399);
    EXPECT_FALSE(ok(pl.addCoin(4, {{"num", -5}})));
    EXPECT_EQ(srv.ledgerSum(pl.uid, "redpack"), 731 + 399);
}

INSTANTIATE_TEST_SUITE_P(Backends, Daily, ::testing::Values("sqlite", "postgresql"));

} // namespace
