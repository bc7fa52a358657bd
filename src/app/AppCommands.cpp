#include "app/AppCommands.h"

#include "app/DailyCommands.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "shell/view/ViewCommands.h"

#include <cmath>

namespace app {

using engine::Automation;
using engine::CommandError;

void RegisterAppCommands(engine::HeadlessRenderer& renderer) {
    shell::RegisterViewCommands();
    RegisterDailyCommands();
    Automation::Register("press", [](const Automation::Json& cmd) {
        const double sx = Automation::Number(cmd, "sx"), sy = Automation::Number(cmd, "sy");
        if (!std::isfinite(sx) || !std::isfinite(sy) || sx < 0 || sy < 0 || sx > engine::Screen::kReference.x ||
            sy > engine::Screen::kReference.y)
            throw CommandError("sx, sy must lie in the 1080 x 1920 reference frame");
        const engine::Vector2 p = engine::Screen::ReferenceToScreen({static_cast<float>(sx), static_cast<float>(sy)});
        engine::Input::QueuePointer({engine::Input::PointerEvent::Down, p});
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        engine::Input::QueuePointer({engine::Input::PointerEvent::Up, p});
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        return Automation::Json::object();
    });
    Automation::Register("screenshot", [&renderer](const Automation::Json& cmd) {
        const std::string file = Automation::String(cmd, "file");
        if (file.empty()) throw CommandError("file must not be empty");
        if (!renderer.Screenshot(file)) throw CommandError("cannot write the screenshot '" + file + "'");
        return Automation::Json{{"width", engine::Screen::width()}, {"height", engine::Screen::height()}};
    });
}

} // namespace app
