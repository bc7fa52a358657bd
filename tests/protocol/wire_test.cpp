// The two sides against each other: every record the server writes reads on the client to the
// same text, and the client's records pass the server's strict readers unchanged.
#include "config/GameRecords.h"
#include "economy/PlayerState.h"
#include "economy/config/GameConfigs.h"
#include "economy/config/TierConfigs.h"
#include "economy/record/NestedRecords.h"
#include "economy/record/UserInfo.h"
#include "net/Messages.h"
#include "economy/controller/Record.h"
#include "protocol/Names.h"

#include <gtest/gtest.h>

namespace {

namespace srv = popgrove::server;
using engine::Json;
using engine::OrderedJson;

// Goes from the server's parts to text, through the client's typed record and back to text.
// Comparing the dumps rather than parsed values makes member order and number formatting part of
// the contract, so a field moved on one side breaks this.
TEST(Wire, ServerPlayerRecordReadsIdenticallyOnTheClient) {
    srv::PlayerRow row;
    row.uid = "u-9";
    row.inviteId = "inv-9";
    row.curLevelID = 7;
    row.gold = 1234;
    row.redpack = 5678;
    srv::Counters c;
    c.signList = {3, 7};
    c.totalVideoNum = 4;
    c.spinNum = 2;
    c.enterGameTimes = 11;
    srv::ojson client = srv::defaultClientData();
    client["wormDayNum"] = 3;
    client["falseMoneyNum"] = 12.5;
    // A dictionary travels as two parallel arrays: mkeys[i] belongs to mvalues[i], here for keys 0
    // and 1.
    client["mGroundDic"] = srv::ojson::parse(
        R"({"mkeys":[0,1],"mvalues":[{"isUnlcok":true,"plantSeed":2,"plantTime":5,"isRandWorm":false,)"
        R"("wormShowTime":0,"wormMissTime":0,"isComplete":false,"waterCutTime":600},)"
        R"({"isUnlcok":false,"plantSeed":0,"plantTime":0,"isRandWorm":false,"wormShowTime":0,"wormMissTime":0,)"
        R"("isComplete":false,"waterCutTime":0}]})");
    const std::string written = srv::buildUserInfo(row, c, client, 480).dump();
    const auto read = economy::UserInfo::FromJson(Json::parse(written));
    EXPECT_EQ(read.ToJson().dump(), written);
    // Equal text could also come from values read into the wrong members and written back the same
    // way; these check that they land where the game reads them.
    EXPECT_EQ(read.goldNum, 1234);
    EXPECT_EQ(read.totalVideoNum, 4);
    EXPECT_EQ(read.mGroundDic.Count(), 2u);
}

TEST(Wire, ClientPlayerRecordKeepsTheServersShape) {
    economy::UserInfo u;
    u.wormDayNum = 2;
    u.toolsNumDic.Set(1, 3);
    // The client-kept members of the client's stored form are exactly what the server stores.
    const OrderedJson stored = u.ToJson();
    srv::ojson kept = srv::ojson::object();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (protocol::ServerStoresFromSave(it.key())) kept[it.key()] = it.value();
    const srv::ojson defaults = srv::defaultClientData();
    // This has to stop the test: the loop below moves both iterators together and would run past
    // the end of defaults if kept were longer.
    ASSERT_EQ(kept.size(), defaults.size());
    auto d = defaults.begin();
    for (auto it = kept.begin(); it != kept.end(); ++it, ++d) EXPECT_EQ(it.key(), d.key());
    // The strict reader must hand the kept members back as they were, with none dropped or
    // changed.
    EXPECT_EQ(srv::parseClientData(kept.dump()), kept);
}

TEST(Wire, ConfigurationRecordsBothWays) {
    // Server defaults and tiers, read by the client.
    const srv::ojson data = srv::defaultGameDataConfig();
    EXPECT_EQ(economy::GameDataConfig::FromJson(Json::parse(data.dump())).ToJson(), data);
    const srv::ojson ad = srv::defaultGameADConfig();
    EXPECT_EQ(economy::GameADConfig::FromJson(Json::parse(ad.dump())).ToJson(), ad);
    const srv::ojson gold = srv::tierArray(srv::defaultGoldTiers());
    EXPECT_EQ(OrderedJson(Json::parse(gold.dump()).get<economy::GoldConfigDataArray>()), gold);
    const srv::ojson red = srv::tierArray(srv::defaultRedTiers());
    EXPECT_EQ(OrderedJson(Json::parse(red.dump()).get<economy::RedPackageConfigDataArray>()), red);
    const std::vector<protocol::FalseConfig> ladder{{1, 50}, {2, 0.5f}};
    // 0.5f is exact in binary, so plain equality is enough; index 1 is the second entry.
    EXPECT_EQ(economy::FalseConfigListFromJson(Json::parse(protocol::WriteList(ladder).dump())).at(1).price, 0.5f);

    // The client's records pass the server's settings readers, which refuse unknown members.
    economy::GameDataConfig mine;
    mine.moneyP = 100;
    srv::ojson record = srv::defaultGameDataConfig();
    // Changes record in place. Equality with the client's record afterwards shows that the changed
    // moneyP was taken over and the rest already agreed.
    srv::overrideGameDataConfig(record, mine.ToJson(), "gameDataConfig");
    EXPECT_EQ(record, mine.ToJson());
    economy::GoldConfig tier{3, 5, 2, 50000, 10};
    EXPECT_EQ(protocol::Write(srv::goldFromJson(protocol::Write(tier))), protocol::Write(tier));
    // A refused setting ends in an exception instead of being skipped.
    EXPECT_THROW(srv::overrideGameADConfig(record, srv::ojson{{"p_inter_view_show", "30"}}, "gameConfig"),
                 std::runtime_error);
}

TEST(Wire, WithdrawalAndTickerRecords) {
    // The price goes as text and the time as a whole number of milliseconds; the ticker record
    // below carries its time as text.
    const protocol::MoneyWithdrawalRecord server{2, protocol::kGoldTier, srv::priceText(0.3), 1'767'225'600'000};
    economy::MoneyWithdrawalRecord client;
    from_json(Json::parse(protocol::Write(server).dump()), client);
    // The client type derives from the shared one. The cast picks the shared writer, so both sides
    // are written by the same code and differ just where their values do.
    EXPECT_EQ(protocol::Write(static_cast<const protocol::MoneyWithdrawalRecord&>(client)), protocol::Write(server));

    const protocol::Record lamp{protocol::SimpleName("张三"), 0.3, "1767225600000", 1, "http://i"};
    const auto ticker = economy::Record::FromJson(Json::parse(protocol::Write(lamp).dump()));
    ASSERT_TRUE(ticker);
    EXPECT_EQ(protocol::Write(static_cast<const protocol::Record&>(*ticker)), protocol::Write(lamp));
    // The first character survives, followed by two asterisks, though one character is hidden
    // here.
    EXPECT_EQ(ticker->wechatName, "张**");
    // A record that does not read gives an empty result instead of an exception, so test the
    // result before using it.
    EXPECT_FALSE(economy::Record::FromJson(Json::parse(R"({"type":"1"})")));
}

TEST(Wire, ClientRequestBodiesReadOnTheServersTables) {
    net::ClientIdentity who;
    who.uid = "u-1";
    who.wechatId = "wx";
    net::RequestData_AddCoin credit;
    credit.type = 5;
    // One pair in nested braces makes an object with that member, not an array of two strings.
    credit.json = OrderedJson{{"snowflakeId", "sf"}};
    // The uid is not part of the request data: PlainBody adds it from the identity.
    const auto coin = protocol::Read<protocol::AddCoinRequest>(Json::parse(net::WWWAddCoin::PlainBody(credit, who, "1.2")));
    EXPECT_EQ(coin.uid, "u-1");
    EXPECT_EQ(coin.type, 5);
    EXPECT_EQ(coin.json->at("snowflakeId"), "sf");
    net::RequestData_Withdrawal w;
    w.id = 2;
    w.type = protocol::kRedpackTier;
    w.game_version = "B";
    const auto wd = protocol::Read<protocol::WithdrawalRequest>(Json::parse(net::WWWWithdrawal::PlainBody(w, who, "1.2")));
    EXPECT_EQ(wd.id, 2);
    EXPECT_EQ(wd.game_version, "B");
    // Login takes two steps: Fill puts the identity and version into the request data, and Body
    // then turns that data into text.
    auto login = net::WWWLogin::Fill(who, "1.2");
    const auto body = protocol::Read<protocol::LoginRequest>(Json::parse(net::WWWLogin::Body(login)));
    EXPECT_EQ(body.appVersion, "1.2");
}

} // namespace
