#include "engine/core/Services.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct ServiceRegistry {
    std::unordered_map<std::type_index, std::shared_ptr<void>> impls;
    std::vector<std::function<void()>> resetHooks;
};

ServiceRegistry& serviceRegistry() {
    static ServiceRegistry r;
    return r;
}

} // namespace

void Services::Put(std::type_index key, std::shared_ptr<void> impl) {
    auto& impls = serviceRegistry().impls;
    if (impl)
        impls[key] = std::move(impl);
    else
        impls.erase(key);
}

void* Services::Lookup(std::type_index key) {
    auto& impls = serviceRegistry().impls;
    auto it = impls.find(key);
    return it == impls.end() ? nullptr : it->second.get();
}

void Services::Reset() {
    // Moved out first: an implementation's destructor may itself ask for a service.
    auto old = std::move(serviceRegistry().impls);
    serviceRegistry().impls.clear();
    old.clear();
    for (auto& hook : serviceRegistry().resetHooks) hook();
}

void Services::OnReset(std::function<void()> hook) { serviceRegistry().resetHooks.push_back(std::move(hook)); }

} // namespace engine
