// Every wire record writes what it reads, in its key order, through either JSON tree; defaults and
// the packaged tiers.
#include "protocol/Credits.h"
#include "protocol/Records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using protocol::Json;
using protocol::OrderedJson;

// Written, dumped, parsed as the other side's tree, read and written again: the same text.
// A carried JSON member (the login's gameData) keeps its order only through the ordered tree.
template <class R>
void ExpectRoundTrip(const R& r, bool carriesJson = false) {
    // Comparing text rather than trees makes key order part of the check, along with how numbers
    // are spelled.
    const std::string text = protocol::Write(r).dump();
    const R sorted = protocol::Read<R>(Json::parse(text));
    const R ordered = protocol::Read<R>(OrderedJson::parse(text));
    // The Json tree sorts its keys. A record's own members still come out in order, since Write
    // follows the schema, but JSON carried inside a record would come back sorted and differ from
    // the text.
    if (!carriesJson) {
        EXPECT_EQ(protocol::Write(sorted).dump(), text) << protocol::Schema<R>::name;
    }
    EXPECT_EQ(protocol::Write(ordered).dump(), text) << protocol::Schema<R>::name;
}

// A player with values in many members and in dictionaries of several value types, shared by the
// plain round trip and the login's gameData.
protocol::PlayerRecord SamplePlayer() {
    protocol::PlayerRecord u;
    u.inviteId = "inv";
    u.uid = "u-1";
    u.curLevelID = 42;
    // Far beyond 32 bits, so the member must stay a 64-bit integer all the way through.
    u.lastCompleteOrderTime = 638'000'000'000'000'000;
    // Key 3 goes in before key 1 on purpose for the round trip: entries keep insertion order, so a
    // dictionary that sorted its keys on reading would write different text.
    u.seedCodeNumDic.Set(3, 4);
    u.seedCodeNumDic.Set(1, 2);
    u.curGardenOrderDic.Set(2, {5, 1});
    u.mGroundDic.Set(0, {true, 2, 99, true, 5, 6, false, 600});
    u.orderRewardDayDic.Set(3, true);
    u.goldNum = 12345;
    u.signDayRewardList = {3, 7};
    u.falseMoneyNum = 12.34f;
    u.totalVideoNum = 9;
    return u;
}

TEST(Records, EveryRecordRoundTrips) {
    protocol::GameDataConfig data;
    data.moneyP = 100;
    data.moneyPo = {1};
    data.ga_GameKey = "k";
    data.delayShowCloseBtn = 2.5f;
    ExpectRoundTrip(data);
    protocol::GameADConfig ad;
    ad.t_inter_cd_interal = 7.25f;
    ExpectRoundTrip(ad);
    ExpectRoundTrip(protocol::GoldConfigDataArray{{{1, 0.3f, 1, 3000, 0}, {2, 1, 2, 10000, 3}}});
    ExpectRoundTrip(protocol::RedPackageConfigDataArray{{{2, 0.5f, 3, 5000, 3, 2, 1, 5, {3, 5, 8}}}});
    ExpectRoundTrip(protocol::FalseConfig{4, 19.99f});
    ExpectRoundTrip(protocol::MoneyWithdrawalRecord{1, protocol::kRedpackTier, "0.3", 1'700'000'000'000});
    ExpectRoundTrip(protocol::Record{"张**", 0.3, "1700000000000", 1, "http://icon"});
    ExpectRoundTrip(SamplePlayer());
    ExpectRoundTrip(protocol::LoginRequest{"u", "w", "名", "1.0", "a", "s", "c", true, "i", "dev1.x.y"});
    ExpectRoundTrip(protocol::LevelRequest{1, 20, "1.0"});
    // The extra object is optional, so the request is tried both with one and, on the next line,
    // with nullopt, where the key is left out and must read back as absent.
    ExpectRoundTrip(protocol::AddCoinRequest{"u", "w", "1.0", "s", "a", "c", false, 5, OrderedJson{{"ecpm", 12.5}}});
    ExpectRoundTrip(protocol::AddCoinRequest{"u", "w", "1.0", "s", "a", "c", false, 9, std::nullopt});
    ExpectRoundTrip(protocol::WithdrawalRequest{"u", "w", "1.0", "s", "a", "c", true, 2, 1, "A"});

    protocol::LoginAnswer login;
    login.time = "1700000000000";
    login.uid = "u";
    // gameData is carried as JSON, not as a typed member, which is why this round trip passes true
    // for carriesJson.
    login.gameData = protocol::Write(SamplePlayer());
    login.gameConfig = ad;
    login.gameDataConfig = data;
    login.findNewWithDraw = std::vector{protocol::MoneyWithdrawalRecord{1, 0, "0.3", 5}};
    login.token = "t";
    login.utcOffsetMinutes = -300;
    ExpectRoundTrip(login, true);
    // The sorted tree's gameData is checked by meaning instead. Reading it as a PlayerRecord finds
    // members by name, and writing that record restores the schema's order, so the sorting no
    // longer shows.
    const auto read = protocol::Read<protocol::LoginAnswer>(Json::parse(protocol::Write(login).dump()));
    EXPECT_EQ(protocol::Write(protocol::Read<protocol::PlayerRecord>(read.gameData)), protocol::Write(SamplePlayer()));

    protocol::AddCoinAnswer credit;
    credit.coinNum = 10;
    credit.addCoinNum = 3;
    credit.type = 7;
    // This list is the extra answer member of credit kind 7, so the sample keeps type and list
    // consistent with the credit table.
    credit.signDayRewardList = std::vector<std::int32_t>{3};
    credit.totalVideoNum = 4;
    ExpectRoundTrip(credit);
    ExpectRoundTrip(protocol::WithdrawalAnswer{1, 1, 12.9, true, 0, "", "", 5, std::vector<protocol::MoneyWithdrawalRecord>{{1, 1, "0.3", 5}}, 2});
    ExpectRoundTrip(protocol::ServerTimeAnswer{1'700'000'000'000});
    ExpectRoundTrip(protocol::MoneyConfigAnswer{protocol::PackagedRedpackTiers(), protocol::PackagedGoldTiers()});
    ExpectRoundTrip(protocol::AdRewardAnswer{true, 3});
}

TEST(Records, KeyOrderIsTheWireOrder) {
    const auto login = protocol::Write(protocol::LoginRequest{});
    EXPECT_EQ(protocol::FieldNames<protocol::LoginRequest>().back(), "authorization");
    // The whole text is compared, so adding, renaming or moving a member of the request fails
    // here. Empty texts and false are written out too, not skipped as defaults.
    EXPECT_EQ(login.dump(),
              R"({"uid":"","wechatId":"","wechatName":"","appVersion":"","sdkAndroidID":"","sdkUID":"","channel":"",)"
              R"("isNatureChannel":false,"iconUrl":"","authorization":""})");
    EXPECT_EQ(protocol::Write(protocol::AddCoinRequest{}).dump(),
              R"({"uid":"","wechatId":"","appVersion":"","sdkUID":"","sdkAndroidID":"","channel":"",)"
              R"("isNatureChannel":false,"type":0})")
        << "an absent extra object is left out";
    const auto player = protocol::FieldNames<protocol::PlayerRecord>();
    // An assertion, so that a wrong count stops the test before front and back are read from a
    // list that might be empty.
    ASSERT_EQ(player.size(), 35u);
    EXPECT_EQ(player.front(), "inviteId");
    EXPECT_EQ(player.back(), "totalVideoNum");
    const auto data = protocol::Write(protocol::GameDataConfig{});
    // Write returns a tree in schema order. A sorted one would put delayShowCloseBtn before
    // moneyP.
    EXPECT_EQ(data.begin().key(), "moneyP");
    EXPECT_EQ(data.size(), 31u);
    EXPECT_EQ(protocol::Write(protocol::GameADConfig{}).size(), 14u);
}

// These values are what a reader gets when a configuration omits a member, so changing one changes
// behaviour for every text that leaves it out.
TEST(Records, BuiltInDefaults) {
    const protocol::GameDataConfig d;
    EXPECT_EQ(d.moneyP, 10000);
    EXPECT_EQ(d.rewardRedpack_Video_Box_Max, 400);
    EXPECT_EQ(d.delayShowCloseBtn, 3.0f);
    EXPECT_TRUE(d.has200 && d.hasStep && d.isGuidTarget);
    EXPECT_TRUE(d.dailyRedpackMode());
    const protocol::GameADConfig a;
    EXPECT_EQ(a.t_inter_garder_lvl_delay, 1.5f);
    EXPECT_EQ(a.lvl_fullScreen, 8);
    // 1.5 is exact in binary, so float and double agree on it. The comma shows that the number
    // ends there.
    EXPECT_NE(a.ToJson().dump().find("\"t_inter_garder_lvl_delay\":1.5,"), std::string::npos);
    EXPECT_EQ(protocol::PlayerRecord{}.curLevelID, 1);
}

// A member has separate answers to separate questions: whether the server keeps it, whether a save
// uploads it and under what name, and whether the server stores the uploaded value. goldNum is
// kept but not uploaded, and mGroundDic is uploaded under another key, mGroundDics.
TEST(Records, PlayerFieldOwnership) {
    EXPECT_TRUE(protocol::FindPlayerField("goldNum")->serverKept());
    EXPECT_FALSE(protocol::FindPlayerField("goldNum")->uploaded());
    EXPECT_EQ(protocol::FindPlayerField("mGroundDic")->uploadName(), "mGroundDics");
    EXPECT_EQ(protocol::FindPlayerField("falseMoneyNum")->uploadName(), "falseMoneyNum");
    EXPECT_TRUE(protocol::ServerStoresFromSave("wormDayNum"));
    EXPECT_FALSE(protocol::ServerStoresFromSave("totalVideoNum")) << "uploaded, but the server counts it";
    EXPECT_FALSE(protocol::ServerStoresFromSave("signDayRewardList"));
    EXPECT_FALSE(protocol::ServerStoresFromSave("treeCDTime"));
    int uploaded = 0;
    // Each true adds one to the count. A new uploaded member changes the total, so the number here
    // has to be updated deliberately.
    for (const auto& f : protocol::PlayerFields()) uploaded += f.uploaded();
    EXPECT_EQ(uploaded, 24) << "18 values and 6 dictionaries";
}

TEST(Records, PackagedTiers) {
    const auto gold = protocol::PackagedGoldTiers();
    const auto red = protocol::PackagedRedpackTiers();
    // Both lists must have entries before front and back are used below, since calling those on an
    // empty vector is undefined.
    ASSERT_FALSE(gold.list.empty());
    ASSERT_FALSE(red.list.empty());
    // The screens label a 0.3-yuan tier for new players and a tier of 100 yuan or more "once only".
    EXPECT_EQ(gold.list.front().price, 0.3f);
    // Comparing with 0.3f, not 0.3, is needed: the float widened to double isn't equal to the
    // double 0.3.
    EXPECT_EQ(red.list.front().price, 0.3f);
    EXPECT_EQ(red.list.front().times, 1);
    EXPECT_GE(red.list.back().price, 100.0f);
    EXPECT_EQ(red.list.back().times, 1);
    // Ids run from 1 without gaps, in list order, so the tier at index 0 has id 1. Inserting a
    // tier in the middle means renumbering those after it.
    for (std::size_t i = 0; i < gold.list.size(); ++i) EXPECT_EQ(gold.list[i].id, static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < red.list.size(); ++i) EXPECT_EQ(red.list[i].id, static_cast<int>(i) + 1);
    // With unknown members rejected, a misspelled key in the packaged text throws. By default it
    // would be ignored, and the intended member would silently keep its default.
    EXPECT_NO_THROW(protocol::Read<protocol::GoldConfigDataArray>(Json::parse(protocol::PackagedGoldConfigText()),
                                                                  {.rejectUnknown = true}));
}

TEST(Records, NegativeTierValuesAreRefused) {
    EXPECT_THROW(protocol::Read<protocol::GoldConfig>(Json::parse(R"({"id":1,"times":-1})")), protocol::WireError);
    // The check reaches into lists: the first element is fine and the second is negative, which is
    // enough to refuse the record.
    EXPECT_THROW(protocol::Read<protocol::RedPackageConfig>(Json::parse(R"({"id":1,"videoNumList":[1,-1]})")),
                 protocol::WireError);
    EXPECT_THROW(protocol::Read<protocol::FalseConfig>(Json::parse(R"({"price":-5})")), protocol::WireError);
    // The sign rule belongs to particular members, not to integers as such, so an id of -1 reads
    // without error.
    EXPECT_NO_THROW(protocol::Read<protocol::GoldConfig>(Json::parse(R"({"id":-1})"))) << "ids are labels";
}

} // namespace
