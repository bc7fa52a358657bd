// Connects the subsystems to one another once at start-up (engine::Services): the request layer as
// the economy's server link and the level loader's source, the SDK manager as the economy's advert
// sink, the identity the requests carry, the desktop host's development server side, the board's
// screens, analytics, element art and effect layer, and the level screen's host. Each subsystem
// declares the interfaces it needs; only the app knows both ends.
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
// Stops what runs beside the main loop (the HTTP worker) and drops every installed link.
void UnwireSubsystems();
// Web pages open in the system browser (the window's platform); headless they are only recorded.
void WireBrowser();
// The window's renderer decodes pictures as the catalogue loads them (not at first draw).
void WirePictureDecoder(std::shared_ptr<engine::PictureDecoder> decoder);

} // namespace app
