#include "app/AppCommands.h"

#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "shell/automation/ShellCommands.h"
#include "shell/view/UIMgr.h"

#include <cmath>

namespace app {
namespace {

using engine::Automation;
using engine::CommandError;

engine::GameObject* viewField(const Automation::Json& cmd) {
    const std::string view = Automation::String(cmd, "view");
    const std::string field = Automation::String(cmd, "field");
    shell::UIMgr* mgr = shell::UIMgr::Instance();
    if (!mgr) throw CommandError("no view manager in this scene");
    shell::VIewBase* v = mgr->FindView(view);
    if (!v) throw CommandError("view '" + view + "' is not open");
    const auto* fields = v->gameObject()->GetComponent<engine::LayoutFields>();
    engine::GameObject* node = fields ? fields->Node(field) : nullptr;
    if (!node) throw CommandError("view '" + view + "' has no field '" + field + "'");
    return node;
}

} // namespace

void RegisterAppCommands(engine::HeadlessRenderer& renderer) {
    shell::SetOpenViewsProvider([] {
        shell::UIMgr* mgr = shell::UIMgr::Instance();
        return mgr ? mgr->OpenViewNames() : std::vector<std::string>{};
    });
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
    Automation::Register("click", [](const Automation::Json& cmd) {
        auto* button = viewField(cmd)->GetComponent<engine::Button>();
        if (!button) throw CommandError("field '" + Automation::String(cmd, "field") + "' is not a button");
        if (!button->interactable || !button->isActiveAndEnabled())
            throw CommandError("button '" + Automation::String(cmd, "field") + "' does not take clicks now");
        button->Click();
        return Automation::Json::object();
    });
    Automation::Register("text", [](const Automation::Json& cmd) {
        engine::GameObject* node = viewField(cmd);
        if (auto* field = node->GetComponent<engine::InputField>()) return Automation::Json{{"text", field->text()}};
        if (auto* text = node->GetComponent<engine::Text>())
            return Automation::Json{{"text", text->richText ? engine::StripRichText(text->text) : text->text}};
        throw CommandError("field '" + Automation::String(cmd, "field") + "' shows no text");
    });
    Automation::Register("screenshot", [&renderer](const Automation::Json& cmd) {
        const std::string file = Automation::String(cmd, "file");
        if (file.empty()) throw CommandError("file must not be empty");
        if (!renderer.Screenshot(file)) throw CommandError("cannot write the screenshot '" + file + "'");
        return Automation::Json{{"width", engine::Screen::width()}, {"height", engine::Screen::height()}};
    });
}

} // namespace app
