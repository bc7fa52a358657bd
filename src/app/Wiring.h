// Connects the subsystems to one another once at start-up: the request layer to the economy and
// the level loader, the SDK manager's ids to the requests, the board's services (screens, analytics,
// element art, effect layer) and the level screen's host. Each subsystem declares the interfaces it
// needs (engine/core/Services.h); only the app knows both ends.
#pragma once

namespace app {

struct WiringOptions {
    bool offline = false;  // the network counts as unreachable: nothing is sent
};

void WireSubsystems(const WiringOptions& options);
// Stops what runs beside the main loop (the HTTP worker) before the objects go.
void UnwireSubsystems();

} // namespace app
