// The desktop host's ids: the device id (derived from the machine id, so it is the same for every
// data folder on one machine), the plug-in account's user id and the local WeChat identity (both
// made on first need and kept in the data folder's desktop_host.json, written atomically).
//
// No token or secret is kept: the WeChat answer's access token is made fresh for each
// authorisation. A file that does not read is logged, set aside as desktop_host.json.bad, and the
// ids it held are made again when needed.
#pragma once

#include <filesystem>
#include <string>

namespace sdk {

struct LocalWeChatIdentity {
    std::string openId;
    std::string unionId;
    std::string nickName;
    int sex = 0;
    std::string iconUrl;
    bool empty() const { return unionId.empty(); }
};

class DesktopIdentity {
public:
    // Reads the file of the current data folder on first use (and again when the folder changed).
    std::string DeviceId();
    // Empty until CreateAccount.
    std::string UserId();
    // Makes an account when there is none; returns the user id.
    std::string CreateAccount();
    // The local WeChat identity, made and stored on first use. `created` tells whether this call made it.
    LocalWeChatIdentity WeChat(bool* created = nullptr);

    static std::filesystem::path File();

private:
    void load();
    void save() const;

    std::filesystem::path loadedFrom_;
    std::string deviceId_;  // only when the machine has no id of its own
    std::string userId_;
    LocalWeChatIdentity wechat_;
};

// Random lowercase hex text of `bytes` random bytes.
std::string RandomHex(std::size_t bytes);

} // namespace sdk
