/*
 * Checks how a player record takes in the server's copy, how copies separate from their source,
 * and what a change of day does to the counters. For a merge, JSON becomes a UserInfo that
 * remembers which collections the text held; ReadServerUserInfo then writes it into the UserInfo
 * singleton and saves the result. The day tests need no fixture: they hand CheckNewDay a local
 * record and an explicit time and read back the returned DayChange and the changed fields.
 */
#include "EconomyFixture.h"

#include "economy/record/DayRollover.h"
#include "economy/record/UserInfo.h"

using economy::DateTime;
using economy::DayChange;
using economy::UserCollection;
using economy::UserInfo;

TEST_F(EconomyTest, MergeOverwritesScalarsAndReplacesOnlyChangedCollections) {
    // A reference to the singleton, so the expectations after each merge read the merged state
    // without fetching it again.
    UserInfo& local = UserInfo::Instance();
    local.uid = "local-uid";
    local.inviteId = "local-invite";
    local.goldNum = 5;
    local.toolsNumDic.Set(1, 3);
    local.seedCodeNumDic.Set(2, 4);
    local.signDayRewardList = {1, 3};

    // The server's text lacks the boosters and sends the seeds in another order.
    const UserInfo server = UserInfo::FromJson(engine::Json::parse(R"({
        "uid":"server-uid","inviteId":"server-invite","curLevelID":9,"goldNum":300,"falseMoneyNum":12.5,
        "seedCodeNumDic":{"mkeys":[2],"mvalues":[4]},
        "mGroundDic":{"mkeys":[0],"mvalues":[{"isUnlcok":true}]},
        "signDayRewardList":[3,1]})"));
    // Absent and empty are different states: the merge leaves an absent collection alone, so the
    // record must remember that the text had no such key.
    EXPECT_FALSE(server.Has(UserCollection::toolsNumDic));
    const UserInfo copy = server.Copy();
    EXPECT_FALSE(copy.Has(UserCollection::toolsNumDic)) << "a copy keeps the absence";

    UserInfo::ReadServerUserInfo(copy);
    EXPECT_EQ(local.curLevelID, 9);
    EXPECT_EQ(local.goldNum, 300);
    EXPECT_EQ(local.falseMoneyNum, 12.5f);
    // The server sent its own uid and inviteId, yet the local identity stays; Copy had already
    // dropped both.
    EXPECT_EQ(local.uid, "local-uid");
    EXPECT_EQ(local.inviteId, "local-invite");
    EXPECT_EQ(*local.toolsNumDic.Find(1), 3) << "absent on the server: boosters untouched";
    EXPECT_TRUE(local.mGroundDic.Find(0)->isUnlcok);
    // The comparison ignores order: the server's 3, 1 counts as equal to 1, 3, so the local vector
    // keeps its own order.
    EXPECT_EQ(local.signDayRewardList, (std::vector<int>{1, 3})) << "same by content: not replaced";
    EXPECT_NE(engine::Settings::GetString("UserData").find("\"goldNum\":300"), std::string::npos) << "saved locally";

    // A record built in code, unlike parsed text with a missing key, counts its collections as
    // present. Its boosters therefore replace the local ones whole: key 1 is gone and key 2 holds
    // 8.
    UserInfo differs;
    differs.toolsNumDic.Set(2, 8);
    UserInfo::ReadServerUserInfo(differs);
    EXPECT_FALSE(local.toolsNumDic.ContainsKey(1));
    EXPECT_EQ(*local.toolsNumDic.Find(2), 8);
}

TEST_F(EconomyTest, MergeDoesNotRunTheUpload) {
    int uploads = 0;
    UserInfo::SetUploadHandler([&] { ++uploads; });
    // A merge saves the record, but that save must not call the upload handler, or data just
    // received would be sent straight back.
    UserInfo::ReadServerUserInfo(UserInfo{});
    EXPECT_EQ(uploads, 0);
}

TEST(UserInfoCopyTest, CopyIsIndependentAndLeavesTheIdentity) {
    UserInfo a;
    a.uid = "u";
    a.inviteId = "i";
    a.goldNum = 10;
    a.curGardenOrderDic.Set(1, economy::GroundOrder{5, 1});
    a.signDayRewardList = {1};
    UserInfo b = a.Copy();
    EXPECT_TRUE(b.uid.empty());
    EXPECT_TRUE(b.inviteId.empty());
    EXPECT_EQ(b.goldNum, 10);
    // Find returns a pointer into the copy's own dictionary. Writing 4 through it must leave the
    // source at 1, which a shallow copy would not.
    b.curGardenOrderDic.Find(1)->completeNum = 4;
    b.signDayRewardList.push_back(3);
    EXPECT_EQ(a.curGardenOrderDic.Find(1)->completeNum, 1);
    EXPECT_EQ(a.signDayRewardList.size(), 1u);
}

namespace {

// Builds a record with non-zero counters, so that each reset, move or kept value shows. The box
// amounts differ on purpose: after a rollover 350 means overwritten, while 1349 would mean added.
UserInfo DayRecord(DateTime stored) {
    UserInfo u;
    u.firstEnterGameDayTime = stored.Ticks();
    u.wormDayNum = 4;
    u.waterDayNum = 5;
    u.treeRedPackgeDayNum = 3;
    u.orderRewardDayDic.Set(3, true);
    u.boxRedPackageNum_cur = 350;
    u.boxRedPackageNum_before = 999;
    u.completeSignContinuityDay = 4;
    u.completeWaterOrWormNumDay = 6;
    u.loginGameContinueDay = 2;
    return u;
}

} // namespace

TEST(DayRolloverTest, FirstCheckOnlyRecordsTheDay) {
    UserInfo u;
    u.wormDayNum = 4;
    const DateTime now = DateTime::FromParts(2026, 3, 5, 10);
    // The record has no stored day yet, so the check stores the current ticks and leaves the
    // counters alone, even wormDayNum at 4.
    EXPECT_EQ(economy::CheckNewDay(u, now, {}, 6), DayChange::FirstDay);
    EXPECT_EQ(u.firstEnterGameDayTime, now.Ticks());
    EXPECT_EQ(u.wormDayNum, 4);
}

TEST(DayRolloverTest, NextDayResetsTheDailyCountersAndGrowsTheStreak) {
    const DateTime stored = DateTime::FromParts(2026, 3, 5, 10);
    const DateTime now = DateTime::FromParts(2026, 3, 7, 9);  // 47 hours: a gap of one whole day
    UserInfo u = DayRecord(stored);
    bool gardenRan = false;
    // The callback runs in the middle of the rollover: the new day is already stored, but the
    // counters still hold yesterday's values. Garden steps that read those values depend on this
    // order.
    EXPECT_EQ(economy::CheckNewDay(u, now, {}, 6,
                                   [&] {
                                       gardenRan = true;
                                       EXPECT_EQ(u.firstEnterGameDayTime, now.Ticks());
                                       EXPECT_EQ(u.wormDayNum, 4) << "garden steps run before the resets";
                                   }),
              DayChange::NewDay);
    EXPECT_TRUE(gardenRan);
    EXPECT_EQ(u.wormDayNum, 0);
    EXPECT_EQ(u.waterDayNum, 0);
    EXPECT_EQ(u.treeRedPackgeDayNum, 0);
    EXPECT_TRUE(u.orderRewardDayDic.empty());
    EXPECT_EQ(u.boxRedPackageNum_before, 350) << "overwritten, not added";
    EXPECT_EQ(u.boxRedPackageNum_cur, 0);
    // A gap of one whole day extends the login streak, from 2 to 3.
    EXPECT_EQ(u.loginGameContinueDay, 3);
    EXPECT_EQ(u.completeSignContinuityDay, 4) << "yesterday's task was done (6 of 6)";
    EXPECT_EQ(u.completeWaterOrWormNumDay, 0);

    UserInfo lazy = DayRecord(stored);
    // One short of the required 6 breaks the check-in streak, while the login streak, which does
    // not depend on the task, still grows.
    lazy.completeWaterOrWormNumDay = 5;
    economy::CheckNewDay(lazy, now, {}, 6);
    EXPECT_EQ(lazy.completeSignContinuityDay, 0);
    EXPECT_EQ(lazy.loginGameContinueDay, 3);
}

TEST(DayRolloverTest, LongGapResetsTheCheckInButNotTheLoginStreak) {
    UserInfo u = DayRecord(DateTime::FromParts(2026, 3, 5, 10));
    // 73 hours make three whole days. The check-in streak falls to 0 although the task was done 6
    // of 6; the login streak neither grows nor resets and stays at 2.
    EXPECT_EQ(economy::CheckNewDay(u, DateTime::FromParts(2026, 3, 8, 11), {}, 6), DayChange::NewDay);
    EXPECT_EQ(u.completeSignContinuityDay, 0);
    EXPECT_EQ(u.loginGameContinueDay, 2);
}

TEST(DayRolloverTest, SameMonthAndDayIsTheSameDayWhateverTheYear) {
    UserInfo u = DayRecord(DateTime::FromParts(2026, 3, 5, 10));
    EXPECT_EQ(economy::CheckNewDay(u, DateTime::FromParts(2026, 3, 5, 23, 59), {}, 6), DayChange::SameDay);
    // Exactly one year later only the year differs, so nothing is reset: month and day alone
    // decide.
    EXPECT_EQ(economy::CheckNewDay(u, DateTime::FromParts(2027, 3, 5, 8), {}, 6), DayChange::SameDay);
    EXPECT_EQ(u.wormDayNum, 4);
    EXPECT_EQ(u.boxRedPackageNum_cur, 350);
}
