/*
 * Creates the asset manager on first request and updates its catalogues once. Init starts the
 * InitCatalogs sequence, which initialises the loader, applies any updates and then runs the
 * callbacks waiting in OnUpdateEvent.
 */
#include "shell/asset/AddressMgr.h"

#include "engine/core/GameObject.h"

namespace shell {
namespace {
engine::Weak<AddressMgr>& addressMgr() {
    static engine::Weak<AddressMgr> mgr;
    return mgr;
}
} // namespace

AddressMgr& AddressMgr::Instance() {
    if (auto* mgr = addressMgr().get()) return *mgr;
    auto* object = engine::GameObject::Create("AddressMgr");
    engine::GameObject::DontDestroyOnLoad(object);
    auto* mgr = object->AddComponent<AddressMgr>();
    addressMgr() = mgr;
    return *mgr;
}

bool AddressMgr::Exists() { return addressMgr().Exists(); }

void AddressMgr::OnDestroy() {
    // Another instance being destroyed must not clear the registered one.
    if (addressMgr().get() == this) addressMgr().reset();
}

void AddressMgr::Init() {
    if (initStarted_) return;
    // Set before the sequence starts, so a second Init during the update does nothing.
    initStarted_ = true;
    StartCoroutine(InitCatalogs());
}

engine::Sequence AddressMgr::InitCatalogs() {
    auto keep = loader_;
    co_await engine::WaitCompletion<>([&](auto done) { keep->Initialize(std::move(done)); });
    auto names = co_await engine::WaitCompletion<std::vector<std::string>>(
        [&](auto done) { keep->CheckForCatalogUpdates(std::move(done)); });
    if (!names.empty()) co_await engine::WaitCompletion<>([&](auto done) { keep->UpdateCatalogs(names, std::move(done)); });
    spdlog::info("UpdateCatalogs complete!");
    isCompleteUpdate = true;
    // Moved out first, so a callback may add to OnUpdateEvent without disturbing this loop.
    auto callbacks = std::move(OnUpdateEvent);
    OnUpdateEvent.clear();
    for (auto& cb : callbacks)
        if (cb) cb(true);
}

} // namespace shell
