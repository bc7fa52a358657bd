// The desktop host's tunables, read afresh for every call so a tester can switch them while the
// game runs. Each comes from an environment variable when set, else from the settings store, else
// its default; a value that does not read is logged and the default used. See src/sdk/README.md.
#pragma once

#include <string>

namespace sdk {

// How a rewarded video answers.
enum class VideoMode {
    reward,  // watched to the end: result true (closing it early gives false)
    fail,    // does not load: result false at once
    empty,   // answers an empty text (no outcome)
    none,    // never answers
};

struct DesktopSettings {
    float adSeconds = 3.0f;  // how long an advert overlay stays; 0..60, 0 closes on the next frame
    VideoMode videoMode = VideoMode::reward;
    bool wxRefuse = false;   // the WeChat authorisation answers empty
    bool noUserId = false;   // getUserId answers empty (an SDK that has no account for the install)
    std::string channel = "desktop";
    bool natureChannel = true;
    double ecpm = 10.0;      // reported with every paid rewarded video

    static DesktopSettings Read();

    // Environment variables and settings-store keys.
    static constexpr const char* kEnvAdSeconds = "POPGROVE_AD_SECONDS";
    static constexpr const char* kKeyAdSeconds = "sdk_ad_seconds";
    static constexpr const char* kEnvVideoMode = "POPGROVE_AD_VIDEO";
    static constexpr const char* kKeyVideoMode = "sdk_ad_video";
    static constexpr const char* kEnvWxRefuse = "POPGROVE_WX_REFUSE";
    static constexpr const char* kKeyWxRefuse = "sdk_wx_refuse";
    static constexpr const char* kEnvNoUserId = "POPGROVE_SDK_NO_UID";
    static constexpr const char* kKeyNoUserId = "sdk_no_uid";
    static constexpr const char* kEnvChannel = "POPGROVE_CHANNEL";
    static constexpr const char* kKeyChannel = "sdk_channel";
    static constexpr const char* kEnvNatureChannel = "POPGROVE_NATURE_CHANNEL";
    static constexpr const char* kKeyNatureChannel = "sdk_nature_channel";
    static constexpr const char* kEnvEcpm = "POPGROVE_AD_ECPM";
    static constexpr const char* kKeyEcpm = "sdk_ad_ecpm";
};

} // namespace sdk
