// The economy's readers of the server's answers, fed the texts the server link hands over, and the
// day rules in the server's day zone.
#include "ControllerFixture.h"

#include "economy/controller/ServerAnswers.h"
#include "economy/money/MoneyDM.h"
#include "economy/record/DayRollover.h"

#include <cstdlib>
#include <ctime>

using economy::DateTime;
using economy::DayChange;
using economy::GameMgr;
using economy::UserInfo;

namespace {

// A login answer with the optional parts filled in. `time` is a text of digits while `createAt` is
// a number, and the sample values differ enough for a mixed-up member to show.
const char* kFullLogin = R"({"success":true,"data":{
  "time":"1700000000123","uid":"srv-uid","inviteId":"inv-9","redPackConfig":{"list":[]},"goldConfig":{"list":[]},
  "gameData":{"curLevelID":7,"goldNum":120,"totalVideoNum":11},"gameConfig":{"openSplash":0},
  "gameDataConfig":{"moneyP":100},"canWithdrawal":true,"isUpdate":2,"updateUrl":"http://upd","updateDesc":"new",
  "findNewWithDraw":[{"typeId":1,"type":1,"price":"0.3","createAt":1700000000000}],
  "gameVersion":"C","utcOffsetMinutes":480,"token":"t"}})";

} // namespace

// Follows a login from request to result: Login leaves its callback with the fake server, and
// running it with the body fills the record, the controller and the server copy before reporting
// true.
TEST_F(ControllerTest, LoginAnswerLandsInTheRecordAndTheController) {
    bool result = false;
    gm->Login([&](bool ok) { result = ok; });
    ASSERT_EQ(links->server->logins.size(), 1u);
    links->server->logins.front()(true, kFullLogin);
    EXPECT_TRUE(result);
    UserInfo& u = UserInfo::Instance();
    EXPECT_EQ(u.uid, "srv-uid");
    EXPECT_EQ(u.inviteId, "inv-9");
    EXPECT_EQ(u.curLevelID, 7) << "merged from the server copy";
    EXPECT_EQ(u.goldNum, 120);
    ASSERT_NE(gm->user_server, nullptr);
    EXPECT_EQ(gm->user_server->curLevelID, 7);
    EXPECT_EQ(gm->NowTime(), economy::mTools::GetTimeMillisToLocal(1700000000123));
    EXPECT_EQ(gm->dayZone.utcOffsetMinutes, 480);
    // The only 11 in the body is gameData.totalVideoNum, so the count comes from inside the game
    // data, not from a top-level member.
    EXPECT_EQ(gm->serverVideoNum, 11);
    EXPECT_EQ(gm->adConfig.openSplash, 0);
    EXPECT_EQ(gm->dataConfig.moneyP, 100);
    EXPECT_TRUE(gm->canWithdrawal);
    EXPECT_EQ(gm->isUpdate, 2);
    EXPECT_EQ(gm->updateUrl, "http://upd");
    ASSERT_EQ(gm->moneyRecordList.size(), 1u);
    EXPECT_EQ(gm->moneyRecordList[0].price, "0.3");
    EXPECT_EQ(gm->game_version, "C");
}

// Reading a login is all or nothing. Most bodies spoil one member of an otherwise acceptable
// answer, so a reader that stored values while still checking would leave traces. Two cases are
// about range: the 20-digit time does not fit in 64 bits, and 100000 minutes, about 69 days, is no
// acceptable offset.
TEST_F(ControllerTest, LoginAnswersOfTheWrongShapeChangeNothing) {
    const char* cases[] = {
        "",
        "not json",
        R"({"success":false,"data":{"uid":"u","time":"1","gameData":{}}})",
        R"({"success":true})",
        R"({"success":true,"data":[]})",
        R"({"success":true,"data":{"uid":"u","time":"12ab","gameData":{}}})",
        R"({"success":true,"data":{"uid":"u","time":"","gameData":{}}})",
        R"({"success":true,"data":{"uid":5,"time":"1","gameData":{}}})",
        R"({"success":true,"data":{"uid":"u","time":"1","gameData":[]}})",
        R"({"success":true,"data":{"uid":"u","time":"1"}})",
        R"({"success":true,"data":{"uid":"u","time":"1","gameData":{},"canWithdrawal":"yes"}})",
        R"({"success":true,"data":{"uid":"u","time":"1","gameData":{},"findNewWithDraw":{}}})",
        R"({"success":true,"data":{"uid":"u","time":"99999999999999999999","gameData":{}}})",
        R"({"success":true,"data":{"uid":"u","time":"1","gameData":{},"utcOffsetMinutes":"480"}})",
        R"({"success":true,"data":{"uid":"u","time":"1","gameData":{},"utcOffsetMinutes":100000}})",
        R"({"success":true,"data":{"uid":"u","time":"1","gameData":{"totalVideoNum":"many"}}})",
        R"({"success":true,"data":{"uid":"u","time":"1","gameData":{},"gameConfig":[1]}})",
    };
    for (const char* body : cases) {
        // Set again in each round, so that a leaked uid is reported for the body that caused it.
        UserInfo::Instance().uid = "before";
        EXPECT_FALSE(economy::ApplyLoginAnswer(*gm, true, body)) << body;
        EXPECT_EQ(UserInfo::Instance().uid, "before") << body;
        // The server copy and the day offset are not reset between rounds, so a leak here also
        // fails the bodies after the guilty one; look at the first failure.
        EXPECT_EQ(gm->user_server, nullptr) << body;
        EXPECT_FALSE(gm->dayZone.utcOffsetMinutes.has_value()) << body;
    }
    // With the transfer flag false the text is an error word, not JSON, and the answer is refused.
    EXPECT_FALSE(economy::ApplyLoginAnswer(*gm, false, "NotReachable"));
}

TEST_F(ControllerTest, CreditAndWithdrawalAnswersCarryTheServersVideoCount) {
    // Different from the counts in the answers below, so an overwrite by the server's value would
    // be noticed.
    UserInfo::Instance().totalVideoNum = 2;
    gm->AddGold(9, nullptr);
    links->credits->AnswerCoin(true, R"({"type":9,"coinNum":10,"addCoinNum":10,"totalVideoNum":5})");
    EXPECT_EQ(gm->serverVideoNum, 5);
    EXPECT_EQ(UserInfo::Instance().totalVideoNum, 2) << "the device's own report is left alone";

    // A kind outside 1..9 changes no balance, but the count is the server's own member.
    gm->AddGold(9, nullptr);
    // The request asked for kind 9 but the answer says 12, and the answer's type decides: goldNum
    // keeps the 10 from the first credit instead of becoming 99.
    links->credits->AnswerCoin(true, R"({"type":12,"coinNum":99,"totalVideoNum":6})");
    EXPECT_EQ(gm->serverVideoNum, 6);
    EXPECT_EQ(UserInfo::Instance().goldNum, 10);

    // Without lists from the server, the withdrawal below works on the packaged tiers.
    shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>().SetMoneyConfig(std::nullopt, std::nullopt);
    gm->Withdrawarl(1, 1, nullptr);
    links->credits->AnswerWithdrawal(true, R"({"id":1,"type":1,"coinNum":0,"totalVideoNum":0})");
    // Zero is a real count and replaces the 6; it is not treated as a missing member.
    EXPECT_EQ(gm->serverVideoNum, 0);

    EXPECT_TRUE(economy::ApplyRewardAnswer(*gm, true, R"({"success":true,"data":{"counted":true,"totalVideoNum":1}})"));
    EXPECT_EQ(gm->serverVideoNum, 1);
    EXPECT_FALSE(economy::ApplyRewardAnswer(*gm, true, R"({"success":false,"data":{"counted":false}})"));
    // A success answer without totalVideoNum is refused as well, so the count stays at 1.
    EXPECT_FALSE(economy::ApplyRewardAnswer(*gm, true, R"({"success":true,"data":{"counted":true}})"));
    EXPECT_EQ(gm->serverVideoNum, 1);
}

// coinNum 70 is valid here but spinNum is a text. The members of a kind are therefore all read
// before the first is written; otherwise goldNum would end at 70. The update members form a
// separate step and still apply, and the gold slot is freed.
TEST_F(ControllerTest, CreditKindStepReadsWholeBeforeItChangesAnything) {
    UserInfo& u = UserInfo::Instance();
    u.spinNum = 4;
    gm->AddGold(2, nullptr, 1);
    links->credits->AnswerCoin(true, R"({"type":2,"coinNum":70,"addCoinNum":7,"spinNum":"many","isUpdate":1})");
    EXPECT_EQ(u.goldNum, 0) << "a bad extra member leaves the balance too";
    EXPECT_EQ(u.spinNum, 4);
    EXPECT_EQ(gm->isUpdate, 1) << "the update step stands on its own";
    EXPECT_FALSE(gm->www_gold.has_value());
}

TEST_F(ControllerTest, TickerLadderAndClockAnswers) {
    bool lamp = false;
    gm->RequestLamp([&](bool ok) { lamp = ok; });
    // The second entry's createAt is a text, as expected, but not a number. It is accepted here
    // and just yields an empty time description later, whereas a price of the wrong JSON type
    // refuses the whole list.
    links->server->lamps.front()(true, R"({"success":true,"data":[
        {"wechatName":"张**","price":0.3,"createAt":"1700000000000","type":1,"iconUrl":"u"},
        {"wechatName":"李**","price":20,"createAt":"abc","type":0,"iconUrl":""}]})");
    EXPECT_TRUE(lamp);
    ASSERT_EQ(gm->otherRecordList.size(), 2u);
    EXPECT_EQ(gm->otherRecordList[0].wechatName, "张**");
    EXPECT_EQ(gm->otherRecordList[1].GetTimeDesc(), "");
    EXPECT_EQ(gm->otherRecordList[0].GetTimeDesc(), "11月15日6时13分") << "local time, UTC+8";
    EXPECT_FALSE(economy::ApplyLampAnswer(*gm, true, R"({"success":true,"data":[{"price":"cheap"}]})"));
    // The refused answer leaves the earlier two entries in place.
    EXPECT_EQ(gm->otherRecordList.size(), 2u);

    bool sham = false;
    gm->RequestSham([&](bool ok) { sham = ok; });
    links->server->shams.front()(true, R"({"success":true,"data":[{"id":0,"price":5.5}]})");
    EXPECT_TRUE(sham);
    auto& money = shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>();
    EXPECT_FLOAT_EQ(money.GetCurFalseConfigPrice(), 5.5f);
    // The ladder has to be a list; a single object is refused.
    EXPECT_FALSE(economy::ApplyShamAnswer(true, R"({"success":true,"data":{"id":0}})"));

    // A fractional time is cut, not rounded: 1700000000123.9 gives the same clock as
    // 1700000000123.
    EXPECT_TRUE(economy::ApplyServerTimeAnswer(*gm, true, R"({"success":true,"data":{"time":1700000000123.9}})"));
    EXPECT_EQ(gm->NowTime(), economy::mTools::GetTimeMillisToLocal(1700000000123));
    EXPECT_FALSE(economy::ApplyServerTimeAnswer(*gm, true, R"({"success":true,"data":{"time":"soon"}})"));
    EXPECT_EQ(gm->NowTime(), economy::mTools::GetTimeMillisToLocal(1700000000123));
}

// The device runs at UTC+8 (the fixture's zone); the server counts days elsewhere.
TEST_F(EconomyTest, DayRolloverCountsDaysInTheServersZone) {
    const economy::DayZone utc{0};
    // Without an offset the zone follows the device, which is why OffsetAt(0) gives 480 below.
    const economy::DayZone device{};
    // 07:00 and 09:00 on the 5th in UTC+8 are 23:00 on the 4th and 01:00 on the 5th in UTC.
    const DateTime stored = DateTime::FromParts(2026, 3, 5, 7);
    const DateTime now = DateTime::FromParts(2026, 3, 5, 9);
    UserInfo a;
    a.firstEnterGameDayTime = stored.Ticks();
    EXPECT_EQ(economy::CheckNewDay(a, now, device, 6), DayChange::SameDay);
    // A second record with the same stored time, so the check on the first cannot influence this
    // one.
    UserInfo b;
    b.firstEnterGameDayTime = stored.Ticks();
    b.loginGameContinueDay = 1;
    EXPECT_EQ(economy::CheckNewDay(b, now, utc, 6), DayChange::NewDay);
    // The stored day is the one directly before, so the run of login days goes from 1 to 2.
    EXPECT_EQ(b.loginGameContinueDay, 2);

    const economy::DayZone plus8{480};
    EXPECT_TRUE(plus8.SameDay(stored, now));
    EXPECT_FALSE(utc.SameDay(stored, now));
    EXPECT_EQ(device.OffsetAt(0), 480);
    EXPECT_EQ(utc.DayOfMillis(0), 0);
    // The day number has to round down: minus 300 minutes is a small part of a day before zero,
    // which plain integer division would turn into day 0 instead of -1.
    EXPECT_EQ(economy::DayZone{-300}.DayOfMillis(0), -1) << "19:00 on 31 December 1969";
    EXPECT_EQ(economy::DayZone::DateOfDay(-1), DateTime::FromParts(1969, 12, 31));
}

TEST_F(ControllerTest, DailyWithdrawalUsesAreCountedInTheServersDay) {
    auto& money = shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>();
    economy::RedPackageConfig tier;
    tier.id = 1;
    // Two uses a day: one withdrawal counted today leaves 1, and none counted leaves 2.
    tier.times = 2;
    money.SetMoneyConfig(economy::RedPackageConfigDataArray{{tier}}, std::nullopt);
    gm->dataConfig = economy::GameDataConfig::FromJson(engine::Json::parse(R"({"isChangeRedpackWithdrawal":1})"));
    // Uses are counted per day in this mode, so the checks below would mean nothing without it.
    ASSERT_TRUE(gm->dataConfig.dailyRedpackMode());
    // Now: 09:00 on the 5th in UTC+8; the withdrawal was at 07:00 the same local morning.
    gm->SetServerTime(DateTime::FromParts(2026, 3, 5, 9));
    gm->moneyRecordList = {Withdrawal(1, 1, DateTime::FromParts(2026, 3, 5, 7))};
    EXPECT_EQ(money.GetLeftNumForRedpack(tier), 1) << "the device's day";
    // Moving just the offset turns the 07:00 withdrawal into 23:00 on the 4th, while now becomes
    // 01:00 on the 5th.
    gm->dayZone.utcOffsetMinutes = 0;
    EXPECT_EQ(money.GetLeftNumForRedpack(tier), 2) << "yesterday in UTC";
}

TEST(RecordTest, TimeDescIsLocalMonthDayHourMinute) {
    const char* old = std::getenv("TZ");
    // Copied because the setenv call below may invalidate the pointer from getenv. This test has
    // no fixture, so it has to restore the zone itself.
    std::string saved = old ? old : "";
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    economy::Record r;
    r.createAt = "1700000000000";  // 2023-11-14 22:13:20 UTC = 11-15 06:13 in UTC+8
    EXPECT_EQ(r.GetTimeDesc(), "11月15日6时13分");
    // The whole text must be digits that fit in 64 bits: a trailing letter, a decimal point, a
    // leading space or too many digits each give an empty description.
    for (const char* bad : {"", "abc", "17000x", "1.5", " 17", "99999999999999999999"}) {
        r.createAt = bad;
        EXPECT_EQ(r.GetTimeDesc(), "") << bad;
    }
    // A variable that was not set is removed instead of set to "", because an empty TZ selects
    // UTC.
    if (old) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

TEST(RecordTest, FromJsonKeepsDefaultsForAbsentMembersAndRefusesWrongTypes) {
    auto r = economy::Record::FromJson(engine::Json::parse(R"({"wechatName":"a","createAt":1700000000000})"));
    ASSERT_TRUE(r);
    // A numeric createAt is accepted and kept as text.
    EXPECT_EQ(r->createAt, "1700000000000");
    EXPECT_EQ(r->type, 0);
    EXPECT_FALSE(economy::Record::FromJson(engine::Json::parse(R"({"price":"3"})")));
    // The type must be a whole number, so 1.5 is refused, not cut to 1.
    EXPECT_FALSE(economy::Record::FromJson(engine::Json::parse(R"({"type":1.5})")));
    EXPECT_FALSE(economy::Record::FromJson(engine::Json::parse(R"([1])")));
}
