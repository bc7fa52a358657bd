// The client's automation commands over the view manager and the renderer: `press` (a press and
// release at a point in reference pixels, through the real input path), `click` and `text` (a field
// of an open view by name), `views` (open views, front first) and `screenshot` (the current frame
// drawn by the software renderer into a PNG).
#pragma once

namespace engine {
class HeadlessRenderer;
}

namespace app {

// `renderer` draws the screenshots; it must outlive the automation session.
void RegisterAppCommands(engine::HeadlessRenderer& renderer);

} // namespace app
