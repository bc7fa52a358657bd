/*
 * Passes the level loop's offers, rewards, adverts and analytics on to the economy's controller
 * and the SDK manager, and turns their answers into the shell's own types. The controller is
 * looked up anew in the calls that need it and may be null; they then use defaults, return an
 * empty list or a refusal, or do nothing. Callbacks are moved on to the side that finishes the
 * work, so they must not be used here afterwards.
 */
#include "app/LevelLinks.h"

#include "economy/controller/GameMgr.h"
#include "economy/record/mStaticFunc.h"
#include "economy/views/RedPackageView.h"
#include "sdk/SDKMgr.h"
#include "shell/view/UIMgr.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace app {

namespace {

economy::GameMgr* Controller() { return economy::GameMgr::Instacne; }

} // namespace

void AppLevelOffers::OpenRedPackage(int type, int lvl, int pos, std::function<void(bool)> closed) {
    shell::UIMgr* ui = shell::UIMgr::Instance();
    auto* view = ui ? ui->Open<economy::RedPackageView>() : nullptr;
    // The callback still runs when no view opens, with true standing for a dismissed offer;
    // otherwise the caller would wait for a close that cannot come.
    if (!view) {
        spdlog::warn("[app] the red-packet offer cannot open; offer {} dismissed", type);
        if (closed) closed(true);
        return;
    }
    // Set before SetRedpackType, so the callback is in place whatever that call starts.
    view->onClickBtnClose = std::move(closed);
    view->SetRedpackType(type, lvl, pos);
}

void AppLevelOffers::ClickFloatingRedpack(std::function<void()> after) {
    // Without a controller the click is dropped and `after` does not run, unlike PassReward, which
    // answers false.
    if (economy::GameMgr* g = Controller()) g->ClickRedpack_pf(std::move(after), 0);
}

void AppLevelOffers::ShowRewardVideo(const std::string& placement, std::function<void()> onReward) {
    sdk::SDKMgr::Instance()->ShowAds_RewardVideo(placement, std::move(onReward), false);
}

void AppLevelOffers::PassReward(std::function<void(bool)> done) {
    economy::GameMgr* g = Controller();
    // Nobody can credit the gold without a controller, so the caller hears false at once;
    // otherwise AddGold takes over the answer.
    if (!g) {
        if (done) done(false);
        return;
    }
    g->AddGold(9, std::move(done), std::nullopt, false);
}

void AppLevelOffers::SyncRecord() {
    if (economy::GameMgr* g = Controller()) g->CheckUserDataLocalAndServer();
}

shell::LevelTuning AppLevelOffers::Tuning() const {
    shell::LevelTuning t;
    const economy::GameMgr* g = Controller();
    // Before a controller exists, default-built configurations supply the figures and the
    // red-packet function counts as on. These are copies, so the tuning is a snapshot: a later
    // change of the configuration shows only in the next call.
    const economy::GameDataConfig data = g ? g->dataConfig : economy::GameDataConfig{};
    const economy::GameADConfig ads = g ? g->adConfig : economy::GameADConfig{};
    t.redPackFuncState = g ? g->redPackFuncState : true;
    t.hasStep = data.hasStep;
    t.showRedpackageInteralTime_Level = static_cast<float>(data.showRedpackageInteralTime_Level);
    t.rewardGoldNumOnPassLevel = data.rewardGoldNumOnPassLevel;
    t.lvl_fullScreen = ads.lvl_fullScreen;
    t.lvl_interal_fullScreen = ads.lvl_interal_fullScreen;
    return t;
}

std::vector<shell::TickerRow> AppLevelOffers::TickerRecords() const {
    std::vector<shell::TickerRow> rows;
    if (const economy::GameMgr* g = Controller())
        for (const economy::Record& r : g->otherRecordList)
            rows.push_back({economy::mStaticFunc::SimpleName(r.wechatName), r.GetTimeDesc(), fmt::format("{}", r.price)});
    return rows;
}

std::int64_t AppLevelOffers::NowTicks() const {
    const economy::GameMgr* g = Controller();
    // Either clock gives DateTime ticks, the unit DayAndMonth reads back, so the loop can keep the
    // number and ask for its date later.
    return (g ? g->NowTime() : economy::DateTime::Now()).Ticks();
}

std::pair<int, int> AppLevelOffers::DayAndMonth(std::int64_t ticks) const {
    const economy::DateTime t(ticks);
    // The day comes first: ticks that fall on 5 March give {5, 3}.
    return {t.Day(), t.Month()};
}

bool AppLevelOffers::IsCanShowFeed() const {
    const economy::GameMgr* g = Controller();
    return g && g->IsCanShowFeed();
}

void AppLevelOffers::ShowFeed(const std::string& placement) { sdk::SDKMgr::Instance()->ShowAds_Feed(placement); }
void AppLevelOffers::CloseFeed() { sdk::SDKMgr::Instance()->Close_Feed(); }
void AppLevelOffers::ShowFullScreen(const std::string& placement) { sdk::SDKMgr::Instance()->ShowAds_Full(placement); }

void AppLevelOffers::Track(const std::string& name, const Texts& texts, const Ints& ints, const Decimals& decimals) {
    // TrackEventArray takes one dictionary for each value type, so the three lists are copied
    // separately. An event with only a level among its integers goes out with one integer entry
    // and two empty dictionaries.
    sdk::StringDic s;
    for (const auto& [k, v] : texts) s.Set(k, v);
    sdk::IntDic i;
    for (const auto& [k, v] : ints) i.Set(k, v);
    sdk::FloatDic f;
    for (const auto& [k, v] : decimals) f.Set(k, v);
    sdk::SDKMgr::Instance()->TrackEventArray(name, std::move(s), i, f);
}

void AppLevelOffers::TrackGALevel(int level, int process) { sdk::SDKMgr::Instance()->TrackGALevel(level, process); }

} // namespace app
