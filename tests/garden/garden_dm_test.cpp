// The garden rules over the player record, with the controller on faked links and its clock moved:
// the first order check, new days, the money tree, milestones, the check-in streak step, worms and
// the plot's growth clock.
#include "economy/ControllerFixture.h"

#include "economy/daily/SaveBoxDM.h"
#include "garden/GardenDM.h"
#include "garden/GardenGrowth.h"

#include "engine/util/Random.h"

using economy::DateTime;
using garden::GardenDM;
using garden::GroundInfo;
using garden::GroundOrder;

namespace {

constexpr std::int64_t kSecond = DateTime::TicksPerSecond;

class GardenTest : public ControllerTest {
protected:
    // The base set-up runs first because the lines after it use what it prepares. The fixed random
    // seed makes whatever is drawn from engine::Random repeat from run to run, and every test
    // starts at 10:00 on 5 March 2026 and moves the clock from there.
    void SetUp() override {
        ControllerTest::SetUp();
        engine::Random::InitState(7);
        Frames(1);
        gm->SetServerTime(DateTime::FromParts(2026, 3, 5, 10, 0, 0));
    }
    economy::UserInfo& user() { return economy::UserInfo::Instance(); }
    // The first call after a reset builds the model, and its Init already runs an order check. A
    // test that needs another clock or no server time must therefore set that before it calls
    // dm().
    GardenDM& dm() { return shell::DataModelManager::Instance().GetDataModel<GardenDM>(); }
    void At(DateTime t) { gm->SetServerTime(t); }
    // Answers the one credit in flight as the server would.
    void AnswerTree(int day) {
        // The reply has the shape of a tree payout: kind 6, with the day's payout count passed in
        // by the caller. The reward it brings up is then taken, as the player would do, before the
        // next tap.
        const std::string data = R"({"type":6,"coinNum":100,"addCoinNum":15,"treeRedPackgeDayNum":)" +
                                 std::to_string(day) + "}";
        links->credits->AnswerCoin(true, data.c_str());
        ASSERT_FALSE(links->views->rewards.empty());
        links->views->rewards.back().take();
    }
    // Writes the finished counts straight into the order without going through CompleteSeed, so no
    // event is raised and no milestone is reached on the way.
    static void Deliver(garden::OrderDic& order) {
        for (auto& [seed, line] : order) line.completeNum = line.targetNum;
    }
};

TEST_F(GardenTest, AFreshRecordsFirstCheckMakesTheAppleOrderAndAWaitingOne) {
    GardenDM& g = dm();  // Init runs the first check, without upload
    EXPECT_EQ(user().firstEnterGameDayTime, gm->NowTime().Ticks());
    ASSERT_EQ(g.curGardenOrder().Count(), 1u);
    ASSERT_NE(g.curGardenOrder().Find(1), nullptr);
    EXPECT_EQ(g.curGardenOrder().Find(1)->targetNum, 1);
    // The waiting order is drawn at random, so only its ranges are checked: two to four kinds from
    // seeds 1 to 4, with two to four fruits of each.
    const std::size_t waiting = g.nextGardenOrder().Count();
    EXPECT_GE(waiting, 2u);
    EXPECT_LE(waiting, 4u);
    for (const auto& [seed, line] : g.nextGardenOrder()) {
        EXPECT_GE(seed, 1);
        EXPECT_LE(seed, 4);
        EXPECT_GE(line.targetNum, 2);
        EXPECT_LE(line.targetNum, 4);
    }
    // Both the current and the waiting order count as created, for the day and in total, although
    // neither is sold yet.
    EXPECT_EQ(user().orderDayNum, 2);
    EXPECT_EQ(user().orderTotalCount, 2);
    EXPECT_TRUE(links->uploader->bodies.empty());
    EXPECT_EQ(g.GetCurOrderProcess(), "0/10");
}

TEST_F(GardenTest, WithoutServerTimeTheOrderCheckDoesNothing) {
    // Must come before the first dm() call, since that call runs the check. The day stays unmarked
    // at 0.
    gm->hasSerTime = false;
    GardenDM& g = dm();
    EXPECT_TRUE(g.curGardenOrder().empty());
    EXPECT_EQ(user().firstEnterGameDayTime, 0);
    EXPECT_TRUE(g.RemoveWorm().empty());
    EXPECT_EQ(user().wormDayNum, 0);
}

TEST_F(GardenTest, ANewDayKeepsAnUnfinishedOrderAndRecountsTheDay) {
    struct Case {
        bool waiting;       // a waiting order is on hand at midnight
        int newOrders;      // orders created by the next day's upkeep
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.waiting);
        // Each case needs a fresh record and a fresh model, and the clock must go back to 5 March
        // before dm() builds it, because the case before left it on 6 March.
        economy::UserInfo::ResetInstanceForTests();
        shell::DataModelManager::Instance().ResetForTests();
        At(DateTime::FromParts(2026, 3, 5, 10, 0, 0));
        GardenDM& g = dm();
        // With the waiting order gone, the next day's upkeep has to create one, which is the
        // single new order this case expects.
        if (!c.waiting) g.nextGardenOrder().Clear();
        user().waterDayNum = 7;
        const int total = user().orderTotalCount;
        At(DateTime::FromParts(2026, 3, 6, 0, 0, 1));
        g.CheckOrder(false, false);
        ASSERT_NE(g.curGardenOrder().Find(1), nullptr) << "the apple order stays";
        EXPECT_EQ(g.curGardenOrder().Count(), 1u);
        // The day's count starts again from the orders held, the unfinished one and the waiting
        // one, so it is 2 in both cases. The total grows only when an order is really created.
        EXPECT_EQ(user().orderDayNum, 2);
        EXPECT_EQ(user().orderTotalCount, total + c.newOrders);
        EXPECT_EQ(user().waterDayNum, 0);
    }
}

TEST_F(GardenTest, TheSameDateAYearLaterIsTheSameGardenDay) {
    dm();
    user().waterDayNum = 5;
    // The year takes no part in the comparison: 5 March 2027 leaves the counter at 5, and only 6
    // March clears it.
    At(DateTime::FromParts(2027, 3, 5, 18, 0, 0));
    dm().CheckOrder(false, false);
    EXPECT_EQ(user().waterDayNum, 5);
    At(DateTime::FromParts(2027, 3, 6, 8, 0, 0));
    dm().CheckOrder(false, false);
    EXPECT_EQ(user().waterDayNum, 0);
}

TEST_F(GardenTest, ANewDayEndsTheCooldownOfYesterdaysSale) {
    GardenDM& g = dm();
    // A full order together with a sale time is the state after a sale; setting it by hand keeps
    // the credit request out of this test.
    Deliver(g.curGardenOrder());
    user().lastCompleteOrderTime = gm->NowTime().Ticks();
    At(DateTime::FromParts(2026, 3, 6, 9, 0, 0));
    g.CheckOrder(false, false);
    EXPECT_EQ(user().lastCompleteOrderTime, 0);
    EXPECT_EQ(g.curGardenOrder().Find(1), nullptr) << "the sold apple order was replaced by the waiting one";
    EXPECT_TRUE(g.HasNextOrder());
}

// One rollover for the whole game: whichever part meets the new day first (the daily screens or the
// orchard's order check) resets the day's counters, moves the save box and runs the orchard's order
// steps, and the other part then finds the same day.
TEST_F(GardenTest, ANewDayRolledByEitherPartResetsTheDayOnce) {
    for (const bool dailyFirst : {true, false}) {
        SCOPED_TRACE(dailyFirst ? "the daily screens roll the day" : "the orchard rolls the day");
        economy::UserInfo::ResetInstanceForTests();
        shell::DataModelManager::Instance().ResetForTests();
        At(DateTime::FromParts(2026, 3, 5, 10, 0, 0));
        GardenDM& g = dm();
        Deliver(g.curGardenOrder());
        // Seeds and amounts are copied out before the day turns, because the waiting order then
        // becomes the current one and a new one takes its place.
        std::vector<std::pair<int, int>> waiting;
        for (const auto& [seed, line] : g.nextGardenOrder()) waiting.emplace_back(seed, line.targetNum);
        economy::UserInfo& u = user();
        u.lastCompleteOrderTime = gm->NowTime().Ticks();
        u.waterDayNum = 3;
        u.wormDayNum = 2;
        u.treeRedPackgeDayNum = 4;
        // Six is the count at which the streak steps. The rollover must clear this count yet leave
        // the streak itself as it was.
        u.completeWaterOrWormNumDay = 6;
        // Different amounts in the two boxes make the move visible: 900 must end up in the earlier
        // box and 0 in the current one.
        u.boxRedPackageNum_cur = 900;
        u.boxRedPackageNum_before = 0;
        u.orderRewardDayDic.Set(3, true);
        const int streak = u.completeSignContinuityDay;
        const int login = u.loginGameContinueDay;
        At(DateTime::FromParts(2026, 3, 6, 9, 0, 0));
        if (dailyFirst) {
            EXPECT_EQ(economy::CheckDailyRollover(), economy::DayChange::NewDay);
            EXPECT_EQ(u.lastCompleteOrderTime, 0) << "the orchard's part ran inside the daily rollover";
            EXPECT_TRUE(g.curGardenOrder().empty()) << "the sold order went with the day";
            // The daily rollover only removes the sold order; the waiting one moves up in this
            // later check. When the orchard comes first, its one call does both.
            g.CheckOrder(false, false);
        } else {
            g.CheckOrder(false, false);
            EXPECT_EQ(economy::CheckDailyRollover(), economy::DayChange::SameDay);
        }
        // Once: a second rollover would have emptied the moved box and counted the login twice.
        EXPECT_EQ(u.boxRedPackageNum_before, 900);
        EXPECT_EQ(u.boxRedPackageNum_cur, 0);
        EXPECT_EQ(u.loginGameContinueDay, login + 1);
        EXPECT_EQ(u.completeSignContinuityDay, streak);
        for (const int day : {u.waterDayNum, u.wormDayNum, u.treeRedPackgeDayNum, u.completeWaterOrWormNumDay}) EXPECT_EQ(day, 0);
        EXPECT_TRUE(u.orderRewardDayDic.empty());
        EXPECT_EQ(u.lastCompleteOrderTime, 0);
        std::vector<std::pair<int, int>> current;
        for (const auto& [seed, line] : g.curGardenOrder()) current.emplace_back(seed, line.targetNum);
        EXPECT_EQ(current, waiting) << "the waiting order took the sold one's place";
        EXPECT_TRUE(g.HasNextOrder());
        EXPECT_EQ(u.orderDayNum, 2) << "the held order and the new waiting one";
        // Asked again after either path, the rollover must still find the day already handled.
        EXPECT_EQ(economy::CheckDailyRollover(), economy::DayChange::SameDay);
    }
}

TEST_F(GardenTest, MoneyTreePaysEveryFourthTapRestsAfterTheThirdAndStopsAtTheDayCap) {
    GardenDM& g = dm();
    int paid = 0;
    // Twelve taps make three rounds of four: taps 4, 8 and 12 each send one request and the others
    // send none. Each request is answered at once, so the list is empty again when the next round
    // starts.
    for (int tap = 1; tap <= 12; ++tap) {
        g.ClickTree();
        const bool pays = tap % 4 == 0;
        ASSERT_EQ(links->credits->coins.size(), pays ? 1u : 0u) << "tap " << tap;
        if (pays) {
            EXPECT_EQ(links->credits->coins.front().request.type, 6);
            // The amount asked for is random between 10 and 19; the reply always says 15, so the
            // range is checked on the request.
            const int num = links->credits->coins.front().request.json->at("num").get<int>();
            EXPECT_GE(num, 10);
            EXPECT_LE(num, 19);
            AnswerTree(++paid);
        }
    }
    EXPECT_EQ(user().treeRedPackgeDayNum, 3);
    // The tap count starts again after a payout, and the rest begins with the third one, so the
    // tip is already there after tap 12.
    EXPECT_EQ(user().clickTreeTimes, 0);
    EXPECT_EQ(links->views->tips.back(), GardenDM::kTreeRestTip);
    g.ClickTree();
    EXPECT_TRUE(links->credits->coins.empty());
    EXPECT_EQ(user().clickTreeTimes, 0) << "a resting tree takes no tap";
    // Five seconds later the rest is over, and the tree again needs four full taps for its fourth
    // payout.
    At(gm->NowTime().AddSeconds(5));
    for (int tap = 0; tap < 4; ++tap) g.ClickTree();
    ASSERT_EQ(links->credits->coins.size(), 1u);
    AnswerTree(4);
    ASSERT_FALSE(links->adverts->events.empty());
    EXPECT_EQ(links->adverts->events.back().strings.at("activity_state"), "黄金树获得红包券");

    // The count is set straight to the day's limit of ten. The tips are cleared first, so that the
    // comparison below proves that the tap shows this one tip and nothing else.
    user().treeRedPackgeDayNum = 10;
    links->views->tips.clear();
    g.ClickTree();
    EXPECT_EQ(links->views->tips, std::vector<std::string>{GardenDM::kTreeDayCapTip});
    EXPECT_TRUE(links->credits->coins.empty());
}

TEST_F(GardenTest, RewardLeftOrderCountsToTheNextMilestone) {
    struct Case {
        int orderDayNum;
        bool currentDone, waiting;
        // An entry means that the milestone was reached; its flag says whether the reward was
        // taken.
        std::vector<std::pair<int, bool>> milestones;
        int expected;
    };
    // Orders sold are those created today less an unfinished current one and a waiting one. In the
    // second case 6 - 1 - 1 = 4 are sold and the next milestone is 6, so 2 are left. A reached but
    // untaken milestone gives 0 whatever the count, and -1 means that no milestone remains.
    const Case cases[] = {
        {2, false, true, {}, 3},                                      // nothing sold
        {6, false, true, {{3, true}}, 2},                             // 4 sold, milestone 3 taken
        {6, true, true, {{3, true}, {6, false}}, 0},                  // milestone 6 waits
        {10, true, false, {{3, true}, {6, true}, {10, true}}, -1},    // all ten sold and taken
    };
    GardenDM& g = dm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orderDayNum);
        user().orderDayNum = c.orderDayNum;
        g.curGardenOrder() = garden::OrderDic{};
        // The amount wanted comes first and the amount delivered second: 3 of 3 is a finished
        // order, 1 of 3 an open one.
        g.curGardenOrder().Set(2, GroundOrder{3, c.currentDone ? 3 : 1});
        g.nextGardenOrder() = garden::OrderDic{};
        if (c.waiting) g.nextGardenOrder().Set(3, GroundOrder{2, 0});
        user().orderRewardDayDic.Clear();
        for (auto [m, taken] : c.milestones) user().orderRewardDayDic.Set(m, taken);
        EXPECT_EQ(g.GetRewardLeftOrder(), c.expected);
    }
}

TEST_F(GardenTest, CompletingTheOrderReachesMilestonesAndCollectingMarksTheFirst) {
    GardenDM& g = dm();
    std::vector<std::string> raised;
    shell::EventMgr::SetObserver([&](shell::EventNames n, const std::any&) { raised.emplace_back(shell::EventName(n)); });
    // Five created, less the open order and the waiting one, leaves three sold.
    user().orderDayNum = 5;  // 3 sold before this one, the waiting order on hand
    g.CompleteSeed(2);       // not in the order
    EXPECT_TRUE(raised.empty());
    // The first order wants a single apple, so one fruit finishes the line and the whole order.
    // The event for the whole order is raised before the one for the line.
    g.CompleteSeed(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"CompleteGroundOrderAllTask", "CompleteGroundOrderTask"}));
    ASSERT_NE(user().orderRewardDayDic.Find(3), nullptr);
    EXPECT_FALSE(*user().orderRewardDayDic.Find(3));
    g.CompleteSeed(1);
    EXPECT_EQ(g.curGardenOrder().Find(1)->completeNum, 1) << "a complete line takes no more fruit";
    // Milestone 3 is reached but not collected, so nothing is left to sell for it. Once it is
    // taken, four orders count as sold and the next milestone is 6, which leaves 2.
    EXPECT_EQ(g.GetRewardLeftOrder(), 0);
    g.GetRewardOrder();
    EXPECT_TRUE(*user().orderRewardDayDic.Find(3));
    EXPECT_EQ(g.GetRewardLeftOrder(), 2);
}

TEST_F(GardenTest, ASaleCreditsKindEightAndStartsTheCooldown) {
    GardenDM& g = dm();
    Deliver(g.curGardenOrder());
    g.CommitOrder();
    // The sale is counted and the cooldown started before the server has answered; the gold is
    // looked at only after the reply below.
    EXPECT_EQ(user().orderTotalCountForCompleted, 1);
    EXPECT_EQ(user().lastCompleteOrderTime, gm->NowTime().Ticks());
    ASSERT_EQ(links->credits->coins.size(), 1u);
    EXPECT_EQ(links->credits->coins.front().request.type, 8);
    EXPECT_EQ(links->adverts->events.back().ints.at("reward_number"), 50);
    links->credits->AnswerCoin(true, R"({"type":8,"coinNum":50,"addCoinNum":50})");
    EXPECT_EQ(user().goldNum, 50);
}

TEST_F(GardenTest, TheStreakStepsOnlyAtExactlySixGardenActions) {
    GardenDM& g = dm();
    GroundInfo& plot = g.curGround()[0];
    plot = GroundInfo{.isUnlcok = true, .plantSeed = 1, .plantTime = gm->NowTime().Ticks()};
    // The sixth action moves the streak from 0 to 1, and the seventh and eighth must not move it
    // again.
    const int expected[] = {0, 0, 0, 0, 0, 1, 1, 1};
    for (int i = 0; i < 8; ++i) {
        if (i % 2) {
            // A worm is sitting on the plot while it has a show time and no removal time, so both
            // are set anew before each removal.
            plot.wormShowTime = gm->NowTime().Ticks();
            plot.wormMissTime = 0;
            EXPECT_EQ(g.RemoveWorm(), std::vector<int>{0});
        } else {
            g.WaterCutTime();
        }
        EXPECT_EQ(user().completeSignContinuityDay, expected[i]) << "action " << i + 1;
    }
    EXPECT_EQ(user().completeWaterOrWormNumDay, 8);
    EXPECT_EQ(user().waterDayNum, 4);
    EXPECT_EQ(user().wormDayNum, 4);
}

TEST_F(GardenTest, WateringSkipsWormyPlotsAndTheWormRollIsMadeOnce) {
    GardenDM& g = dm();
    const std::int64_t now = gm->NowTime().Ticks();
    // Three kinds of plot side by side: growing, growing with a worm, and unlocked but empty.
    g.curGround()[0] = GroundInfo{.isUnlcok = true, .plantSeed = 2, .plantTime = now};
    g.curGround()[1] = GroundInfo{.isUnlcok = true, .plantSeed = 3, .plantTime = now, .wormShowTime = now};
    g.curGround()[2] = GroundInfo{.isUnlcok = true};
    EXPECT_TRUE(g.CanWater());
    EXPECT_TRUE(g.CanWorm());
    EXPECT_EQ(g.HasEmptyGroud(), 2);
    g.WaterCutTime();
    // One watering adds 600 s to the growing plot; the plot with the worm gets nothing from the
    // same call.
    EXPECT_EQ(g.curGround()[0].waterCutTime, 600);
    EXPECT_EQ(g.curGround()[1].waterCutTime, 0);

    int worms = 0;
    // Each round uses a new plot outside the record. The bounds are wide because the roll is
    // random: 16 to 69 worms in 200 plantings pass.
    for (int i = 0; i < 200; ++i) {
        GroundInfo plot{.isUnlcok = true, .plantSeed = 1, .plantTime = now};
        g.RandShowWrom(plot);
        // The flag records that the roll was made even when no worm came. Without it, a second
        // call could not tell an unlucky roll from a missing one.
        EXPECT_TRUE(plot.isRandWorm);
        const std::int64_t shown = plot.wormShowTime;
        g.RandShowWrom(plot);
        EXPECT_EQ(plot.wormShowTime, shown) << "one roll per planting";
        worms += shown > 0;
    }
    EXPECT_GT(worms, 15);
    EXPECT_LT(worms, 70);
}

TEST_F(GardenTest, TheDayEndsAtMidnightOfTheServersZone) {
    GardenDM& g = dm();
    gm->dayZone.utcOffsetMinutes = 480;
    // The model was built on 5 March, so that day is already checked and 30 s of it remain.
    At(DateTime::FromParts(2026, 3, 5, 23, 59, 30));
    EXPECT_FLOAT_EQ(g.CheckOrderDayTime(), 30);
    At(DateTime::FromParts(2026, 3, 6, 0, 0, 5));
    // Five seconds into a day whose check has not run yet, the answer is a whole day and not the
    // 86395 s left on the clock.
    EXPECT_FLOAT_EQ(g.CheckOrderDayTime(), 86400) << "a day not yet checked";
}

TEST(GardenGrowth, TheGrowthClock) {
    const std::int64_t t0 = DateTime::FromParts(2026, 3, 5, 10, 0, 0).Ticks();
    struct Case {
        const char* what;
        GroundInfo plot;
        std::int64_t now;
        std::int64_t seconds;
        bool frozen;
    };
    // Growth is the time since planting, plus watering, less the time a worm sat. 300 + 600 gives
    // 900, so the result is not capped at the 600 s asked for. A worm present since 350 s holds
    // growth there at 400 s; one removed after 120 s leaves 500 - 120 = 380. A clock earlier than
    // the planting counts as full growth, 600.
    const Case cases[] = {
        {"watered once, 300 s in", {.plantSeed = 1, .plantTime = t0, .waterCutTime = 600}, t0 + 300 * kSecond, 900, false},
        {"worm sitting since 350 s", {.plantSeed = 1, .plantTime = t0, .wormShowTime = t0 + 350 * kSecond},
         t0 + 400 * kSecond, 350, true},
        {"worm removed after 120 s",
         {.plantSeed = 1, .plantTime = t0, .wormShowTime = t0 + 350 * kSecond, .wormMissTime = t0 + 470 * kSecond},
         t0 + 500 * kSecond, 380, false},
        {"clock before planting", {.plantSeed = 1, .plantTime = t0}, t0 - 60 * kSecond, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const garden::Growth g = garden::GrowthOf(c.plot, c.now, 600);
        EXPECT_EQ(g.seconds, c.seconds);
        EXPECT_EQ(g.frozen, c.frozen);
    }
    // 3725 s is 1 h, 2 min and 5 s, each part padded to two digits.
    EXPECT_EQ(garden::ClockText(3725), "01:02:05");
}

} // namespace
