// The desktop host's ids: the device id, the plug-in account's user id and the local WeChat
// identity, each made on first need and kept in the data folder's desktop_host.json (written
// atomically). The device id belongs to the data folder, so two data folders on one machine are two
// devices (and two players on the server).
//
// No token or secret is kept: the signed authorisation (DevIdentityToken) is made fresh for each
// WeChat login. A file that does not read is logged, set aside as desktop_host.json.bad, and the
// ids it held are made again when needed.
#pragma once

#include <cstdint>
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
    std::string deviceId_;
    std::string userId_;
    LocalWeChatIdentity wechat_;
};

// Random lowercase hex text of `bytes` random bytes.
std::string RandomHex(std::size_t bytes);

// The development authorisation of `w`: "dev1." + base64url(JSON {"unionId","openId","nickName",
// "iconUrl","issuedAt"}) + "." + lowercase hex HMAC-SHA256(key, the part before the last dot).
std::string DevIdentityToken(const LocalWeChatIdentity& w, std::int64_t issuedAtMillis, const std::string& key);

} // namespace sdk
