// Interstitials (chance, delay, cool-down, the dropped second request), full-screen videos, the
// splash on start, and the feed banner's lift.
#include "SdkFixture.h"

using sdk::SDKMgr;

namespace {

// Puts each test at level 5 with a controller and manager already made and one frame run. Level 5
// passes the rule that random interstitials need a level above one, and it comes back as
// level_number in the full-screen video report.
class AdsTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        economy::UserInfo::Instance().curLevelID = 5;
        gm = MakeGameMgr();
        mgr = SDKMgr::Instance();
        Frames(1);
    }
    economy::GameMgr* gm = nullptr;
    SDKMgr* mgr = nullptr;
};

} // namespace

TEST_F(AdsTest, TheFirstInterstitialWaitsOutTheCoolDownFromStartAndIsNotRetried) {
    ASSERT_FLOAT_EQ(gm->adConfig.t_inter_cd_interal, 5.0f);
    // A chance of 100 takes luck out of it, so when no showInter follows, the cool-down is the
    // cause.
    mgr->ShowAds_rand_inter("20021", 100, 1.0f);
    EXPECT_TRUE(mgr->isDelayShowInter);
    // The 1 s delay has ended, but 1.1 s is still inside the 5 s cool-down. The request is given
    // up rather than postponed: the waiting flag falls, and ten more seconds bring no advert.
    Seconds(1.1);
    EXPECT_EQ(Count("showInter"), 0);
    EXPECT_FALSE(mgr->isDelayShowInter);
    EXPECT_FALSE(mgr->isShowAding);
    Seconds(10);
    EXPECT_EQ(Count("showInter"), 0);

    // By now about 11 s have passed, so the cool-down no longer matters and the delay alone
    // decides: nothing after 0.9 s, shown by 1.1 s.
    mgr->ShowAds_rand_inter("20021", 100, 1.0f);
    Seconds(0.9);
    EXPECT_EQ(Count("showInter"), 0);
    Seconds(0.2);
    ASSERT_EQ(Count("showInter"), 1);
    EXPECT_EQ(calls.back().args, std::vector<std::string>{"20021"});
    EXPECT_TRUE(mgr->isShowAding);
}

TEST_F(AdsTest, ARequestWhileAnotherWaitsIsDroppedEvenAtCertainty) {
    Seconds(6);
    mgr->ShowAds_rand_inter("20022", 100, 1.0f);
    Seconds(0.5);
    // This delay would end at 0.6 s, before the first request's at 1 s. Had it replaced the first,
    // the argument would be 20018; had it been queued, the count would be 2.
    mgr->ShowAds_rand_inter("20018", 100, 0.1f);
    Seconds(2);
    ASSERT_EQ(Count("showInter"), 1);
    EXPECT_EQ(calls.back().args, std::vector<std::string>{"20022"});
    // Once the first has gone, a new request is taken again.
    mgr->ShowAds_rand_inter("20018", 100, 0.1f);
    // The first advert was never answered with a close, so showing one does not by itself restart
    // the cool-down.
    Seconds(0.2);
    EXPECT_EQ(Count("showInter"), 2);
}

TEST_F(AdsTest, TheCoolDownRunsFromTheLastInterstitialClose) {
    Seconds(6);
    // The direct call has neither chance nor delay, so it accounts for the first showInter in the
    // counts below.
    mgr->ShowAds_Inter("20017");
    Seconds(2);
    Answer("OnInterAD_Close");
    const float closed = mgr->ad_inter_closeTime;
    // The close is stamped with the running time: 6 s plus 2 s gives 8. The tolerance leaves room
    // for the frame already run in SetUp.
    EXPECT_NEAR(closed, 8.0, 0.05);
    // Its delay ends 3 s after the close: inside the 5 s cool-down.
    mgr->ShowAds_rand_inter("20019", 100, 3.0f);
    Seconds(3.2);
    EXPECT_EQ(Count("showInter"), 1);
    // This one's delay ends 6 s after the close.
    mgr->ShowAds_rand_inter("20019", 100, 2.6f);
    // The 3.2 s already waited plus a 2.6 s delay ends 5.8 s after the close, past the 5 s limit.
    // The refused request in between did not push the cool-down back.
    Seconds(2.7);
    EXPECT_EQ(Count("showInter"), 2);
}

TEST_F(AdsTest, RandomInterstitialsNeedALevelAboveOneAndTheirChance) {
    Seconds(6);
    // Chance and level are both judged at the call itself, so a refused request never raises the
    // waiting flag.
    mgr->ShowAds_rand_inter("20021", 0, 0.1f);
    EXPECT_FALSE(mgr->isDelayShowInter);
    economy::UserInfo::Instance().curLevelID = 1;
    mgr->ShowAds_rand_inter("20021", 100, 0.1f);
    EXPECT_FALSE(mgr->isDelayShowInter);
    Seconds(1);
    EXPECT_EQ(Count("showInter"), 0);
    // A chance of 30 shows some and skips some.
    economy::UserInfo::Instance().curLevelID = 2;
    // At 30 in 100, 200 requests should give about 60 with a standard deviation near 6.5. The
    // bounds of 30 and 90 lie more than four deviations away, so chance alone hardly ever fails
    // the test.
    int waited = 0;
    for (int i = 0; i < 200; ++i) {
        mgr->ShowAds_rand_inter("20021", 30, 0.0f);
        waited += mgr->isDelayShowInter;
        // Lets the accepted request run out before the next one. Otherwise the next would be
        // dropped while the flag still read true, and one request would be counted twice.
        Frames(2);
    }
    EXPECT_GT(waited, 30);
    EXPECT_LT(waited, 90);
}

TEST_F(AdsTest, FullScreenVideoSetsTheFlagAndItsCloseReportsTheLevel) {
    mgr->ShowAds_Full("20012");
    EXPECT_TRUE(mgr->isShowAding);
    ASSERT_EQ(Count("showFullVideo"), 1);
    calls.clear();
    // The answer's text plays no part in the report, and the close leaves isShowAding raised.
    Answer("OnFullScreenClose", "whatever");
    EXPECT_TRUE(mgr->isShowAding);
    ASSERT_EQ(calls.size(), 1u);
    const HostCall& c = calls[0];
    EXPECT_EQ(c.method, "trackEventArray");
    EXPECT_EQ(c.args, std::vector<std::string>{"PullzeGame"});
    EXPECT_EQ(*c.texts, (sdk::HostMap{{"activity_state", "弹出全屏视频"}, {"game_version", "A"}}));
    EXPECT_EQ(*c.ints, (sdk::HostMap{{"activity_state_value", "11"}, {"level_number", "5"}}));
    EXPECT_FALSE(c.decimals.has_value());
}

TEST_F(AdsTest, SplashWithAHostSendsTheLoginScreenOnOnlyAtItsFirstClose) {
    int loads = 0;
    auto* panel = engine::GameObject::Create("LoginPanel")->AddComponent<engine::Component>();
    SDKMgr::SetLoginScreen(panel, [&] { ++loads; });
    mgr->PreAds_Splash("20011");
    mgr->ShowAds_Splash("20011");
    EXPECT_EQ(Methods(), (std::vector<std::string>{"preSplash", "showSplash"}));
    EXPECT_EQ(loads, 0);
    Answer("OnSplash_Close", "1");
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(SDKMgr::firstEnterSplash);
    Answer("OnSplash_Close", "2");
    EXPECT_EQ(loads, 1);
}

TEST_F(AdsTest, SplashSwitchedOffCountsAsClosedAtOnceAndOnlyOnce) {
    gm->adConfig.openSplash = 0;
    int loads = 0;
    // The once-only step is spent when a registered login screen is sent on, not when a splash is
    // asked for, so this early call must leave firstEnterSplash false.
    mgr->ShowAds_Splash("20011");  // no login screen yet: nothing happens, nothing is used up
    EXPECT_FALSE(SDKMgr::firstEnterSplash);
    auto* panel = engine::GameObject::Create("LoginPanel")->AddComponent<engine::Component>();
    SDKMgr::SetLoginScreen(panel, [&] { ++loads; });
    mgr->PreAds_Splash("20011");
    mgr->ShowAds_Splash("20011");
    EXPECT_EQ(loads, 1);
    mgr->ShowAds_Splash("20011");
    EXPECT_EQ(loads, 1);
    // With the splash off, neither the preload nor the show reaches the plug-in.
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdsTest, ASplashCloseAfterTheLoginScreenWentDoesNothing) {
    int loads = 0;
    auto* panelObject = engine::GameObject::Create("LoginPanel");
    SDKMgr::SetLoginScreen(panelObject->AddComponent<engine::Component>(), [&] { ++loads; });
    engine::GameObject::Destroy(panelObject);
    // Destruction is completed by a frame, so the panel must be gone before the close is answered.
    // The callback is then skipped and firstEnterSplash stays unspent.
    Frames(1);
    Answer("OnSplash_Close", "1");
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(SDKMgr::firstEnterSplash);
}

TEST_F(AdsTest, TheFeedHeightFractionLiftsByReferenceUnits) {
    mgr->ShowAds_Feed("20023");
    mgr->Close_Feed();
    EXPECT_EQ(Methods(), (std::vector<std::string>{"showFeed", "closeFeed"}));
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"20023"});

    struct Case {
        const char* text;
        std::optional<float> lift;
    };
    // The lift is the fraction times 1920: 0.1 gives 192 and 0.25 gives 480. Surrounding white
    // space is accepted, but the rest must be one finite number, so "0.1px" and "nan" are refused.
    // Zero is a valid lift and still sends its event.
    const Case cases[] = {{"0.1", 192.0f}, {" 0.25\n", 480.0f}, {"0", 0.0f}, {"", std::nullopt}, {"abc", std::nullopt},
                          {"0.1px", std::nullopt}, {"nan", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        events.clear();
        Answer("OnFeedAD_Show", c.text);
        if (!c.lift) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, shell::EventNames::OnCheckFeed_Offset);
        EXPECT_FLOAT_EQ(std::any_cast<float>(events[0].data), *c.lift);
    }
}
