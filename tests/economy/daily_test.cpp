// The daily features' models: check-in collection rules, the wheel's draw and payment, the save box's
// amounts, its collection (and what a failed credit leaves) and the day rollover that fills it.
#include "ControllerFixture.h"

#include "economy/daily/SaveBoxDM.h"
#include "economy/daily/SignDM.h"
#include "economy/daily/SpinDM.h"
#include "engine/util/Json.h"

#include <set>

using economy::DateTime;
using economy::UserInfo;

namespace {

// Adds shorthands to the controller fixture for the shared player record, the data models and the
// oldest waiting credit request.
class DailyTest : public ControllerTest {
protected:
    UserInfo& u() { return UserInfo::Instance(); }
    template <class T>
    T& model() {
        // The manager hands out the model by its type, and the reference lets a test change the
        // record and then ask the same model again.
        return shell::DataModelManager::Instance().GetDataModel<T>();
    }
    // The extra object of the credit request waiting at the front.
    engine::OrderedJson pendingExtra() { return links->credits->coins.front().request.json.value_or(engine::OrderedJson()); }
    // Needs a credit request in the queue: front() on an empty container is undefined, so call it
    // after the action that sends one and before AnswerCoin.
    int pendingKind() { return links->credits->coins.front().request.type; }
};

TEST_F(DailyTest, StreakThreeMakesTheFirstRewardCollectableAndCollectingRecordsItsThreshold) {
    auto& sign = model<economy::SignDM>();
    // The first threshold is 3 and is inclusive: a streak of 2 opens nothing, 3 does.
    u().completeSignContinuityDay = 2;
    EXPECT_FALSE(sign.HasCanCollect());
    u().completeSignContinuityDay = 3;
    EXPECT_TRUE(sign.HasCanCollect());
    EXPECT_FALSE(sign.IsCollected(0));

    std::optional<bool> paid;
    // Two numberings meet here. The request carries the reward's index, 0, while the player record
    // keeps its threshold, 3, and IsCollected(0) has to translate one into the other.
    sign.AddReward(0, [&](bool ok) { paid = ok; });
    // Recorded at once, by its threshold, before the server answers.
    EXPECT_EQ(u().signDayRewardList, std::vector<int>{3});
    EXPECT_TRUE(sign.IsCollected(0));
    EXPECT_FALSE(sign.HasCanCollect());
    EXPECT_EQ(pendingKind(), 7);
    EXPECT_EQ(pendingExtra(), (engine::OrderedJson{{"index", 0}}));

    links->credits->AnswerCoin(true, R"({"type":7,"coinNum":10000,"addCoinNum":10000,"signDayRewardList":[3]})");
    ASSERT_EQ(links->views->rewards.size(), 1u);
    EXPECT_EQ(links->views->rewards[0].title, 2);
    // Runs the reward screen's take callback by hand; the caller's result and the balance are
    // checked after it.
    links->views->rewards[0].take();
    EXPECT_EQ(paid, true);
    EXPECT_EQ(u().redPackageNum, 10000);
    const auto& e = links->adverts->events.back();
    EXPECT_EQ(e.name, "clock_on");
    EXPECT_EQ(e.strings.at("activity_state"), "打卡成功");
    // The event reports the threshold, 3, not the index 0 that went to the server.
    EXPECT_EQ(e.ints.at("level_number"), 3);
    EXPECT_EQ(e.ints.at("packet_money"), 10000);
}

TEST_F(DailyTest, ARefusedCheckInKeepsTheThresholdUntilTheServersListReplacesIt) {
    auto& sign = model<economy::SignDM>();
    // A streak of 200 is past the threshold of index 9, which is 150, so that reward counts as
    // reached.
    u().completeSignContinuityDay = 200;
    std::optional<bool> paid;
    sign.AddReward(9, [&](bool ok) { paid = ok; });
    // A refusal does not undo the early record: 150 stays in the list although nothing was paid.
    links->credits->AnswerCoin(false);
    EXPECT_EQ(paid, false);
    EXPECT_EQ(u().signDayRewardList, std::vector<int>{150});
    // The next kind-7 answer carries the server's own list.
    sign.AddReward(1);
    // The server's list replaces the local one whole. 150 disappears with it, so index 9 can be
    // collected again, and index 0 is open too because 3 is not listed.
    links->credits->AnswerCoin(true, R"({"type":7,"coinNum":30000,"addCoinNum":30000,"signDayRewardList":[7]})");
    EXPECT_EQ(u().signDayRewardList, std::vector<int>{7});
    EXPECT_FALSE(sign.IsCollected(9));
    EXPECT_TRUE(sign.HasCanCollect());
}

TEST_F(DailyTest, TheDrawWalksTheWeights) {
    struct Case {
        int r, slot;
    };
    // The rows sit on both sides of each boundary. The running sums are 2, 4, 19, 39, 72 and 100,
    // and a draw takes the first slot whose sum exceeds it: 18 is below 19 and gives slot 2, while
    // 19 is not and gives slot 3. A draw of 100 lies beyond the last sum and falls back to slot 1.
    for (const Case c : {Case{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {18, 2}, {19, 3}, {38, 3}, {39, 4}, {71, 4}, {72, 5},
                         {99, 5}, {100, 1}})
        EXPECT_EQ(economy::SpinDM::IndexForDraw(c.r), c.slot) << "r = " << c.r;
    EXPECT_EQ(economy::SpinDM::WeightSum(), 100);
}

TEST_F(DailyTest, TheFirstSpinOfTheDayLandsOnTheThousandCouponSlotOnlyWhileFreeSpinsExist) {
    auto& spin = model<economy::SpinDM>();
    u().spinNum = 0;
    // Drawing does not use up the forced spin: spinNum stays 0, so twenty draws in a row give slot
    // 1.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(spin.RandIndex(), 1);
    EXPECT_TRUE(spin.IsForcedFirstSpin());
    // spinNum is still 0, so the missing free spins alone lift the rule.
    gm->dataConfig.spinNumFree = 0;
    EXPECT_FALSE(spin.IsForcedFirstSpin());
    std::set<int> drawn;
    // Slots 2 to 5 weigh 15 to 33 out of 100, so the chance that one of them misses all 400 draws
    // is negligible and the check holds without a fixed seed.
    for (int i = 0; i < 400; ++i) drawn.insert(spin.RandIndex());
    EXPECT_GT(drawn.size(), 3u);  // by weight: the common slots all come up
}

TEST_F(DailyTest, ASpinPaysTheSlotsCurrencyAndTakesTheServersSpinCount) {
    auto& spin = model<economy::SpinDM>();
    std::vector<bool> results;
    // The slot decides the currency: slot 0 sends kind 2 and its reward lands in goldNum, while
    // slot 3 below sends kind 3.
    spin.SpinSuccess(0, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(pendingKind(), 2);
    EXPECT_EQ(pendingExtra(), (engine::OrderedJson{{"index", 0}}));
    links->credits->AnswerCoin(true, R"({"type":2,"coinNum":1500,"addCoinNum":1500,"spinNum":2})");
    ASSERT_EQ(links->views->rewards.size(), 1u);
    links->views->rewards[0].take();
    EXPECT_EQ(u().spinNum, 2);
    EXPECT_EQ(u().goldNum, 1500);

    spin.SpinSuccess(3, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(pendingKind(), 3);
    // A failed credit pays nothing and leaves the count.
    links->credits->AnswerCoin(false);
    // The false arrives straight from the failed answer, with no reward screen to take first.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(u().spinNum, 2);
    EXPECT_EQ(u().redPackageNum, 0);
    EXPECT_EQ(links->adverts->events.back().name, "pop_click");  // no "获得奖励" for the failed spin
}

TEST_F(DailyTest, SaveBoxAmountsAndYuanText) {
    auto& box = model<economy::SaveBoxDM>();
    struct Case {
        int before, cur, shown;
        bool can;
        const char* yuan;
    };
    // The shown amount is both days together, 1200 + 300 = 1500, but today's coupons alone cannot
    // be collected: 750 with nothing from before gives false. The text divides by 10000 and rounds
    // to two decimals, so 750 becomes 0.08 and 25000 becomes 2.50; zero is written without
    // decimals.
    for (const Case c : {Case{0, 750, 750, false, "0.08元"}, {0, 0, 0, false, "0元"}, {1200, 300, 1500, true, "0.15元"},
                         {25000, 0, 25000, true, "2.50元"}}) {
        u().boxRedPackageNum_before = c.before;
        u().boxRedPackageNum_cur = c.cur;
        EXPECT_EQ(box.ShownAmount(), c.shown);
        EXPECT_EQ(box.CanCollect(), c.can);
        EXPECT_EQ(box.YuanText(), c.yuan);
    }
}

TEST_F(DailyTest, CollectingSendsThePreviousDayAndLeavesToday) {
    auto& box = model<economy::SaveBoxDM>();
    u().boxRedPackageNum_before = 1200;
    u().boxRedPackageNum_cur = 300;
    std::optional<bool> paid;
    box.Collect([&](bool ok) { paid = ok; });
    EXPECT_EQ(pendingKind(), 4);
    // Only the previous day's 1200 is sent; the 300 gathered today are not part of the request.
    EXPECT_EQ(pendingExtra(), (engine::OrderedJson{{"num", 1200}}));
    // The box is emptied while the credit still waits, so the same 1200 cannot be collected a
    // second time before the answer.
    EXPECT_EQ(u().boxRedPackageNum_before, 0);
    // Saved before the credit is sent.
    EXPECT_EQ(UserInfo::ReadUserInfo().boxRedPackageNum_before, 0);
    links->credits->AnswerCoin(true, R"({"type":4,"coinNum":1200,"addCoinNum":1200})");
    links->views->rewards.at(0).take();
    EXPECT_EQ(paid, true);
    EXPECT_EQ(u().boxRedPackageNum_before, 0);
    EXPECT_EQ(u().boxRedPackageNum_cur, 300);
    EXPECT_EQ(u().redPackageNum, 1200);
}

TEST_F(DailyTest, AFailedOrRefusedBoxCreditKeepsTheCouponsCollectable) {
    auto& box = model<economy::SaveBoxDM>();
    u().boxRedPackageNum_before = 1200;
    std::optional<bool> paid;
    box.Collect([&](bool ok) { paid = ok; });
    links->credits->AnswerCoin(false);
    EXPECT_EQ(paid, false);
    // A failed credit puts the 1200 back, in memory and in the saved record, so a restart does not
    // lose them.
    EXPECT_EQ(u().boxRedPackageNum_before, 1200);
    EXPECT_EQ(UserInfo::ReadUserInfo().boxRedPackageNum_before, 1200);
    // Refused at once because another coupon credit is in flight.
    gm->AddRedpack(5, nullptr);
    // Cleared so that the false below must come from the second attempt. No answer is delivered
    // for it, which shows that the refusal happens inside Collect.
    paid.reset();
    box.Collect([&](bool ok) { paid = ok; });
    EXPECT_EQ(paid, false);
    EXPECT_TRUE(box.CanCollect());
    EXPECT_EQ(u().boxRedPackageNum_before, 1200);
}

TEST_F(DailyTest, RolloversFillTheBoxAndASecondOneLosesTheOlderBox) {
    // The rollover check reads the controller's clock, so moving the server time is how the test
    // changes the day.
    gm->SetServerTime(DateTime::FromParts(2026, 3, 5, 10, 0, 0));
    EXPECT_EQ(economy::CheckDailyRollover(), economy::DayChange::FirstDay);
    u().boxRedPackageNum_cur = 700;
    gm->SetServerTime(DateTime::FromParts(2026, 3, 6, 9, 0, 0));
    EXPECT_EQ(economy::CheckDailyRollover(), economy::DayChange::NewDay);
    // The day's 700 move to the collectable side and the current side restarts at 0.
    EXPECT_EQ(u().boxRedPackageNum_before, 700);
    EXPECT_EQ(u().boxRedPackageNum_cur, 0);
    EXPECT_EQ(economy::CheckDailyRollover(), economy::DayChange::SameDay);
    u().boxRedPackageNum_cur = 350;
    gm->SetServerTime(DateTime::FromParts(2026, 3, 7, 9, 0, 0));
    EXPECT_EQ(economy::CheckDailyRollover(), economy::DayChange::NewDay);
    // The uncollected 700 are overwritten: the box holds 350, not 1050.
    EXPECT_EQ(u().boxRedPackageNum_before, 350);
    // Saved with the new day.
    EXPECT_EQ(UserInfo::ReadUserInfo().boxRedPackageNum_before, 350);
}

TEST_F(DailyTest, AMissedDayResetsTheStreakButKeepsCollectedRewards) {
    auto& sign = model<economy::SignDM>();
    gm->SetServerTime(DateTime::FromParts(2026, 3, 5, 10, 0, 0));
    // The first check only stores the day; without it the later one would have no earlier date to
    // measure from.
    economy::CheckDailyRollover();
    u().completeSignContinuityDay = 7;
    u().signDayRewardList = {3, 7};
    // 72 hours after the stored day, so a day in between was missed and the streak drops to 0.
    gm->SetServerTime(DateTime::FromParts(2026, 3, 8, 10, 0, 0));
    EXPECT_EQ(economy::CheckDailyRollover(), economy::DayChange::NewDay);
    EXPECT_EQ(u().completeSignContinuityDay, 0);
    EXPECT_TRUE(sign.IsCollected(0));
    EXPECT_TRUE(sign.IsCollected(1));
    // With the streak at 0 no threshold is reached, whatever the collected list says.
    EXPECT_FALSE(sign.HasCanCollect());
}

} // namespace
