// SDKMgr: the game's only door to the host plug-in (sdk/host). It turns the game's requests into
// plug-in calls, takes the plug-in's answers (messages to the object "SDKMgr", on the main loop) and
// holds the advert rules: the rewarded video with its delayed loading tip, random interstitials with
// their delay and cool-down, full-screen videos, the splash on start and resume, the feed banner.
// It also converts analytics events to the plug-in's maps and caches the device and account ids.
//
// A persistent scene object named "SDKMgr"; a second one destroys its own object. Uses the
// application controller (economy::GameMgr) for the advert tuning, game_version, the video
// completion and the WeChat result; the app installs it as the economy's AdvertSink (EconomyLink.h).
// Main thread.
#pragma once

#include "config/Dictionary_Ser.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "sdk/SdkScreens.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace protocol {
struct GameADConfig;
}
namespace economy {
using protocol::GameADConfig;
}

namespace sdk {

class HostPlugin;

// Analytics maps, in the order they were filled.
using StringDic = config::Dictionary_Ser<std::string, std::string>;
using IntDic = config::Dictionary_Ser<std::string, std::int64_t>;
using FloatDic = config::Dictionary_Ser<std::string, float>;

class SDKMgr : public engine::Component {
public:
    static constexpr const char* kObjectName = "SDKMgr";

    // The registered manager; else the one on the object named "SDKMgr"; else a new persistent
    // object of that name with a manager.
    static SDKMgr* Instance();

    // From the last rewarded video that paid out (sent with the video red-packet credit).
    std::string snowflakeId;
    std::string codeId;
    std::string platform;
    double ecpm = 0;
    // An advert was asked for and may cover the game (read by the resume rule).
    bool isShowAding = false;
    // The pending rewarded video pays a red packet.
    bool isVideoRedpack = false;
    // Completion of the pending rewarded video; a new request replaces it.
    std::function<void()> ac_video;
    // Loading toasts of the delayed tip.
    std::vector<engine::Weak<engine::GameObject>> ads_tipsGo;
    // Game clock (seconds since start) when the last interstitial closed.
    float ad_inter_closeTime = 0;
    std::string sdkUID;
    std::string sdkAndroidID;
    // A random interstitial is waiting out its delay.
    bool isDelayShowInter = false;
    // The splash close has already sent the login screen on (once per process).
    static inline bool firstEnterSplash = false;
    // Rewarded videos paid through the automation command sdk.show (scripts read it back).
    int automationVideosPaid = 0;

    void Awake() override;
    void OnDestroy() override;

    // Pass-through calls: one plug-in call each.
    void Init();
    void InitGAKey(const std::string& game_key, const std::string& secret_key);
    bool IsNatureChannel();
    std::string GetChannel();
    // Cached once non-empty.
    std::string GetDeviceId();
    std::string GetUserId();
    void CreateAccount();
    void OpenDebugPage();
    void LoginWX();
    // Only when the advert tuning's openSplash is not 0.
    void PreAds_Splash(const std::string& id);
    void ShowAds_Feed(const std::string& id);
    void Close_Feed();
    // Both set isShowAding.
    void ShowAds_Full(const std::string& id);
    void ShowAds_Inter(const std::string& id);
    // process: 0 first tap of a level, 1 failed, 2 passed.
    void TrackGALevel(int lvl, int process);
    void Track(const std::string& eventName);
    void Track2(const std::string& eventName, const std::string& key, const std::string& value);
    void TrackProfile(const std::string& key, const std::string& value);

    // Rewarded video: `complete` runs only when the video was watched to its reward, after the
    // controller's OnCompleteVideo, and at most once.
    void ShowAds_RewardVideo(const std::string& id, std::function<void()> complete, bool redpack = false);
    // openSplash 0: the splash counts as closed at once.
    void ShowAds_Splash(const std::string& id);
    // p: percent chance; delay: seconds before the interstitial, subject to the cool-down.
    void ShowAds_rand_inter(const std::string& interID, int p, float delay);
    // "game_version" is set in dicString; empty maps go to the plug-in as null.
    void TrackEventArray(const std::string& eventName, StringDic dicString, const IntDic& dicInt = {},
                         const FloatDic& dicFloat = {});

    // The plug-in's answers.
    void OnRewardVideoBack(const std::string& result);
    void OnFullScreenClose(const std::string& ignored);
    void OnInterAD_Close(const std::string& ignored);
    void OnFeedAD_Show(const std::string& offset_p);
    void OnSplash_Close(const std::string& timesShown);
    void OnWXAuthorizeBack(const std::string& result);
    void OnWXLoginBack(const std::string& uid);
    // Dispatches a message by method name; false for an unknown method.
    bool ReceiveMessage(const std::string& method, const std::string& argument);

    // The login screen, while `panel` lives: OnSplash_Close sends it on with `loadScene_Comb`.
    static void SetLoginScreen(const engine::Component* panel, std::function<void()> loadScene_Comb);

    // The loading tip and its delay.
    static constexpr const char* kLoadingTip = "广告加载中，请等待...";
    static constexpr float kTipDelay = 1.5f;
    static constexpr const char* kVideoFailedTip = "广告加载中，请稍后再试";
    static constexpr const char* kWXFailedTip = "授权登录失败！";
    // The UI's reference height: the feed fraction times this is the lift in UI units.
    static constexpr float kReferenceHeight = 1920.0f;

private:
    engine::Sequence delayShowTip();
    engine::Sequence delayShowInter(std::string interID, float delay);
    void stopTips();
    HostPlugin& host();
    const economy::GameADConfig& adConfig() const;
    SdkScreens& screens();

    std::vector<engine::SequenceHandle> tipSequences_;
    bool duplicate_ = false;
};

// Vibration through the plug-in's utility class. Nothing in the game calls it at present.
class VibMgr {
public:
    static void vibrate();      // 20 ms
    static void vibrateLong();  // 100 ms
    static void vib(std::int64_t time);
};

} // namespace sdk
