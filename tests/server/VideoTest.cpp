// Rewarded videos over real HTTP on both backends: the advert network's signed callback counts each
// transaction once, forgeries and stale times count nothing, and the count is what the withdrawal
// condition, the save box and the video red packets use. Without a secret the client's upload is
// taken within the day's bound.
#include "protocol/Paths.h"
#include "server/Harness.h"

#include <gtest/gtest.h>

using namespace popgrove::test;
namespace server = popgrove::server;

namespace {

class Videos : public ::testing::TestWithParam<std::string> {};



int64_t nowOf(TestServer& srv) { return srv.app().clock().nowMs(); }

auto withSecret() {
    return [](server::ServerConfig& c) { c.rewardCallbackSecret = kRewardSecret; };
}

TEST_P(Videos, CallbackCountsOnceAndForgeriesCountNothing) {
    TestServer srv(GetParam(), withSecret());
    TestPlayer pl(srv.port(), "wx-cb"), other(srv.port(), "wx-cb-other");
    pl.login();
    other.login();
    HttpConn net(srv.port());
    const int64_t now = nowOf(srv);

    Reply first = net.get(rewardTarget(pl.uid, "t-1", now));
    ASSERT_TRUE(ok(first)) << first.body;
    EXPECT_EQ(parse(first)["data"], (ojson{{"counted", true}, {"totalVideoNum", 1}}));
    // The network retries: the same transaction answers the same and counts once.
    ASSERT_TRUE(ok(net.get(rewardTarget(pl.uid, "t-2", now))));
    Reply replay = net.get(rewardTarget(pl.uid, "t-1", now));
    EXPECT_EQ(replay.body, first.body);

    std::string forgedUid = rewardTarget(other.uid, "t-3", now);            // signed for the other player...
    forgedUid.replace(forgedUid.find(other.uid), other.uid.size(), pl.uid); // ...sent for this one
    struct Case {
        const char* name;
        std::string target;
        int status;
    };
    const Case refused[] = {
        {"signed with another secret", rewardTarget(pl.uid, "t-4", now, "not-the-reward-secret-0001"), 200},
        {"uid swapped after signing", forgedUid, 200},
        {"eleven minutes old", rewardTarget(pl.uid, "t-5", now - 11 * kMinute), 200},
        {"eleven minutes ahead", rewardTarget(pl.uid, "t-6", now + 11 * kMinute), 200},
        {"unknown player", rewardTarget("0000000000", "t-7", now), 200},
        {"transaction of another player", rewardTarget(other.uid, "t-1", now), 200},
        {"no signature",
         std::string(protocol::paths::kAdReward) + "?uid=" + pl.uid +
             "&placement=p&transId=t-8&time=" + std::to_string(now),
         400},
        {"bad escape", rewardTarget(pl.uid, "t-9%zz", now), 400},
    };
    for (const auto& c : refused) {
        Reply r = net.get(c.target);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(parse(r)["success"], false) << c.name;
    }
    // Inside the window is fine.
    EXPECT_EQ(parse(net.get(rewardTarget(pl.uid, "t-10", now - 9 * kMinute)))["data"]["totalVideoNum"], 3);

    EXPECT_EQ(pl.login()["gameData"]["totalVideoNum"], 3);
    EXPECT_EQ(other.login()["gameData"]["totalVideoNum"], 0);
    // With the secret the client's own count is not taken.
    EXPECT_TRUE(ok(pl.save({{"totalVideoNum", 50}})));
    EXPECT_EQ(pl.login()["gameData"]["totalVideoNum"], 3);
}

TEST_P(Videos, WithdrawalConditionAndSaveBoxMoveWithCallbacks) {
    TestServer srv(GetParam(), [](auto& c) {
        c.rewardCallbackSecret = kRewardSecret;
        c.redTiers = {{2, 0.3, 3, 0, 0, 0, 0, 2, {}}}; // two videos since the last withdrawal, three uses a day
        c.credits.videoRedpackAhead = 0;
        c.credits.videoRedpackMin = c.credits.videoRedpackMax = 1000;
    });
    TestPlayer pl(srv.port(), "wx-cond");
    pl.login();
    HttpConn net(srv.port());
    ASSERT_TRUE(ok(pl.addCoin(1, {{"index", 0}}))); // 3000 coupons
    Reply refused = pl.withdraw(1, 2);
    EXPECT_EQ(parse(refused)["success"], false);
    ASSERT_TRUE(ok(net.get(rewardTarget(pl.uid, "w-1", nowOf(srv)))));
    EXPECT_FALSE(ok(pl.withdraw(1, 2)));
    ASSERT_TRUE(ok(net.get(rewardTarget(pl.uid, "w-2", nowOf(srv)))));
    // The credit answer carries the server's count, and a video packet spends a counted video.
    ojson packet = parse(pl.addCoin(5, {{"snowflakeId", "sf-w"}}));
    ASSERT_EQ(packet["success"], true) << packet.dump();
    EXPECT_EQ(packet["data"]["totalVideoNum"], 2);
    ojson w = parse(pl.withdraw(1, 2));
    ASSERT_EQ(w["success"], true) << w.dump();
    EXPECT_EQ(w["data"]["totalVideoNum"], 0); // the daily mode counts again from the withdrawal
    EXPECT_FALSE(ok(pl.withdraw(1, 2)));
    EXPECT_EQ(pl.login()["gameData"]["totalVideoNum"], 0);

    // Tomorrow's box holds at most what the two videos of today could have put in it.
    srv.shiftClock(kDay);
    ojson box = parse(pl.addCoin(4, {{"num", 5000}}));
    ASSERT_EQ(box["success"], true) << box.dump();
    EXPECT_EQ(box["data"]["addCoinNum"], 2 * (srv.config().dataInt("rewardRedpack_Video_Box_Max") - 1));
}

TEST_P(Videos, WithoutTheSecretTheUploadCountsWithinTheDaysBound) {
    TestServer srv(GetParam(), [](auto& c) { c.maxVideosPerDay = 5; });
    TestPlayer pl(srv.port(), "wx-upload");
    pl.login();
    HttpConn net(srv.port());
    // The callback has nothing to check against: it counts nothing.
    Reply cb = net.get(rewardTarget(pl.uid, "u-1", nowOf(srv)));
    EXPECT_EQ(parse(cb)["success"], false);

    struct Step {
        const char* what;
        int64_t dayShift;
        int upload;
        int expected;
    };
    const Step steps[] = {
        {"an honest count is taken as it is", 0, 3, 3},    {"an older, lower upload changes nothing", 0, 2, 3},
        {"beyond the day's bound is cut to it", 0, 40, 5}, {"and the rest of that day adds nothing", 0, 41, 5},
        {"the next day has its own bound", 1, 40, 10},
    };
    for (const auto& s : steps) {
        srv.shiftClock(s.dayShift * kDay);
        EXPECT_TRUE(ok(pl.save({{"totalVideoNum", s.upload}}))) << s.what;
        EXPECT_EQ(pl.login()["gameData"]["totalVideoNum"], s.expected) << s.what;
    }
}

// A video packet may be asked for before the network's callback for that video arrives: a couple of
// packets may run ahead of the counted videos, and no more.
TEST_P(Videos, VideoPacketsStayWithinTheCountedVideos) {
    TestServer srv(GetParam(), [](auto& c) {
        c.rewardCallbackSecret = kRewardSecret;
        c.credits.videoRedpackAhead = 2;
    });
    TestPlayer honest(srv.port(), "wx-honest-video"), forger(srv.port(), "wx-forged-video");
    honest.login();
    forger.login();
    HttpConn net(srv.port());
    for (int i = 0; i < 6; ++i) {
        const std::string id = "h-" + std::to_string(i);
        EXPECT_TRUE(ok(honest.addCoin(5, {{"snowflakeId", id}}))) << i;     // the packet first...
        ASSERT_TRUE(ok(net.get(rewardTarget(honest.uid, id, nowOf(srv))))); // ...then its callback
    }
    int paid = 0;
    for (int i = 0; i < 10; ++i) paid += ok(forger.addCoin(5, {{"snowflakeId", "f-" + std::to_string(i)}}));
    EXPECT_EQ(paid, 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, Videos, ::testing::Values("sqlite", "postgresql"));

} // namespace
