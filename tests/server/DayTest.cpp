// Day rules in the configured day zone: the login tells the client the zone, the daily limits turn
// over at that zone's midnight, a day never moves backwards for a player, and the money tree's rest
// survives a login.
#include "server/Harness.h"

#include "economy/PlayerState.h"

#include <gtest/gtest.h>

using namespace popgrove::test;
namespace server = popgrove::server;

namespace {

class Days : public ::testing::TestWithParam<std::string> {};



// Moves the server's clock to `before` ms ahead of the next midnight of the zone.
void toBeforeMidnight(TestServer& srv, int offsetMinutes, int64_t before) {
    const int64_t now = srv.app().clock().nowMs();
    const int64_t midnight = (server::dayOf(now, offsetMinutes) + 1) * kDay - int64_t{offsetMinutes} * kMinute;
    srv.shiftClock(midnight - before - now);
}

TEST_P(Days, DailyLimitsTurnOverAtTheZonesMidnight) {
    for (int offset : {480, 0, -300, 345}) {
        SCOPED_TRACE(offset);
        TestServer srv(GetParam(), [&](auto& c) { c.dayZoneOffsetMinutes = offset; });
        TestPlayer pl(srv.port(), "wx-zone");
        EXPECT_EQ(pl.login()["utcOffsetMinutes"], offset);
        toBeforeMidnight(srv, offset, 2 * kMinute);
        ASSERT_TRUE(ok(pl.addCoin(3, {{"index", 1}})));
        srv.shiftClock(kMinute); // still the same day in the zone
        EXPECT_EQ(pl.login()["gameData"]["spinNum"], 1);
        srv.shiftClock(2 * kMinute); // past its midnight
        EXPECT_EQ(pl.login()["gameData"]["spinNum"], 0);
    }
}

TEST_P(Days, ADayNeverMovesBackwards) {
    TestServer srv(GetParam(), [](auto& c) { c.gameDataConfig["spinTotalNum"] = 2; });
    TestPlayer pl(srv.port(), "wx-back");
    pl.login();
    ASSERT_TRUE(ok(pl.addCoin(3, {{"index", 1}})));
    ASSERT_TRUE(ok(pl.addCoin(3, {{"index", 1}})));
    EXPECT_FALSE(ok(pl.addCoin(3, {{"index", 1}}))); // the day's spins are used
    // The clock is set back a day (or the zone moved west): the spins of the day stay used.
    srv.shiftClock(-kDay);
    EXPECT_EQ(pl.login()["gameData"]["spinNum"], 2);
    EXPECT_FALSE(ok(pl.addCoin(3, {{"index", 1}})));
    srv.shiftClock(kDay); // back to the day in force
    EXPECT_FALSE(ok(pl.addCoin(3, {{"index", 1}})));
    srv.shiftClock(kDay); // a day later than it
    EXPECT_EQ(pl.login()["gameData"]["spinNum"], 0);
    EXPECT_TRUE(ok(pl.addCoin(3, {{"index", 1}})));
}

TEST_P(Days, TheMoneyTreesRestIsKeptAcrossALogin) {
    TestServer srv(GetParam(), [](auto& c) { c.credits.treeMinIntervalMs = 0; });
    TestPlayer pl(srv.port(), "wx-tree-rest");
    EXPECT_EQ(pl.login()["gameData"]["treeCDTime"], 0); // never rested
    for (int i = 0; i < srv.config().credits.treePaymentsPerRest; ++i) ASSERT_TRUE(ok(pl.addCoin(6, {{"num", 10}})));
    const int64_t restFrom = srv.app().clock().nowMs();
    ojson d = pl.login();
    const int64_t ticks = d["gameData"]["treeCDTime"].get<int64_t>();
    const int64_t expected = server::ticksOf(restFrom, srv.config().dayZoneOffsetMinutes);
    EXPECT_NEAR(static_cast<double>(ticks), static_cast<double>(expected), 5e7); // within 5 s
    EXPECT_FALSE(ok(pl.addCoin(6, {{"num", 10}})));                              // still resting after the login
    srv.shiftClock(int64_t{srv.config().dataInt("treeCdTime")} * 1000);
    EXPECT_TRUE(ok(pl.addCoin(6, {{"num", 10}})));
    EXPECT_EQ(pl.login()["gameData"]["treeCDTime"], ticks); // the last rest's start, not cleared
}

INSTANTIATE_TEST_SUITE_P(Backends, Days, ::testing::Values("sqlite", "postgresql"));

} // namespace
