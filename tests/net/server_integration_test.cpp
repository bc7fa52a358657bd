// The client's messages against the real game server (`popgrove-server serve --dev`) on
// loopback with a fresh data folder: login, configuration, credits, a withdrawal, a save and a
// level download, with the session token and the development key; the desktop host's identity of
// each data folder is a player of its own.
#include "net/NetFixture.h"

#include "net/DevIdentity.h"
#include "net/LevelSource.h"
#include "net/Messages.h"
#include "net/ServerProcess.h"

#include "engine/storage/Paths.h"

#include <filesystem>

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
        who.authorization = DevAuthorization(who.wechatId, who.wechatName);
    }

    Outcome Send(const std::function<void(WWWBase::Completion)>& send) {
        Outcome o;
        send(o.callback());
        EXPECT_TRUE(PumpUntilRan(o, 10)) << real.Log();
        return o;
    }
    // The answer's data when the transfer worked and the server said success; null otherwise.
    static engine::Json Data(const Outcome& o) {
        if (!o.ok) return nullptr;
        auto answer = engine::Json::parse(o.text, nullptr, false);
        if (!answer.is_object() || answer.value("success", false) != true) return nullptr;
        return answer.value("data", engine::Json());
    }
};

TEST_F(RealServerTest, LoginConfigureCreditWithdrawSaveAndDownloadLevels) {
    const engine::Json login = Data(Send([](auto cb) { std::make_shared<WWWLogin>(cb)->SendData(); }));
    ASSERT_TRUE(login.is_object()) << real.Log();
    const std::string uid = login.value("uid", std::string());
    ASSERT_FALSE(uid.empty());
    EXPECT_TRUE(login.contains("time"));
    EXPECT_TRUE(login["gameData"].contains("curLevelID"));
    EXPECT_FALSE(WWWMgr::SessionToken().empty());
    who.uid = uid;

    Outcome time;
    auto clock = std::make_shared<WWWServerTime>();
    clock->requestResult = time.callback();
    clock->SendData();
    ASSERT_TRUE(PumpUntilRan(time, 10));
    EXPECT_TRUE(Data(time).contains("time"));

    EXPECT_TRUE(Data(Send([](auto cb) { std::make_shared<WWWShamInfo>(cb)->SendData(); })).is_array());
    const engine::Json tiers = Data(Send([](auto cb) { std::make_shared<WWWMoneyConfig>(cb)->SendData(); }));
    EXPECT_NE(tiers.dump().find("redpackLimit"), std::string::npos);
    EXPECT_TRUE(Data(Send([](auto cb) { std::make_shared<WWWLamp>(cb)->SendData(); })).is_array());

    // Level pass: gold and the next level from the server.
    const engine::Json pass = Data(Send([](auto cb) {
        RequestData_AddCoin d;
        d.type = 9;
        std::make_shared<WWWAddCoin>(cb)->SendData(d);
    }));
    EXPECT_EQ(pass.value("curLevelID", 0), 2);
    EXPECT_GT(pass.value("coinNum", 0), 0);

    // The new-player red packet, then the first red-packet tier with it.
    const engine::Json packet = Data(Send([](auto cb) {
        RequestData_AddCoin d;
        d.type = 1;
        d.json = engine::OrderedJson{{"index", 0}};
        std::make_shared<WWWAddCoin>(cb)->SendData(d);
    }));
    const int coupons = packet.value("coinNum", 0);
    EXPECT_GT(coupons, 0);
    auto withdraw = [](auto cb) {
        RequestData_Withdrawal d;
        d.id = 1;
        d.type = 1;
        d.game_version = "A";
        std::make_shared<WWWWithdrawal>(cb)->SendData(d);
    };
    const engine::Json cash = Data(Send(withdraw));
    ASSERT_TRUE(cash.is_object()) << real.Log();
    EXPECT_LT(cash.value("coinNum", 0.0), coupons);
    EXPECT_NE(cash["withDraws"].dump().find("\"typeId\":1"), std::string::npos);

    // A second use of the same tier today is refused.
    EXPECT_TRUE(Data(Send(withdraw)).is_null());

    engine::OrderedJson save;
    save["orderTotalCount"] = 2;
    save["uid"] = uid;
    save["appVersion"] = "1.2.3";
    Outcome saved = Send([&](auto cb) {
        RequestData_SaveData d;
        d.dataJson = save.dump();
        std::make_shared<WWWSaveUserData>(cb)->SendData(d);
    });
    EXPECT_TRUE(saved.ok);
    EXPECT_NE(saved.text.find("\"success\":true"), std::string::npos);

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
    EXPECT_TRUE(Data(o).is_null()) << o.text;
}

TEST_F(RealServerTest, EachDataFolderIsAPlayerOfItsOwn) {
    char pattern[] = "/tmp/popgrove-folders-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    // The desktop host's identity of a folder, signed as it signs it, logged in.
    auto uidOf = [&](const std::string& folder) {
        std::filesystem::create_directories(root / folder);
        engine::Paths::SetDataDir(root / folder);
        sdk::DesktopIdentity identity;
        const sdk::LocalWeChatIdentity w = identity.WeChat();
        who.uid.clear();
        who.wechatId = w.unionId;
        who.wechatName = w.nickName;
        who.sdkAndroidID = identity.DeviceId();
        who.authorization = sdk::DevIdentityToken(w, NowMillis(), DevIdentityKey());
        const engine::Json login = Data(Send([](auto cb) { std::make_shared<WWWLogin>(cb)->SendData(); }));
        return login.is_object() ? login.value("uid", std::string()) : std::string();
    };
    const std::string a = uidOf("A"), b = uidOf("B");
    ASSERT_FALSE(a.empty()) << real.Log();
    ASSERT_FALSE(b.empty()) << real.Log();
    EXPECT_NE(a, b);
    EXPECT_EQ(uidOf("A"), a) << "the folder keeps its player";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
