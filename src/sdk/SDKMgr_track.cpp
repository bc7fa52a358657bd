// Analytics conversion, WeChat answers and vibration.
#include "sdk/SDKMgr.h"

#include "sdk/host/HostPlugin.h"

#include "economy/controller/GameMgr.h"
#include "economy/record/WXResultUserInfo.h"
#include "engine/util/Json.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <optional>

namespace sdk {

namespace {

// The platform's default float text: the shortest text that reads back as the same float.
std::string floatText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

template <class Dic, class ToText>
std::optional<HostMap> hostMap(const Dic& dic, ToText toText) {
    if (dic.empty()) return std::nullopt;
    HostMap map;
    map.reserve(dic.Count());
    for (const auto& [key, value] : dic) map.emplace_back(key, toText(value));
    return map;
}

} // namespace

void SDKMgr::TrackEventArray(const std::string& eventName, StringDic dicString, const IntDic& dicInt,
                             const FloatDic& dicFloat) {
    dicString.Set("game_version", economy::GameMgr::Instacne ? economy::GameMgr::Instacne->game_version : "A");
    host().trackEventArray(eventName, hostMap(dicString, [](const std::string& v) { return v; }),
                           hostMap(dicInt, [](std::int64_t v) { return std::to_string(v); }),
                           hostMap(dicFloat, [](float v) { return floatText(v); }));
}

void SDKMgr::OnWXLoginBack(const std::string& uid) { sdkUID = uid; }

void SDKMgr::OnWXAuthorizeBack(const std::string& result) {
    std::optional<economy::WXResultUserInfo> info;
    if (!result.empty()) {
        try {
            info = economy::WXResultUserInfo::FromJson(engine::ParseJsonOrThrow(result));
        } catch (const std::exception& e) {
            spdlog::warn("[sdk] WeChat authorisation answer does not read ({}): treated as refused", e.what());
        }
    }
    if (!info) {
        screens().ShowTips(kWXFailedTip);
        screens().CloseWWWLoading();
    }
    if (auto* g = economy::GameMgr::Instacne) g->SetWXInfo(info);
    else spdlog::warn("[sdk] WeChat authorisation answered with no application controller to take it");
}

void VibMgr::vibrate() { vib(20); }

void VibMgr::vibrateLong() { vib(100); }

void VibMgr::vib(std::int64_t time) {
    // The utility handle goes out of scope, and so is released, on every path.
    try {
        std::unique_ptr<HostUtility> utility = HostPlugin::Current().utilityClass();
        if (!utility) {
            spdlog::warn("[sdk] no host utility class: no vibration");
            return;
        }
        utility->vibrate(time);
    } catch (const std::exception& e) {
        spdlog::warn("[sdk] vibration failed: {}", e.what());
    }
}

} // namespace sdk
