// The rewarded-video flow: completion paid once and after the controller's count, the later
// request's completion winning, failures, the delayed loading tip and the advert-showing flag.
#include "SdkFixture.h"

using sdk::SDKMgr;

namespace {

// A readable success with a different value in each field, so a mix-up between fields would show.
// The result must be a JSON boolean.
const char* kPaid = R"({"result":true,"ecpm":12.5,"snowflakeId":"701","codeId":"c-20002","platform":"net"})";

} // namespace

TEST_F(SdkTest, RewardedVideoPaysOnceAfterTheControllerCountedIt) {
    MakeGameMgr();
    SDKMgr* mgr = SDKMgr::Instance();
    Frames(1);
    int paid = 0;
    // Starts at -1 so that a completion that never ran cannot be taken for one that saw a count of
    // 0.
    int countedWhenPaid = -1;
    mgr->ShowAds_RewardVideo("20002", [&] {
        ++paid;
        // Read inside the completion because the order matters: the total must already be 1 when
        // the reward is paid.
        countedWhenPaid = economy::UserInfo::Instance().totalVideoNum;
    }, true);
    EXPECT_TRUE(mgr->isShowAding);
    EXPECT_TRUE(mgr->isVideoRedpack);
    ASSERT_EQ(Count("showVideo"), 1);
    EXPECT_EQ(calls.back().args, std::vector<std::string>{"20002"});

    events.clear();
    Answer("OnRewardVideoBack", kPaid);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(countedWhenPaid, 1);
    EXPECT_DOUBLE_EQ(mgr->ecpm, 12.5);
    EXPECT_EQ(mgr->snowflakeId, "701");
    EXPECT_EQ(mgr->codeId, "c-20002");
    EXPECT_EQ(mgr->platform, "net");
    // The order is part of the check, and the middle event carries the red-packet mark given with
    // the request.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, shell::EventNames::OnCheckPoint_sign);
    EXPECT_EQ(events[1].name, shell::EventNames::OnVideoSuccess_RewardRedpack);
    EXPECT_TRUE(std::any_cast<bool>(events[1].data));
    EXPECT_EQ(events[2].name, shell::EventNames::OnCheckPointMoneyEvent);

    // The flag falls 0.02 s after the answer, not at once.
    EXPECT_TRUE(mgr->isShowAding);
    // Two frames are enough to cover the 0.02 s.
    Frames(2);
    EXPECT_FALSE(mgr->isShowAding);

    // The plug-in repeating itself does not pay the same completion again.
    Answer("OnRewardVideoBack", kPaid);
    EXPECT_EQ(paid, 1);
}

TEST_F(SdkTest, AnAnswerAfterASecondRequestPaysTheSecondCompletion) {
    MakeGameMgr();
    SDKMgr* mgr = SDKMgr::Instance();
    int first = 0, second = 0;
    mgr->ShowAds_RewardVideo("20002", [&] { ++first; });
    Frames(3);
    // One completion is held at a time, so this request takes the place of the first. The single
    // answer pays the second, and the first is never paid, although the plug-in was asked for both
    // videos.
    mgr->ShowAds_RewardVideo("20010", [&] { ++second; }, true);
    Answer("OnRewardVideoBack", kPaid);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Count("showVideo"), 2);
}

TEST_F(SdkTest, AFailedVideoShowsTheTipAndPaysNothing) {
    MakeGameMgr();
    SDKMgr* mgr = SDKMgr::Instance();
    int paid = 0;
    mgr->ShowAds_RewardVideo("20004", [&] { ++paid; });
    Answer("OnRewardVideoBack", R"({"result":false,"ecpm":0,"snowflakeId":"","codeId":"","platform":""})");
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(tips, std::vector<std::string>{"广告加载中，请稍后再试"});
    // A failed video must not count towards the total either.
    EXPECT_EQ(economy::UserInfo::Instance().totalVideoNum, 0);
    EXPECT_TRUE(mgr->snowflakeId.empty());
    // The failed request is settled: a stray later success does not pay its completion.
    Answer("OnRewardVideoBack", kPaid);
    EXPECT_EQ(paid, 0);
}

TEST_F(SdkTest, AnEmptyAnswerKeepsTheCompletionForALaterAnswer) {
    MakeGameMgr();
    SDKMgr* mgr = SDKMgr::Instance();
    int paid = 0;
    mgr->ShowAds_RewardVideo("20005", [&] { ++paid; });
    // An empty answer is not a failure: it lowers the showing flag but gives no tip, counts
    // nothing and leaves the completion waiting for the real answer.
    Answer("OnRewardVideoBack", "");
    Frames(2);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(tips.empty());
    EXPECT_FALSE(mgr->isShowAding);
    EXPECT_EQ(economy::UserInfo::Instance().totalVideoNum, 0);
    Answer("OnRewardVideoBack", kPaid);
    EXPECT_EQ(paid, 1);
}

TEST_F(SdkTest, AnswersThatDoNotReadPayNothing) {
    struct Case {
        const char* answer;
        bool failureTip;
    };
    // Text that is not a JSON object is ignored silently. An object whose result is absent or not
    // a boolean counts as a failed video and brings the tip, so the string "true" pays nothing.
    const Case cases[] = {
        {"not json", false},
        {"[true]", false},
        {R"({"result":"true"})", true},
        {R"({"ecpm":3})", true},
    };
    MakeGameMgr();
    SDKMgr* mgr = SDKMgr::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        tips.clear();
        int paid = 0;
        // Each round's request puts its own completion in place of one still waiting, so a later
        // answer cannot reach the counter of an earlier round.
        mgr->ShowAds_RewardVideo("20007", [&] { ++paid; });
        Answer("OnRewardVideoBack", c.answer);
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(!tips.empty(), c.failureTip);
        EXPECT_EQ(economy::UserInfo::Instance().totalVideoNum, 0);
    }
}

TEST_F(SdkTest, TheLoadingTipShowsOnce1_5SecondsAfterARequestWithoutAnswer) {
    SDKMgr* mgr = SDKMgr::Instance();
    int paid = 0;
    mgr->ShowAds_RewardVideo("20008", [&] { ++paid; });
    // The two waits end at 1.45 s and 1.55 s, on either side of the 1.5 s delay.
    Seconds(1.45);
    EXPECT_TRUE(tips.empty());
    Seconds(0.1);
    EXPECT_EQ(tips, std::vector<std::string>{"广告加载中，请等待..."});
    ASSERT_EQ(mgr->ads_tipsGo.size(), 1u);
    // A long further wait shows that the tip neither repeats nor goes away by itself.
    Seconds(5);
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_TRUE(TipLive("广告加载中，请等待..."));
    // The answer takes the tip away and pays the waiting completion.
    Answer("OnRewardVideoBack", kPaid);
    // The tip's object needs a frame to be gone after the answer.
    Frames(1);
    EXPECT_FALSE(TipLive("广告加载中，请等待..."));
    EXPECT_TRUE(mgr->ads_tipsGo.empty());
    EXPECT_EQ(paid, 1);
}

TEST_F(SdkTest, AnAnswerBeforeTheDelayCancelsEveryPendingTip) {
    SDKMgr* mgr = SDKMgr::Instance();
    mgr->ShowAds_RewardVideo("20009", {});
    Seconds(0.5);
    // The tips would be due at 1.5 s and 2 s. The answer comes at 1 s, before both, and the wait
    // up to 4 s passes both times. Cancelling just the latest tip would leave the first to appear.
    mgr->ShowAds_RewardVideo("20009", {});
    Seconds(0.5);
    Answer("OnRewardVideoBack", R"({"result":false})");
    Seconds(3);
    EXPECT_EQ(tips, std::vector<std::string>{"广告加载中，请稍后再试"});
}
