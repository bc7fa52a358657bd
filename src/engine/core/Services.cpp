#include "engine/core/Services.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::unordered_map<std::type_index, std::shared_ptr<void>> impls;
    std::vector<std::function<void()>> resetHooks;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

void Services::Put(std::type_index key, std::shared_ptr<void> impl) {
    auto& impls = registry().impls;
    if (impl)
        impls[key] = std::move(impl);
    else
        impls.erase(key);
}

void* Services::Lookup(std::type_index key) {
    auto& impls = registry().impls;
    auto it = impls.find(key);
    return it == impls.end() ? nullptr : it->second.get();
}

void Services::Reset() {
    // Moved out first: an implementation's destructor may itself ask for a service.
    auto old = std::move(registry().impls);
    registry().impls.clear();
    old.clear();
    for (auto& hook : registry().resetHooks) hook();
}

void Services::OnReset(std::function<void()> hook) { registry().resetHooks.push_back(std::move(hook)); }

} // namespace engine
