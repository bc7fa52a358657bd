/*
 * Saves, reads back and compares the economy's records, mostly through text kept in
 * engine::Settings under "UserData" and "WechatData". The round trip saves a filled record and
 * checks both the stored text and the record read from it. Other tests plant text by hand before
 * calling ReadUserInfo or Instance, since a record is built from what the store holds at that
 * moment. Member names and their order are checked literally because they are the stored format.
 * Comparison, plot, price and name checks work on plain values without the store.
 */
#include "EconomyFixture.h"

#include "economy/record/JsonRead.h"
#include "economy/record/Sameness.h"
#include "economy/record/UserInfo.h"
#include "economy/record/WXResultUserInfo.h"
#include "economy/record/mStaticFunc.h"

using economy::GroundInfo;
using economy::GroundOrder;
using economy::UserInfo;

namespace {

// Every field away from its new-record value.
UserInfo FullRecord() {
    UserInfo u;
    u.inviteId = "inv-7";
    u.uid = "u-42";
    u.curLevelID = 37;
    u.orderTotalCountForCompleted = 4;
    u.orderTotalCount = 9;
    // The tick values here are past 2^53, so a trip through a double would lose the final digit:
    // at this size doubles are 128 apart and ...001 would come back as ...000. The differing last
    // digits, 1 to 5, also expose two time fields swapped on the way.
    u.lastCompleteOrderTime = 638'000'000'000'000'001LL;
    u.seedCodeNumDic.Set(3, 2);
    u.seedCodeNumDic.Set(1, 5);
    u.curGardenOrderDic.Set(2, GroundOrder{6, 1});
    u.nextGardenOrderDic.Set(4, GroundOrder{3, 0});
    GroundInfo plot{true, 2, 638'000'000'000'000'002LL, true, 638'000'000'000'000'003LL, 0, false, 600};
    u.mGroundDic.Set(0, plot);
    u.mGroundDic.Set(1, GroundInfo{true, 0, 0, false, 0, 0, true, 0});
    u.firstEnterGameDayTime = 638'000'000'000'000'004LL;
    u.orderDayNum = 2;
    u.wormDayNum = 3;
    u.waterDayNum = 4;
    u.freeWater = 1;
    u.orderRewardDayDic.Set(3, true);
    u.orderRewardDayDic.Set(6, false);
    u.clickTreeTimes = 7;
    u.treeCDTime = 638'000'000'000'000'005LL;
    u.treeRedPackgeDayNum = 2;
    u.goldNum = 12'345;
    u.redPackageNum = 6'789;
    u.boxRedPackageNum_cur = 350;
    u.boxRedPackageNum_before = 700;
    u.completeSignContinuityDay = 3;
    u.completeWaterOrWormNumDay = 5;
    u.spinNum = 8;
    u.toolsNumDic.Set(1, 2);
    u.toolsNumDic.Set(3, 1);
    u.enterGameTimes = 11;
    u.lastLvlShowSamllRedpackge = 30;
    u.signDayRewardList = {1, 3};
    u.inviteFirendNum = 2;
    u.loginGameContinueDay = 6;
    u.getFalseMoneyTimes = 3;
    u.falseMoneyNum = 199.99f;
    u.totalVideoNum = 14;
    return u;
}

std::vector<std::string> Keys(const engine::OrderedJson& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

} // namespace

TEST_F(EconomyTest, RoundTripThroughTheStoreKeepsEveryField) {
    const UserInfo full = FullRecord();
    full.SaveUserInfo(false);
    const std::string stored = engine::Settings::GetString("UserData");

    const UserInfo back = UserInfo::ReadUserInfo();
    // One comparison covers whatever ToJson writes, but a member that ToJson left out would be
    // absent from both dumps and go unnoticed, which is why some fields are also checked directly.
    EXPECT_EQ(back.ToJson().dump(), full.ToJson().dump());
    EXPECT_EQ(back.inviteId, "inv-7");
    EXPECT_EQ(back.uid, "u-42");
    EXPECT_EQ(back.lastCompleteOrderTime, 638'000'000'000'000'001LL);
    EXPECT_TRUE(back.mGroundDic.Find(0)->IsSame(*full.mGroundDic.Find(0)));
    EXPECT_EQ(back.falseMoneyNum, 199.99f);
    EXPECT_EQ(back.signDayRewardList, (std::vector<int>{1, 3}));
    // The trailing comma pins the number's full text: 199.99f widened to double would print as
    // 199.99000549316406 and fail here.
    EXPECT_NE(stored.find("\"falseMoneyNum\":199.99,"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"mGroundDic\":{\"mkeys\":[0,1],\"mvalues\":[{\"isUnlcok\":true,\"plantSeed\":2,"),
              std::string::npos)
        << stored;
}

TEST_F(EconomyTest, StoredMembersFollowTheFieldOrder) {
    const std::vector<std::string> expected{
        "inviteId", "uid", "curLevelID", "orderTotalCountForCompleted", "orderTotalCount", "lastCompleteOrderTime",
        "seedCodeNumDic", "curGardenOrderDic", "nextGardenOrderDic", "mGroundDic", "firstEnterGameDayTime",
        "orderDayNum", "wormDayNum", "waterDayNum", "freeWater", "orderRewardDayDic", "clickTreeTimes", "treeCDTime",
        "treeRedPackgeDayNum", "goldNum", "redPackageNum", "boxRedPackageNum_cur", "boxRedPackageNum_before",
        "completeSignContinuityDay", "completeWaterOrWormNumDay", "spinNum", "toolsNumDic", "enterGameTimes",
        "lastLvlShowSamllRedpackge", "signDayRewardList", "inviteFirendNum", "loginGameContinueDay",
        "getFalseMoneyTimes", "falseMoneyNum", "totalVideoNum"};
    // Comparing vectors makes a renamed, moved, added or dropped member fail. The spellings are
    // the keys of saved text, so correcting one in the code would make the old member count as
    // absent and fall back to its default.
    EXPECT_EQ(Keys(UserInfo{}.ToJson()), expected);
    EXPECT_EQ(Keys(UserInfo{}.ToJson()["toolsNumDic"]), (std::vector<std::string>{"mkeys", "mvalues"}));
    EXPECT_EQ(Keys(FullRecord().ToJson()["mGroundDic"]["mvalues"][0]),
              (std::vector<std::string>{"isUnlcok", "plantSeed", "plantTime", "isRandWorm", "wormShowTime",
                                        "wormMissTime", "isComplete", "waterCutTime"}));
}

TEST_F(EconomyTest, MissingTextGivesANewRecordAndAbsentMembersKeepDefaults) {
    const UserInfo fresh = UserInfo::ReadUserInfo();
    EXPECT_EQ(fresh.curLevelID, 1);
    EXPECT_EQ(fresh.goldNum, 0);
    EXPECT_TRUE(fresh.toolsNumDic.empty());

    engine::Settings::SetString("UserData", R"({"goldNum":5,"toolsNumDic":null})");
    const UserInfo partial = UserInfo::ReadUserInfo();
    // The 5 shows that the text was accepted: a null dictionary reads as an empty one and does not
    // make the whole record unreadable.
    EXPECT_EQ(partial.goldNum, 5);
    EXPECT_EQ(partial.curLevelID, 1);
    EXPECT_TRUE(partial.Has(economy::UserCollection::toolsNumDic)) << "the device record always has its collections";
}

TEST_F(EconomyTest, DictionaryRestoreIgnoresSurplusAndKeepsLaterDuplicates) {
    // Keys and values pair up by position and the longer array's tail is dropped. Here 3 has no
    // value and is skipped, while the second dictionary gives (4,1), (4,7), (2,3) and ignores 9,
    // leaving 4 with 7 and 2 with 3.
    engine::Settings::SetString("UserData", R"({"toolsNumDic":{"mkeys":[1,2,3],"mvalues":[10,20]},
        "seedCodeNumDic":{"mkeys":[4,4,2],"mvalues":[1,7,3,9]}})");
    const UserInfo u = UserInfo::ReadUserInfo();
    EXPECT_EQ(u.toolsNumDic.Count(), 2u);
    EXPECT_EQ(*u.toolsNumDic.Find(2), 20);
    EXPECT_FALSE(u.toolsNumDic.ContainsKey(3));
    EXPECT_EQ(u.seedCodeNumDic.Count(), 2u);
    EXPECT_EQ(*u.seedCodeNumDic.Find(4), 7);
    EXPECT_EQ(u.seedCodeNumDic.begin()->first, 4) << "a duplicate replaces in place";
}

TEST_F(EconomyTest, UnreadableTextIsBackedUpAndANewRecordStarts) {
    const char* cases[] = {"{not json", R"({"goldNum":"lots"})", R"({"curLevelID":1e300})", "[1,2]",
                           R"({"mGroundDic":{"mkeys":[0],"mvalues":[7]}})"};
    for (const char* text : cases) {
        // The backup key ends in the current ticks, so the clock moves on a second per case to
        // give the texts separate keys.
        SetNow(now_.AddSeconds(1));
        engine::Settings::SetString("UserData", text);
        const UserInfo u = UserInfo::ReadUserInfo();
        EXPECT_EQ(u.curLevelID, 1) << text;
        EXPECT_EQ(u.goldNum, 0) << text;
        const std::string key = std::string(UserInfo::kBackupKeyPrefix) + std::to_string(now_.Ticks());
        EXPECT_EQ(engine::Settings::GetString(key), text);
        EXPECT_EQ(engine::Settings::GetString("UserData"), text) << "nothing is overwritten until the next save";
    }
}

TEST_F(EconomyTest, InstanceReadsOnceAndSaveRunsTheUploadOnlyWhenAsked) {
    // The text has to be in place before the first Instance call, because later calls return the
    // same object without reading again.
    engine::Settings::SetString("UserData", R"({"curLevelID":12})");
    UserInfo& u = UserInfo::Instance();
    EXPECT_EQ(u.curLevelID, 12);
    EXPECT_EQ(&UserInfo::Instance(), &u);
    int uploads = 0;
    UserInfo::SetUploadHandler([&] { ++uploads; });
    u.goldNum = 77;
    u.SaveUserInfo(false);
    EXPECT_EQ(uploads, 0);
    u.SaveUserInfo(true);
    EXPECT_EQ(uploads, 1);
    // Drops the record in memory, so the 77 below has to come from the text written by the saves.
    // The reference u is not used after this.
    UserInfo::ResetInstanceForTests();
    EXPECT_EQ(UserInfo::Instance().goldNum, 77);
}

TEST(SamenessTest, CollectionsCompareByContent) {
    using economy::IsSame5;
    struct ListCase {
        std::vector<int> a, b;
        bool same;
    };
    // The first pair has equal length and the same distinct values but different repeats, and
    // still counts as the same; {1} against {1, 1} fails on length.
    const ListCase lists[] = {{{1, 1, 2}, {1, 2, 2}, true}, {{1, 2}, {2, 1}, true}, {{1, 2}, {1, 3}, false},
                              {{1}, {1, 1}, false},         {{}, {}, true}};
    for (const auto& c : lists) EXPECT_EQ(IsSame5(c.a, c.b), c.same);

    economy::Dictionary_Ser<int, int> a, b;
    a.Set(1, 5);
    a.Set(2, 6);
    b.Set(2, 6);
    b.Set(1, 5);
    EXPECT_TRUE(economy::IsSame(a, b)) << "order does not matter";
    b.Set(1, 4);
    EXPECT_FALSE(economy::IsSame(a, b));
    b.Set(1, 5);
    // Both sides agree again on keys 1 and 2; the extra key 3 holds 0, which must still differ
    // from having no such key.
    b.Set(3, 0);
    EXPECT_FALSE(economy::IsSame(a, b));

    economy::Dictionary_Ser<int, GroundOrder> o1, o2;
    o1.Set(1, GroundOrder{5, 2});
    o2.Set(1, GroundOrder{9, 2});
    EXPECT_TRUE(economy::IsSame2(o1, o2)) << "targets are not compared";
    o2.Set(1, GroundOrder{5, 3});
    EXPECT_FALSE(economy::IsSame2(o1, o2));

    economy::Dictionary_Ser<int, GroundInfo> g1, g2;
    g1.Set(0, GroundInfo{true, 1, 5, false, 0, 0, false, 0});
    g2 = g1;
    EXPECT_TRUE(economy::IsSame3(g1, g2));
    g2.Find(0)->waterCutTime = 600;
    EXPECT_FALSE(economy::IsSame3(g1, g2));

    economy::Dictionary_Ser<int, bool> f1, f2;
    f1.Set(3, true);
    f2.Set(3, false);
    EXPECT_FALSE(economy::IsSame1(f1, f2));
}

TEST(NestedRecordsTest, PlotResetKeepsTheUnlock) {
    GroundInfo g{true, 3, 10, true, 11, 12, true, 600};
    g.Reset();
    EXPECT_TRUE(g.IsSame(GroundInfo{true, 0, 0, false, 0, 0, false, 0}));
}

TEST(NestedRecordsTest, WithdrawalRecordReadsPriceTextAndCreationTime) {
    // POSIX zone strings count hours west of UTC, so CST-8 means UTC+8 and a creation time of 0
    // reads as 08:00 on 1 January 1970.
    SetTimeZone("CST-8");
    economy::MoneyWithdrawalRecord r;
    from_json(engine::Json::parse(R"({"typeId":2,"type":1,"price":"0.3","createAt":0})"), r);
    EXPECT_EQ(r.typeId, 2);
    EXPECT_EQ(r.price, "0.3");
    EXPECT_EQ(r.CreateTime(), economy::DateTime::FromParts(1970, 1, 1, 8));
    from_json(engine::Json::parse(R"({"price":20})"), r);
    EXPECT_EQ(r.price, "20");
}

TEST(StaticFuncTest, SimpleNameMasksAllButTheFirstCharacter) {
    using economy::mStaticFunc;
    EXPECT_EQ(mStaticFunc::SimpleName(""), "");
    EXPECT_EQ(mStaticFunc::SimpleName("A"), "A");
    // Length is counted in characters, not bytes: this single character takes three bytes in UTF-8
    // and must be neither cut nor masked. Longer names get exactly two stars, so names of two and
    // of four characters both become one character plus "**".
    EXPECT_EQ(mStaticFunc::SimpleName("张"), "张");
    EXPECT_EQ(mStaticFunc::SimpleName("ab"), "a**");
    EXPECT_EQ(mStaticFunc::SimpleName("张三丰四"), "张**");
}

TEST_F(EconomyTest, WechatIdentityIsStoredWithoutItsToken) {
    EXPECT_TRUE(economy::WXResultUserInfo::ReadWechatInfo().unionId.empty());
    economy::WXResultUserInfo w;
    w.success = true;
    w.accessToken = "secret-token";
    w.unionId = "union-1";
    w.userInfo.nickName = "小明";
    w.userInfo.iconUrl = "http://127.0.0.1/icon.png";
    w.SaveWechatInfo();
    const std::string stored = engine::Settings::GetString("WechatData");
    EXPECT_EQ(stored.find("secret-token"), std::string::npos);
    // rfind with position 0 tests for a prefix. The accessToken member stays in the text with an
    // empty value, so the layout is unchanged while the token is left out.
    EXPECT_EQ(stored.rfind(R"({"resultCode":0,"success":true,"errMsg":"","accessToken":"",)", 0), 0u) << stored;
    const auto back = economy::WXResultUserInfo::ReadWechatInfo();
    EXPECT_EQ(back.unionId, "union-1");
    EXPECT_EQ(back.userInfo.nickName, "小明");
    EXPECT_TRUE(back.accessToken.empty());

    engine::Settings::SetString("WechatData", R"({"accessToken":"old","unionId":"u2"})");
    EXPECT_TRUE(economy::WXResultUserInfo::ReadWechatInfo().accessToken.empty());
    engine::Settings::SetString("WechatData", "garbage");
    EXPECT_TRUE(economy::WXResultUserInfo::ReadWechatInfo().unionId.empty());
}
