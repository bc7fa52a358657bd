// The desktop host: advert overlays and their answers, the failure modes, analytics lines in the
// data folder, the ids and the local WeChat identity.
#include "SdkFixture.h"

#include "sdk/automation/SdkCommands.h"
#include "sdk/desktop/AdOverlay.h"
#include "sdk/desktop/AdOverlayView.h"
#include "sdk/desktop/AnalyticsLog.h"
#include "sdk/desktop/DesktopHost.h"
#include "sdk/desktop/DesktopIdentity.h"
#include "sdk/desktop/DesktopSettings.h"
#include "sdk/desktop/DevServerLink.h"

#include "engine/automation/Automation.h"
#include "engine/crypto/AES.h"
#include "engine/crypto/Hmac.h"

#include <fstream>
#include <set>

using sdk::AdOverlays;
using sdk::DesktopHost;

namespace {

struct Message {
    std::string method, argument;
};

// Handed to the host through RecordingDevServer and used again by the test to recompute the
// signature.
constexpr const char* kIdentityKey = "popgrove-dev-identity-key-0001";

// The development server side: a key, and the reported videos.
class RecordingDevServer final : public sdk::DevServerLink {
public:
    // Points at the fixture's list, as the service registry owns this object; each pair is the
    // placement, then the transaction id.
    std::vector<std::pair<std::string, std::string>>* reports;
    explicit RecordingDevServer(std::vector<std::pair<std::string, std::string>>* r) : reports(r) {}
    std::string IdentityKey() const override { return kIdentityKey; }
    void ReportReward(const std::string& placement, const std::string& transId) override {
        reports->emplace_back(placement, transId);
    }
};

// Undoes the URL form of Base64: '-' and '_' become '+' and '/', and the dropped padding is put
// back until the length divides by 4, so 6 characters gain two '='. An empty result means the text
// did not decode.
std::optional<std::string> base64UrlDecode(std::string text) {
    for (char& c : text) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (text.size() % 4 != 0) text.push_back('=');
    return popgrove::AES::Base64Decode(text);
}

// Stands where SDKMgr would, to see the host's raw answers.
class DesktopTest : public SdkTest {
protected:
    // The base goes first, since it clears the host and the services; the desktop host then takes
    // the place of the recording one. From here on use desktop(), not host().
    void SetUp() override {
        SdkTest::SetUp();
        sdk::HostPlugin::Install(std::make_unique<DesktopHost>());
        // With 0 seconds an advert ends on the next frame; tests about timing set their own value.
        engine::Settings::SetString("sdk_ad_seconds", "0");
        engine::Services::Emplace<sdk::DevServerLink, RecordingDevServer>(&reports);
    }
    std::vector<std::pair<std::string, std::string>> reports;
    DesktopHost& desktop() { return static_cast<DesktopHost&>(sdk::HostPlugin::Current()); }

    // Takes the receiver name that SDKMgr answers to, so messages arrive here raw. The tests that
    // call this make no GameMgr, and those that go through the manager do not call it.
    void Listen() {
        listener_ = engine::GameObject::Create("listener");
        sdk::HostMessages::Register(sdk::kReceiverName, listener_,
                                    [this](const std::string& m, const std::string& a) { messages.push_back({m, a}); });
    }
    std::vector<Message> messages;

    // Reads the log one line at a time. A line that is not a complete JSON value throws in parse
    // and fails the test.
    static std::vector<engine::Json> AnalyticsLines() {
        std::vector<engine::Json> lines;
        std::ifstream in(sdk::AnalyticsLog::File());
        for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
        return lines;
    }

private:
    engine::GameObject* listener_ = nullptr;
};

} // namespace

TEST_F(DesktopTest, ARewardedVideoPaysOnceThroughTheManagerWithItsIdentifiers) {
    MakeGameMgr();
    sdk::SDKMgr* mgr = sdk::SDKMgr::Instance();
    int paid = 0;
    std::set<std::string> snowflakes;
    for (int view = 0; view < 3; ++view) {
        // The fixture's 0 seconds let the advert open, end and deliver its answer within the three
        // frames below.
        mgr->ShowAds_RewardVideo("20002", [&] { ++paid; });
        Frames(3);
        EXPECT_EQ(paid, view + 1);
        EXPECT_EQ(mgr->codeId, "20002");
        EXPECT_EQ(mgr->platform, "desktop");
        EXPECT_DOUBLE_EQ(mgr->ecpm, 10.0);
        EXPECT_FALSE(mgr->snowflakeId.empty());
        // No character outside the digits is found, so the id is a plain decimal number kept as
        // text.
        EXPECT_EQ(mgr->snowflakeId.find_first_not_of("0123456789"), std::string::npos);
        snowflakes.insert(mgr->snowflakeId);
    }
    // A set drops duplicates, so a size of 3 means each view had its own id.
    EXPECT_EQ(snowflakes.size(), 3u);
    EXPECT_EQ(economy::UserInfo::Instance().totalVideoNum, 3);
    // Extra frames give a late or repeated answer the chance to arrive; paid must stay at 3.
    Frames(10);
    EXPECT_EQ(paid, 3);
    EXPECT_TRUE(tips.empty());
}

TEST_F(DesktopTest, AnAdvertStaysOnScreenForItsTimeAndClosingAVideoEarlyForfeitsTheReward) {
    // Replaces the 0 seconds set by the fixture, so that there is time to close the advert early.
    engine::Settings::SetString("sdk_ad_seconds", "2");
    Listen();
    desktop().showVideo("20010");
    Frames(1);
    auto open = AdOverlays::Open();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->gameObject()->name(), "AdRewardVideo");
    auto* view = open[0]->gameObject()->GetComponent<sdk::AdOverlayView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->tx_id->text, "广告位 20010");
    Seconds(1.0);
    // One second into the two, the label counts what is left, not what has passed.
    EXPECT_EQ(view->tx_time->text, "1 秒后获得奖励");
    EXPECT_TRUE(messages.empty());
    // Closing early still sends an answer, with result false, so whoever waits for the advert
    // hears that it ended; what is lost is the reward and the report to the server.
    view->btn_close->Click();
    Frames(2);
    EXPECT_TRUE(AdOverlays::Open().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].method, "OnRewardVideoBack");
    const auto answer = engine::Json::parse(messages[0].argument);
    EXPECT_FALSE(answer["result"].get<bool>());
    EXPECT_EQ(answer["codeId"], "20010");
    EXPECT_TRUE(reports.empty()) << "a video closed early is not reported";

    // Left to run out, it pays.
    messages.clear();
    desktop().showVideo("20010");
    // 1.9 s is short of the 2 s and must give nothing; the further 0.2 s makes 2.1 s and brings
    // the answer.
    Seconds(1.9);
    EXPECT_TRUE(messages.empty());
    Seconds(0.2);
    ASSERT_EQ(messages.size(), 1u);
    const auto paid = engine::Json::parse(messages[0].argument);
    EXPECT_TRUE(paid["result"].get<bool>());
    EXPECT_DOUBLE_EQ(paid["ecpm"].get<double>(), 10.0);
    EXPECT_EQ(paid["platform"], "desktop");
    EXPECT_TRUE(paid["snowflakeId"].is_string());
    // The server hears of it as from the advert network, keyed by the same snowflake id.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "20010");
    EXPECT_EQ(reports[0].second, paid["snowflakeId"].get<std::string>());
}

TEST_F(DesktopTest, VideoModesLetTheFailurePathsBePlayed) {
    MakeGameMgr();
    sdk::SDKMgr* mgr = sdk::SDKMgr::Instance();
    int paid = 0;

    // In the fail mode the manager hears of the failure and tells the player with a tip.
    engine::Settings::SetString("sdk_ad_video", "fail");
    mgr->ShowAds_RewardVideo("20013", [&] { ++paid; });
    Frames(3);
    EXPECT_EQ(tips, std::vector<std::string>{"广告加载中，请稍后再试"});
    EXPECT_TRUE(AdOverlays::Open().empty());

    tips.clear();
    // The empty mode ends the showing state without a tip and without paying.
    engine::Settings::SetString("sdk_ad_video", "empty");
    mgr->ShowAds_RewardVideo("20013", [&] { ++paid; });
    Frames(3);
    EXPECT_TRUE(tips.empty());
    EXPECT_FALSE(mgr->isShowAding);

    // In the none mode no answer comes at all: after two seconds the waiting tip is the last word
    // and the manager still counts the advert as showing.
    engine::Settings::SetString("sdk_ad_video", "none");
    mgr->ShowAds_RewardVideo("20013", [&] { ++paid; });
    Seconds(2);
    EXPECT_EQ(tips, std::vector<std::string>{"广告加载中，请等待..."});
    EXPECT_TRUE(mgr->isShowAding);
    EXPECT_EQ(paid, 0);

    // The environment wins over the store.
    ::setenv("POPGROVE_AD_VIDEO", "reward", 1);
    // The store still says none, and the manager still has the unanswered request open. The new
    // one is accepted all the same.
    mgr->ShowAds_RewardVideo("20013", [&] { ++paid; });
    Frames(3);
    ::unsetenv("POPGROVE_AD_VIDEO");
    // One payment, not two or more: the callbacks of the requests that failed or went unanswered
    // are not run along with this one.
    EXPECT_EQ(paid, 1);
}

TEST_F(DesktopTest, EveryOtherAdvertKindShowsAndAnswers) {
    Listen();
    // Preloading puts nothing on screen and sends no answer: the lists below hold the three shown
    // adverts and no entry for it.
    desktop().preSplash("20011");
    desktop().showSplash("20011");
    desktop().showInter("20017");
    desktop().showFullVideo("20012");
    std::vector<std::string> names;
    for (auto* o : AdOverlays::Open()) names.push_back(o->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"AdSplash", "AdInterstitial", "AdFullVideo"}));
    // With 0 s they close on the next frame.
    Frames(1);
    EXPECT_TRUE(AdOverlays::Open().empty());
    desktop().showSplash("20011");
    Frames(3);
    std::vector<std::string> got;
    // Joins name and argument so that one comparison checks both, along with the order of arrival.
    // The splash argument counts the splashes closed, 1 and then 2, and preSplash does not add to
    // it.
    for (const auto& m : messages) got.push_back(m.method + "(" + m.argument + ")");
    EXPECT_EQ(got, (std::vector<std::string>{"OnSplash_Close(1)", "OnInterAD_Close()", "OnFullScreenClose()",
                                             "OnSplash_Close(2)"}));
}

TEST_F(DesktopTest, TheFeedBannerStaysUntilClosedAndLiftsTheScreenBy192) {
    MakeGameMgr();
    sdk::SDKMgr* mgr = sdk::SDKMgr::Instance();
    mgr->ShowAds_Feed("20023");
    mgr->ShowAds_Feed("20025");
    // Well past the 0 seconds set by the fixture, which closes other adverts but not the banner.
    Seconds(5);
    auto open = AdOverlays::Open();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->gameObject()->name(), "AdFeed");
    // The second banner replaces the first, so one overlay is left and it carries the later
    // placement.
    EXPECT_EQ(open[0]->placementId, "20025");
    std::vector<float> lifts;
    for (const auto& e : events)
        if (e.name == shell::EventNames::OnCheckFeed_Offset) lifts.push_back(std::any_cast<float>(e.data));
    // Each request raises the lift again, also when it replaces a banner already there. The value
    // is the same both times and does not add up.
    EXPECT_EQ(lifts, (std::vector<float>{192.0f, 192.0f}));
    mgr->Close_Feed();
    Frames(1);
    EXPECT_TRUE(AdOverlays::Open().empty());
}

TEST_F(DesktopTest, AnalyticsAndLevelReportsAreAppendedAsJsonLines) {
    MakeGameMgr();
    sdk::SDKMgr* mgr = sdk::SDKMgr::Instance();
    // The first argument is the public key and the second the secret; the end of this test looks
    // for the secret in the log.
    mgr->InitGAKey("game-key", "very-secret");
    sdk::StringDic texts;
    texts.Set("activity_state", "点击消除");
    sdk::IntDic ints;
    ints.Set("activity_state_value", 3);
    mgr->TrackEventArray("PullzeGame", texts, ints);
    mgr->TrackGALevel(4, 0);
    mgr->Track2("e", "k", "v");

    const auto lines = AnalyticsLines();
    // Four calls make four lines, in call order; the checks below index into them, so a wrong
    // count stops the test here.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "initGAKey");
    EXPECT_EQ(lines[1]["call"], "trackEventArray");
    EXPECT_EQ(lines[1]["event"], "PullzeGame");
    EXPECT_EQ(lines[1]["texts"]["activity_state"], "点击消除");
    // The test did not pass game_version: it is added on the way to the log.
    EXPECT_EQ(lines[1]["texts"]["game_version"], "A");
    // Integers of an event are logged as text, unlike the level and process of trackGALevel below,
    // which stay numbers.
    EXPECT_EQ(lines[1]["ints"]["activity_state_value"], "3");
    // No decimals were passed, and the log says so with null rather than leaving the member out or
    // writing an empty object.
    EXPECT_TRUE(lines[1]["decimals"].is_null());
    EXPECT_EQ(lines[2]["level"], 4);
    EXPECT_EQ(lines[2]["process"], 0);
    EXPECT_EQ(lines[3]["value"], "v");
    for (const auto& line : lines) EXPECT_TRUE(line["ts"].is_number_integer());

    std::ifstream in(sdk::AnalyticsLog::File());
    // Searches the raw file and not the parsed members, so the secret is found wherever it might
    // be written. The parentheses round the first iterator keep this from being read as a function
    // declaration.
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("very-secret"), std::string::npos);
}

TEST_F(DesktopTest, IdsAreStableAndAnAccountIsMadeOnRequest) {
    const std::string device = desktop().getDeviceId();
    EXPECT_EQ(device.size(), 32u);
    // No user id exists until an account is asked for; the device id needs no request.
    EXPECT_EQ(desktop().getUserId(), "");
    desktop().createAccount();
    const std::string user = desktop().getUserId();
    EXPECT_FALSE(user.empty());
    // Asking again is harmless: an existing account keeps its id.
    desktop().createAccount();
    EXPECT_EQ(desktop().getUserId(), user);

    // A new host (the next run) finds both again.
    sdk::HostPlugin::Install(std::make_unique<DesktopHost>());
    EXPECT_EQ(desktop().getDeviceId(), device);
    EXPECT_EQ(desktop().getUserId(), user);

    // Another data folder on the same machine is another device.
    const auto other = dir_ / "other";
    std::filesystem::create_directories(other);
    engine::Paths::SetDataDir(other);
    // The same host object answers for the new folder, so the ids must follow the data folder and
    // not be held from the first read.
    const std::string otherDevice = desktop().getDeviceId();
    EXPECT_EQ(otherDevice.size(), 32u);
    EXPECT_NE(otherDevice, device);
    EXPECT_EQ(desktop().getUserId(), "");
    engine::Paths::SetDataDir(dir_);
    // Back in the first folder the first id returns: the visit to the other one did not overwrite
    // it.
    EXPECT_EQ(desktop().getDeviceId(), device);
}

TEST(DevIdentityTokenTest, SignsThePartBeforeTheLastDot) {
    sdk::LocalWeChatIdentity w{"o1", "u1", "玩家", 0, "file:///a.png"};
    const std::string token = sdk::DevIdentityToken(w, 1700000000000, "k");
    // The signature is the text after the last dot, and it covers all that stands before it, the
    // leading tag included. Splitting at the first dot would check the wrong text.
    const auto lastDot = token.rfind('.');
    EXPECT_EQ(token.substr(lastDot + 1), popgrove::HmacSha256Hex("k", token.substr(0, lastDot)));
    EXPECT_NE(sdk::DevIdentityToken(w, 1700000000000, "other"), token) << "the key decides the signature";
    // One millisecond later gives another token, so the issue time is part of what is signed.
    EXPECT_NE(sdk::DevIdentityToken(w, 1700000000001, "k"), token);
    // The token uses the URL form of Base64 without padding, the form that base64UrlDecode above
    // turns back.
    EXPECT_EQ(token.find('='), std::string::npos);
    EXPECT_EQ(token.find('+'), std::string::npos);
    EXPECT_EQ(token.find('/'), std::string::npos);
}

TEST_F(DesktopTest, TheLocalWeChatIdentityIsMadeOnceAndKeptWithoutItsToken) {
    Listen();
    desktop().createAccount();
    desktop().loginWX();
    desktop().loginWX();
    Frames(1);
    // Each login sends two messages: OnWXLoginBack with the user id, then the authorisation
    // result. Two logins make four, with the authorisations at 1 and 3.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].method, "OnWXLoginBack");
    EXPECT_EQ(messages[0].argument, desktop().getUserId());
    const auto first = engine::Json::parse(messages[1].argument);
    const auto second = engine::Json::parse(messages[3].argument);
    EXPECT_TRUE(first["success"].get<bool>());
    EXPECT_FALSE(first["unionId"].get<std::string>().empty());
    EXPECT_FALSE(first["userInfo"]["nickName"].get<std::string>().empty());
    EXPECT_EQ(first["userInfo"]["iconUrl"], "") << "a local identity has no avatar picture";
    EXPECT_EQ(second["unionId"], first["unionId"]);
    // The first login creates the identity and the second finds it kept, which is what this flag
    // tells the game.
    EXPECT_FALSE(first["hasBindBefore"].get<bool>());
    EXPECT_TRUE(second["hasBindBefore"].get<bool>());
    // The authorisation is the local identity signed with the development key.
    const std::string token = first["accessToken"].get<std::string>();
    // rfind with position 0 is a prefix test: it can match at the very start and nowhere else.
    ASSERT_EQ(token.rfind("dev1.", 0), 0u) << token;
    const auto lastDot = token.rfind('.');
    EXPECT_EQ(token.substr(lastDot + 1), popgrove::HmacSha256Hex(kIdentityKey, token.substr(0, lastDot)));
    // 5 is the length of "dev1."; the payload runs from there up to the last dot, and the
    // signature after that dot is left out.
    const auto payload = base64UrlDecode(token.substr(5, lastDot - 5));
    ASSERT_TRUE(payload) << token;
    const auto claims = engine::Json::parse(*payload);
    EXPECT_EQ(claims["unionId"], first["unionId"]);
    EXPECT_EQ(claims["openId"], first["openId"]);
    EXPECT_EQ(claims["nickName"], first["userInfo"]["nickName"]);
    EXPECT_EQ(claims["iconUrl"], first["userInfo"]["iconUrl"]);
    EXPECT_TRUE(claims["issuedAt"].is_number_integer());
    // It reads back as the game's WeChat record.
    const auto info = economy::WXResultUserInfo::FromJson(first);
    EXPECT_EQ(info.unionId, first["unionId"].get<std::string>());

    // The file must hold the identity, so that it can be found again, but not the token, which is
    // made anew for a login.
    std::ifstream in(sdk::DesktopIdentity::File());
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find(first["unionId"].get<std::string>()), std::string::npos);
    EXPECT_EQ(kept.find(first["accessToken"].get<std::string>()), std::string::npos);

    messages.clear();
    engine::Settings::SetInt("sdk_wx_refuse", 1);
    desktop().loginWX();
    Frames(1);
    // A refusal is one message with an empty argument; the OnWXLoginBack that comes first in a
    // granted login is not sent.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].method, "OnWXAuthorizeBack");
    EXPECT_EQ(messages[0].argument, "");
}

TEST_F(DesktopTest, AnUnreadableIdentityFileIsSetAsideAndTheIdsMadeAgain) {
    {
        // The inner block closes the stream, which writes the text to disk before the host reads
        // the file.
        std::ofstream out(sdk::DesktopIdentity::File());
        out << "{ this is not json";
    }
    // Asking for the id is what makes the host read the file. The broken text gives an empty id,
    // not an exception.
    EXPECT_EQ(desktop().getUserId(), "");
    auto aside = sdk::DesktopIdentity::File();
    // += on a path adds to the file name without a separator, so the copy stands beside the
    // original with .bad at the end.
    aside += ".bad";
    EXPECT_TRUE(std::filesystem::exists(aside));
    desktop().createAccount();
    EXPECT_FALSE(desktop().getUserId().empty());
    // Parsing the file again shows that the new identity replaced the broken text and did not land
    // next to it or after it.
    EXPECT_NO_THROW(engine::Json::parse(std::ifstream(sdk::DesktopIdentity::File())));
}

// An identity kept by an earlier build named a packaged picture by its file address: it is read
// without it, since no avatar is downloaded from a file and no other player could see it.
TEST_F(DesktopTest, AKeptIdentityDropsAFileAddressForItsAvatar) {
    {
        std::ofstream out(sdk::DesktopIdentity::File());
        out << R"({"deviceId":"d1","userId":"u1","wechat":{"openId":"o1","unionId":"dwu_1","nickName":"玩家",)"
               R"("sex":0,"iconUrl":"file:///opt/popgrove/ui_wx_avatar.png"}})";
    }
    Listen();
    desktop().loginWX();
    Frames(1);
    ASSERT_EQ(messages.size(), 2u);
    const auto kept = engine::Json::parse(messages[1].argument);
    // The kept id shows that the file was read and only its picture dropped, not that a new
    // identity was made.
    EXPECT_EQ(kept["unionId"], "dwu_1");
    EXPECT_EQ(kept["userInfo"]["iconUrl"], "");
}

TEST_F(DesktopTest, SettingsThatDoNotReadFallBackToTheirDefaults) {
    struct Case {
        const char* key;
        const char* value;
    };
    // A negative number, a word where a number belongs and an unknown mode. The order matters: the
    // fixture stored "0" for the seconds, and the first two cases overwrite and delete it, so the
    // third reads the default of 3.
    for (const Case c : {Case{"sdk_ad_seconds", "-1"}, Case{"sdk_ad_seconds", "soon"}, Case{"sdk_ad_video", "maybe"}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        engine::Settings::SetString(c.key, c.value);
        const auto s = sdk::DesktopSettings::Read();
        EXPECT_FLOAT_EQ(s.adSeconds, 3.0f);
        EXPECT_EQ(s.videoMode, sdk::VideoMode::reward);
        engine::Settings::DeleteKey(c.key);
    }
    engine::Settings::SetInt("sdk_ad_seconds", 4);
    // A whole number stored as an integer reads as well as one stored as text.
    EXPECT_FLOAT_EQ(sdk::DesktopSettings::Read().adSeconds, 4.0f);
}

TEST_F(DesktopTest, AutomationPutsAdvertsOnScreenAndAnswersThem) {
    MakeGameMgr();
    // The sdk commands must be registered before Execute can find them.
    sdk::RegisterSdkCommands();
    engine::Settings::SetString("sdk_ad_seconds", "1");
    using engine::Automation;
    EXPECT_TRUE(Automation::Execute(R"({"cmd":"sdk.show","kind":"video","id":"20002"})")["ok"].get<bool>());
    Frames(1);
    auto state = Automation::Execute(R"({"cmd":"sdk.state"})");
    ASSERT_EQ(state["adverts"].size(), 1u);
    EXPECT_EQ(state["adverts"][0]["kind"], "RewardVideo");
    EXPECT_EQ(state["adverts"][0]["id"], "20002");
    EXPECT_TRUE(state["isShowAding"].get<bool>());
    // The answer names the kind that was closed. Closing before the 1 second is over forfeits the
    // reward, so videosPaid stays 0 below.
    EXPECT_EQ(Automation::Execute(R"({"cmd":"sdk.close"})")["closed"], "RewardVideo");
    Frames(3);
    EXPECT_EQ(Automation::Execute(R"({"cmd":"sdk.state"})")["videosPaid"], 0);

    Automation::Execute(R"({"cmd":"sdk.show","kind":"video","id":"20002"})");
    // 1.2 s is past the 1 second set above, so the video ends by itself and is paid.
    Seconds(1.2);
    state = Automation::Execute(R"({"cmd":"sdk.state"})");
    EXPECT_EQ(state["videosPaid"], 1);
    EXPECT_TRUE(state["adverts"].empty());

    // An unknown kind, a missing id, and a close with no advert open: each is answered with ok
    // false instead of an exception.
    for (const char* bad : {R"({"cmd":"sdk.show","kind":"popup","id":"1"})", R"({"cmd":"sdk.show","kind":"inter"})",
                            R"({"cmd":"sdk.close"})"})
        EXPECT_FALSE(Automation::Execute(bad)["ok"].get<bool>()) << bad;
}
