#pragma once
// Plugs the request layer into the economy at start-up: the answer effects (EconomyState), the
// identity the messages send (player record, stored WeChat identity, controller, and the SDK ids
// from `sdk`), and the economy's server links (EconomyPorts). Call once, before the controller is
// created; the SDK manager's ids may be plugged later with SetSdkIdentitySource.

#include "net/ClientIdentity.h"

#include <functional>

namespace net {

struct SdkIdentity {
    std::string sdkUID;        // SDKMgr.GetUserId()
    std::string sdkAndroidID;  // SDKMgr.GetDeviceId()
    std::string channel;       // SDKMgr.GetChannel()
    bool isNatureChannel = false;
};

void InstallEconomyBridge();
// Unset: the SDK fields are sent empty.
void SetSdkIdentitySource(std::function<SdkIdentity()> sdk);

// The identity as the economy holds it now.
ClientIdentity EconomyIdentity();

} // namespace net
