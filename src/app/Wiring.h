// Connects the subsystems to one another once at start-up: the request layer to the economy and
// the level loader, the SDK manager's ids to the requests, the board's analytics and level model to
// the SDK and the player record. Each subsystem exposes a link; only the app knows both ends.
#pragma once

#include <memory>

namespace engine {
class PictureDecoder;
}

namespace app {

struct WiringOptions {
    bool offline = false;  // the network counts as unreachable: nothing is sent
};

void WireSubsystems(const WiringOptions& options);
// Stops what runs beside the main loop (the HTTP worker) before the objects go.
void UnwireSubsystems();
// The window's renderer decodes pictures as the catalogue loads them (not at first draw).
void WirePictureDecoder(std::shared_ptr<engine::PictureDecoder> decoder);

} // namespace app
