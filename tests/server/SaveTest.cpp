// The save message takes only the client-kept fields, each type- and range-checked.
#include "server/Harness.h"

#include <gtest/gtest.h>

using namespace popgrove::test;

namespace {

// Sends save messages that mix acceptable and unacceptable fields, then logs in again and compares
// the stored gameData with what was sent. A bad field is dropped or limited on its own, while the
// rest of the message still counts. The streak test also moves the server clock, because the
// allowed growth depends on the days passed.
class Save : public ::testing::TestWithParam<std::string> {};

// Returns the dictionary as JSON text, because a save carries dictionaries as strings under names
// ending in Dics. Login returns them as objects under the name without the s.
std::string dic(const ojson& keys, const ojson& values) { return ojson{{"mkeys", keys}, {"mvalues", values}}.dump(); }

TEST_P(Save, AcceptsOnlyItsFields) {
    TestServer srv(GetParam());
    TestPlayer pl(srv.port(), "wx-save");
    pl.login();
    ojson body;
    // Owned by the server: never taken.
    body["goldNum"] = 999999;
    body["redPackageNum"] = 999999;
    body["curLevelID"] = 50;
    body["spinNum"] = 0;
    // Without a reward-callback secret the video count is the client's, within the day's bound.
    body["totalVideoNum"] = 500;
    body["enterGameTimes"] = 77;
    body["signDayRewardList"] = ojson::array({3, 7});
    body["orderTotalCountForCompleted"] = 40;
    // Client-kept and valid: taken.
    body["orderTotalCount"] = 6;
    // The value is far beyond 32 bits, so it also checks that the field stays 64-bit on its way
    // through storage.
    body["lastCompleteOrderTime"] = 638'500'000'000'000'000;
    body["falseMoneyNum"] = 12.5;
    body["toolsNumDics"] = dic({1, 2}, {3, 1});
    body["mGroundDics"] = dic({0}, ojson::array({{{"isUnlcok", true},
                                                  {"plantSeed", 2},
                                                  {"plantTime", 638'500'000'000'000'000},
                                                  {"isRandWorm", false},
                                                  {"wormShowTime", 0},
                                                  {"wormMissTime", 0},
                                                  {"isComplete", false},
                                                  {"waterCutTime", 600}}}));
    // Client-kept but malformed: ignored.
    body["wormDayNum"] = "3";
    body["waterDayNum"] = -1;
    body["seedCodeNumDics"] = "{not json";
    // One wrong value inside an entry rejects the whole dictionary, which stays empty.
    body["curGardenOrderDics"] = dic({1}, ojson::array({{{"targetNum", 1}, {"completeNum", "x"}}}));
    body["orderRewardDayDics"] = ojson{{"mkeys", {1}}, {"mvalues", {true}}}; // an object, not its text
    // A count must be whole, unlike falseMoneyNum above, which takes 12.5.
    body["getFalseMoneyTimes"] = 1.5;
    body["unknownField"] = 1;
    Reply r = pl.save(body);
    // Ignored fields do not turn the answer into an error.
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(parse(r), (ojson{{"success", true}}));

    ojson g = pl.login()["gameData"];
    EXPECT_EQ(g["goldNum"], 0);
    EXPECT_EQ(g["redPackageNum"], 0);
    EXPECT_EQ(g["curLevelID"], 1);
    // The 500 sent is cut down to the day's limit, not dropped.
    EXPECT_EQ(g["totalVideoNum"], srv.config().maxVideosPerDay);
    // The two logins of this test, not the 77 sent.
    EXPECT_EQ(g["enterGameTimes"], 2);
    EXPECT_EQ(g["signDayRewardList"], ojson::array());
    EXPECT_EQ(g["orderTotalCountForCompleted"], 0);
    EXPECT_EQ(g["orderTotalCount"], 6);
    EXPECT_EQ(g["lastCompleteOrderTime"], 638'500'000'000'000'000);
    EXPECT_EQ(g["falseMoneyNum"], 12.5);
    EXPECT_EQ(g["toolsNumDic"], ojson::parse(dic({1, 2}, {3, 1})));
    EXPECT_EQ(g["mGroundDic"]["mvalues"][0]["plantSeed"], 2);
    EXPECT_EQ(g["wormDayNum"], 0);
    EXPECT_EQ(g["waterDayNum"], 0);
    EXPECT_EQ(g["seedCodeNumDic"]["mkeys"], ojson::array());
    EXPECT_EQ(g["curGardenOrderDic"]["mkeys"], ojson::array());
    EXPECT_EQ(g["orderRewardDayDic"]["mkeys"], ojson::array());
    EXPECT_EQ(g["getFalseMoneyTimes"], 0);
}

TEST_P(Save, StreaksGrowAtMostOnePerDay) {
    TestServer srv(GetParam());
    TestPlayer pl(srv.port(), "wx-streak");
    pl.login();
    pl.save({{"completeSignContinuityDay", 150}, {"loginGameContinueDay", 30}, {"falseMoneyNum", 500.0}});
    ojson g = pl.login()["gameData"];
    // From 0 the first day allows one step, so 150 is stored as 1. The money above its cap is
    // dropped instead of reduced.
    EXPECT_EQ(g["completeSignContinuityDay"], 1);
    EXPECT_EQ(g["loginGameContinueDay"], 1);
    EXPECT_EQ(g["falseMoneyNum"], 0.0); // above the pseudo-money cap
    pl.save({{"completeSignContinuityDay", 2}});
    EXPECT_EQ(pl.login()["gameData"]["completeSignContinuityDay"], 1); // same day
    srv.shiftClock(3 * 86'400'000);
    pl.save({{"completeSignContinuityDay", 9}});
    // Three days after the stored 1, at most 1 + 3 = 4 is allowed, so 9 becomes 4.
    EXPECT_EQ(pl.login()["gameData"]["completeSignContinuityDay"], 4);
    pl.save({{"completeSignContinuityDay", 0}}); // a missed day resets it
    EXPECT_EQ(pl.login()["gameData"]["completeSignContinuityDay"], 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, Save, ::testing::Values("sqlite", "postgresql"));

} // namespace
