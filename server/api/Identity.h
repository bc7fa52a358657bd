#pragma once
// Identity at login. A verifier turns the login request into the identity the player is filed
// under, or refuses it. The only built-in verifier trusts the ids the client sends (development);
// a deployment plugs in one that checks the WeChat authorisation with its provider.

#include "config/GameRecords.h"

#include <memory>
#include <optional>
#include <string>

namespace popgrove::server {

struct VerifiedIdentity {
    std::string key;  // stable identity, e.g. "wx:<unionId>"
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
// By the config's identityVerifier name; throws for an unknown one.
std::unique_ptr<IdentityVerifier> makeVerifier(const std::string& name);

}  // namespace popgrove::server
