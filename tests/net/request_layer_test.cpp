// The request layer shared by every message: reachability, addresses by environment, AES bodies,
// the in-flight flag, time-outs, the session header and the completion guarantees.
#include "net/NetFixture.h"

#include "engine/crypto/AES.h"
#include "engine/crypto/Hmac.h"
#include "net/Messages.h"

#include <cstdlib>

using namespace net;

namespace {

// Every message that has a completion, sent with a suitable record.
std::vector<std::pair<std::string, std::function<void(WWWBase::Completion)>>> allMessages() {
    // The name labels failures and also picks out "level", the one entry that tests expect to
    // behave differently. Senders build a new shared object on each call, so the list can be run
    // again and again.
    return {
        {"login", [](auto cb) { std::make_shared<WWWLogin>(cb)->SendData(); }},
        {"save", [](auto cb) { RequestData_SaveData d; d.dataJson = "{\"a\":1}"; std::make_shared<WWWSaveUserData>(cb)->SendData(d); }},
        {"config", [](auto cb) { std::make_shared<WWWMoneyConfig>(cb)->SendData(); }},
        {"sham", [](auto cb) { std::make_shared<WWWShamInfo>(cb)->SendData(); }},
        {"addcoin", [](auto cb) { RequestData_AddCoin d; d.type = 9; std::make_shared<WWWAddCoin>(cb)->SendData(d); }},
        {"withdrawal", [](auto cb) { RequestData_Withdrawal d; d.id = 1; std::make_shared<WWWWithdrawal>(cb)->SendData(d); }},
        {"lamp", [](auto cb) { std::make_shared<WWWLamp>(cb)->SendData(); }},
        {"level", [](auto cb) { RequestData_Level d; d.startVal = 1; d.endVal = 20; std::make_shared<WWWLevelRequest>(cb)->SendData(d); }},
    };
}

// Cuts the login's time limit to 1 s, so that a test can wait for a real time-out.
struct QuickLogin : WWWLogin {
    using WWWLogin::WWWLogin;
    int GetTimeOut() override { return 1; }
};

} // namespace

TEST_F(NetTest, NotReachableCompletesAtOnceAndSendsNothing) {
    engine::Reachability::SetReachable(false);
    for (auto& [name, send] : allMessages()) {
        Outcome o;
        send(o.callback());
        // Checked without pumping: the completion has already run inside SendData.
        EXPECT_EQ(o.runs, 1) << name;
        EXPECT_FALSE(o.ok) << name;
        EXPECT_EQ(o.text, "NotReachable") << name;
    }
    auto time = std::make_shared<WWWServerTime>();
    time->SendData();
    // A flag left set here would make later sends of this message skip, as if one were still in
    // flight.
    EXPECT_FALSE(time->isRequesting);
    // The condition is never met, so this pumps for the full 0.2 s and gives a stray request time
    // to arrive.
    PumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(NetTest, EveryMessageCompletesOnceOnHttpErrorsAndHandsOverAnyOtherBody) {
    server.SetHandler([](const LoopbackServer::Request&) {
        LoopbackServer::Reply r;
        r.status = 500;
        r.body = "<html>500</html>";
        return r;
    });
    for (auto& [name, send] : allMessages()) {
        Outcome o;
        send(o.callback());
        ASSERT_TRUE(PumpUntilRan(o)) << name;
        EXPECT_EQ(o.runs, 1) << name;
        EXPECT_FALSE(o.ok) << name;
        // The HTTP client reports "HTTP 500" as its text, but the request layer hands on an empty
        // one.
        EXPECT_EQ(o.text, "") << name;
    }
    // A 200 answer is carried as it came, whatever it holds; only the level request reads its own.
    for (std::string body : {std::string("not json"), std::string("[1,2]"), std::string(R"({"success":"yes"})")}) {
        server.SetHandler([&](const LoopbackServer::Request&) {
            LoopbackServer::Reply r;
            r.body = body;
            return r;
        });
        for (auto& [name, send] : allMessages()) {
            Outcome o;
            send(o.callback());
            ASSERT_TRUE(PumpUntilRan(o)) << name << " / " << body;
            EXPECT_EQ(o.runs, 1) << name;
            // None of the three bodies is an object with success true and a data member, so the
            // level request fails on each while the other messages succeed.
            EXPECT_EQ(o.ok, name != "level") << name << " / " << body;
            EXPECT_EQ(o.text, name != "level" ? body : "") << name;
        }
    }
}

TEST_F(NetTest, AddressIsBaseUrlOfTheEnvironmentThenThePath) {
    NetSettings s = WWWMgr::Settings();
    s.url_local = "http://local:1";
    s.url_test = "http://test:2/api";
    s.url_product = "https://product/api";
    WWWMgr::SetSettings(s);
    // A plain local object is enough here, because only its address is read and nothing is sent.
    WWWLogin login;
    WWWMgr::env = WWWMgr::Env::local;
    EXPECT_EQ(login.GetUrl(), "http://local:1/login/logins");
    WWWMgr::env = WWWMgr::Env::test;
    EXPECT_EQ(login.GetUrl(), "http://test:2/api/login/logins");
    WWWMgr::env = WWWMgr::Env::product;
    EXPECT_EQ(WWWServerTime().GetUrl(), "https://product/api/record/sureTime");
    // A value outside the enum has an empty base, which leaves only the path.
    WWWMgr::env = static_cast<WWWMgr::Env>(5);
    EXPECT_EQ(login.GetUrl(), "/login/logins");
    EXPECT_EQ(WWWLevelRequest().GetUrl(), "/record/requestData");
    // The base message has no path, and the environment is still the unknown one, so both halves
    // are empty.
    EXPECT_EQ(WWWBase().GetUrl(), "");
    EXPECT_EQ(WWWBase().GetTimeOut(), 15);
}

TEST_F(NetTest, EncryptGivesOneBlockUpTo15BytesAndTwoAt16) {
    for (int n = 1; n <= 16; ++n) {
        std::string text(static_cast<size_t>(n), 'a');
        auto b64 = WWWBase::Encrypt(text);
        ASSERT_TRUE(b64) << n;
        // Padding adds at least one byte: 15 bytes fill one 16-byte block, which is 24 characters
        // in base64, while 16 bytes grow to 32, which is 44.
        EXPECT_EQ(b64->size(), n < 16 ? 24u : 44u) << n;
        EXPECT_EQ(popgrove::AES::AesDecrypt(*b64, kTestKey), text);
    }
    // UTF-8 bytes count, not characters: five 3-byte characters are 15 bytes, six are 18.
    EXPECT_EQ(WWWBase::Encrypt("提现失败，")->size(), 24u);
    EXPECT_EQ(WWWBase::Encrypt("提现失败，请")->size(), 44u);
    // Empty text gives no value at all, not a block made only of padding.
    EXPECT_FALSE(WWWBase::Encrypt(""));
}

TEST_F(NetTest, NoUsableKeyMeansNoProtectedRequest) {
    NetSettings s = WWWMgr::Settings();
    // AES keys have 16, 24 or 32 bytes, so these five characters cannot serve as one.
    s.aesKey = "short";
    WWWMgr::SetSettings(s);
    Outcome coin, cash;
    RequestData_AddCoin c;
    c.type = 8;
    std::make_shared<WWWAddCoin>(coin.callback())->SendData(c);
    RequestData_Withdrawal w;
    std::make_shared<WWWWithdrawal>(cash.callback())->SendData(w);
    // As with no network, the completion runs inside SendData, before any pumping.
    EXPECT_EQ(coin.runs, 1);
    EXPECT_FALSE(coin.ok);
    EXPECT_EQ(cash.runs, 1);
    EXPECT_FALSE(cash.ok);
    // Without encryption nothing goes out, so neither body can reach the server in plain form.
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(NetTest, TimeOutFailsWithEmptyTextAndClearsTheFlagAfterTheCompletion) {
    LoopbackServer::Reply hang;
    hang.hang = true;
    server.Route("/login/logins", hang);
    Outcome o;
    // Declared before the completion is made, so that the lambda can capture it by reference and
    // read the flag when it runs, long after the assignment.
    std::shared_ptr<QuickLogin> login;
    bool flagDuringCompletion = false;
    login = std::make_shared<QuickLogin>([&](bool ok, std::string text) {
        o.runs++;
        o.ok = ok;
        o.text = text;
        flagDuringCompletion = login->isRequesting;
    });
    login->SendData();
    EXPECT_TRUE(login->isRequesting);
    ASSERT_TRUE(PumpUntilRan(o, 5));
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.text, "");
    // The flag falls only after the completion returns, so code inside it still sees the message
    // as in flight.
    EXPECT_TRUE(flagDuringCompletion);
    EXPECT_FALSE(login->isRequesting);
}

TEST_F(NetTest, SessionTokenFromLoginGoesOnEveryLaterMessage) {
    // The extra text lands inside data, after gameData, so it must be empty or start with a comma.
    // The last two braces close data and the whole answer.
    auto loginAnswer = [](const std::string& extra) {
        return R"({"success":true,"data":{"uid":"u-1","time":"1700000000000","gameData":{})" + extra + "}}";
    };
    int logins = 0;
    server.SetHandler([&](const LoopbackServer::Request& r) {
        LoopbackServer::Reply reply;
        // Only the first login's answer carries a token, so the second shows what an answer
        // without one does to the session.
        if (r.Path() == "/login/logins") reply.body = loginAnswer(++logins == 1 ? R"(,"token":"tok-123")" : "");
        else reply.body = R"({"success":true,"data":{"time":1}})";
        return reply;
    });
    // The server-time message is used as the probe for the session header; its flag tells when it
    // has ended.
    auto sendTime = [&] {
        auto t = std::make_shared<WWWServerTime>();
        t->SendData();
        ASSERT_TRUE(PumpUntil([&] { return !t->isRequesting; }));
    };
    sendTime();
    Outcome first;
    std::make_shared<WWWLogin>(first.callback())->SendData();
    ASSERT_TRUE(PumpUntilRan(first));
    ASSERT_TRUE(first.ok);
    sendTime();
    Outcome second;
    std::make_shared<WWWLogin>(second.callback())->SendData();
    ASSERT_TRUE(PumpUntilRan(second));
    sendTime();

    auto reqs = server.Requests();
    // In order: time, login, time, login, time. The indexes below rely on it, and it holds because
    // each request ends before the next is sent.
    ASSERT_EQ(reqs.size(), 5u);
    EXPECT_FALSE(reqs[0].HasHeader("X-Session"));  // before any login
    EXPECT_FALSE(reqs[1].HasHeader("X-Session"));
    EXPECT_EQ(reqs[2].Header("X-Session"), "tok-123");
    EXPECT_EQ(reqs[3].Header("X-Session"), "tok-123");  // the second login still carries it
    EXPECT_FALSE(reqs[4].HasHeader("X-Session"));       // that answer had none
}

TEST_F(NetTest, ACompletionThatThrowsRunsOnceAndTheLayerCarriesOn) {
    Answer("/login/logins", R"({"success":true,"data":{}})");
    int runs = 0;
    std::make_shared<WWWLogin>([&](bool, std::string) {
        ++runs;
        // The exception leaves the caller's code in the middle of the layer's completion step, and
        // must neither stop the main loop nor cause a second call.
        throw std::runtime_error("caller failed");
    })->SendData();
    ASSERT_TRUE(PumpUntil([&] { return runs > 0; }));
    // The wait above stops at the first run, so pump a little longer to catch a second one.
    PumpUntil([] { return false; }, 0.1);
    EXPECT_EQ(runs, 1);
    Outcome next;
    std::make_shared<WWWLogin>(next.callback())->SendData();
    ASSERT_TRUE(PumpUntilRan(next));
    EXPECT_TRUE(next.ok);
}

TEST_F(NetTest, AMessageWithoutSharedOwnershipIsRefused) {
    Outcome o;
    // With no shared owner, nothing could keep the message alive while its request is open, so
    // SendData must complete with a failure and send nothing.
    WWWLogin onStack(o.callback());
    onStack.SendData();
    EXPECT_EQ(o.runs, 1);
    EXPECT_FALSE(o.ok);
    EXPECT_FALSE(onStack.isRequesting);
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(NetTest, SettingsLayerCompiledThenFileThenEnvironment) {
    // One settings object goes through all three layers in order, each writing over what the
    // earlier ones left.
    NetSettings s = NetSettings::Compiled();
    EXPECT_FALSE(s.appVersion.empty());
    // url_local is a number here, not text, yet the call still succeeds and the other members are
    // taken.
    EXPECT_TRUE(NetSettings::ApplyJson(
        R"({"url_test":"http://file:1","aes_key":"k","url_local":7,"dev_identity_key":"ik","reward_secret":"rs"})", s));
    EXPECT_EQ(s.url_test, "http://file:1");
    EXPECT_EQ(s.aesKey, "k");
    EXPECT_EQ(s.devIdentityKey, "ik");
    EXPECT_EQ(s.rewardSecret, "rs");
    EXPECT_FALSE(NetSettings::ApplyJson("not json", s));
    ::setenv("POPGROVE_SERVER_URL", "http://env:9", 1);
    ::setenv("POPGROVE_URL_PRODUCT", "https://env-product", 1);
    ::setenv("POPGROVE_REWARD_SECRET", "env-secret", 1);
    // Values are copied into the settings, so the variables can be unset at once and do not reach
    // later tests.
    NetSettings::ApplyEnvironment(s);
    ::unsetenv("POPGROVE_SERVER_URL");
    ::unsetenv("POPGROVE_URL_PRODUCT");
    ::unsetenv("POPGROVE_REWARD_SECRET");
    EXPECT_EQ(s.rewardSecret, "env-secret");
    EXPECT_EQ(s.devIdentityKey, "ik") << "unset variables leave the file's value";
    // POPGROVE_SERVER_URL replaces both the local and the test address; the product address has a
    // variable of its own.
    EXPECT_EQ(s.url_local, "http://env:9");
    EXPECT_EQ(s.url_test, "http://env:9");
    EXPECT_EQ(s.url_product, "https://env-product");
}

TEST(CryptoTest, HmacSha256AndUrlSafeBase64) {
    // RFC 4231, test case 2.
    EXPECT_EQ(popgrove::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // The bits of fb ff split into 62, 63 and 60. Ordinary base64 writes that as +/8=, while the
    // URL form uses - and _ and drops the padding.
    EXPECT_EQ(popgrove::Base64UrlEncode("\xfb\xff"), "-_8");
    // Ordinary base64 gives YWI= here; the padding is left off.
    EXPECT_EQ(popgrove::Base64UrlEncode("ab"), "YWI");
    EXPECT_EQ(popgrove::Base64UrlEncode(""), "");
}

TEST_F(NetTest, ServicesResetForgetsTheLayersState) {
    // Both values differ from what is expected after the reset, so the checks below cannot pass by
    // chance.
    WWWMgr::SetSessionToken("tok");
    WWWMgr::env = WWWMgr::Env::local;
    engine::Services::Reset();
    EXPECT_EQ(WWWMgr::SessionToken(), "");
    // After a reset the environment is product, not the one last chosen.
    EXPECT_EQ(WWWMgr::env, WWWMgr::Env::product);
    EXPECT_EQ(WWWMgr::Identity().uid, "") << "no identity source: empty ids";
}
