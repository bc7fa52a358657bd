// Each server message: its request as it arrives on the wire, and what its answer changes.
#include "net/NetFixture.h"

#include "engine/crypto/AES.h"
#include "net/LevelSource.h"
#include "net/Messages.h"

using namespace net;

namespace {

std::string ok(const std::string& data) { return R"({"success":true,"data":)" + data + "}"; }

const char* kFullLogin = R"({"success":true,"data":{
  "time":"1700000000123","uid":"srv-uid","inviteId":"inv-9","redPackConfig":{"list":[]},"goldConfig":{"list":[]},
  "gameData":{"curLevelID":7,"goldNum":120},"gameConfig":{"openSplash":0},"gameDataConfig":{"moneyP":100},
  "canWithdrawal":true,"isUpdate":2,"updateUrl":"http://upd","updateDesc":"new",
  "findNewWithDraw":[{"typeId":1,"type":1,"price":"0.3","createAt":1700000000000}],
  "gameVersion":"C","token":"t"}})";

} // namespace

class MessagesTest : public NetTest {
protected:
    // Sends through `send`, waits for the completion; the completion is also logged in the state.
    Outcome Run(const std::function<void(WWWBase::Completion)>& send) {
        Outcome o;
        send([&o, this](bool success, std::string text) {
            state->calls.push_back("completion " + std::string(success ? "true" : "false"));
            o.runs++;
            o.ok = success;
            o.text = std::move(text);
        });
        EXPECT_TRUE(PumpUntilRan(o));
        return o;
    }
    LoopbackServer::Request Only() {
        auto reqs = server.Requests();
        EXPECT_EQ(reqs.size(), 1u);
        return reqs.empty() ? LoopbackServer::Request{} : reqs.back();
    }
    Outcome Login() {
        return Run([](auto cb) { std::make_shared<WWWLogin>(cb)->SendData(); });
    }
    Outcome AddCoin(int type, std::optional<engine::OrderedJson> json = std::nullopt) {
        return Run([&](auto cb) {
            RequestData_AddCoin d;
            d.type = type;
            d.json = json;
            std::make_shared<WWWAddCoin>(cb)->SendData(d);
        });
    }
    Outcome Withdraw(int id, int type) {
        return Run([&](auto cb) {
            RequestData_Withdrawal d;
            d.id = id;
            d.type = type;
            d.game_version = "B";
            std::make_shared<WWWWithdrawal>(cb)->SendData(d);
        });
    }
};

TEST_F(MessagesTest, LoginSendsItsKeysInOrderAndAppliesTheAnswerStepByStep) {
    Answer("/login/logins", kFullLogin);
    Outcome o = Login();
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, "");
    auto r = Only();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/login/logins");
    EXPECT_EQ(r.Header("Content-Type"), "application/json");
    EXPECT_EQ(r.body, R"({"uid":"u-1","wechatId":"wx-union","wechatName":"小明","appVersion":"1.2.3",)"
                      R"("sdkAndroidID":"android-9","sdkUID":"sdk-7","channel":"store","isNatureChannel":true,)"
                      R"("iconUrl":"http://icons/1.png","authorization":""})");
    std::vector<std::string> expected = {
        "SetUid srv-uid", "SetInviteId inv-9", "SetServerTime 1700000000123",
        R"(SetServerRecord {"curLevelID":7,"goldNum":120})", R"(SetAdConfig {"openSplash":0})",
        "SetCanWithdrawal true", "SetIsUpdate 2", "SetUpdateUrl http://upd", "SetUpdateDesc new", "MergeServerRecord ",
        R"(SetWithdrawalRecords [{"createAt":1700000000000,"price":"0.3","type":1,"typeId":1}])",
        "SetGameVersion C", R"(SetDataConfig {"moneyP":100})", "completion true"};
    EXPECT_EQ(state->calls, expected);
    EXPECT_EQ(WWWMgr::SessionToken(), "t");
}

TEST_F(MessagesTest, LoginAnswersOfTheWrongShapeChangeNothing) {
    const char* cases[] = {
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
    };
    for (const char* body : cases) {
        server.SetHandler([&](const LoopbackServer::Request&) {
            LoopbackServer::Reply r;
            r.body = body;
            return r;
        });
        state->calls.clear();
        Outcome o = Login();
        EXPECT_FALSE(o.ok) << body;
        EXPECT_EQ(state->calls, std::vector<std::string>{"completion false"}) << body;
    }
}

TEST_F(MessagesTest, LoginWithOnlyTheRequiredMembersSkipsTheOtherSteps) {
    Answer("/login/logins", ok(R"({"uid":"u","time":1700000000000,"gameData":{}})"));
    EXPECT_TRUE(Login().ok);
    std::vector<std::string> expected = {"SetUid u", "SetServerTime 1700000000000", "SetServerRecord {}",
                                         "MergeServerRecord ", "completion true"};
    EXPECT_EQ(state->calls, expected);
    EXPECT_EQ(WWWMgr::SessionToken(), "");
}

TEST_F(MessagesTest, SaveSendsDataJsonAsTheWholeBody) {
    Answer("/gameData/saveGameData", R"({"success":true})");
    std::string dataJson = R"({"orderTotalCount":3,"toolsNumDics":"{\"mkeys\":[1],\"mvalues\":[2]}","uid":"u-1","appVersion":"1.2.3"})";
    Outcome o = Run([&](auto cb) {
        RequestData_SaveData d;
        d.dataJson = dataJson;
        std::make_shared<WWWSaveUserData>(cb)->SendData(d);
    });
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(Only().body, dataJson);
    EXPECT_EQ(Only().method, "POST");

    Answer("/gameData/saveGameData", R"({"success":false})");
    server.SetHandler([](const LoopbackServer::Request&) {
        LoopbackServer::Reply r;
        r.body = R"({"success":false})";
        return r;
    });
    EXPECT_FALSE(Run([&](auto cb) {
                     RequestData_SaveData d;
                     std::make_shared<WWWSaveUserData>(cb)->SendData(d);
                 }).ok);
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[1].body, "");
    EXPECT_EQ(reqs[1].Header("Content-Type"), "application/json");
}

TEST_F(MessagesTest, MoneyConfigAsksWithTheVariantAndHandsOverBothLists) {
    who.game_version = "B&x=1";  // appended as is, unescaped
    Answer("/config/configList", ok(R"({"red":{"list":[{"id":1}]},"gold":{"list":[]}})"));
    EXPECT_TRUE(Run([](auto cb) { std::make_shared<WWWMoneyConfig>(cb)->SendData(); }).ok);
    EXPECT_EQ(Only().method, "GET");
    EXPECT_EQ(Only().target, "/config/configList?game_version=B&x=1");
    EXPECT_EQ(state->calls[0], R"(SetMoneyConfig {"list":[{"id":1}]}|{"list":[]})");

    state->calls.clear();
    server.SetHandler([](const LoopbackServer::Request&) {
        LoopbackServer::Reply r;
        r.body = ok(R"({"gold":{"list":[]}})");
        return r;
    });
    EXPECT_TRUE(Run([](auto cb) { std::make_shared<WWWMoneyConfig>(cb)->SendData(); }).ok);
    EXPECT_EQ(state->calls[0], R"(SetMoneyConfig null|{"list":[]})");

    state->calls.clear();
    server.SetHandler([](const LoopbackServer::Request&) {
        LoopbackServer::Reply r;
        r.body = ok(R"({"red":5})");
        return r;
    });
    EXPECT_FALSE(Run([](auto cb) { std::make_shared<WWWMoneyConfig>(cb)->SendData(); }).ok);
    EXPECT_EQ(state->calls, std::vector<std::string>{"completion false"});
}

TEST_F(MessagesTest, ShamInfoTakesAListOnly) {
    Answer("/gameData/shamInfo", ok(R"([{"id":0,"price":5.5}])"));
    EXPECT_TRUE(Run([](auto cb) { std::make_shared<WWWShamInfo>(cb)->SendData(); }).ok);
    EXPECT_EQ(state->calls[0], R"(SetFalseConfigs [{"id":0,"price":5.5}])");
    server.SetHandler([](const LoopbackServer::Request&) {
        LoopbackServer::Reply r;
        r.body = ok(R"({"id":0})");
        return r;
    });
    state->calls.clear();
    EXPECT_FALSE(Run([](auto cb) { std::make_shared<WWWShamInfo>(cb)->SendData(); }).ok);
    EXPECT_EQ(state->calls, std::vector<std::string>{"completion false"});
}

TEST_F(MessagesTest, AddCoinBodyIsTheEncryptedIdentityTypeAndJson) {
    Answer("/coin/coinInsert", ok(R"({"coinNum":1,"addCoinNum":1,"type":5})"));
    engine::OrderedJson extra;
    extra["ecpm"] = 12.5;
    extra["snowflakeId"] = "sf-1";
    extra["codeId"] = "c";
    extra["platform"] = "p";
    AddCoin(5, extra);
    auto plain = popgrove::AES::AesDecrypt(Only().body, kTestKey);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, R"({"uid":"u-1","wechatId":"wx-union","appVersion":"1.2.3","sdkUID":"sdk-7",)"
                      R"("sdkAndroidID":"android-9","channel":"store","isNatureChannel":true,"type":5,)"
                      R"("json":{"ecpm":12.5,"snowflakeId":"sf-1","codeId":"c","platform":"p"}})");
    EXPECT_EQ(Only().Header("Content-Type"), "application/json");

    AddCoin(9);
    auto reqs = server.Requests();
    auto plain9 = popgrove::AES::AesDecrypt(reqs.back().body, kTestKey);
    ASSERT_TRUE(plain9);
    EXPECT_EQ(plain9->find("\"json\""), std::string::npos);
    EXPECT_NE(plain9->find(R"("isNatureChannel":true,"type":9})"), std::string::npos);
}

TEST_F(MessagesTest, AddCoinAnswersSetTheBalanceOfTheirKind) {
    struct Case {
        const char* data;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {R"({"coinNum":500,"addCoinNum":50,"type":2,"spinNum":4,"canWithdrawal":true,"updateUrl":""})",
         {"SetCanWithdrawal true", "SetGoldNum 500", "SetAddGoldNum 50", "SetSpinNum 4", "completion true", "CheckUpdate "}},
        {R"({"coinNum":300,"addCoinNum":3,"type":3})",
         {"SetRedPackageNum 300", "SetAddRedpackNum 3", "completion true", "CheckUpdate "}},
        {R"({"coinNum":900,"addCoinNum":90,"type":6})",
         {"SetRedPackageNum 900", "SetAddRedpackNum 90", "completion true", "CheckUpdate "}},
        {R"({"coinNum":900,"addCoinNum":90,"type":6,"treeRedPackgeDayNum":3})",
         {"SetRedPackageNum 900", "SetAddRedpackNum 90", "SetTreeRedPackgeDayNum 3", "completion true", "CheckUpdate "}},
        {R"({"coinNum":10,"addCoinNum":1,"type":7,"signDayRewardList":[1,3]})",
         {"SetRedPackageNum 10", "SetAddRedpackNum 1", "SetSignDayRewardList [1,3]", "completion true", "CheckUpdate "}},
        {R"({"coinNum":130,"addCoinNum":30,"type":9,"curLevelID":8,"spinNum":1})",
         {"SetGoldNum 130", "SetAddGoldNum 30", "SetCurLevelID 8", "completion true", "CheckUpdate "}},
        {R"({"coinNum":1,"addCoinNum":1,"type":12})", {"completion true", "CheckUpdate "}},
        // A bad update member skips step 1 only; a bad balance skips step 2 only.
        {R"({"coinNum":70,"addCoinNum":7,"type":8,"isUpdate":"x","updateDesc":"d"})",
         {"SetGoldNum 70", "SetAddGoldNum 7", "completion true", "CheckUpdate "}},
        {R"({"coinNum":"70","addCoinNum":7,"type":8,"isUpdate":1})", {"SetIsUpdate 1", "completion true", "CheckUpdate "}},
        {R"({"coinNum":70,"addCoinNum":7,"type":2,"spinNum":"many"})", {"completion true", "CheckUpdate "}},
    };
    for (const auto& c : cases) {
        server.SetHandler([&](const LoopbackServer::Request&) {
            LoopbackServer::Reply r;
            r.body = ok(c.data);
            return r;
        });
        state->calls.clear();
        EXPECT_TRUE(AddCoin(1).ok) << c.data;
        EXPECT_EQ(state->calls, c.calls) << c.data;
    }
}

TEST_F(MessagesTest, WithdrawalAppliesTheAnswerInOrder) {
    Answer("/coin/exchange", ok(R"({"id":3,"type":1,"coinNum":12.9,"canWithdrawal":false,"isUpdate":0,
        "updateUrl":"","updateDesc":"","time":1700000000000,"withDraws":[{"typeId":3,"type":1,"price":"1","createAt":5}]})"));
    Outcome o = Withdraw(3, 1);
    EXPECT_TRUE(o.ok);
    auto plain = popgrove::AES::AesDecrypt(Only().body, kTestKey);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, R"({"uid":"u-1","wechatId":"wx-union","appVersion":"1.2.3","sdkUID":"sdk-7",)"
                      R"("sdkAndroidID":"android-9","channel":"store","isNatureChannel":true,"id":3,"type":1,)"
                      R"("game_version":"B"})");
    std::vector<std::string> expected = {
        "SetCanWithdrawal false", "SetIsUpdate 0", "SetUpdateUrl ", "SetUpdateDesc ", "SetRedPackageNum 12",
        R"(SetWithdrawalRecords [{"createAt":5,"price":"1","type":1,"typeId":3}])", "OnWithdrawSuccess 1,3",
        "RaiseRefreshMoney 12", "completion true", "CheckUpdate "};
    EXPECT_EQ(state->calls, expected);
}

TEST_F(MessagesTest, WithdrawalOfGoldSetsGoldAndFailuresShowTheToast) {
    Answer("/coin/exchange", ok(R"({"id":1,"type":0,"coinNum":400})"));
    EXPECT_TRUE(Withdraw(1, 0).ok);
    EXPECT_EQ(state->calls[0], "SetGoldNum 400");

    for (const char* body : {R"({"success":false})", R"({"success":true,"data":{"id":1,"type":0,"coinNum":1e300}})",
                             R"({"success":true,"data":{"id":1,"coinNum":4}})"}) {
        server.SetHandler([&](const LoopbackServer::Request&) {
            LoopbackServer::Reply r;
            r.body = body;
            return r;
        });
        state->calls.clear();
        EXPECT_FALSE(Withdraw(1, 0).ok) << body;
        std::vector<std::string> expected = {std::string("ShowTips ") + WWWWithdrawal::kFailTips, "completion false"};
        EXPECT_EQ(state->calls, expected) << body;
    }
}

TEST_F(MessagesTest, LampReplacesTheTickerAndSkipsWhileInFlight) {
    LoopbackServer::Reply slow;
    slow.delayMs = 150;
    slow.body = ok(R"([{"wechatName":"张**","price":0.3,"createAt":"1700000000000","type":1,"iconUrl":"u"},
                       {"wechatName":"李**","price":20,"createAt":"abc","type":0,"iconUrl":""}])");
    server.Route("/coin/gameDataLamp", slow);
    Outcome o;
    auto lamp = std::make_shared<WWWLamp>(o.callback());
    lamp->SendData();
    lamp->SendData();  // in flight: nothing more
    ASSERT_TRUE(PumpUntilRan(o));
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(server.Count(), 1u);
    ASSERT_EQ(state->tickers.size(), 2u);
    EXPECT_EQ(state->tickers[0].wechatName, "张**");
    EXPECT_DOUBLE_EQ(state->tickers[1].price, 20);
    EXPECT_EQ(state->tickers[1].GetTimeDesc(), "");
    ASSERT_TRUE(PumpUntil([&] { return !lamp->isRequesting; }));
    lamp->SendData();  // done: a new request goes out
    ASSERT_TRUE(PumpUntil([&] { return server.Count() == 2; }));
}

TEST_F(MessagesTest, ServerTimeTruncatesAndSkipsWhileInFlight) {
    LoopbackServer::Reply slow;
    slow.delayMs = 150;
    slow.body = ok(R"({"time":1700000000123.9})");
    server.Route("/record/sureTime", slow);
    auto time = std::make_shared<WWWServerTime>();
    time->SendData();
    time->SendData();
    ASSERT_TRUE(PumpUntil([&] { return !time->isRequesting; }));
    EXPECT_EQ(server.Count(), 1u);
    EXPECT_EQ(state->calls, std::vector<std::string>{"SetServerTime 1700000000123"});

    server.SetHandler([](const LoopbackServer::Request&) {
        LoopbackServer::Reply r;
        r.body = ok(R"({"time":"soon"})");
        return r;
    });
    time->SendData();
    ASSERT_TRUE(PumpUntil([&] { return !time->isRequesting; }));
    EXPECT_EQ(server.Count(), 2u);
    EXPECT_EQ(state->calls.size(), 1u);
}

TEST_F(MessagesTest, LevelRequestGivesTheDataTextInTheServersOrder) {
    Answer("/record/requestData", ok(R"({"list":[{"lvl":21,"zeta":1,"alpha":2}]})"));
    Outcome o;
    MakeLevelServerSource()(21, 40, o.callback());
    ASSERT_TRUE(PumpUntilRan(o));
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, R"({"list":[{"lvl":21,"zeta":1,"alpha":2}]})");
    EXPECT_EQ(Only().body, R"({"startVal":21,"endVal":40,"appVersion":"1.2.3"})");

    server.SetHandler([](const LoopbackServer::Request&) {
        LoopbackServer::Reply r;
        r.body = R"({"success":true})";
        return r;
    });
    Outcome none;
    MakeLevelServerSource()(41, 60, none.callback());
    ASSERT_TRUE(PumpUntilRan(none));
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.text, "");
}
