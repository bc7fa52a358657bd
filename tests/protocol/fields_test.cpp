// The field-table rules on small records of every member type.
#include "protocol/Records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using protocol::Json;
using protocol::OrderedJson;
using protocol::WireError;

// Reading `text` as R throws a WireError whose message names `path`.
template <class R>
void ExpectRefused(const std::string& text, const std::string& path, protocol::ReadOptions o = {}) {
    // The catch takes only WireError. Anything else that is thrown, such as the JSON library's
    // error for malformed text, leaves the helper and fails the test as an uncaught exception.
    try {
        (void)protocol::Read<R>(Json::parse(text), o);
        ADD_FAILURE() << "accepted: " << text;
    } catch (const WireError& e) {
        // The path is looked for as a substring, so the message may carry more text around it,
        // such as the reason for the refusal.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what() << " for " << text;
    }
}

TEST(Fields, WrongTypesAreRefusedNamingTheMember) {
    // Each row pairs a JSON text with the path its error must name: the record's schema name, then
    // the member, then a zero-based index for a list element. The two int32 rows are one step
    // outside the range, whose ends are 2147483647 and -2147483648. The last row has no member
    // because the root itself is an array where an object is needed.
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"moneyP":"10000"})", "GameDataConfig.moneyP"},
        {R"({"moneyP":1.5})", "GameDataConfig.moneyP"},          // integers are integers
        {R"({"moneyP":2147483648})", "GameDataConfig.moneyP"},   // int32 range
        {R"({"moneyP":-2147483649})", "GameDataConfig.moneyP"},
        {R"({"moneyP":true})", "GameDataConfig.moneyP"},
        {R"({"hasStep":1})", "GameDataConfig.hasStep"},
        {R"({"delayShowCloseBtn":"3"})", "GameDataConfig.delayShowCloseBtn"},
        {R"({"delayShowCloseBtn":1e300})", "GameDataConfig.delayShowCloseBtn"},  // beyond float
        {R"({"ga_GameKey":5})", "GameDataConfig.ga_GameKey"},
        {R"({"moneyNums":5})", "GameDataConfig.moneyNums"},
        {R"({"moneyNums":[1,"2"]})", "GameDataConfig.moneyNums[1]"},
        {R"([])", "GameDataConfig"},
    };
    for (const auto& c : cases) ExpectRefused<protocol::GameDataConfig>(c.text, c.path);
}

TEST(Fields, AFailedReadLeavesTheRecordUnchanged) {
    protocol::GameADConfig ad;
    ad.openSplash = 0;
    // The snapshot is the written form, so one comparison covers each member that Write puts out.
    const auto before = protocol::Write(ad);
    // The first member is good, the last is not: nothing of the text may stick.
    EXPECT_THROW(protocol::ReadOver(Json::parse(R"({"no_fullScreen_lvl":99,"lvl_interal_fullScreen":"x"})"), ad),
                 WireError);
    EXPECT_EQ(protocol::Write(ad), before);
    // The good member alone goes in, which shows that the refusal above came from the second
    // member and took the first one down with it.
    protocol::ReadOver(Json::parse(R"({"no_fullScreen_lvl":99})"), ad);
    EXPECT_EQ(ad.no_fullScreen_lvl, 99);
    EXPECT_EQ(ad.openSplash, 0) << "a member absent from a patch keeps the record's value";
}

TEST(Fields, AbsentAndNullMembersTakeTheDefaults) {
    // A null counts as absent: moneyP falls back to 10000, while spinNumFree, present with a
    // number, takes its 4.
    const auto c = protocol::Read<protocol::GameDataConfig>(Json::parse(R"({"moneyP":null,"spinNumFree":4})"));
    EXPECT_EQ(c.moneyP, 10000);
    EXPECT_EQ(c.spinNumFree, 4);
    EXPECT_EQ(c.moneyNums, (std::vector<std::int32_t>{1500, 1000, 500, 150, 100, 100}));
    EXPECT_TRUE(c.has200);
    // An empty object is a valid record made wholly of defaults, unlike the empty array refused in
    // the first test.
    const auto empty = protocol::Read<protocol::GameADConfig>(Json::object());
    EXPECT_EQ(protocol::Write(empty), protocol::Write(protocol::GameADConfig{}));
}

TEST(Fields, UnknownMembersAreRefusedOnlyWhenAsked) {
    const Json j = Json::parse(R"({"moneyP":100,"moneyQ":1})");
    EXPECT_EQ(protocol::Read<protocol::GameDataConfig>(j).moneyP, 100) << "the wire tolerates additions";
    // The helper parses text itself, so the tree is dumped back to text first. The same input that
    // passed one line earlier now fails, and the error names the stray key.
    ExpectRefused<protocol::GameDataConfig>(j.dump(), "moneyQ", {.rejectUnknown = true});
}

TEST(Fields, RequiredMembers) {
    // Only type is missing here, so the error can't come from another required member. The two
    // login texts show that a missing gameData and one of the wrong kind are reported under the
    // same path.
    ExpectRefused<protocol::AddCoinAnswer>(R"({"coinNum":1,"addCoinNum":1})", "AddCoinResultMap.type");
    ExpectRefused<protocol::LoginAnswer>(R"({"time":"1","uid":"u"})", "LoginResultMap.gameData");
    ExpectRefused<protocol::LoginAnswer>(R"({"time":"1","uid":"u","gameData":[]})", "LoginResultMap.gameData");
    // A patch may leave them out: the record it patches has them.
    protocol::AddCoinAnswer a;
    protocol::ReadOver(Json::parse(R"({"spinNum":3})"), a);
    EXPECT_EQ(a.spinNum, 3);
}

TEST(Fields, LooseTextAndTruncatingFields) {
    // A numeric price is kept as its JSON text; a ticker time as an integer's text, not a fraction's.
    EXPECT_EQ(protocol::Read<protocol::MoneyWithdrawalRecord>(Json::parse(R"({"price":0.3})")).price, "0.3");
    EXPECT_EQ(protocol::Read<protocol::Record>(Json::parse(R"({"createAt":1700000000000})")).createAt, "1700000000000");
    ExpectRefused<protocol::Record>(R"({"createAt":1.5})", "Record.createAt");
    // The value is whole, but a JSON number written with a fraction part parses as floating point,
    // and an integer member refuses it whatever its value.
    ExpectRefused<protocol::Record>(R"({"type":1.0})", "Record.type");
    // The server time: a fraction is dropped, a text is not a time.
    EXPECT_EQ(protocol::Read<protocol::ServerTimeAnswer>(Json::parse(R"({"time":1700000000123.9})")).time, 1700000000123);
    ExpectRefused<protocol::ServerTimeAnswer>(R"({"time":"1700000000123"})", "ServerTimeResult.time");
    // 1e300 is far beyond a 64-bit integer. Dropping the fraction can't help, so it must be
    // refused before any conversion, which would be undefined behaviour in C++.
    ExpectRefused<protocol::ServerTimeAnswer>(R"({"time":1e300})", "ServerTimeResult.time");
    // The login time is a text holding milliseconds; an integer is taken too.
    const auto login = protocol::Read<protocol::LoginAnswer>(Json::parse(R"({"time":17,"uid":"u","gameData":{}})"));
    EXPECT_EQ(login.time, "17");
}

TEST(Fields, NestedPathsNameTheElement) {
    // The first element is good and the second holds a text, so the path must say list[1]: the
    // index counts from zero and points at the failing element, not at the list.
    ExpectRefused<protocol::GoldConfigDataArray>(R"({"list":[{"id":1},{"id":"2"}]})", "GoldConfigDataArray.list[1].id");
    ExpectRefused<protocol::RedPackageConfigDataArray>(R"({"list":{}})", "RedPackageConfigDataArray.list");
    // The path begins with UserInfo, the schema's name for PlayerRecord, and goes down through the
    // dictionary's mvalues array to the member of one value.
    ExpectRefused<protocol::PlayerRecord>(R"({"mGroundDic":{"mkeys":[1],"mvalues":[{"isUnlcok":1}]}})",
                                          "UserInfo.mGroundDic.mvalues[0].isUnlcok");
    ExpectRefused<protocol::PlayerRecord>(R"({"toolsNumDic":{"mkeys":["1"],"mvalues":[2]}})",
                                          "UserInfo.toolsNumDic.mkeys[0]");
    ExpectRefused<protocol::PlayerRecord>(R"({"toolsNumDic":{"mkeys":1,"mvalues":[2]}})", "UserInfo.toolsNumDic.mkeys");
    ExpectRefused<protocol::PlayerRecord>(R"({"toolsNumDic":[]})", "UserInfo.toolsNumDic");
}

TEST(Fields, DictionariesPairKeysWithValues) {
    // 3 keys and 2 values restore 2 entries; a later duplicate key wins, in the first one's place.
    const auto u = protocol::Read<protocol::PlayerRecord>(
        Json::parse(R"({"seedCodeNumDic":{"mkeys":[1,2,3],"mvalues":[10,20]},
                        "toolsNumDic":{"mkeys":[2,1,2],"mvalues":[5,6,7]},
                        "orderRewardDayDic":{"mkeys":[4]}})"));
    // Key 3 has no partner in mvalues and is dropped, leaving 1 to 10 and 2 to 20.
    EXPECT_EQ(u.seedCodeNumDic.Count(), 2u);
    EXPECT_EQ(*u.seedCodeNumDic.Find(2), 20);
    EXPECT_EQ(u.toolsNumDic.Count(), 2u);
    EXPECT_EQ(*u.toolsNumDic.Find(2), 7);
    // Traced: 2 gets 5, 1 gets 6, then the second 2 overwrites 5 with 7 without moving, so
    // iteration still starts at 2 and the arrays are written as [2,1] and [7,6].
    EXPECT_EQ(u.toolsNumDic.begin()->first, 2);
    EXPECT_TRUE(u.orderRewardDayDic.empty()) << "a dictionary without values reads empty";
    const auto j = protocol::Write(u);
    EXPECT_EQ(j["toolsNumDic"].dump(), R"({"mkeys":[2,1],"mvalues":[7,6]})");
}

TEST(Fields, FloatsAreWrittenShort) {
    protocol::PlayerRecord u;
    u.falseMoneyNum = 199.99f;
    // Widened to double, 199.99f is about 199.9900055. The comma in the searched text matters: it
    // proves that the number ends after 199.99 and has no further digits.
    EXPECT_NE(protocol::Write(u).dump().find("\"falseMoneyNum\":199.99,"), std::string::npos);
    // An exact comparison: plain widening of 0.3f gives about 0.3000000119, which isn't equal to
    // the double 0.3.
    EXPECT_EQ(protocol::FloatForJson(0.3f), 0.3);
}

} // namespace
