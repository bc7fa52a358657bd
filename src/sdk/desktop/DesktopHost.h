// The desktop stand-in for the phone's host plug-in. Adverts show as placeholder overlays
// (AdOverlay) that close after DesktopSettings::adSeconds and then answer exactly as the phone's
// plug-in does; analytics and level reports go to analytics.jsonl (AnalyticsLog); ids and the local
// WeChat identity come from DesktopIdentity; vibration and the debug page are log lines.
// Answers are sent through HostMessages to kReceiverName. Main thread only.
#pragma once

#include "sdk/desktop/DesktopIdentity.h"
#include "sdk/host/HostPlugin.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace sdk {

class DesktopHost final : public HostPlugin {
public:
    DesktopHost();

    void initSDK() override;
    void initGAKey(const std::string& gameKey, const std::string& secretKey) override;
    bool isNatureChannel() override;
    std::string getChannel() override;
    std::string getDeviceId() override;
    std::string getUserId() override;
    void createAccount() override;
    void loginWX() override;
    void openDebugPage() override;

    void showVideo(const std::string& id) override;
    void preSplash(const std::string& id) override;
    void showSplash(const std::string& id) override;
    void showFullVideo(const std::string& id) override;
    void showInter(const std::string& id) override;
    void showFeed(const std::string& id) override;
    void closeFeed() override;

    void trackGALevel(std::int32_t level, std::int32_t process) override;
    void trackEventArray(const std::string& eventName, const std::optional<HostMap>& texts,
                         const std::optional<HostMap>& ints, const std::optional<HostMap>& decimals) override;
    void track(const std::string& eventName) override;
    void track2(const std::string& eventName, const std::string& key, const std::string& value) override;
    void trackProfile(const std::string& key, const std::string& value) override;

    std::unique_ptr<HostUtility> utilityClass() override;

    // The rewarded video's answer for one view (exposed for tests of its shape).
    static std::string RewardAnswer(bool result, double ecpm, const std::string& snowflakeId, const std::string& codeId);

private:
    // Shared with the overlays' close actions, which may run after this host was replaced.
    struct Counters {
        int splashesShown = 0;
    };
    std::shared_ptr<Counters> counters_ = std::make_shared<Counters>();
    std::set<std::string> preloadedSplash_;
    DesktopIdentity identity_;
};

// Snowflake ids: milliseconds since 2020-01-01 UTC (41 bits), a worker number taken from the
// device id (10 bits) and a sequence within the millisecond (12 bits). Unique per call in a process
// and, across processes of one machine, as long as the clock does not go back.
std::string NextSnowflakeId(std::uint32_t worker);

} // namespace sdk
