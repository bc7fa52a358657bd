// Private to the controller and the money model: the installed links, or their fallbacks.
#pragma once

#include "economy/ports/AudioPort.h"
#include "economy/ports/HostPorts.h"
#include "economy/ports/ServerPorts.h"
#include "economy/ports/ViewPorts.h"
#include "engine/core/Services.h"

namespace economy::links {

inline ServerLink& Server() { return engine::Services::Get<ServerLink>(); }
inline ViewOpener& Views() { return engine::Services::Get<ViewOpener>(); }
inline AudioPlayer& Audio() { return engine::Services::Get<AudioPlayer>(); }
inline AdvertSink& Adverts() { return engine::Services::Get<AdvertSink>(); }

} // namespace economy::links
