#pragma once
// ClientIdentity: who is asking, as the messages put it on the wire — taken at send time from
// the player record, the WeChat identity, the SDK manager and the controller. The request layer
// reads it through IdentitySource, which the app installs (engine::Services), so the messages
// depend on none of those subsystems' objects.

#include <string>

namespace net {

struct ClientIdentity {
    std::string uid;            // the player record's uid
    std::string wechatId;       // unionId of the stored WeChat identity
    std::string wechatName;     // its userInfo.nickName
    std::string iconUrl;        // its userInfo.iconUrl
    std::string authorization;  // the host's last WeChat authorisation (memory only, never logged)
    std::string sdkUID;         // SDKMgr.GetUserId()
    std::string sdkAndroidID;   // SDKMgr.GetDeviceId()
    std::string channel;        // SDKMgr.GetChannel()
    bool isNatureChannel = false;
    std::string game_version = "A";  // the controller's configuration variant
};

class IdentitySource {
public:
    virtual ~IdentitySource() = default;
    virtual ClientIdentity Current() const = 0;
    // Not installed: every field empty (logged once).
    static IdentitySource& Fallback();
};

} // namespace net
