// The client's own automation commands: `press` (a press and release at a point in reference
// pixels, through the real input path: UI first, then the world) and `screenshot` (the current frame
// drawn by the software renderer into a PNG). The view commands live in shell/view/ViewCommands.
#pragma once

namespace engine {
class HeadlessRenderer;
}

namespace app {

// `renderer` draws the screenshots; it must outlive the automation session. `recordSound` replaces
// the sound backend with a silent one that keeps what would have been heard, for `audio`.
void RegisterAppCommands(engine::HeadlessRenderer& renderer, bool recordSound);

} // namespace app
