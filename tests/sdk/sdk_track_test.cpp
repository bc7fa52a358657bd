// Analytics maps as the plug-in receives them, the economy's link, the id caches, WeChat answers,
// the pass-through calls, the manager's single instance and message delivery, vibration.
#include "SdkFixture.h"

#include "sdk/EconomyLink.h"

#include <thread>

using sdk::HostMap;
using sdk::SDKMgr;

namespace {

// Records what the controller tells the login screen.
class LoginViews final : public economy::ViewOpener {
public:
    // Borrowed from the test, so the vector must outlive the last OnWXLoginComplete call.
    std::vector<bool>* results;
    explicit LoginViews(std::vector<bool>* r) : results(r) {}
    void ShowTips(const std::string&) override {}
    void ShowNetWait() override {}
    void HideNetWait() override {}
    void ShowGetMoney(int, int, std::function<void()>) override {}
    void ShowMoneyEff(int) override {}
    void ShowWithdrawSuccess(const std::string&) override {}
    void ShowUpdate(int, const std::string&, const std::string&, std::function<void()>) override {}
    bool IsLoginOpen() const override { return true; }
    // Keeps each result in order, so a test can check how often the login screen was told as well
    // as what it heard.
    void OnWXLoginComplete(bool hasResult) override { results->push_back(hasResult); }
};

} // namespace

TEST_F(SdkTest, EventMapsReachThePluginInOrderWithTheGameVersionAndNullsForEmptyMaps) {
    MakeGameMgr()->game_version = "B";
    SDKMgr* mgr = SDKMgr::Instance();

    sdk::StringDic texts;
    texts.Set("pop_title", "幸运转盘弹窗");
    // A game_version from the caller does not survive: the controller's "B" takes over its value,
    // and the expected map lists the key in the same place.
    texts.Set("game_version", "stale");
    texts.Set("activity_state", "x");
    mgr->TrackEventArray("pop_show", texts);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"pop_show"});
    EXPECT_EQ(*calls[0].texts, (HostMap{{"pop_title", "幸运转盘弹窗"}, {"game_version", "B"}, {"activity_state", "x"}}));
    // A map that was not given arrives as no value at all, which the plug-in can tell apart from
    // an empty map.
    EXPECT_FALSE(calls[0].ints.has_value());
    EXPECT_FALSE(calls[0].decimals.has_value());

    sdk::IntDic ints;
    ints.Set("level_number", 12);
    ints.Set("activity_state_value", -3);
    // 3000000000 is above 2147483647, the largest signed 32-bit number, so this fails if a value
    // is narrowed on its way to text.
    ints.Set("reward_number", 3000000000LL);
    // Decimals travel as short text: 0.1f must arrive as "0.1" without float noise, and 2.0f as
    // "2" without a decimal point.
    sdk::FloatDic decimals;
    decimals.Set("start_time", 1.5f);
    decimals.Set("success_time", 0.1f);
    decimals.Set("reward_number_f", 2.0f);
    mgr->TrackEventArray("PullzeGame", {}, ints, decimals);
    ASSERT_EQ(calls.size(), 2u);
    // The text map is sent even when the caller leaves it empty, because the game version is added
    // to it.
    EXPECT_EQ(*calls[1].texts, (HostMap{{"game_version", "B"}}));
    EXPECT_EQ(*calls[1].ints, (HostMap{{"level_number", "12"}, {"activity_state_value", "-3"}, {"reward_number", "3000000000"}}));
    EXPECT_EQ(*calls[1].decimals, (HostMap{{"start_time", "1.5"}, {"success_time", "0.1"}, {"reward_number_f", "2"}}));
}

TEST_F(SdkTest, WithoutAControllerTheGameVersionIsTheDefault) {
    // No controller is made in this test, so the version has to come from the manager's fallback
    // "A" instead of a lookup.
    SDKMgr::Instance()->TrackEventArray("clock_on", {});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(*calls[0].texts, (HostMap{{"game_version", "A"}}));
}

TEST_F(SdkTest, TheManagerIsTheEconomysAdvertSink) {
    MakeGameMgr();
    SDKMgr* mgr = SDKMgr::Instance();
    // From here the test speaks to the economy's interface and checks the manager's own fields,
    // which shows that the link forwards to this same manager.
    engine::Services::Install<economy::AdvertSink>(sdk::MakeEconomyLink());
    auto& sink = engine::Services::Get<economy::AdvertSink>();

    // The event carries its name, then texts, whole numbers and decimals. The last map is empty
    // and must reach the plug-in as no value.
    economy::AnalyticsEvent e{"OrchardGame", {{"activity_state", "种植"}}, {{"activity_state_value", 1}}, {}};
    sink.Send(e);
    ASSERT_EQ(Count("trackEventArray"), 1);
    EXPECT_EQ(*calls.back().texts, (HostMap{{"activity_state", "种植"}, {"game_version", "A"}}));
    EXPECT_FALSE(calls.back().decimals.has_value());

    int paid = 0;
    // The second argument is the red-packet mark, seen again as isVideoRedpack on the manager.
    sink.ShowRewardVideo("20006", true, [&] { ++paid; });
    EXPECT_TRUE(sink.IsAdShowing());
    EXPECT_TRUE(mgr->isVideoRedpack);
    Answer("OnRewardVideoBack", R"({"result":true,"ecpm":7,"snowflakeId":"9","codeId":"c","platform":"p"})");
    EXPECT_EQ(paid, 1);
    const economy::RewardVideoInfo info = sink.LastRewardVideo();
    EXPECT_DOUBLE_EQ(info.ecpm, 7);
    EXPECT_EQ(info.snowflakeId, "9");
    // Lowers the flag at once: no frame has run since the answer, so the delayed reset after a
    // video cannot be what cleared it.
    sink.ClearAdShowing();
    EXPECT_FALSE(mgr->isShowAding);
    sink.ShowSplash("20011");
    EXPECT_EQ(calls.back().method, "showSplash");
}

TEST_F(SdkTest, DeviceAndUserIdsAreCachedOnceNotEmpty) {
    SDKMgr* mgr = SDKMgr::Instance();
    EXPECT_EQ(mgr->GetDeviceId(), "dev-1");
    EXPECT_EQ(mgr->GetDeviceId(), "dev-1");
    EXPECT_EQ(Count("getDeviceId"), 1);

    EXPECT_EQ(mgr->GetUserId(), "");
    EXPECT_EQ(mgr->GetUserId(), "");
    // An empty id is not kept, so both calls asked the host. The first non-empty answer, the third
    // call, is the one that gets cached.
    EXPECT_EQ(Count("getUserId"), 2);
    host().userId = "u-42";
    EXPECT_EQ(mgr->GetUserId(), "u-42");
    EXPECT_EQ(mgr->GetUserId(), "u-42");
    EXPECT_EQ(Count("getUserId"), 3);

    Answer("OnWXLoginBack", "u-77");
    EXPECT_EQ(mgr->GetUserId(), "u-77");
    // The login answer replaced the cached "u-42" directly, without another question to the host.
    EXPECT_EQ(Count("getUserId"), 3);
}

TEST_F(SdkTest, PassThroughCallsMakeExactlyOnePluginCallEach) {
    SDKMgr* mgr = SDKMgr::Instance();
    struct Case {
        std::function<void()> call;
        HostCall expected;
    };
    // Each row pairs a call with the plug-in call it should make. Return values are checked inside
    // the lambdas, while the loop compares method and arguments but not the three maps.
    const std::vector<Case> cases = {
        {[&] { mgr->Init(); }, {"initSDK", {}, {}, {}, {}}},
        {[&] { mgr->InitGAKey("gk", "sk"); }, {"initGAKey", {"gk", "sk"}, {}, {}, {}}},
        {[&] { EXPECT_TRUE(mgr->IsNatureChannel()); }, {"isNatureChannel", {}, {}, {}, {}}},
        {[&] { EXPECT_EQ(mgr->GetChannel(), "ch"); }, {"getChannel", {}, {}, {}, {}}},
        {[&] { mgr->CreateAccount(); }, {"createAccount", {}, {}, {}, {}}},
        {[&] { mgr->OpenDebugPage(); }, {"openDebugPage", {}, {}, {}, {}}},
        {[&] { mgr->LoginWX(); }, {"loginWX", {}, {}, {}, {}}},
        {[&] { mgr->ShowAds_Inter("20018"); }, {"showInter", {"20018"}, {}, {}, {}}},
        {[&] { mgr->TrackGALevel(7, 2); }, {"trackGALevel", {"7", "2"}, {}, {}, {}}},
        {[&] { mgr->Track("e"); }, {"track", {"e"}, {}, {}, {}}},
        {[&] { mgr->Track2("e", "k", "v"); }, {"track2", {"e", "k", "v"}, {}, {}, {}}},
        {[&] { mgr->TrackProfile("k", "v"); }, {"trackProfile", {"k", "v"}, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.method);
        // Emptied for each row, so a size of one proves that the call reached the plug-in exactly
        // once.
        calls.clear();
        c.call();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, c.expected.method);
        EXPECT_EQ(calls[0].args, c.expected.args);
    }
    // The channel questions are asked every time.
    mgr->GetChannel();
    mgr->IsNatureChannel();
    // One call is left over from the last row, trackProfile, and the two questions above add two
    // more. A cached channel answer would leave fewer than three.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SdkTest, WeChatAnswersReachTheControllerAndAFailureTellsThePlayer) {
    std::vector<bool> loginResults;
    // Installed before the controller is made, so the login screen double is in place for the
    // first answer.
    engine::Services::Install<economy::ViewOpener>(std::make_shared<LoginViews>(&loginResults));
    economy::GameMgr* gm = MakeGameMgr();
    SDKMgr::Instance();

    // An empty text, broken JSON and a userInfo of the wrong type are all handled as refusals: one
    // tip, one closed wait and one false result each, with no union id kept.
    for (const char* refused : {"", "{not json", R"({"userInfo":5})"}) {
        SCOPED_TRACE(refused);
        tips.clear();
        Answer("OnWXAuthorizeBack", refused);
        EXPECT_EQ(tips, std::vector<std::string>{"授权登录失败！"});
        EXPECT_TRUE(gm->wxInfo.unionId.empty());
    }
    EXPECT_EQ(netWaitCloses, 3);
    EXPECT_EQ(loginResults, (std::vector<bool>{false, false, false}));

    tips.clear();
    Answer("OnWXAuthorizeBack",
           R"({"resultCode":0,"success":true,"errMsg":"","accessToken":"tok","expireIn":7200,"openId":"o1",)"
           R"("unionId":"un1","userInfo":{"nickName":"小明","sex":1,"iconUrl":""},"hasBindBefore":false})");
    EXPECT_TRUE(tips.empty());
    // Still the three closes from the refusals: a successful answer does not close the wait
    // through this path.
    EXPECT_EQ(netWaitCloses, 3);
    EXPECT_EQ(gm->wxInfo.unionId, "un1");
    EXPECT_EQ(gm->wxInfo.userInfo.nickName, "小明");
    // The accepted login is also stored, so it can be read back without going through the
    // controller.
    EXPECT_EQ(economy::WXResultUserInfo::ReadWechatInfo().unionId, "un1");
    EXPECT_EQ(loginResults.back(), true);
}

TEST_F(SdkTest, OneManagerPerProcessOnAPersistentObjectNamedSDKMgr) {
    SDKMgr* first = SDKMgr::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "SDKMgr");
    EXPECT_TRUE(first->gameObject()->persistent());
    EXPECT_EQ(SDKMgr::Instance(), first);

    auto* otherObject = engine::GameObject::Create("SDKMgr");
    otherObject->AddComponent<SDKMgr>();
    // A second manager gives way as soon as it is added: its object is already marked for
    // destruction before a frame runs, and the first stays registered.
    EXPECT_TRUE(otherObject->isDestroying());
    Frames(1);
    EXPECT_EQ(SDKMgr::Instance(), first);

    // Answers go to the registered manager, sent from any thread.
    std::thread([] { sdk::HostMessages::Send(sdk::kReceiverName, "OnWXLoginBack", "from-thread"); }).join();
    // The thread has been joined, so the message is already sent, yet the id is still empty: Send
    // leaves delivery to the next frame.
    EXPECT_EQ(first->sdkUID, "");
    Frames(1);
    EXPECT_EQ(first->sdkUID, "from-thread");

    // Unknown answers and unknown receivers are dropped.
    EXPECT_FALSE(first->ReceiveMessage("OnSomethingElse", "x"));
    // Deliver, unlike Send, acts at once and tells by its result whether a receiver took the
    // message.
    EXPECT_FALSE(sdk::HostMessages::Deliver("NoSuchObject", "OnWXLoginBack", "x"));

    // A manager gone: the next use makes a new one that receives the answers.
    engine::GameObject::Destroy(first->gameObject());
    Frames(1);
    // Once the frame has removed the old manager nobody is registered under the name, and the
    // answer is lost until Instance is called again.
    EXPECT_FALSE(sdk::HostMessages::Deliver(sdk::kReceiverName, "OnWXLoginBack", "x"));
    SDKMgr* second = SDKMgr::Instance();
    EXPECT_TRUE(sdk::HostMessages::Deliver(sdk::kReceiverName, "OnWXLoginBack", "again"));
    EXPECT_EQ(second->sdkUID, "again");
}

TEST_F(SdkTest, VibrationReleasesTheUtilityClassEvenWhenTheCallFails) {
    sdk::VibMgr::vibrate();
    sdk::VibMgr::vibrateLong();
    // Set after two normal calls, so just the third one fails. It is still recorded, and the
    // exception must not leave vib.
    host().utilityThrows = true;
    sdk::VibMgr::vib(5);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"vibrate", "vibrate", "vibrate"}));
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"20"});
    EXPECT_EQ(calls[1].args, std::vector<std::string>{"100"});
    // Opened and released utilities balance out, including the one whose call threw.
    EXPECT_EQ(host().utilitiesOpen, 0);
}
