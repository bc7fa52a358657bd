// What the desktop host needs from the development server side, which only the request layer may
// talk to: the development identity key (a client setting) to sign the local WeChat identity, and
// the rewarded-video callback a real advert network would send the server for a watched video.
// The app installs an implementation over net/ (engine::Services); the fallback has no key (the
// identity goes unsigned) and reports nothing, each logged once.
#pragma once

#include <string>

namespace sdk {

class DevServerLink {
public:
    virtual ~DevServerLink() = default;
    // Empty when no key is configured.
    virtual std::string IdentityKey() const = 0;
    // A rewarded video at `placement` was watched; `transId` is its snowflake id (the callback's
    // replay key).
    virtual void ReportReward(const std::string& placement, const std::string& transId) = 0;

    static DevServerLink& Fallback();
};

} // namespace sdk
