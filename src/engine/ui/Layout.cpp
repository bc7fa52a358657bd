#include "engine/ui/Layout.h"

#include "engine/assets/Resources.h"
#include "engine/ui/UiSystem.h"

#include <cxxabi.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : mangled;
    if (auto colon = text.rfind("::"); colon != std::string::npos) text = text.substr(colon + 2);
    return text;
}

GameObject* LayoutFields::Node(std::string_view field) const {
    auto it = nodes.find(field);
    if (it == nodes.end() || it->second.size() != 1) return nullptr;
    return it->second.front().get();
}

GameObject* FieldBinder::single(std::string_view name) {
    auto it = fields_.nodes.find(name);
    if (it == fields_.nodes.end() || it->second.empty()) {
        missing(name);
        return nullptr;
    }
    if (it->second.size() > 1) {
        errors_.push_back(fmt::format("layout '{}': field '{}' is on {} nodes; expected one", fields_.layout, name, it->second.size()));
        return nullptr;
    }
    return it->second.front().get();
}

void FieldBinder::missing(std::string_view name) {
    errors_.push_back(fmt::format("layout '{}': field '{}' is missing", fields_.layout, name));
}

void FieldBinder::wrongKind(std::string_view name, const std::string& kind) {
    errors_.push_back(fmt::format("layout '{}': field '{}' has no {}", fields_.layout, name, kind));
}

GameObject* Layouts::Instantiate(std::string_view layoutName, GameObject* parent) {
    const std::string path = std::string(kFolder) + std::string(layoutName);
    const auto text = Resources::LoadText(path);
    if (!text) {
        spdlog::error("[ui] layout '{}' not found ({})", layoutName, path);
        return nullptr;
    }
    std::string error;
    const Json doc = ParseJson(*text, &error);
    GameObject* root = doc.is_discarded() ? nullptr : Build(doc, layoutName, parent, error);
    if (doc.is_discarded()) error = fmt::format("layout '{}': {}", layoutName, error);
    if (!root) {
        spdlog::error("[ui] {}", error);
        return nullptr;
    }
    UiSystem::Refresh(root);
    return root;
}

std::string Layouts::BindFields(Bindable& target, const GameObject& layoutRoot) {
    const auto* fields = layoutRoot.GetComponent<LayoutFields>();
    if (!fields) return "object '" + layoutRoot.name() + "' is not an instantiated layout";
    FieldBinder binder(*fields);
    target.BindFields(binder);
    std::string out;
    for (const auto& e : binder.errors()) out += (out.empty() ? "" : "\n") + e;
    return out;
}

void Layouts::Fail(GameObject* root, const std::string& error) {
    spdlog::error("[ui] {}", error);
    root->SetActive(false);
    GameObject::Destroy(root);
}

} // namespace engine
