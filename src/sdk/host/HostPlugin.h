// The host plug-in: adverts, analytics, device and account ids, WeChat authorisation, vibration.
//
// The game calls it only through SDKMgr, on the main thread. Calls that the plug-in answers later
// (videos, splash, interstitial, full-screen, feed, WeChat) come back as messages to the object
// named kReceiverName, delivered on the main loop by HostMessages (thread-safe to send). One host is
// installed per process: the Android build installs a JNI-backed one before the first scene; when
// none is installed the desktop host (sdk/desktop) is created on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// Every answer of the plug-in is addressed to this object.
inline constexpr const char* kReceiverName = "SDKMgr";

// A host string-to-string map, in the order the game filled it.
using HostMap = std::vector<std::pair<std::string, std::string>>;

// The plug-in's utility class, held for one call; destroying the object releases the class handle.
class HostUtility {
public:
    virtual ~HostUtility() = default;
    // Vibrates through the host activity.
    virtual void vibrate(std::int64_t milliseconds) = 0;
};

class HostPlugin {
public:
    virtual ~HostPlugin() = default;

    virtual void initSDK() = 0;
    virtual void initGAKey(const std::string& gameKey, const std::string& secretKey) = 0;
    virtual bool isNatureChannel() = 0;
    virtual std::string getChannel() = 0;
    virtual std::string getDeviceId() = 0;
    // Empty while the plug-in has no account.
    virtual std::string getUserId() = 0;
    virtual void createAccount() = 0;
    // Answered by OnWXAuthorizeBack (and OnWXLoginBack with the plug-in's user id).
    virtual void loginWX() = 0;
    virtual void openDebugPage() = 0;

    // `id` is an advert placement id (sdk/ADIDs.h).
    virtual void showVideo(const std::string& id) = 0;      // OnRewardVideoBack
    virtual void preSplash(const std::string& id) = 0;      // no answer
    virtual void showSplash(const std::string& id) = 0;     // OnSplash_Close
    virtual void showFullVideo(const std::string& id) = 0;  // OnFullScreenClose
    virtual void showInter(const std::string& id) = 0;      // OnInterAD_Close
    virtual void showFeed(const std::string& id) = 0;       // OnFeedAD_Show
    virtual void closeFeed() = 0;

    // Fire and forget. process: 0 started, 1 failed, 2 completed.
    virtual void trackGALevel(std::int32_t level, std::int32_t process) = 0;
    // Maps: texts, integers (decimal text), decimals (float text); nullopt is the host's null.
    virtual void trackEventArray(const std::string& eventName, const std::optional<HostMap>& texts,
                                 const std::optional<HostMap>& ints, const std::optional<HostMap>& decimals) = 0;
    virtual void track(const std::string& eventName) = 0;
    virtual void track2(const std::string& eventName, const std::string& key, const std::string& value) = 0;
    virtual void trackProfile(const std::string& key, const std::string& value) = 0;

    // The utility class, or null when the host cannot reach it.
    virtual std::unique_ptr<HostUtility> utilityClass() = 0;

    // The process's host.
    static void Install(std::unique_ptr<HostPlugin> host);
    static HostPlugin& Current();
    static bool Installed();
    // Drops the host (process end and tests).
    static void Uninstall();
};

} // namespace sdk
