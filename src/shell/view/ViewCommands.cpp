#include "shell/view/ViewCommands.h"

#include "engine/automation/Automation.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "shell/automation/ShellCommands.h"
#include "shell/view/UIMgr.h"

#include <fmt/format.h>

namespace shell {
namespace {

using engine::Automation;
using engine::CommandError;

engine::GameObject* viewField(const Automation::Json& cmd) {
    const std::string view = Automation::String(cmd, "view");
    const std::string field = Automation::String(cmd, "field");
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) throw CommandError("no view manager in this scene");
    VIewBase* v = mgr->FindView(view);
    if (!v) throw CommandError(fmt::format("view '{}' is not open", view));
    const auto* fields = v->gameObject()->GetComponent<engine::LayoutFields>();
    engine::GameObject* node = fields ? fields->Node(field) : nullptr;
    if (!node) throw CommandError(fmt::format("view '{}' has no field '{}'", view, field));
    return node;
}

} // namespace

void RegisterViewCommands() {
    SetOpenViewsProvider([] {
        UIMgr* mgr = UIMgr::Instance();
        return mgr ? mgr->OpenViewNames() : std::vector<std::string>{};
    });
    Automation::Register("click", [](const Automation::Json& cmd) {
        engine::GameObject* node = viewField(cmd);
        auto* button = node->GetComponent<engine::Button>();
        const std::string field = Automation::String(cmd, "field");
        if (!button) throw CommandError(fmt::format("field '{}' is not a button", field));
        if (!button->interactable || !button->isActiveAndEnabled()) throw CommandError(fmt::format("button '{}' does not take clicks now", field));
        button->Click();
        return Automation::Json::object();
    });
    Automation::Register("text", [](const Automation::Json& cmd) {
        engine::GameObject* node = viewField(cmd);
        if (auto* field = node->GetComponent<engine::InputField>()) return Automation::Json{{"text", field->text()}};
        if (auto* text = node->GetComponent<engine::Text>())
            return Automation::Json{{"text", text->richText ? engine::StripRichText(text->text) : text->text}};
        throw CommandError(fmt::format("field '{}' shows no text", Automation::String(cmd, "field")));
    });
}

} // namespace shell
