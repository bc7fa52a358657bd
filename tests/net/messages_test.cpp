// Each server message: its request as it arrives on the wire, and the answer handed over as it came.
#include "net/NetFixture.h"

#include "engine/crypto/AES.h"
#include "engine/crypto/Hmac.h"
#include "net/AdReward.h"
#include "net/LevelSource.h"
#include "net/Messages.h"

#include <regex>
#include <set>

using namespace net;

namespace {

// Checks the messages in both directions. Tests send a message from a shared object, pump until
// its completion has run, then compare the recorded request with the exact text expected and the
// handed-over text with the answer the server gave. Encrypted bodies are first decrypted with the
// test key, then lose their changing end marks so that the rest can be compared whole. The
// envelope helper here splices the data text in unchanged, so callers must pass valid JSON when
// they want a valid answer.
std::string ok(const std::string& data) { return R"({"success":true,"data":)" + data + "}"; }

// The replay marks that end every encrypted body (a fresh 32-hex-digit id and the clock's epoch ms),
// checked and taken off, so the rest reads as it was.
std::string WithoutMarks(const std::string& plain) {
    // The "re" delimiter is needed because the pattern itself contains )" and that would end a
    // plain raw string. The $ accepts the marks only as the last members of the body.
    static const std::regex marks(R"re(,"requestId":"([0-9a-f]{32})","clientTime":([0-9]{13})\}$)re");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(plain, m, marks)) << plain;
    // Without a match there is no id to check, so the text goes back uncut and the caller's
    // comparison shows it.
    if (m.empty()) return plain;
    // Static, so ids are compared across all calls in this process, not just within one test.
    static std::set<std::string> ids;
    EXPECT_TRUE(ids.insert(m[1].str()).second) << "request id used twice: " << m[1];
    // The match starts at the comma before requestId and takes in the closing brace, so a brace is
    // put back: {"type":9,"requestId":...,"clientTime":...} becomes {"type":9}.
    return plain.substr(0, static_cast<size_t>(m.position(0))) + "}";
}

} // namespace

class MessagesTest : public NetTest {
protected:
    // Takes the sending step as a function, so each message can build its own record. The outcome
    // is returned after pumping, once the completion has filled it in.
    Outcome Run(const std::function<void(WWWBase::Completion)>& send) {
        Outcome o;
        send(o.callback());
        EXPECT_TRUE(PumpUntilRan(o));
        return o;
    }
    // Uses EXPECT because gtest's ASSERT macros need a function that returns void. With no request
    // it returns a default one, so callers never index an empty list. Each call checks again that
    // exactly one request has arrived.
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
};

TEST_F(MessagesTest, LoginSendsItsKeysInOrderAndHandsTheAnswerOverAsItCame) {
    const std::string answer = ok(R"({"uid":"srv","time":"1","gameData":{},"token":"t"})");
    Answer("/login/logins", answer);
    Outcome o = Login();
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, answer);
    auto r = Only();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/login/logins");
    EXPECT_EQ(r.Header("Content-Type"), "application/json");
    EXPECT_EQ(r.body, R"({"uid":"u-1","wechatId":"wx-union","wechatName":"小明","appVersion":"1.2.3",)"
                      R"("sdkAndroidID":"android-9","sdkUID":"sdk-7","channel":"store","isNatureChannel":true,)"
                      R"("iconUrl":"http://icons/1.png","authorization":"dev1.e30.sig"})");
    EXPECT_EQ(WWWMgr::SessionToken(), "t");
}

TEST_F(MessagesTest, ARefusedLoginKeepsTheSessionAndStillHandsTheAnswerOver) {
    // The refused answer below carries a token of its own, so a session set beforehand shows
    // whether that token was taken.
    WWWMgr::SetSessionToken("kept");
    const std::string refused = R"({"success":false,"data":{"token":"other"}})";
    Answer("/login/logins", refused);
    Outcome o = Login();
    EXPECT_TRUE(o.ok) << "the transfer worked; what the answer means is its reader's";
    EXPECT_EQ(o.text, refused);
    EXPECT_EQ(WWWMgr::SessionToken(), "kept");
}

TEST_F(MessagesTest, SaveSendsDataJsonAsTheWholeBody) {
    Answer("/gameData/saveGameData", R"({"success":true})");
    // One member holds JSON inside a string, with escaped quotes; any parsing and rewriting on the
    // way could show up as a difference in the bytes.
    std::string dataJson = R"({"orderTotalCount":3,"toolsNumDics":"{\"mkeys\":[1],\"mvalues\":[2]}","uid":"u-1","appVersion":"1.2.3"})";
    Outcome o = Run([&](auto cb) {
        RequestData_SaveData d;
        d.dataJson = dataJson;
        std::make_shared<WWWSaveUserData>(cb)->SendData(d);
    });
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, R"({"success":true})");
    EXPECT_EQ(Only().body, dataJson);
    EXPECT_EQ(Only().method, "POST");

    // An empty dataJson is still sent, as a POST with no body and the JSON content type.
    Run([&](auto cb) { std::make_shared<WWWSaveUserData>(cb)->SendData(RequestData_SaveData{}); });
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[1].body, "");
    EXPECT_EQ(reqs[1].Header("Content-Type"), "application/json");
}

TEST_F(MessagesTest, MoneyConfigAsksWithTheVariantUnescaped) {
    // Escaping would turn this into B%26x%3D1, while the target must show the characters as they
    // are.
    who.game_version = "B&x=1";
    Answer("/config/configList", ok("{}"));
    EXPECT_TRUE(Run([](auto cb) { std::make_shared<WWWMoneyConfig>(cb)->SendData(); }).ok);
    EXPECT_EQ(Only().method, "GET");
    EXPECT_EQ(Only().target, "/config/configList?game_version=B&x=1");
    auto message = std::make_shared<WWWMoneyConfig>();
    // A variant set on the message itself takes the place of the identity's, which is still
    // "B&x=1" here.
    message->gameVersion = "C";
    EXPECT_EQ(message->GetUrl(), server.Url() + "/config/configList?game_version=C");
}

TEST_F(MessagesTest, AddCoinBodyIsTheEncryptedIdentityTypeAndJson) {
    Answer("/coin/coinInsert", ok(R"({"coinNum":1,"addCoinNum":1,"type":5})"));
    // Members come out in the order they were assigned, so this order must match the expected text
    // below.
    engine::OrderedJson extra;
    extra["ecpm"] = 12.5;
    extra["snowflakeId"] = "sf-1";
    extra["codeId"] = "c";
    extra["platform"] = "p";
    AddCoin(5, extra);
    auto plain = popgrove::AES::AesDecrypt(Only().body, kTestKey);
    ASSERT_TRUE(plain);
    EXPECT_EQ(WithoutMarks(*plain), R"({"uid":"u-1","wechatId":"wx-union","appVersion":"1.2.3","sdkUID":"sdk-7",)"
                                    R"("sdkAndroidID":"android-9","channel":"store","isNatureChannel":true,"type":5,)"
                                    R"("json":{"ecpm":12.5,"snowflakeId":"sf-1","codeId":"c","platform":"p"}})");
    EXPECT_EQ(Only().Header("Content-Type"), "application/json");

    AddCoin(9);
    // Two requests have arrived by now, so Only() would fail; the newest one is last.
    auto plain9 = popgrove::AES::AesDecrypt(server.Requests().back().body, kTestKey);
    ASSERT_TRUE(plain9);
    // Without extra data the member is left out altogether, not sent as null.
    EXPECT_EQ(plain9->find("\"json\""), std::string::npos);
    EXPECT_NE(WithoutMarks(*plain9).find(R"("isNatureChannel":true,"type":9})"), std::string::npos);
}

TEST_F(MessagesTest, WithdrawalBodyIsTheEncryptedIdentityTierAndVariant) {
    const std::string answer = ok(R"({"id":3,"type":1,"coinNum":12.9})");
    Answer("/coin/exchange", answer);
    Outcome o = Run([](auto cb) {
        RequestData_Withdrawal d;
        d.id = 3;
        d.type = 1;
        d.game_version = "B";
        std::make_shared<WWWWithdrawal>(cb)->SendData(d);
    });
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, answer);
    auto plain = popgrove::AES::AesDecrypt(Only().body, kTestKey);
    ASSERT_TRUE(plain);
    // The same seven identity members as in a credit body come first, then the three from this
    // record.
    EXPECT_EQ(WithoutMarks(*plain),
              R"({"uid":"u-1","wechatId":"wx-union","appVersion":"1.2.3","sdkUID":"sdk-7",)"
              R"("sdkAndroidID":"android-9","channel":"store","isNatureChannel":true,"id":3,"type":1,)"
              R"("game_version":"B"})");
}

TEST_F(MessagesTest, LampAndServerTimeSkipWhileInFlight) {
    LoopbackServer::Reply slow;
    // The delay keeps the first request open while the second send is tried.
    slow.delayMs = 150;
    slow.body = ok("[]");
    server.Route("/coin/gameDataLamp", slow);
    Outcome o;
    auto lamp = std::make_shared<WWWLamp>(o.callback());
    lamp->SendData();
    lamp->SendData();  // in flight: nothing more
    ASSERT_TRUE(PumpUntilRan(o));
    EXPECT_EQ(o.runs, 1);
    EXPECT_EQ(server.Count(), 1u);
    // The flag falls after the completion returns, so seeing the outcome is not enough: a send
    // made too early would be skipped.
    ASSERT_TRUE(PumpUntil([&] { return !lamp->isRequesting; }));
    lamp->SendData();  // done: a new request goes out
    ASSERT_TRUE(PumpUntil([&] { return server.Count() == 2; }));

    server.Route("/record/sureTime", slow);
    // No completion is given here, so the flag is the only sign that the request has ended.
    auto time = std::make_shared<WWWServerTime>();
    time->SendData();
    time->SendData();
    ASSERT_TRUE(PumpUntil([&] { return !time->isRequesting; }));
    EXPECT_EQ(server.Requests().back().Path(), "/record/sureTime");
    // Two lamp requests and one time request; the repeated sends added none.
    EXPECT_EQ(server.Count(), 3u);
}

TEST_F(MessagesTest, LevelRequestGivesTheDataTextInTheServersOrder) {
    // zeta stands before alpha on purpose, since a writer that sorts keys would swap them.
    Answer("/record/requestData", ok(R"({"list":[{"lvl":21,"zeta":1,"alpha":2}]})"));
    Outcome o;
    // Asks for levels 21 to 40. The completion gets only the text of the data member, without the
    // envelope around it.
    MakeLevelServerSource()(21, 40, o.callback());
    ASSERT_TRUE(PumpUntilRan(o));
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, R"({"list":[{"lvl":21,"zeta":1,"alpha":2}]})");
    EXPECT_EQ(Only().body, R"({"startVal":21,"endVal":40,"appVersion":"1.2.3"})");

    // No data, a refusal, an array and text that is not JSON: each must end as a failure with
    // empty text.
    for (const char* body : {R"({"success":true})", R"({"success":false,"data":{}})", "[]", "not json"}) {
        // The pointer is captured by value and points to a string literal, so it stays valid while
        // the handler remains installed after this pass.
        server.SetHandler([body](const LoopbackServer::Request&) {
            LoopbackServer::Reply r;
            r.body = body;
            return r;
        });
        Outcome none;
        MakeLevelServerSource()(41, 60, none.callback());
        ASSERT_TRUE(PumpUntilRan(none));
        EXPECT_FALSE(none.ok) << body;
        EXPECT_EQ(none.text, "") << body;
    }
}

TEST_F(MessagesTest, RewardCallbackIsSignedOverTheRawValuesAndSentEncoded) {
    Answer("/api/ad/reward", ok(R"({"counted":true,"totalVideoNum":3})"));
    RequestData_AdReward d;
    // The space and the & tell encoded from raw: sent unencoded, the & would end the uid and the
    // query would give back only a part of it.
    d.uid = "u 1&x";
    d.placement = "20002";
    d.transId = "123456789";
    d.time = 1700000000000;
    Outcome o = Run([&](auto cb) { std::make_shared<WWWAdReward>(cb)->SendData(d); });
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, ok(R"({"counted":true,"totalVideoNum":3})"));
    auto r = Only();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.Path(), "/api/ad/reward");
    EXPECT_EQ(r.Query("uid"), "u 1&x") << r.target;
    EXPECT_EQ(r.Query("placement"), "20002");
    EXPECT_EQ(r.Query("transId"), "123456789");
    EXPECT_EQ(r.Query("time"), "1700000000000");
    // The signature covers the unencoded values joined with |, in the order uid, placement,
    // transId, time.
    EXPECT_EQ(r.Query("sign"), popgrove::HmacSha256Hex(kTestRewardSecret, "u 1&x|20002|123456789|1700000000000"));
    // SHA-256 gives 32 bytes, written as 64 hex digits.
    EXPECT_EQ(r.Query("sign").size(), 64u);

    NetSettings s = WWWMgr::Settings();
    s.rewardSecret.clear();
    WWWMgr::SetSettings(s);
    Outcome unsent;
    std::make_shared<WWWAdReward>(unsent.callback())->SendData(d);
    // Nothing was pumped, so the completion ran inside SendData.
    EXPECT_EQ(unsent.runs, 1);
    EXPECT_FALSE(unsent.ok);
    EXPECT_EQ(server.Count(), 1u) << "no secret: nothing is sent";
}
