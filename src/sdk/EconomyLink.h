// The SDK manager as the economy's advert and analytics sink (economy::AdvertSink), installed by the
// app. Each call goes to SDKMgr::Instance(), so the link stays valid whichever manager object is alive.
#pragma once

#include "economy/ports/HostPorts.h"

#include <memory>

namespace sdk {

std::shared_ptr<economy::AdvertSink> MakeEconomyLink();

} // namespace sdk
