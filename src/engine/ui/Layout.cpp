/*
 * Turns a layout name into live objects and reports binding problems. Instantiate gets the parsed
 * document through a cache, passes it to Build and refreshes the UI under the new root.
 * FieldBinder then looks names up in the LayoutFields that Build left on that root. It collects
 * error texts instead of stopping at the first, so BindFields can return them together.
 */
#include "engine/ui/Layout.h"

#include "engine/assets/Resources.h"
#include "engine/ui/UiSystem.h"

#include <cxxabi.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace engine {

std::string DemangledName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence the free deleter. If it fails, the mangled
    // text is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : mangled;
    // Keeps what follows the last "::", so "engine::Button" becomes "Button".
    if (auto colon = text.rfind("::"); colon != std::string::npos) text = text.substr(colon + 2);
    return text;
}

GameObject* LayoutFields::Node(std::string_view field) const {
    auto it = nodes.find(field);
    // A name carried by several nodes is ambiguous here and gives null, just like an unknown one.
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

namespace {

// Parsed layouts by file: a toast or a panel shown again reuses the tree instead of reading and
// parsing its file on the frame thread. An entry is used while its file's size and time match.
struct CachedLayout {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    // Shared, so a document still being built from survives its entry being replaced or erased.
    std::shared_ptr<const Json> doc;
};

std::map<std::filesystem::path, CachedLayout>& layoutCache() {
    static std::map<std::filesystem::path, CachedLayout> cache;
    return cache;
}

// The parsed document of a layout file; null with `error` set when it cannot be read or parsed.
std::shared_ptr<const Json> loadLayout(std::string_view layoutName, const std::string& path, std::string& error) {
    const auto file = Resources::Resolve(path);
    if (!file) {
        error = fmt::format("layout '{}' not found ({})", layoutName, path);
        return nullptr;
    }
    std::error_code ec;
    // Size and time are taken before the text is read. If the file changes in between, the new
    // text is stored under the old stamp, so the next call sees a mismatch and parses again.
    const auto written = std::filesystem::last_write_time(*file, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(*file, ec);
    auto& cache = layoutCache();
    if (auto it = cache.find(*file); !ec && it != cache.end() && it->second.written == written && it->second.size == size)
        return it->second.doc;
    const auto text = Resources::LoadText(path);
    if (!text) {
        error = fmt::format("layout '{}' cannot be read ({})", layoutName, file->string());
        return nullptr;
    }
    std::string why;
    auto doc = std::make_shared<const Json>(ParseJson(*text, &why));
    if (doc->is_discarded()) {
        cache.erase(*file);
        error = fmt::format("layout '{}': {}", layoutName, why);
        return nullptr;
    }
    // Without a valid stamp there is nothing to compare later, so the document is returned
    // uncached.
    if (!ec) cache[*file] = CachedLayout{written, size, doc};
    return doc;
}

} // namespace

GameObject* Layouts::Instantiate(std::string_view layoutName, GameObject* parent) {
    const std::string path = std::string(kFolder) + std::string(layoutName);
    std::string error;
    const auto doc = loadLayout(layoutName, path, error);
    GameObject* root = doc ? Build(*doc, layoutName, parent, error) : nullptr;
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
    // Deactivated before Destroy, so the tree is already inactive even if its removal comes later.
    root->SetActive(false);
    GameObject::Destroy(root);
}

} // namespace engine
