// The client's messages against the real game server (`popgrove-server serve --dev`) on
// loopback with a fresh data folder: login, configuration, credits, a withdrawal, a save and a
// level download, with the session token and the development key.
#include "net/NetFixture.h"

#include "net/LevelSource.h"
#include "net/Messages.h"
#include "net/ServerProcess.h"

using namespace net;

class RealServerTest : public NetTest {
protected:
    ServerProcess real;

    void SetUp() override {
        NetTest::SetUp();
        ASSERT_GT(real.port(), 0) << real.Log();
        NetSettings s = WWWMgr::Settings();
        s.url_local = s.url_test = s.url_product = "http://127.0.0.1:" + std::to_string(real.port());
        WWWMgr::SetSettings(s);
        who.uid.clear();  // a new player: the server assigns the uid
    }

    Outcome Send(const std::function<void(WWWBase::Completion)>& send) {
        Outcome o;
        send(o.callback());
        EXPECT_TRUE(PumpUntilRan(o, 10)) << real.Log();
        return o;
    }
    std::string Value(const std::string& name) const {
        for (auto it = state->calls.rbegin(); it != state->calls.rend(); ++it)
            if (it->rfind(name + " ", 0) == 0) return it->substr(name.size() + 1);
        return {};
    }
};

TEST_F(RealServerTest, LoginConfigureCreditWithdrawSaveAndDownloadLevels) {
    ASSERT_TRUE(Send([](auto cb) { std::make_shared<WWWLogin>(cb)->SendData(); }).ok) << real.Log();
    const std::string uid = Value("SetUid");
    ASSERT_FALSE(uid.empty());
    EXPECT_FALSE(Value("SetServerTime").empty());
    EXPECT_NE(Value("SetServerRecord").find("curLevelID"), std::string::npos);
    EXPECT_FALSE(WWWMgr::SessionToken().empty());
    who.uid = uid;

    auto time = std::make_shared<WWWServerTime>();
    time->SendData();
    ASSERT_TRUE(PumpUntil([&] { return !time->isRequesting; }, 10));
    EXPECT_FALSE(Value("SetServerTime").empty());

    ASSERT_TRUE(Send([](auto cb) { std::make_shared<WWWShamInfo>(cb)->SendData(); }).ok);
    ASSERT_TRUE(Send([](auto cb) { std::make_shared<WWWMoneyConfig>(cb)->SendData(); }).ok);
    EXPECT_NE(Value("SetMoneyConfig").find("redpackLimit"), std::string::npos);
    ASSERT_TRUE(Send([](auto cb) { std::make_shared<WWWLamp>(cb)->SendData(); }).ok);

    // Level pass: gold and the next level from the server.
    ASSERT_TRUE(Send([](auto cb) {
                    RequestData_AddCoin d;
                    d.type = 9;
                    std::make_shared<WWWAddCoin>(cb)->SendData(d);
                }).ok);
    EXPECT_EQ(Value("SetCurLevelID"), "2");
    EXPECT_GT(std::stoi(Value("SetGoldNum")), 0);

    // The new-player red packet, then the first red-packet tier with it.
    ASSERT_TRUE(Send([](auto cb) {
                    RequestData_AddCoin d;
                    d.type = 1;
                    d.json = engine::OrderedJson{{"index", 0}};
                    std::make_shared<WWWAddCoin>(cb)->SendData(d);
                }).ok);
    const int coupons = std::stoi(Value("SetRedPackageNum"));
    EXPECT_GT(coupons, 0);
    Outcome cash = Send([](auto cb) {
        RequestData_Withdrawal d;
        d.id = 1;
        d.type = 1;
        d.game_version = "A";
        std::make_shared<WWWWithdrawal>(cb)->SendData(d);
    });
    ASSERT_TRUE(cash.ok) << real.Log();
    EXPECT_LT(std::stoi(Value("SetRedPackageNum")), coupons);
    EXPECT_EQ(Value("OnWithdrawSuccess"), "1,1");
    EXPECT_NE(Value("SetWithdrawalRecords").find("\"typeId\":1"), std::string::npos);

    // A second use of the same tier today is refused: nothing changes, the toast shows.
    state->calls.clear();
    Outcome again = Send([](auto cb) {
        RequestData_Withdrawal d;
        d.id = 1;
        d.type = 1;
        std::make_shared<WWWWithdrawal>(cb)->SendData(d);
    });
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(Value("SetRedPackageNum"), "");
    EXPECT_EQ(Value("ShowTips"), WWWWithdrawal::kFailTips);

    engine::OrderedJson save;
    save["orderTotalCount"] = 2;
    save["uid"] = uid;
    save["appVersion"] = "1.2.3";
    ASSERT_TRUE(Send([&](auto cb) {
                    RequestData_SaveData d;
                    d.dataJson = save.dump();
                    std::make_shared<WWWSaveUserData>(cb)->SendData(d);
                }).ok);

    Outcome level;
    MakeLevelServerSource()(1, 20, level.callback());
    ASSERT_TRUE(PumpUntilRan(level, 10));
    ASSERT_TRUE(level.ok);
    auto block = engine::Json::parse(level.text, nullptr, false);
    ASSERT_TRUE(block.is_object()) << level.text.substr(0, 200);
    EXPECT_TRUE(block.contains("list"));
}

TEST_F(RealServerTest, ProtectedMessagesWithoutTheSessionAreRefused) {
    // No login: no token, so the server's session check refuses the credit.
    Outcome o = Send([](auto cb) {
        RequestData_AddCoin d;
        d.type = 9;
        std::make_shared<WWWAddCoin>(cb)->SendData(d);
    });
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.text, "");
    EXPECT_EQ(Value("SetGoldNum"), "");
}
