/*
 * Checks how the controller moves money: gold and coupon credits, pseudo money, withdrawals,
 * uploads of the changed record and the floating red packet. A test calls the controller, inspects
 * the request held by the fakes, delivers an answer and then compares the record, the screens and
 * the callbacks. Requests stay in flight until they are answered, which is how refusals of a
 * second request and answers that arrive too late can be staged. Uploads also need a server copy
 * in user_server, because they send the differences from it.
 */
#include "ControllerFixture.h"

#include "economy/money/MoneyDM.h"

#include <any>

using economy::GameMgr;
using economy::UserInfo;

namespace {

// Expects a JSON object. engine::Json keeps its members sorted by name, so the result is
// alphabetical and says nothing about the order in the text.
std::vector<std::string> Keys(const engine::Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

} // namespace

// The gold slot is taken from the request until its answer. A second gold credit in that time is
// told false inside its own call, sends nothing and opens no second waiting overlay.
TEST_F(ControllerTest, SecondGoldCreditInFlightIsRefusedAtOnce) {
    std::vector<std::string> log;
    gm->AddGold(9, [&](bool ok) { log.push_back(ok ? "first:true" : "first:false"); });
    gm->AddGold(8, [&](bool ok) { log.push_back(ok ? "second:true" : "second:false"); });
    EXPECT_EQ(log, std::vector<std::string>{"second:false"});
    ASSERT_EQ(links->credits->coins.size(), 1u);
    EXPECT_EQ(links->credits->coins[0].request.type, 9);
    // A credit without an index or amount sends no extra JSON at all, not an empty object.
    EXPECT_FALSE(links->credits->coins[0].request.json.has_value());
    EXPECT_EQ(links->views->netWait, 1);

    // coinNum is the new balance and addCoinNum the gain, so goldNum is set to 130 and the 30 is
    // kept apart in addGoldNum.
    links->credits->AnswerCoin(true, R"({"type":9,"coinNum":130,"addCoinNum":30,"curLevelID":5})");
    EXPECT_EQ(log, (std::vector<std::string>{"second:false", "first:true"}));
    UserInfo& u = UserInfo::Instance();
    EXPECT_EQ(u.goldNum, 130);
    EXPECT_EQ(u.curLevelID, 5);
    EXPECT_EQ(gm->addGoldNum, 30);
    EXPECT_EQ(links->views->effects, std::vector<int>{0});
    EXPECT_EQ(links->views->netWait, 0);
    EXPECT_FALSE(gm->www_gold.has_value());

    // A coupon credit has its own slot, and the gold slot is free again.
    bool refused = false;
    gm->AddRedpack(4, nullptr, 700);
    gm->AddRedpack(6, [&](bool ok) { refused = !ok; }, 20);
    EXPECT_TRUE(refused) << "one coupon credit in flight";
    // Sent while the coupon credit is still waiting, which shows that the two slots are
    // independent. The refused coupon credit left no request, so two are queued.
    gm->AddGold(2, nullptr, 3, true);
    ASSERT_EQ(links->credits->coins.size(), 2u);
    EXPECT_EQ(links->credits->coins[0].request.json->dump(), R"({"num":700})");
    EXPECT_EQ(links->credits->coins[1].request.json->dump(), R"({"index":3})");
}

// Each row's expected numbers describe the whole record after that answer, and rows build on
// earlier ones, so reordering or inserting one changes the numbers below it.
TEST_F(ControllerTest, CreditAnswersOfEachKind) {
    UserInfo& u = UserInfo::Instance();
    struct Case {
        // The kind that is asked for; the type inside the answer may differ, as in the row with
        // 12.
        int kind;
        const char* answer;
        int gold, coupons, spin, tree, level;
        std::vector<int> sign;
    };
    // In the row with "lots" the unreadable balance comes before curLevelID, so the level stays 1
    // instead of becoming 2. In the last row 140.9 is cut to 140.
    const Case cases[] = {
        {3, R"({"type":3,"coinNum":500,"addCoinNum":50})", 0, 500, 4, 2, 1, {1}},
        {2, R"({"type":2,"coinNum":90,"addCoinNum":10,"spinNum":5})", 90, 500, 5, 2, 1, {1}},
        {6, R"({"type":6,"coinNum":600,"addCoinNum":100})", 90, 600, 5, 2, 1, {1}},
        {6, R"({"type":6,"coinNum":650,"addCoinNum":50,"treeRedPackgeDayNum":3})", 90, 650, 5, 3, 1, {1}},
        {7, R"({"type":7,"coinNum":700,"addCoinNum":50,"signDayRewardList":[1,3]})", 90, 700, 5, 3, 1, {1, 3}},
        {9, R"({"type":12,"coinNum":9999,"addCoinNum":1})", 90, 700, 5, 3, 1, {1, 3}},
        {9, R"({"type":9,"coinNum":"lots","addCoinNum":1,"curLevelID":2})", 90, 700, 5, 3, 1, {1, 3}},
        {8, R"({"type":8,"coinNum":140.9,"addCoinNum":50})", 140, 700, 5, 3, 1, {1, 3}},
    };
    // Starting values other than the ones in the answers show that a member missing from an answer
    // keeps its old value, as spinNum does in the first row.
    u.spinNum = 4;
    u.treeRedPackgeDayNum = 2;
    u.signDayRewardList = {1};
    for (const auto& c : cases) {
        bool result = false;
        // These three kinds change the gold balance and use AddGold; the other kinds in the table
        // are coupons and use AddRedpack.
        const bool gold = c.kind == 2 || c.kind == 8 || c.kind == 9;
        if (gold) gm->AddGold(c.kind, [&](bool ok) { result = ok; }, 0);
        else gm->AddRedpack(c.kind, [&](bool ok) { result = ok; }, 0, 1);
        links->credits->AnswerCoin(true, c.answer);
        if (!gold) {
            ASSERT_FALSE(links->views->rewards.empty());
            EXPECT_FALSE(result) << "coupons complete when the reward is taken";
            // A coupon credit reports its result only now. The gold calls here ask for no reward
            // screen and have already reported when AnswerCoin returns.
            links->views->rewards.back().take();
        }
        // True even for the rows whose balance did not change: the callback reports that the
        // server accepted the credit, not that each member could be read.
        EXPECT_TRUE(result) << c.answer;
        EXPECT_EQ(u.goldNum, c.gold) << c.answer;
        EXPECT_EQ(u.redPackageNum, c.coupons) << c.answer;
        EXPECT_EQ(u.spinNum, c.spin) << c.answer;
        EXPECT_EQ(u.treeRedPackgeDayNum, c.tree) << c.answer;
        EXPECT_EQ(u.signDayRewardList, c.sign) << c.answer;
        EXPECT_EQ(u.curLevelID, c.level) << "a bad value stops the rest of its step: " << c.answer;
    }
}

TEST_F(ControllerTest, CreditFailureAndUpdateFields) {
    bool result = true;
    // The third argument travels under a name chosen by kind: here it becomes "index", while kind
    // 4 in the test above sends it as "num".
    gm->AddRedpack(1, [&](bool ok) { result = ok; }, 4, 0);
    EXPECT_EQ(links->credits->coins[0].request.json->dump(), R"({"index":4})");
    links->credits->AnswerCoin(false);
    EXPECT_FALSE(result);
    EXPECT_TRUE(links->views->rewards.empty());
    EXPECT_EQ(UserInfo::Instance().redPackageNum, 0);

    gm->AddRedpack(5, nullptr, std::nullopt, 2);
    // Kind 5 carries the details of the last reward video, which come from FakeAdverts::last.
    EXPECT_EQ(links->credits->coins[0].request.json->dump(),
              R"({"ecpm":12.5,"snowflakeId":"snow-1","codeId":"code-9","platform":"csj"})");
    // Set beforehand so that the empty updateUrl in the answer has something it could wrongly
    // erase.
    gm->updateUrl = "kept";
    links->credits->AnswerCoin(true, R"({"type":5,"coinNum":10,"addCoinNum":10,"canWithdrawal":true,
        "isUpdate":2,"updateUrl":"","updateDesc":"new"})");
    EXPECT_TRUE(gm->canWithdrawal);
    EXPECT_EQ(gm->isUpdate, 2);
    EXPECT_EQ(gm->updateUrl, "kept") << "an empty text is not copied";
    EXPECT_EQ(gm->updateDesc, "new");
    EXPECT_EQ(links->views->updates, std::vector<int>{2}) << "the update check follows the credit";
    ASSERT_EQ(links->views->rewards.size(), 1u);
    // Type 1 is the coupon reward, and the title is the last argument given to AddRedpack.
    EXPECT_EQ(links->views->rewards[0].type, 1);
    EXPECT_EQ(links->views->rewards[0].title, 2);

    // From here on the server, credits and other pointers into the removed fake must not be used;
    // the views belong to another link and stay usable.
    engine::Services::Remove<economy::ServerLink>();
    // Set back to true, so that the false below can only come from the refused call.
    result = true;
    gm->AddGold(9, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result) << "no server link: refused";
    EXPECT_EQ(links->views->netWait, 0);
}

// With its last argument true, a gold credit behaves like a coupon credit: the answer opens the
// reward screen, and the callback waits for the player to take the reward.
TEST_F(ControllerTest, GoldCreditWithTheRewardScreenCompletesOnTake) {
    bool result = false;
    gm->AddGold(2, [&](bool ok) { result = ok; }, 1, true);
    links->credits->AnswerCoin(true, R"({"type":2,"coinNum":5,"addCoinNum":5})");
    ASSERT_EQ(links->views->rewards.size(), 1u);
    EXPECT_EQ(links->views->rewards[0].type, 0);
    EXPECT_EQ(links->views->rewards[0].title, 2);
    EXPECT_FALSE(result);
    links->views->rewards[0].take();
    EXPECT_TRUE(result);
}

TEST_F(ControllerTest, PseudoMoneyStopsJustBelowTwoHundred) {
    UserInfo& u = UserInfo::Instance();
    // Without a server copy nothing would be uploaded. It is taken before the amount changes, so
    // that falseMoneyNum counts as a difference.
    gm->user_server = std::make_unique<UserInfo>(u.Copy());
    u.falseMoneyNum = 197.0f;
    gm->AddFalseMoney(5.0f);
    // 197 + 5 would be 202, so the sum is held at 199.99.
    EXPECT_EQ(u.falseMoneyNum, 199.99f);
    EXPECT_EQ(u.getFalseMoneyTimes, 1);
    // This keeps the amount asked for, not the 2.99 that still fitted under the cap.
    EXPECT_EQ(gm->addFalseNum, 5.0f);
    ASSERT_EQ(links->views->rewards.size(), 1u);
    EXPECT_EQ(links->views->rewards[0].type, 2);
    EXPECT_EQ(links->views->rewards[0].title, 1);
    ASSERT_EQ(links->uploader->bodies.size(), 1u) << "saved with upload";
    // Compared as text because the nearest float to 199.99, widened to double, would be written as
    // 199.99000549316406.
    EXPECT_EQ(engine::Json::parse(links->uploader->bodies[0])["falseMoneyNum"].dump(), "199.99");

    u.falseMoneyNum = 199.5f;
    // The sum of 199.995 is below 200 but above 199.99, so this shows that the limit is the cap
    // itself, not the round number.
    gm->AddFalseMoney(0.495f);
    EXPECT_EQ(u.falseMoneyNum, 199.99f) << "never above the cap";
    u.falseMoneyNum = 10.0f;
    gm->AddFalseMoney(0.5f);
    EXPECT_EQ(u.falseMoneyNum, 10.5f);
}

TEST_F(ControllerTest, WithdrawalAppliesTheAnswerAndShowsThePaidAmount) {
    shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>().SetMoneyConfig(std::nullopt, std::nullopt);
    std::vector<int> refreshed;
    struct Listener {
        std::vector<int>* out;
        // any_cast throws std::bad_any_cast unless the event carries exactly an int, so the
        // payload's type is checked as well.
        void On(const std::any& data) { out->push_back(std::any_cast<int>(data)); }
    } listener{&refreshed};
    // The delegate holds a pointer to the local listener. It is kept in a variable so that the
    // same handler can be removed before the listener goes out of scope.
    const auto handler = shell::EventMgr::MyDelegate::Bind<&Listener::On>(&listener);
    shell::EventMgr::Add(shell::EventNames::RefreshMoney, handler);

    std::vector<bool> results;
    gm->game_version = "B";
    gm->Withdrawarl(1, 1, [&](bool ok) { results.push_back(ok); });
    // Refused at once although it is of another type: gold and coupon withdrawals share one slot,
    // unlike credits.
    gm->Withdrawarl(0, 2, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false}) << "one withdrawal in flight";
    ASSERT_EQ(links->credits->withdrawals.size(), 1u);
    EXPECT_EQ(links->credits->withdrawals[0].request.game_version, "B");
    // coinNum is the balance left after paying, cut from 12.9 to 12, and the same number goes out
    // with the RefreshMoney event. The withDraws list fills the controller's records.
    links->credits->AnswerWithdrawal(true, R"({"id":1,"type":1,"coinNum":12.9,"canWithdrawal":true,
        "withDraws":[{"typeId":1,"type":1,"price":"0.3","createAt":1767225600000}]})");
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(UserInfo::Instance().redPackageNum, 12);
    ASSERT_EQ(gm->moneyRecordList.size(), 1u);
    EXPECT_EQ(gm->moneyRecordList[0].createAt, 1767225600000);
    EXPECT_EQ(links->views->paid, std::vector<std::string>{"0.3元"});
    EXPECT_EQ(refreshed, std::vector<int>{12});
    EXPECT_EQ(links->views->netWait, 0);

    gm->Withdrawarl(0, 3, [&](bool ok) { results.push_back(ok); });
    // The answer names neither type nor id. The asked type 0 sends the 400 to the gold balance,
    // and the amount shown is looked up from the asked tier 3.
    links->credits->AnswerWithdrawal(true, R"({"coinNum":400})");
    EXPECT_EQ(UserInfo::Instance().goldNum, 400) << "the asked type stands in for a missing one";
    EXPECT_EQ(links->views->paid.back(), "5元") << "the packaged gold tier 3";

    gm->Withdrawarl(0, 3, [&](bool ok) { results.push_back(ok); });
    links->credits->AnswerWithdrawal(false);
    // A failed transfer frees the waiting caller with false, shows a tip and leaves the balance of
    // 400 untouched.
    EXPECT_EQ(results.back(), false);
    EXPECT_EQ(links->views->tips.back(), "提现失败，请稍后再试");
    EXPECT_EQ(UserInfo::Instance().goldNum, 400);
    shell::EventMgr::Remove(shell::EventNames::RefreshMoney, handler);
}

TEST_F(ControllerTest, UploadSendsExactlyTheChangedMembers) {
    UserInfo& u = UserInfo::Instance();
    u.uid = "u-1";
    u.toolsNumDic.Set(1, 2);
    gm->CheckUserDataLocalAndServer();
    EXPECT_TRUE(links->uploader->bodies.empty()) << "no server copy yet";

    // An exact copy, so the next check finds no difference and sends nothing.
    gm->user_server = std::make_unique<UserInfo>(u.Copy());
    gm->CheckUserDataLocalAndServer();
    EXPECT_TRUE(links->uploader->bodies.empty()) << "nothing differs";

    u.toolsNumDic.Set(1, 1);
    gm->CheckUserDataLocalAndServer();
    ASSERT_EQ(links->uploader->bodies.size(), 1u);
    const auto body = engine::Json::parse(links->uploader->bodies[0]);
    // Parsed in order first and then converted to the sorting type, which makes the expected list
    // alphabetical. The order in the text is checked separately by the next statement.
    EXPECT_EQ(Keys(engine::Json(engine::OrderedJson::parse(links->uploader->bodies[0]))),
              (std::vector<std::string>{"appVersion", "toolsNumDics", "uid"}));
    EXPECT_EQ(links->uploader->bodies[0].find("{\"toolsNumDics\":"), 0u) << "changed members first";
    // A collection is sent as a text that itself contains JSON, not as a nested object, so it is
    // compared with a string.
    EXPECT_EQ(body["toolsNumDics"], R"({"mkeys":[1],"mvalues":[1]})");
    EXPECT_EQ(body["uid"], "u-1");
    EXPECT_EQ(body["appVersion"], economy::AppVersion());

    // A failed save sends the same differences next time; a confirmed one moves the server copy.
    links->uploader->Answer(false);
    u.goldNum = 999;       // server-kept: never uploaded
    u.curLevelID = 40;     // server-kept
    u.wormDayNum = 3;
    u.firstEnterGameDayTime = 638'000'000'000'000'000LL;
    gm->CheckUserDataLocalAndServer();
    ASSERT_EQ(links->uploader->bodies.size(), 2u);
    // Parsed with the type that keeps member order, because the order is what is being checked.
    // toolsNumDics appears again since its first upload was refused.
    const auto second = engine::OrderedJson::parse(links->uploader->bodies[1]);
    std::vector<std::string> keys;
    for (auto it = second.begin(); it != second.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"firstEnterGameDayTime", "wormDayNum", "toolsNumDics", "uid", "appVersion"}))
        << "scalars, then collections, each in the record's order";
    EXPECT_EQ(second["firstEnterGameDayTime"], 638'000'000'000'000'000LL);
    // The refused upload has already left the queue, so this confirms the second one, after which
    // the server copy holds the values that were sent.
    links->uploader->Answer(true);
    gm->CheckUserDataLocalAndServer();
    EXPECT_EQ(links->uploader->bodies.size(), 2u) << "the confirmed copy now matches";

    // A server copy without a collection never gets that collection uploaded.
    gm->user_server->SetPresent(economy::UserCollection::mGroundDic, false);
    // This change would normally count as a difference; only the missing collection in the server
    // copy keeps it from being sent.
    u.mGroundDic.Set(0, economy::GroundInfo{true, 1, 0, false, 0, 0, false, 0});
    gm->CheckUserDataLocalAndServer();
    EXPECT_EQ(links->uploader->bodies.size(), 2u);
}

// Follows one packet from tap to reward: the tap shows a video and logs an event, the finished
// video requests a type 5 credit, and taking the reward runs the caller's callback. The second
// argument selects the place, which changes both the video id and the event name.
TEST_F(ControllerTest, FloatingRedPacketVideoCreditAndAnalytics) {
    UserInfo::Instance().curLevelID = 8;
    gm->user_server = std::make_unique<UserInfo>(UserInfo::Instance().Copy());
    int closed = 0;
    gm->ClickRedpack_pf([&] { ++closed; }, 0);
    ASSERT_EQ(links->adverts->videos, std::vector<std::string>{"20006"});
    ASSERT_EQ(links->adverts->events.size(), 1u);
    EXPECT_EQ(links->adverts->events[0].name, "PullzeGame");
    EXPECT_EQ(links->adverts->events[0].strings.at("activity_state"), "点击消除漂浮红包");
    EXPECT_EQ(links->adverts->events[0].ints.at("level_number"), 8);
    EXPECT_EQ(links->adverts->events[0].ints.at("activity_state_value"), 9);

    // Plays the part of the ad link reporting a finished video; no credit is requested before
    // this.
    links->adverts->rewards[0]();
    ASSERT_EQ(links->credits->coins.size(), 1u);
    EXPECT_EQ(links->credits->coins[0].request.type, 5);
    links->credits->AnswerCoin(true, R"({"type":5,"coinNum":800,"addCoinNum":300})");
    ASSERT_EQ(links->views->rewards.size(), 1u);
    EXPECT_EQ(links->views->rewards[0].title, 2);
    links->views->rewards[0].take();
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(links->adverts->events.size(), 3u);
    EXPECT_EQ(links->adverts->events[1].name, "pop_click");
    // The events report the gain of 300 from addCoinNum, not the new balance of 800.
    EXPECT_EQ(links->adverts->events[1].ints.at("packet_money"), 300);
    EXPECT_EQ(links->adverts->events[2].strings.at("activity_state"), "领取消除漂浮红包成功");
    EXPECT_EQ(links->adverts->events[2].ints.at("reward_number"), 300);

    // No callback is given this time, so the failure path also has to cope with an empty one.
    gm->ClickRedpack_pf(nullptr, 1);
    EXPECT_EQ(links->adverts->videos.back(), "20015");
    links->adverts->rewards.back()();
    links->credits->AnswerCoin(false);
    // A reference into the events vector: another event sent while it is in use could move the
    // elements and leave it dangling.
    const auto& failed = links->adverts->events.back();
    EXPECT_EQ(failed.name, "OrchardGame");
    EXPECT_EQ(failed.strings.at("activity_state"), "领取果园漂浮红包校验失败");
    EXPECT_EQ(failed.strings.at("reward_kind"), "金币");
    // After a failed credit the event carries no numbers, so neither a level nor a reward amount
    // is reported.
    EXPECT_TRUE(failed.ints.empty());
}

// Four requests are left waiting: a gold credit, a withdrawal, an upload and a tier request. Their
// owners are then destroyed and the answers delivered, which must neither run a caller's callback
// nor change the record.
TEST_F(ControllerTest, AnswersArrivingAfterTheirOwnerIsGoneAreDropped) {
    bool called = false;
    gm->AddGold(9, [&](bool) { called = true; });
    gm->Withdrawarl(1, 1, [&](bool) { called = true; });
    gm->user_server = std::make_unique<UserInfo>(UserInfo::Instance().Copy());
    // Makes the record differ from the copy taken just before, so that the check below really
    // sends an upload.
    UserInfo::Instance().wormDayNum = 2;
    gm->CheckUserDataLocalAndServer();
    shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>().RequestConfig([&](bool) { called = true; });

    engine::GameObject::Destroy(gm->gameObject());
    // The destroyed object's controller is checked only after one engine frame has run.
    Frames(1);
    EXPECT_EQ(GameMgr::Instacne, nullptr);
    // Removes the MoneyDM that sent the tier request, so that its answer finds no owner either.
    shell::DataModelManager::Instance().ResetForTests();
    links->credits->AnswerCoin(true, R"({"type":9,"coinNum":1})");
    links->credits->AnswerWithdrawal(true, R"({"type":1,"coinNum":1})");
    links->uploader->Answer(true);
    links->moneyConfig->pending.front()(false, std::nullopt, std::nullopt);
    EXPECT_FALSE(called);
    EXPECT_EQ(UserInfo::Instance().goldNum, 0);
    UserInfo::Instance().SaveUserInfo(true);  // no controller: no upload, no crash
    // The one body is the upload sent before the controller was destroyed.
    EXPECT_EQ(links->uploader->bodies.size(), 1u);
}
