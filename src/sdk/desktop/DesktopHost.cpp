#include "sdk/desktop/DesktopHost.h"

#include "sdk/desktop/AdOverlay.h"
#include "sdk/desktop/AnalyticsLog.h"
#include "sdk/desktop/DesktopSettings.h"
#include "sdk/desktop/DevServerLink.h"
#include "sdk/host/HostMessages.h"
#include "shell/automation/ShellCommands.h"

#include "engine/core/Services.h"
#include "engine/util/Json.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <chrono>
#include <algorithm>
#include <mutex>

namespace sdk {

namespace {

constexpr const char* kPlatform = "desktop";

void answer(const char* method, std::string argument = {}) {
    HostMessages::Send(kReceiverName, method, std::move(argument));
}

engine::OrderedJson mapJson(const std::optional<HostMap>& map) {
    if (!map) return nullptr;
    engine::OrderedJson j = engine::OrderedJson::object();
    for (const auto& [k, v] : *map) j[k] = v;
    return j;
}

std::string floatText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

// The device id's first hex digits, so one machine keeps one worker number.
std::uint32_t workerOf(const std::string& deviceId) {
    std::uint32_t worker = 0;
    const std::size_t n = std::min<std::size_t>(deviceId.size(), 3);
    std::from_chars(deviceId.data(), deviceId.data() + n, worker, 16);
    return worker & 0x3FF;
}

std::int64_t nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The authorisation the WeChat answer carries: the local identity signed with the development key.
std::string authorisation(const LocalWeChatIdentity& w) {
    const std::string key = engine::Services::Get<DevServerLink>().IdentityKey();
    if (key.empty()) {
        spdlog::warn("[sdk] desktop host: no development identity key; the WeChat authorisation goes unsigned");
        return RandomHex(16);
    }
    return DevIdentityToken(w, nowMillis(), key);
}

class NoDevServer final : public DevServerLink {
public:
    std::string IdentityKey() const override { return {}; }
    void ReportReward(const std::string& placement, const std::string&) override {
        if (!said_) spdlog::warn("[sdk] desktop host: no development server link; video {} not reported", placement);
        said_ = true;
    }

private:
    bool said_ = false;
};

class DesktopUtility final : public HostUtility {
public:
    void vibrate(std::int64_t milliseconds) override { spdlog::info("[sdk] desktop host: vibrate {} ms", milliseconds); }
};

} // namespace

DevServerLink& DevServerLink::Fallback() {
    static NoDevServer fallback;
    return fallback;
}

std::string NextSnowflakeId(std::uint32_t worker) {
    static std::mutex lock;
    static std::int64_t lastMillis = -1;
    static std::int64_t sequence = 0;
    constexpr std::int64_t kEpoch = 1577836800000;  // 2020-01-01T00:00:00Z
    std::scoped_lock guard(lock);
    std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count() -
                       kEpoch;
    if (now < lastMillis) now = lastMillis;  // the clock went back: keep counting from the last id
    if (now == lastMillis) {
        sequence = (sequence + 1) & 0xFFF;
        if (sequence == 0) now = ++lastMillis;  // 4096 ids in one millisecond: borrow the next one
    } else {
        sequence = 0;
    }
    lastMillis = now;
    const std::int64_t id = (now << 22) | (static_cast<std::int64_t>(worker & 0x3FF) << 12) | sequence;
    return std::to_string(id);
}

DesktopHost::DesktopHost() = default;

void DesktopHost::initSDK() {
    // As a device SDK registers the install on its first start.
    identity_.CreateAccount();
    spdlog::info("[sdk] desktop host: initSDK (channel {}, device {})", getChannel(), getDeviceId());
}

void DesktopHost::initGAKey(const std::string& gameKey, const std::string& secretKey) {
    // The secret key stays in memory: neither the log nor the analytics file gets it.
    spdlog::info("[sdk] desktop host: analytics keys set (game key '{}', secret key {})", gameKey,
                 secretKey.empty() ? "empty" : "given");
    AnalyticsLog::Append({{"call", "initGAKey"}, {"gameKey", gameKey}});
}

bool DesktopHost::isNatureChannel() { return DesktopSettings::Read().natureChannel; }

std::string DesktopHost::getChannel() { return DesktopSettings::Read().channel; }

std::string DesktopHost::getDeviceId() { return identity_.DeviceId(); }

std::string DesktopHost::getUserId() { return DesktopSettings::Read().noUserId ? std::string() : identity_.UserId(); }

void DesktopHost::createAccount() { identity_.CreateAccount(); }

void DesktopHost::loginWX() {
    if (DesktopSettings::Read().wxRefuse) {
        spdlog::info("[sdk] desktop host: WeChat authorisation refused (setting)");
        answer("OnWXAuthorizeBack");
        return;
    }
    bool created = false;
    const LocalWeChatIdentity w = identity_.WeChat(&created);
    engine::OrderedJson result = {
        {"resultCode", 0},
        {"success", true},
        {"errMsg", ""},
        {"accessToken", authorisation(w)},  // fresh for every authorisation, never stored
        {"expireIn", 7200},
        {"openId", w.openId},
        {"unionId", w.unionId},
        {"userInfo", {{"nickName", w.nickName}, {"sex", w.sex}, {"iconUrl", w.iconUrl}}},
        {"hasBindBefore", !created},
    };
    if (const std::string uid = getUserId(); !uid.empty()) answer("OnWXLoginBack", uid);
    answer("OnWXAuthorizeBack", result.dump());
}

void DesktopHost::openDebugPage() {
    shell::RecordAutomationEvent("DebugPage", nullptr);
    const DesktopSettings s = DesktopSettings::Read();
    spdlog::info("[sdk] desktop host debug page: channel {} (nature {}), device {}, user '{}', adverts {} s, "
                 "video mode {}, WeChat {}",
                 s.channel, s.natureChannel, getDeviceId(), getUserId(), s.adSeconds, static_cast<int>(s.videoMode),
                 s.wxRefuse ? "refuses" : "answers");
}

std::string DesktopHost::RewardAnswer(bool result, double ecpm, const std::string& snowflakeId, const std::string& codeId) {
    engine::OrderedJson j = {{"result", result}, {"ecpm", ecpm}, {"snowflakeId", snowflakeId}, {"codeId", codeId},
                             {"platform", kPlatform}};
    return j.dump();
}

void DesktopHost::showVideo(const std::string& id) {
    const DesktopSettings s = DesktopSettings::Read();
    switch (s.videoMode) {
    case VideoMode::fail:
        spdlog::info("[sdk] desktop host: rewarded video {} fails to load (setting)", id);
        answer("OnRewardVideoBack", RewardAnswer(false, 0, "", id));
        return;
    case VideoMode::empty:
        spdlog::info("[sdk] desktop host: rewarded video {} answers no outcome (setting)", id);
        answer("OnRewardVideoBack");
        return;
    case VideoMode::none:
        spdlog::info("[sdk] desktop host: rewarded video {} never answers (setting)", id);
        return;
    case VideoMode::reward: break;
    }
    const double ecpm = s.ecpm;
    const std::uint32_t worker = workerOf(getDeviceId());
    AdOverlays::Show(AdKind::RewardVideo, id, s.adSeconds, [id, ecpm, worker](bool watched) {
        const std::string transId = NextSnowflakeId(worker);
        answer("OnRewardVideoBack", RewardAnswer(watched, watched ? ecpm : 0, transId, id));
        // As the advert network would, the server hears of the watched video on its own.
        if (watched) engine::Services::Get<DevServerLink>().ReportReward(id, transId);
    });
}

void DesktopHost::preSplash(const std::string& id) {
    preloadedSplash_.insert(id);
    spdlog::info("[sdk] desktop host: splash {} preloaded", id);
}

void DesktopHost::showSplash(const std::string& id) {
    if (!preloadedSplash_.count(id)) spdlog::info("[sdk] desktop host: splash {} shown without preload", id);
    std::weak_ptr<Counters> counters = counters_;
    AdOverlays::Show(AdKind::Splash, id, DesktopSettings::Read().adSeconds, [counters](bool) {
        int shown = 1;
        if (auto c = counters.lock()) shown = ++c->splashesShown;
        answer("OnSplash_Close", std::to_string(shown));
    });
}

void DesktopHost::showFullVideo(const std::string& id) {
    AdOverlays::Show(AdKind::FullVideo, id, DesktopSettings::Read().adSeconds, [](bool) { answer("OnFullScreenClose"); });
}

void DesktopHost::showInter(const std::string& id) {
    AdOverlays::Show(AdKind::Interstitial, id, DesktopSettings::Read().adSeconds,
                     [](bool) { answer("OnInterAD_Close"); });
}

void DesktopHost::showFeed(const std::string& id) { answer("OnFeedAD_Show", floatText(AdOverlays::ShowFeed(id))); }

void DesktopHost::closeFeed() { AdOverlays::CloseFeed(); }

void DesktopHost::trackGALevel(std::int32_t level, std::int32_t process) {
    AnalyticsLog::Append({{"call", "trackGALevel"}, {"level", level}, {"process", process}});
}

void DesktopHost::trackEventArray(const std::string& eventName, const std::optional<HostMap>& texts,
                                  const std::optional<HostMap>& ints, const std::optional<HostMap>& decimals) {
    AnalyticsLog::Append({{"call", "trackEventArray"},
                          {"event", eventName},
                          {"texts", mapJson(texts)},
                          {"ints", mapJson(ints)},
                          {"decimals", mapJson(decimals)}});
}

void DesktopHost::track(const std::string& eventName) {
    AnalyticsLog::Append({{"call", "track"}, {"event", eventName}});
}

void DesktopHost::track2(const std::string& eventName, const std::string& key, const std::string& value) {
    AnalyticsLog::Append({{"call", "track2"}, {"event", eventName}, {"key", key}, {"value", value}});
}

void DesktopHost::trackProfile(const std::string& key, const std::string& value) {
    AnalyticsLog::Append({{"call", "trackProfile"}, {"key", key}, {"value", value}});
}

std::unique_ptr<HostUtility> DesktopHost::utilityClass() { return std::make_unique<DesktopUtility>(); }

} // namespace sdk
