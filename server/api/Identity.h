#pragma once
// Identity at login. A verifier turns the login request (its `authorization` above all) into the
// identity the player is filed under, or refuses it. Built in:
// - "dev": the desktop host's token "dev1." + base64url(JSON {unionId, openId, nickName, iconUrl,
//   issuedAt}) + "." + hex HMAC-SHA256(devIdentityKey, everything before the last dot);
// - "trusting": takes the ids the client sends, unchecked (an explicit, warned choice; tests and
//   load runs only).
// A deployment plugs in one that checks the WeChat authorisation with its provider.

#include "config/GameRecords.h"

#include <memory>
#include <optional>
#include <string>

namespace popgrove::server {

struct ServerConfig;

struct VerifiedIdentity {
    std::string key; // stable identity, e.g. "wx:<unionId>"
    std::string nickName;
    std::string iconUrl;
};

class IdentityVerifier {
public:
    virtual ~IdentityVerifier() = default;
    // Called on an HTTP thread; must be thread-safe. nullopt refuses the login.
    virtual std::optional<VerifiedIdentity> verify(const ojson& loginRequest) = 0;
    virtual std::string name() const = 0;
};

// Takes `wechatId`, else `sdkAndroidID`, as the identity, unchecked. Logs a warning when created.
std::unique_ptr<IdentityVerifier> makeTrustingVerifier();
// Checks "dev1." tokens signed with `key`.
std::unique_ptr<IdentityVerifier> makeDevVerifier(std::string key);
// By the config's identityVerifier name; throws for an unknown one.
std::unique_ptr<IdentityVerifier> makeVerifier(const ServerConfig& cfg);

// The desktop host's token for these claims (tests and tools sign with it).
std::string signDevToken(const std::string& key, const ojson& claims);

} // namespace popgrove::server
