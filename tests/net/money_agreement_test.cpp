// The client and the server agree about money, both sides against one real server: after every
// credit (paid or refused) the figures the client shows are the server's; at the edge of each
// withdrawal condition the money model shows "ready" exactly when the server then pays; videos
// move that condition only when the advert network's signed callback counts them.
#include "net/BridgeFixture.h"

#include "economy/controller/ServerAnswers.h"
#include "net/AdReward.h"
#include "protocol/Credits.h"

#include <tuple>

using economy::UserInfo;

namespace {

// The advert host's record of the last paid video, numbered per video.
class NumberedVideos final : public economy::AdvertSink {
public:
    int watched = 0;
    void ShowRewardVideo(const std::string&, bool, std::function<void()> onReward) override {
        ++watched;
        onReward();
    }
    void ShowSplash(const std::string&) override {}
    bool IsAdShowing() const override { return false; }
    void ClearAdShowing() override {}
    economy::RewardVideoInfo LastRewardVideo() const override {
        return {12.5, "video-" + std::to_string(watched), "code-1", "desktop"};
    }
    void Send(const economy::AnalyticsEvent&) override {}
};

} // namespace

class MoneyAgreementTest : public EconomyBridgeTest {
protected:
    std::shared_ptr<NumberedVideos> videos = std::make_shared<NumberedVideos>();
    UserInfo& u() { return UserInfo::Instance(); }
    economy::MoneyDM& money() { return shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>(); }

    void SetUp() override {
        EconomyBridgeTest::SetUp();
        engine::Services::Install<economy::AdvertSink>(videos);
        ASSERT_TRUE(Call([&](auto done) { gm->Login(done); })) << real.Log();
        ASSERT_TRUE(Call([&](auto done) { money().RequestConfig(done); }));
    }

    // What the client shows about money.
    auto Shown() {
        return std::tuple(u().goldNum, u().redPackageNum, u().spinNum, u().treeRedPackgeDayNum, u().curLevelID,
                          u().signDayRewardList, gm->serverVideoNum, u().orderTotalCountForCompleted);
    }
    // The same figures as the server holds them: a fresh login's copy of the record.
    auto Held() {
        EXPECT_TRUE(Call([&](auto done) { gm->Login(done); })) << real.Log();
        return Shown();
    }

    bool Credit(int kind, int other) {
        if (protocol::IsGold(kind)) return Call([&](auto done) { gm->AddGold(kind, done, other); });
        return Call([&](auto done) { gm->AddRedpack(kind, done, other); });
    }

    // The advert network's callback for one video, signed with `secret`; the answer goes where the
    // desktop host sends it.
    bool Reward(const std::string& transId, const std::string& secret = kTestRewardSecret,
                const std::string& placement = "reward-1") {
        net::NetSettings s = net::WWWMgr::Settings();
        s.rewardSecret = secret;
        net::WWWMgr::SetSettings(s);
        net::RequestData_AdReward d;
        d.uid = u().uid;
        d.placement = placement;
        d.transId = transId;
        d.time = NowMillis();
        std::optional<bool> applied;
        std::make_shared<net::WWWAdReward>([&](bool ok, std::string text) {
            applied = economy::ApplyRewardAnswer(*gm, ok, text);
        })->SendData(d);
        EXPECT_TRUE(Pump([&] { return applied.has_value(); }));
        return applied.value_or(false);
    }

    // The money model's judgement of the current tier of a type: met and a use left.
    bool RedpackReady() {
        const economy::RedPackageConfig* tier = money().GetCurRedpackConfig();
        return tier && money().GetCurRedpackProcess(tier).ratio >= 1 && money().GetLeftNumForRedpack(*tier) > 0;
    }
    bool GoldReady() {
        const economy::GoldConfig* tier = money().GetCurGoldConfig();
        return tier && money().GetCurGoldProcess(*tier).done >= 1 && money().GetLeftNumForGold(*tier) > 0;
    }
    bool Withdraw(int type) {
        const int id = type == protocol::kGoldTier ? money().GetCurGoldConfig()->id : money().GetCurRedpackConfig()->id;
        return Call([&](auto done) { gm->Withdrawarl(type, id, done); });
    }
};

TEST_F(MoneyAgreementTest, EveryCreditKindLeavesTheClientShowingWhatTheServerHolds) {
    // One player from a fresh record, in order. `other` is the kind's index, slot or amount.
    struct Case {
        int kind;
        int other;
        bool pays;
        const char* why;
    } cases[] = {
        {1, 0, true, "the first new-player packet"},
        {1, 1, false, "the second waits for level 2"},
        {9, 0, true, "a level passed"},
        {1, 1, true, "now level 2 is reached"},
        {1, 1, false, "paid once only"},
        {2, 0, false, "the first spin of the day lands on slot 1"},
        {3, 1, true, "slot 1 pays coupons"},
        {2, 0, true, "slot 0 pays gold"},
        {3, 0, false, "slot 0 pays the other currency"},
        {4, 100, false, "no video was counted yesterday: the box is empty"},
        {5, 0, true, "a video packet may run ahead of its callback"},
        {5, 0, false, "the same video is paid once"},
        {6, 0, true, "the money tree"},
        {7, 0, false, "the check-in streak is too short"},
        {8, 0, true, "a garden order sold"},
        {8, 0, false, "the next order is too soon"},
    };
    for (const auto& c : cases) {
        if (c.kind == 5 && c.pays) videos->ShowRewardVideo("reward-1", true, [] {});
        EXPECT_EQ(Credit(c.kind, c.other), c.pays) << "kind " << c.kind << ": " << c.why << "\n" << real.Log();
        const auto shown = Shown();
        EXPECT_EQ(shown, Held()) << "kind " << c.kind << ": " << c.why;
    }
    EXPECT_EQ(u().curLevelID, 2);
    EXPECT_GT(u().goldNum, 0);
}

TEST_F(MoneyAgreementTest, TheMoneyModelShowsReadyExactlyWhenTheServerPays) {
    // Each step moves the player; then the client's judgement of the current tier must match what
    // the server does with a withdrawal of it. A paid withdrawal moves on to the next tier.
    struct Step {
        const char* what;
        std::function<void()> move;
        int type;
        bool ready;
    };
    int video = 0;
    auto spin = [&](int kind, int slot) { return [this, kind, slot] { ASSERT_TRUE(Credit(kind, slot)); }; };
    // A spin past the day's free ones, with its wheel video.
    auto paidSpin = [&](int kind, int slot) {
        return [&, kind, slot] {
            ASSERT_TRUE(Reward("wheel-" + std::to_string(++video), kTestRewardSecret, "20010"));
            ASSERT_TRUE(Credit(kind, slot));
        };
    };
    auto packet = [this](int index) { ASSERT_TRUE(Credit(1, index)); };
    auto pass = [this] { ASSERT_TRUE(Credit(9, 0)); };
    auto watch = [&] { ASSERT_TRUE(Reward("trans-" + std::to_string(++video))); };
    const Step steps[] = {
        // Red-packet tier 1: 3000 coupons.
        {"no coupons", [] {}, protocol::kRedpackTier, false},
        {"2000 coupons", [&] { spin(3, 1)(); spin(3, 1)(); }, protocol::kRedpackTier, false},
        {"3000 coupons, the limit", spin(3, 1), protocol::kRedpackTier, true},
        // Tier 2: 5000 coupons, level above 3, and 3 videos counted since the last daily withdrawal.
        {"tier 2 with no coupons left", [] {}, protocol::kRedpackTier, false},
        {"5000 coupons at level 3", [&] { pass(); pass(); packet(0); packet(1); packet(2); },
         protocol::kRedpackTier, false},
        {"level 4, no video", pass, protocol::kRedpackTier, false},
        {"two videos", [&] { watch(); watch(); }, protocol::kRedpackTier, false},
        {"the third video", watch, protocol::kRedpackTier, true},
        // Gold tier 1: more than 3000 gold.
        {"1590 gold", paidSpin(2, 0), protocol::kGoldTier, false},
        {"3090 gold, above the limit", paidSpin(2, 0), protocol::kGoldTier, true},
    };
    for (const auto& s : steps) {
        s.move();
        const bool ready = s.type == protocol::kGoldTier ? GoldReady() : RedpackReady();
        EXPECT_EQ(ready, s.ready) << s.what;
        EXPECT_EQ(Withdraw(s.type), ready) << s.what << "\n" << real.Log();
    }
}

TEST_F(MoneyAgreementTest, OnlyASignedCallbackCountsAVideoAndAReplayCountsOnce) {
    ASSERT_TRUE(Reward("trans-a"));
    EXPECT_EQ(gm->serverVideoNum, 1);
    ASSERT_TRUE(Reward("trans-a")) << "a replay answers as the first did";
    EXPECT_EQ(gm->serverVideoNum, 1);
    EXPECT_FALSE(Reward("trans-b", "not-the-network's-secret"));
    EXPECT_EQ(gm->serverVideoNum, 1);
    ASSERT_TRUE(Reward("trans-c"));
    EXPECT_EQ(gm->serverVideoNum, 2);
    EXPECT_EQ(std::get<6>(Held()), 2) << "the server's count, as the login carries it";
    // A credit answer carries the same count.
    ASSERT_TRUE(Credit(9, 0));
    EXPECT_EQ(gm->serverVideoNum, 2);
}

TEST_F(MoneyAgreementTest, ARefusedWithdrawalChangesNoBalanceOnEitherSide) {
    ASSERT_TRUE(Credit(3, 1));  // 1000 coupons
    ASSERT_TRUE(Credit(2, 0));  // 1500 gold
    const auto before = Shown();
    const auto records = gm->moneyRecordList.size();
    struct Case {
        int type, id;
        const char* why;
    } cases[] = {
        {protocol::kRedpackTier, 1, "3000 coupons needed"},
        {protocol::kRedpackTier, 2, "not the current tier"},
        {protocol::kGoldTier, 1, "more than 3000 gold needed"},
        {protocol::kGoldTier, 99, "no such tier"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Call([&](auto done) { gm->Withdrawarl(c.type, c.id, done); })) << c.why;
        EXPECT_EQ(Shown(), before) << c.why;
        EXPECT_EQ(gm->moneyRecordList.size(), records) << c.why;
    }
    EXPECT_EQ(Held(), before) << "the server holds the same";
    EXPECT_NE(real.Log().find("refused: not enough coupons"), std::string::npos) << "the log names the reason";
}
