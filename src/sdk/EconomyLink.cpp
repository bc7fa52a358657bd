/*
 * Forwards the economy's advert and analytics calls to the SDK manager. The sink holds no state of
 * its own: each method looks up SDKMgr::Instance() afresh and either calls it or reads and writes
 * its public fields. Rewarded-video details and the red-packet mark are thus shared with whatever
 * else uses the manager.
 */
#include "sdk/EconomyLink.h"

#include "sdk/SDKMgr.h"

namespace sdk {

namespace {

class SdkAdvertSink final : public economy::AdvertSink {
public:
    // The manager takes the completion before the red-packet flag, the reverse of the order here.
    void ShowRewardVideo(const std::string& placementId, bool isRedpackVideo, std::function<void()> onReward) override {
        SDKMgr::Instance()->ShowAds_RewardVideo(placementId, std::move(onReward), isRedpackVideo);
    }
    void ShowSplash(const std::string& placementId) override { SDKMgr::Instance()->ShowAds_Splash(placementId); }
    void ShowRandomInter(const std::string& placementId, int percent, float delaySeconds) override {
        SDKMgr::Instance()->ShowAds_rand_inter(placementId, percent, delaySeconds);
    }
    bool IsAdShowing() const override { return SDKMgr::Instance()->isShowAding; }
    void ClearAdShowing() override { SDKMgr::Instance()->isShowAding = false; }
    economy::RewardVideoInfo LastRewardVideo() const override {
        const SDKMgr* m = SDKMgr::Instance();
        return economy::RewardVideoInfo{m->ecpm, m->snowflakeId, m->codeId, m->platform};
    }
    // Copies the event's three lists into the manager's dictionary types; decimals are narrowed to
    // float because FloatDic stores floats.
    void Send(const economy::AnalyticsEvent& event) override {
        StringDic texts;
        for (const auto& [k, v] : event.strings) texts.Set(k, v);
        IntDic ints;
        for (const auto& [k, v] : event.ints) ints.Set(k, v);
        FloatDic decimals;
        for (const auto& [k, v] : event.decimals) decimals.Set(k, static_cast<float>(v));
        SDKMgr::Instance()->TrackEventArray(event.name, std::move(texts), ints, decimals);
    }
    void ShowFeed(const std::string& placementId) override { SDKMgr::Instance()->ShowAds_Feed(placementId); }
    void CloseFeed() override { SDKMgr::Instance()->Close_Feed(); }
    // Reads and clears in one step, so one marked video is reported once; a second call returns
    // false until the mark is set again.
    bool TakeRedpackVideoMark() override {
        SDKMgr* m = SDKMgr::Instance();
        const bool was = m->isVideoRedpack;
        m->isVideoRedpack = false;
        return was;
    }
};

} // namespace

std::shared_ptr<economy::AdvertSink> MakeEconomyLink() { return std::make_shared<SdkAdvertSink>(); }

} // namespace sdk
