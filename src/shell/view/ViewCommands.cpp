/*
 * Lets a script drive the views by name. The handlers for click, type and text find their target
 * through viewField, which goes through openViewFields and viewManager; each step throws
 * CommandError with its reason as soon as it fails, so the handler goes on only with a node that
 * still exists. RegisterViewCommands hands the handlers to Automation. They look the view manager
 * up afresh for each command and keep no state between commands.
 */
#include "shell/view/ViewCommands.h"

#include "engine/automation/Automation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/automation/ShellCommands.h"
#include "shell/view/UIMgr.h"

#include <fmt/format.h>

#include <algorithm>

namespace shell {
namespace {

using engine::Automation;
using engine::CommandError;

// A scene may have no manager, so a command that needs one fails with a message here instead of
// dereferencing null.
UIMgr& viewManager() {
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) throw CommandError("no view manager in this scene");
    return *mgr;
}

const engine::LayoutFields& openViewFields(const std::string& view) {
    VIewBase* v = viewManager().FindView(view);
    if (!v) throw CommandError(fmt::format("view '{}' is not open", view));
    // The returned reference points into this component, so it is good only while the view exists.
    // Callers use it within one command and do not keep it.
    const auto* fields = v->gameObject()->GetComponent<engine::LayoutFields>();
    if (!fields) throw CommandError(fmt::format("view '{}' has no bound fields", view));
    return *fields;
}

// The node of `field`; a field that several nodes carry (a list) needs "index".
engine::GameObject* viewField(const Automation::Json& cmd) {
    const std::string view = Automation::String(cmd, "view");
    const std::string field = Automation::String(cmd, "field");
    const auto& fields = openViewFields(view);
    auto it = fields.nodes.find(field);
    // A name whose node list is empty counts as missing, so the code below can rely on at least
    // one node.
    if (it == fields.nodes.end() || it->second.empty()) throw CommandError(fmt::format("view '{}' has no field '{}'", view, field));
    const auto& nodes = it->second;
    const auto index = cmd.find("index");
    std::size_t at = 0;
    if (index != cmd.end()) {
        // The type test comes first, so get() converts nothing but an unsigned number. With 3
        // nodes, 0 to 2 pass, while 3, -1, 1.5 and "1" are refused.
        if (!index->is_number_unsigned() || index->get<std::size_t>() >= nodes.size())
            throw CommandError(fmt::format("field '{}' has {} nodes; 'index' must be below that", field, nodes.size()));
        at = index->get<std::size_t>();
    } else if (nodes.size() != 1) {
        // Without an index only a single-node field is accepted, and `at` stays 0. A list is
        // refused rather than its first node being picked silently.
        throw CommandError(fmt::format("field '{}' is a list of {} nodes: give 'index'", field, nodes.size()));
    }
    engine::GameObject* node = nodes[at].get();
    // The field table can outlast its nodes: get() may give null, and a node already marked for
    // destruction can still be reachable until the frame ends.
    if (!node || node->isDestroying()) throw CommandError(fmt::format("field '{}' no longer exists", field));
    return node;
}

// Where a node's rect is on the screen, in screen pixels from the top-left corner [x, y, width,
// height], as its root canvas draws it; null for a node without a rect.
Automation::Json screenRect(const engine::GameObject& node) {
    const auto* rt = node.GetComponent<engine::RectTransform>();
    if (!rt) return nullptr;
    const engine::Canvas* root = nullptr;
    // The walk starts at the node itself and does not stop at the first hit, so the outermost root
    // canvas wins. With none found, the current camera's view is used.
    for (const engine::GameObject* p = &node; p; p = p->parent())
        if (const auto* c = p->GetComponent<engine::Canvas>(); c && c->isRootCanvas()) root = c;
    const engine::CameraView view = root ? root->view() : engine::CameraView::Current();
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Builds the box around all four projected corners, so their order does not matter. Corner 0
    // seeds the limits, which keeps the initial zeros out of the result. Corners (10,40), (10,20),
    // (60,20) and (60,40) give [10, 20, 50, 20].
    for (int i = 0; i < 4; ++i) {
        const engine::Vector2 p = view.WorldToScreen(corners[i]);
        x0 = i ? std::min(x0, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y;
        x1 = i ? std::max(x1, p.x) : p.x;
        y1 = i ? std::max(y1, p.y) : p.y;
    }
    return Automation::Json::array({x0, y0, x1 - x0, y1 - y0});
}

// What a script needs to drive a node: its kind, whether it is shown, and its text or clickability.
Automation::Json describe(const engine::GameObject& node) {
    Automation::Json out;
    out["shown"] = node.activeInHierarchy();
    // The first match decides the kind, so the order matters: a button that also carries an image
    // is reported as a button.
    if (const auto* button = node.GetComponent<engine::Button>()) {
        out["kind"] = "button";
        out["interactable"] = button->interactable && button->isActiveAndEnabled();
    } else if (const auto* input = node.GetComponent<engine::InputField>()) {
        out["kind"] = "input";
        out["text"] = input->text();
    } else if (const auto* text = node.GetComponent<engine::Text>()) {
        out["kind"] = "text";
        out["text"] = text->richText ? engine::StripRichText(text->text) : text->text;
    } else if (node.GetComponent<engine::Image>() || node.GetComponent<engine::RawImage>()) {
        out["kind"] = "image";
        // What it shows: the sprite's key (a downloaded picture's is its address) and pixel size.
        const auto* image = node.GetComponent<engine::Image>();
        const auto* raw = node.GetComponent<engine::RawImage>();
        // `raw` is read only when there is no Image, and the branch condition then guarantees that
        // it is not null. An empty sprite leaves out both "picture" and "size".
        if (const engine::SpriteRef& sprite = image ? image->sprite : raw->texture) {
            out["picture"] = sprite->key;
            out["size"] = {sprite->width, sprite->height};
        }
    } else {
        out["kind"] = "group";
    }
    return out;
}

} // namespace

void RegisterViewCommands() {
    // Unlike viewManager(), this answers an empty list when there is no manager, so listing views
    // does not fail for that reason.
    SetOpenViewsProvider([] {
        UIMgr* mgr = UIMgr::Instance();
        return mgr ? mgr->OpenViewNames() : std::vector<std::string>{};
    });
    Automation::Register("click", [](const Automation::Json& cmd) {
        engine::GameObject* node = viewField(cmd);
        auto* button = node->GetComponent<engine::Button>();
        const std::string field = Automation::String(cmd, "field");
        if (!button) throw CommandError(fmt::format("field '{}' is not a button", field));
        // The same condition that describe() reports as "interactable", so a script can tell from
        // `fields` whether a click will be accepted.
        if (!button->interactable || !button->isActiveAndEnabled()) throw CommandError(fmt::format("button '{}' does not take clicks now", field));
        button->Click();
        return Automation::Json::object();
    });
    Automation::Register("open", [](const Automation::Json& cmd) {
        const std::string view = Automation::String(cmd, "view");
        // This check needs no manager, so an unknown class name is reported as such even in a
        // scene without one.
        if (!UIMgr::IsViewRegistered(view)) throw CommandError(fmt::format("no view class '{}' is registered", view));
        if (!viewManager().OpenByName(view)) throw CommandError(fmt::format("view '{}' did not open (see the log)", view));
        return Automation::Json::object();
    });
    Automation::Register("fields", [](const Automation::Json& cmd) {
        const auto rects = cmd.find("rects");
        // A missing "rects" means false; any value but a boolean is refused rather than converted.
        if (rects != cmd.end() && !rects->is_boolean()) throw CommandError("\"rects\" must be true or false");
        const bool withRects = rects != cmd.end() && rects->get<bool>();
        Automation::Json list = Automation::Json::array();
        for (const auto& [name, nodes] : openViewFields(Automation::String(cmd, "view")).nodes) {
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                const engine::GameObject* node = nodes[i].get();
                // A dying node is skipped here, where viewField would throw, so one lost list item
                // does not spoil the whole answer.
                if (!node || node->isDestroying()) continue;
                Automation::Json entry{{"name", name}};
                // The index counts skipped nodes too, so it can be passed back to `click`
                // unchanged. If the first of three nodes is gone, the entries carry 1 and 2.
                if (nodes.size() > 1) entry["index"] = i;
                entry.update(describe(*node));
                if (withRects) entry["rect"] = screenRect(*node);
                list.push_back(std::move(entry));
            }
        }
        return Automation::Json{{"fields", std::move(list)}};
    });
    Automation::Register("type", [](const Automation::Json& cmd) {
        engine::GameObject* node = viewField(cmd);
        auto* input = node->GetComponent<engine::InputField>();
        const std::string field = Automation::String(cmd, "field");
        if (!input) throw CommandError(fmt::format("field '{}' is not an input", field));
        if (!input->interactable || !node->activeInHierarchy())
            throw CommandError(fmt::format("input '{}' does not take text now", field));
        input->SetText(Automation::String(cmd, "text"));
        // The text is read back from the field, so the script sees what the field holds after
        // SetText.
        return Automation::Json{{"text", input->text()}};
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
