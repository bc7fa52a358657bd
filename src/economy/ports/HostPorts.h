// What the economy needs from the SDK manager (sdk/): rewarded videos, the splash advert, analytics
// and the record of the last paid video. Installed by the app (engine::Services); the fallback
// shows nothing, never pays a video and drops analytics.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace economy {

// The last completed rewarded video, as the advert network reported it (sent with coupon kind 5).
struct RewardVideoInfo {
    double ecpm = 0;
    std::string snowflakeId;
    std::string codeId;
    std::string platform;
};

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> strings;  // the sink adds "game_version"
    std::map<std::string, long long> ints;
    std::map<std::string, double> decimals;
};

class AdvertSink {
public:
    virtual ~AdvertSink() = default;
    // Shows a rewarded video at `placementId`; `onReward` runs only when it was watched to its reward.
    virtual void ShowRewardVideo(const std::string& placementId, bool isRedpackVideo, std::function<void()> onReward) = 0;
    virtual void ShowSplash(const std::string& placementId) = 0;
    // A random interstitial: `percent` chance, after `delaySeconds` (the SDK manager's cool-down
    // applies). The fallback shows nothing.
    virtual void ShowRandomInter(const std::string& /*placementId*/, int /*percent*/, float /*delaySeconds*/) {}
    // Whether an advert is being shown (the app was sent to the background by it), and its reset.
    virtual bool IsAdShowing() const = 0;
    virtual void ClearAdShowing() = 0;
    virtual RewardVideoInfo LastRewardVideo() const = 0;
    // Fire and forget.
    virtual void Send(const AnalyticsEvent& event) = 0;
    // The feed banner at `placementId` (its height arrives as OnCheckFeed_Offset), and its removal.
    virtual void ShowFeed(const std::string& /*placementId*/) {}
    virtual void CloseFeed() {}
    // The pending video's red-packet mark: true once when it was set, which clears it.
    virtual bool TakeRedpackVideoMark() { return false; }

    static AdvertSink& Fallback();
};

} // namespace economy
