// Advert flows: rewarded video and its loading tip, interstitials, full-screen video, splash, feed.
#include "sdk/SDKMgr.h"

#include "sdk/detail/SDKMgrShared.h"
#include "sdk/host/HostPlugin.h"

#include "economy/config/GameConfigs.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "engine/core/Time.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"
#include "shell/event/EventMgr.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>

namespace sdk {

namespace {

bool canShowFeed() {
    if (auto* g = economy::GameMgr::Instacne) return g->IsCanShowFeed();
    return economy::UserInfo::Instance().curLevelID > 1;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

void SDKMgr::ShowAds_RewardVideo(const std::string& id, std::function<void()> complete, bool redpack) {
    isVideoRedpack = redpack;
    isShowAding = true;
    tipSequences_.push_back(StartCoroutine(delayShowTip()));
    ac_video = std::move(complete);
    host().showVideo(id);
}

engine::Sequence SDKMgr::delayShowTip() {
    co_await engine::WaitSeconds{kTipDelay};
    if (auto* tip = screens().ShowTips(kLoadingTip)) ads_tipsGo.emplace_back(tip);
}

void SDKMgr::stopTips() {
    for (auto handle : tipSequences_) StopCoroutine(handle);
    tipSequences_.clear();
    for (auto& tip : ads_tipsGo)
        if (auto* go = tip.get()) engine::GameObject::Destroy(go);
    ads_tipsGo.clear();
}

void SDKMgr::OnRewardVideoBack(const std::string& result) {
    stopTips();
    Invoke("ResetShowAding", [this] { isShowAding = false; }, 0.02f);
    if (result.empty()) return;

    engine::Json answer;
    try {
        answer = engine::ParseJsonOrThrow(result);
    } catch (const std::exception& e) {
        spdlog::warn("[sdk] rewarded video answer is not JSON ({}): no reward", e.what());
        return;
    }
    if (!answer.is_object()) {
        spdlog::warn("[sdk] rewarded video answer is not an object: no reward");
        return;
    }
    // The request is answered: its completion can run at most once, whatever the plug-in sends later.
    std::function<void()> complete = std::move(ac_video);
    ac_video = nullptr;

    const auto r = answer.find("result");
    if (r == answer.end() || !r->is_boolean())
        spdlog::warn("[sdk] rewarded video answer without a boolean result: counted as not watched");
    if (r == answer.end() || !r->is_boolean() || !r->get<bool>()) {
        screens().ShowTips(kVideoFailedTip);
        return;
    }

    const auto e = answer.find("ecpm");
    if (e != answer.end() && e->is_number()) ecpm = e->get<double>();
    else if (e != answer.end() && e->is_string()) {
        const std::string text = e->get<std::string>();
        double v = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        ecpm = (ec == std::errc{} && ptr == text.data() + text.size() && std::isfinite(v)) ? v : 0;
    } else ecpm = 0;
    auto text = [&answer](const char* key) {
        const auto it = answer.find(key);
        if (it == answer.end() || it->is_null()) return std::string{};
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    snowflakeId = text("snowflakeId");
    codeId = text("codeId");
    platform = text("platform");

    if (auto* g = economy::GameMgr::Instacne) g->OnCompleteVideo(isVideoRedpack);
    else spdlog::warn("[sdk] rewarded video paid out with no application controller to count it");
    if (complete) complete();
}

void SDKMgr::ShowAds_Full(const std::string& id) {
    isShowAding = true;
    host().showFullVideo(id);
}

void SDKMgr::ShowAds_Inter(const std::string& id) {
    isShowAding = true;
    host().showInter(id);
}

void SDKMgr::ShowAds_rand_inter(const std::string& interID, int p, float delay) {
    if (!canShowFeed() || isDelayShowInter) return;
    if (engine::Random::Range(0, 100) >= p) return;
    StartCoroutine(delayShowInter(interID, delay));
}

engine::Sequence SDKMgr::delayShowInter(std::string interID, float delay) {
    isDelayShowInter = true;
    co_await engine::WaitSeconds{delay};
    if (engine::Time::time - static_cast<double>(ad_inter_closeTime) + engine::Time::kEpsilon >=
        static_cast<double>(adConfig().t_inter_cd_interal))
        ShowAds_Inter(interID);
    isDelayShowInter = false;
}

void SDKMgr::OnInterAD_Close(const std::string&) { ad_inter_closeTime = static_cast<float>(engine::Time::time); }

void SDKMgr::OnFullScreenClose(const std::string&) {
    StringDic texts;
    texts.Set("activity_state", "弹出全屏视频");
    IntDic ints;
    ints.Set("activity_state_value", 11);
    ints.Set("level_number", CurrentLevel());
    TrackEventArray("PullzeGame", std::move(texts), ints);
}

void SDKMgr::PreAds_Splash(const std::string& id) {
    if (adConfig().openSplash != 0) host().preSplash(id);
}

void SDKMgr::ShowAds_Splash(const std::string& id) {
    if (adConfig().openSplash != 0) host().showSplash(id);
    else OnSplash_Close("");
}

void SDKMgr::OnSplash_Close(const std::string&) {
    if (!LoginScreenExists() || firstEnterSplash) return;
    firstEnterSplash = true;
    LoginScreenLoadComb();
}

void SDKMgr::ShowAds_Feed(const std::string& id) { host().showFeed(id); }

void SDKMgr::Close_Feed() { host().closeFeed(); }

void SDKMgr::OnFeedAD_Show(const std::string& offset_p) {
    const std::string text = trimmed(offset_p);
    float fraction = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), fraction);
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(fraction)) {
        spdlog::warn("[sdk] feed banner height '{}' is not a number: no lift", offset_p);
        return;
    }
    shell::EventMgr::Invoke(shell::EventNames::OnCheckFeed_Offset, fraction * kReferenceHeight);
}

} // namespace sdk
