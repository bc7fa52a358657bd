#pragma once
// NetSettings: the build settings of the request layer — the three servers' base URLs, the AES
// key of the protected bodies, the rating service's address, the application's version and
// package id. Layered: values compiled in at configure time, then a JSON settings file, then
// environment variables, each overriding the one before.
//
// The development AES key, identity key and reward secret are compiled in only by development
// builds (POPGROVE_NET_DEV_DEFAULTS); a release build gets them from the configure-time values, the
// settings file or the environment. No key or secret is ever logged. Main thread only.

#include <filesystem>
#include <string>

namespace net {

struct NetSettings {
    std::string url_local;    // local-network development server, no path prefix
    std::string url_test;     // staging server
    std::string url_product;  // production server
    std::string aesKey;       // 32 lowercase hex characters; empty: encrypted messages fail
    std::string devIdentityKey;  // signs the desktop host's local identity; empty: unsigned
    std::string rewardSecret;    // signs the rewarded-video callback; empty: no callback is sent
    std::string rateUrl;      // rating service base address (the path is appended)
    std::string appVersion;
    std::string packageId;

    // Compiled defaults only.
    static NetSettings Compiled();
    // Compiled defaults, then the file (when it exists), then the environment:
    //   file: $POPGROVE_NET_SETTINGS, else `dataDir`/net.json; members "url_local", "url_test",
    //         "url_product", "aes_key", "dev_identity_key", "reward_secret", "rate_url",
    //         "app_version" (all optional strings);
    //   env:  POPGROVE_SERVER_URL (every environment's base URL: the server the run command
    //         started), POPGROVE_URL_LOCAL / _TEST / _PRODUCT, POPGROVE_AES_KEY,
    //         POPGROVE_DEV_IDENTITY_KEY, POPGROVE_REWARD_SECRET, POPGROVE_RATE_URL.
    // A file that cannot be read or parsed is logged and skipped.
    static NetSettings Load(const std::filesystem::path& dataDir);
    // Applies one JSON settings text over `into`; false (and a log line) when it is not an object.
    static bool ApplyJson(const std::string& text, NetSettings& into);
    // Applies the environment variables over `into`.
    static void ApplyEnvironment(NetSettings& into);
    // The key is usable: 32 bytes.
    bool HasKey() const { return aesKey.size() == 32; }
};

} // namespace net
