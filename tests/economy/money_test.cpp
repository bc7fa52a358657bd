/*
 * Checks the withdrawal rules: which gold or red-packet tier is current, which condition still
 * blocks it, and how prices are written. Tests put tier lists into the shared MoneyDM, totals into
 * UserInfo and past withdrawals into gm->moneyRecordList, then ask dm() for the outcome.
 * isChangeRedpackWithdrawal selects the red-packet rules: the daily mode counts the day's uses and
 * asks for videos, the classic mode counts older records too and asks for logins and friends.
 * RequestConfig obtains the lists, with packaged tiers as the fallback. The last test covers the
 * JSON configs on their own.
 */
#include "ControllerFixture.h"

#include "economy/config/GameConfigs.h"
#include "economy/money/MoneyDM.h"
#include "economy/money/MoneyFormat.h"
#include "economy/record/JsonRead.h"

#include <clocale>

using economy::DateTime;
using economy::GoldConfig;
using economy::MoneyDM;
using economy::RedPackageConfig;
using economy::UserInfo;

namespace {

// Gold and Red each install a complete list. Before they are called the model holds no list at
// all, which is a different state from an empty one.
class MoneyTest : public ControllerTest {
protected:
    MoneyDM& dm() { return shell::DataModelManager::Instance().GetDataModel<MoneyDM>(); }
    void Gold(std::vector<GoldConfig> list) { dm().goldData = economy::GoldConfigDataArray{std::move(list)}; }
    void Red(std::vector<RedPackageConfig> list) { dm().redpackData = economy::RedPackageConfigDataArray{std::move(list)}; }
    UserInfo& user() { return UserInfo::Instance(); }
};

// Builds a tier that needs 3000 coupons, 3 passed levels, 2 login days and 1 friend. videos gives
// the views needed for each use of the day in turn; videoNum applies once that list runs out.
RedPackageConfig Tier(int id, int times, std::vector<int> videos = {}, int videoNum = 0) {
    RedPackageConfig rp;
    rp.id = id;
    rp.price = 0.3f;
    rp.times = times;
    rp.redpackLimit = 3000;
    rp.lvlLimit = 3;
    rp.loginDay = 2;
    rp.firendLimit = 1;
    rp.videoNum = videoNum;
    rp.videoNumList = std::move(videos);
    return rp;
}

} // namespace

TEST_F(MoneyTest, GoldProgressNeedsStrictlyMoreGoldThenTheOrders) {
    user().goldNum = 3000;
    user().orderTotalCountForCompleted = 1;
    struct Case {
        int goldLimit, orderLimit, gold;
        std::string target;
        int done;
        std::string message;
        int kind;
    };
    // Gold must exceed its limit, so 3000 of 3000 fails and 3001 passes, whereas orders only have
    // to reach theirs, 1 of 1. kind is 1 while gold is the reported condition and 2 once an order
    // limit applies, and target shows the limit of that same condition.
    const Case cases[] = {
        {3000, 0, 3000, "<color=#FEF27B>3000</color>", 0, "金币数量不足，请继续玩游戏获得金币", 1},
        {3000, 0, 3001, "<color=#FEF27B>3000</color>", 1, "已完成当前提现条件", 1},
        {3000, 2, 3001, "<color=#FEF27B>2</color>", 0, "订单完成数不足，请完成更多的订单后再提现", 2},
        {3000, 1, 3001, "<color=#FEF27B>1</color>", 1, "已完成当前提现条件", 2},
    };
    for (const auto& c : cases) {
        user().goldNum = c.gold;
        // The initialiser gives id, price, allowed uses, gold limit and order limit, in that
        // order.
        const auto p = dm().GetCurGoldProcess(GoldConfig{1, 0.3f, 1, c.goldLimit, c.orderLimit});
        EXPECT_EQ(p.target, c.target);
        EXPECT_EQ(p.done, c.done);
        EXPECT_EQ(p.message, c.message);
        EXPECT_EQ(p.kind, c.kind);
    }
}

TEST_F(MoneyTest, CurrentGoldTierSkipsUsedUpTiersAndStaysOnTheLast) {
    EXPECT_EQ(dm().GetCurGoldConfig(), nullptr) << "no list";
    EXPECT_FALSE(dm().HasCanGollectGold());
    Gold({});
    EXPECT_EQ(dm().GetCurGoldConfig(), nullptr) << "empty list";
    Gold({GoldConfig{1, 0.3f, 1, 100, 0}, GoldConfig{2, 0.5f, 2, 200, 0}});
    EXPECT_EQ(dm().GetCurGoldConfig()->id, 1);
    // The second argument marks the currency, 0 for gold and 1 for red packets. Tier 1 allows one
    // use and this record spends it, so tier 2 becomes current.
    gm->moneyRecordList = {Withdrawal(1, 0, now_), Withdrawal(2, 1, now_)};
    EXPECT_EQ(dm().GetCurGoldConfig()->id, 2) << "a red-packet record of id 2 does not count for gold";
    EXPECT_EQ(dm().GetLeftNumForGold(*dm().GetCurGoldConfig()), 2);
    gm->moneyRecordList.push_back(Withdrawal(2, 0, now_));
    // Gold uses never expire by date: a record 30 days old still counts, which takes the second
    // tier's 2 uses down to 0.
    gm->moneyRecordList.push_back(Withdrawal(2, 0, now_.AddSeconds(-86400 * 30)));
    // No tier follows, so the last one stays current although nothing is left of it.
    EXPECT_EQ(dm().GetCurGoldConfig()->id, 2);
    EXPECT_EQ(dm().GetLeftNumForGold(*dm().GetCurGoldConfig()), 0);
    user().goldNum = 6000;  // above the limit and the 5000 units the tier debits
    EXPECT_FALSE(dm().HasCanGollectGold()) << "met but used up";
    // Dropping one record frees a use, and with the gold already sufficient the tier can be
    // collected at once.
    gm->moneyRecordList.pop_back();
    EXPECT_TRUE(dm().HasCanGollectGold());
}

TEST_F(MoneyTest, DailyModeFirstWithdrawalOfTierOneNeedsNoVideos) {
    // 3000 coupons reach the limit exactly, and level 4 means 3 passed levels, so the videos are
    // the only condition that could still block.
    user().redPackageNum = 3000;
    user().curLevelID = 4;
    gm->serverVideoNum = 0;
    Red({Tier(1, 1, {}, 5), Tier(2, 2, {}, 5)});
    // Tier 1 asks for 5 videos and the server counts 0, yet the condition is met because no red
    // packet has been withdrawn before.
    const auto first = dm().GetCurRedpackProcess(dm().GetCurRedpackConfig());
    EXPECT_EQ(first.condition, "已完成当前提现条件");
    EXPECT_EQ(first.ratio, 1);
    EXPECT_TRUE(dm().HasCanCollectRedpack());

    // Any earlier red-packet withdrawal, even of another tier on another day, ends the exception.
    gm->moneyRecordList = {Withdrawal(2, 1, now_.AddSeconds(-86400 * 3))};
    const auto again = dm().GetCurRedpackProcess(dm().GetCurRedpackConfig());
    EXPECT_EQ(again.condition, "观看5个视频");
    EXPECT_EQ(again.progress, "0/5");
    EXPECT_EQ(again.ratio, 0);
}

TEST_F(MoneyTest, DailyModeVideosFollowTheUsesOfTheDay) {
    user().redPackageNum = 5000;
    user().curLevelID = 10;
    gm->serverVideoNum = 6;
    user().totalVideoNum = 50;  // the device's own count is only its report: the server's decides
    // Uses already made today pick the requirement: none gives 5 videos, one gives 10, and two run
    // past the list and give 20.
    Red({Tier(2, 3, {5, 10}, 20)});
    // Refers to an element inside the model's list, so it stays valid only until Red installs
    // another one.
    const RedPackageConfig& rp = dm().redpackData->list[0];
    gm->moneyRecordList = {Withdrawal(2, 1, now_.AddSeconds(-3600))};
    auto p = dm().GetCurRedpackProcess(&rp);
    EXPECT_EQ(p.condition, "观看10个视频") << "second use of the day: index 1";
    EXPECT_EQ(p.progress, "6/10");
    EXPECT_FLOAT_EQ(static_cast<float>(p.ratio), 0.6f);
    gm->moneyRecordList.push_back(Withdrawal(2, 1, now_.AddSeconds(-60)));
    p = dm().GetCurRedpackProcess(&rp);
    EXPECT_EQ(p.condition, "观看20个视频") << "third use: beyond the list, videoNum";
    // With 20 of 20 videos seen, the level becomes the blocking condition: being on level 3 means
    // 2 passed levels.
    gm->serverVideoNum = 20;
    user().curLevelID = 3;
    p = dm().GetCurRedpackProcess(&rp);
    EXPECT_EQ(p.condition, "累计通过3关");
    EXPECT_EQ(p.progress, "2/3");
}

TEST_F(MoneyTest, YesterdaysRecordCountsOnlyInTheClassicMode) {
    Red({Tier(1, 1)});
    const RedPackageConfig& rp = dm().redpackData->list[0];
    // One minute before midnight on the previous day: the daily mode ignores it and leaves 1 use,
    // the classic mode counts it and leaves 0.
    gm->moneyRecordList = {Withdrawal(1, 1, DateTime::FromParts(2026, 3, 4, 23, 59))};
    EXPECT_EQ(dm().GetLeftNumForRedpack(rp), 1);
    gm->dataConfig.isChangeRedpackWithdrawal = 0;
    EXPECT_EQ(dm().GetLeftNumForRedpack(rp), 0);
    gm->dataConfig.isChangeRedpackWithdrawal = 1;
    // One minute after midnight belongs to the current day, so the daily mode counts this record.
    gm->moneyRecordList.push_back(Withdrawal(1, 1, DateTime::FromParts(2026, 3, 5, 0, 1)));
    EXPECT_EQ(dm().GetLeftNumForRedpack(rp), 0);
    // Coupons and level are met here, so the spent use alone is what refuses the withdrawal.
    user().redPackageNum = 3000;
    user().curLevelID = 4;
    EXPECT_FALSE(dm().HasCanCollectRedpack()) << "used up today";
}

TEST_F(MoneyTest, ClassicModeChecksLevelsCouponsLoginsAndFriendsInOrder) {
    gm->dataConfig.isChangeRedpackWithdrawal = 0;
    Red({Tier(3, 1)});
    const RedPackageConfig* rp = &dm().redpackData->list[0];
    struct Step {
        int level, coupons, login, friends;
        std::string condition, progress;
    };
    // Each row meets the condition that the row before failed on, and the first unmet one is
    // reported. The coupon limit is inclusive: 2999 blocks, 3000 passes. Level 4 counts as 3
    // passed levels. When nothing blocks, the progress text is empty.
    const Step steps[] = {
        {3, 0, 0, 0, "累计通过3关", "2/3"},
        {4, 2999, 0, 0, "需要3000个红包券", "2999/3000"},
        {4, 3000, 1, 0, "连续登录2天", "1/2"},
        {4, 3000, 2, 0, "邀请1个好友", "0/1"},
        {4, 3000, 2, 1, "已完成当前提现条件", ""},
    };
    for (const auto& s : steps) {
        user().curLevelID = s.level;
        user().redPackageNum = s.coupons;
        user().loginGameContinueDay = s.login;
        user().inviteFirendNum = s.friends;
        const auto p = dm().GetCurRedpackProcess(rp);
        EXPECT_EQ(p.condition, s.condition);
        EXPECT_EQ(p.progress, s.progress);
    }
    // A null tier is accepted and gives the message for no possible withdrawal, so callers may
    // pass GetCurRedpackConfig's result unchecked.
    EXPECT_EQ(dm().GetCurRedpackProcess(nullptr).condition, "当前不可提现");
}

TEST_F(MoneyTest, PricesInShortFormWithADotWhateverTheLocale) {
    Gold({GoldConfig{1, 0.3f, 1, 0, 0}, GoldConfig{2, 1.0f, 1, 0, 0}, GoldConfig{3, 20.0f, 1, 0, 0},
          GoldConfig{4, 1000000.0f, 1, 0, 0}});
    EXPECT_EQ(dm().GetPriceRedpack(1), "0") << "no red-packet list";
    Red({Tier(5, 1)});
    // German writes a decimal comma, which locale-dependent formatting would pick up. Where that
    // locale is not installed the fallback keeps the test running, but then the comma is not put
    // to the test.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "C.UTF-8");
    // The float nearest to 0.3 is not exact, so the short form must drop the digits that widening
    // to double would reveal; whole prices lose the decimal point, and 1000000 must not turn into
    // exponent notation.
    EXPECT_EQ(dm().GetPriceGold(1), "0.3");
    EXPECT_EQ(dm().GetPriceGold(2), "1");
    EXPECT_EQ(dm().GetPriceGold(3), "20");
    EXPECT_EQ(dm().GetPriceGold(4), "1000000");
    // An id that no tier has gives "0", the same answer as a missing list.
    EXPECT_EQ(dm().GetPriceGold(9), "0");
    EXPECT_EQ(dm().GetPriceRedpack(5), "0.3");
    EXPECT_EQ(economy::FormatMoney2(1.5), "1.50");
    EXPECT_EQ(economy::FormatMoney2(199.99f), "199.99");
    EXPECT_EQ(economy::FormatMoney2(0), "0.00");
    // setlocale changes the whole process, so the default is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, "C");
}

TEST_F(MoneyTest, PseudoMoneyPriceFollowsTheLadder) {
    EXPECT_EQ(dm().GetCurFalseConfigPrice(), 5.0f);
    EXPECT_EQ(dm().GetCurFalseConfigPriceDesc(), "5.00");
    // The number of pseudo-money withdrawals made so far picks the rung: 0 gives 0.5, 1 gives 1.2,
    // and 2 is past the end and returns to the default of 5.
    dm().SetFalseConfig({{1, 0.5f}, {2, 1.2f}});
    EXPECT_EQ(dm().GetCurFalseConfigPrice(), 0.5f);
    EXPECT_EQ(dm().GetCurFalseConfigPriceDesc(), "0.50");
    user().getFalseMoneyTimes = 1;
    EXPECT_EQ(dm().GetCurFalseConfigPrice(), 1.2f);
    EXPECT_EQ(dm().GetCurFalseConfigPriceDesc(), "5.00");
    user().getFalseMoneyTimes = 2;
    EXPECT_EQ(dm().GetCurFalseConfigPrice(), 5.0f);
}

TEST_F(MoneyTest, RequestConfigLoadsOnceFallsBackAndRefusesASecondRequest) {
    std::vector<bool> results;
    dm().RequestConfig([&](bool ok) { results.push_back(ok); });
    ASSERT_EQ(links->moneyConfig->pending.size(), 1u);
    EXPECT_EQ(links->moneyConfig->versions[0], "A");
    EXPECT_EQ(links->views->netWait, 1);

    // The first request is still waiting. The second gets a tip and its callback is dropped, not
    // queued: the later answer adds a single true to results.
    dm().RequestConfig([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(links->views->tips.back(), "暂未拉取到配置，请稍后再试");
    EXPECT_TRUE(results.empty());

    // Only the red list arrives: gold comes from the packaged default.
    economy::RedPackageConfigDataArray red{{Tier(7, 2)}};
    // The answer holds a success flag, the red-packet list and the gold list. Each list is filled
    // in separately, so a missing one does not discard the other.
    links->moneyConfig->pending.front()(true, red, std::nullopt);
    links->moneyConfig->pending.pop_front();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(links->views->netWait, 0);
    EXPECT_EQ(dm().redpackConifgs()->front().id, 7);
    ASSERT_NE(dm().goldConifgs(), nullptr);
    EXPECT_FALSE(dm().goldConifgs()->empty());

    // With both lists present the callback runs inside the call, and no request or wait is
    // started.
    dm().RequestConfig([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results.size(), 2u) << "both present: at once";
    EXPECT_TRUE(links->moneyConfig->pending.empty());
}

TEST_F(MoneyTest, FailedConfigRequestUsesThePackagedTiers) {
    bool done = false;
    dm().RequestConfig([&](bool ok) { done = ok; });
    // Even a failed request reports true to the caller, since the packaged tiers leave the model
    // usable; only the tip tells the player.
    links->moneyConfig->pending.front()(false, std::nullopt, std::nullopt);
    EXPECT_TRUE(done);
    EXPECT_EQ(links->views->tips.back(), "配置数据拉取失败！");
    ASSERT_NE(dm().redpackConifgs(), nullptr);
    EXPECT_EQ(dm().redpackConifgs()->front().id, 1);
    EXPECT_EQ(dm().GetPriceGold(1), "0.3");
}

TEST(GameConfigsTest, DefaultsAndPartialAnswers) {
    // Keys missing from the text keep their defaults, so the server may send only what it wants to
    // change. The daily red-packet mode is on by default.
    const auto data = economy::GameDataConfig::FromJson(engine::Json::parse(R"({"moneyP":100,"hasStep":false})"));
    EXPECT_EQ(data.moneyP, 100);
    EXPECT_FALSE(data.hasStep);
    EXPECT_EQ(data.seedGrowTime, 600);
    EXPECT_EQ(data.rewardRedpack_Video_Box_Max, 400);
    EXPECT_EQ(data.moneyPo, (std::vector<int>{2, 2, 15, 20, 33, 28}));
    EXPECT_TRUE(data.dailyRedpackMode());
    const auto ad = economy::GameADConfig::FromJson(engine::Json::parse(R"({"t_splash_gameback":20.5})"));
    EXPECT_EQ(ad.t_splash_gameback, 20.5f);
    EXPECT_EQ(ad.lvl_fullScreen, 8);
    EXPECT_NE(economy::GameADConfig{}.ToJson().dump().find("\"t_inter_garder_lvl_delay\":1.5,"), std::string::npos);
    // A present key of the wrong type is an error and does not fall back to the default as a
    // missing key does.
    EXPECT_THROW(economy::GameDataConfig::FromJson(engine::Json::parse(R"({"moneyP":"many"})")), economy::RecordError);
    // Writes the defaults out, reads them in and compares the two serialised forms, so a field
    // lost or altered on the way would show.
    const auto back = economy::GameDataConfig::FromJson(engine::Json(economy::GameDataConfig{}.ToJson()));
    EXPECT_EQ(back.ToJson(), economy::GameDataConfig{}.ToJson());
}
