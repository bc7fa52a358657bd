#include "sdk/desktop/AdOverlay.h"

#include "sdk/desktop/AdOverlayView.h"

#include "engine/core/Time.h"
#include "engine/ui/Layout.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace sdk {

namespace {

std::vector<engine::Weak<AdOverlay>>& shown() {
    static std::vector<engine::Weak<AdOverlay>> list;
    return list;
}

engine::Weak<AdOverlay>& feed() {
    static engine::Weak<AdOverlay> banner;
    return banner;
}

AdOverlay* create(AdKind kind, const std::string& placementId, float seconds, AdOverlay::Closed closed) {
    const std::string layout = std::string("Ad") + AdKindName(kind);
    engine::GameObject* go = nullptr;
    if (kind == AdKind::Feed) {
        if (auto* view = engine::Layouts::InstantiateWith<AdFeedView>(layout, nullptr)) go = view->gameObject();
    } else if (auto* view = engine::Layouts::InstantiateWith<AdOverlayView>(layout, nullptr)) {
        go = view->gameObject();
    }
    if (!go) {
        spdlog::warn("[sdk] advert layout {} did not build: the advert runs unseen", layout);
        go = engine::GameObject::Create(layout);
    }
    engine::GameObject::DontDestroyOnLoad(go);
    auto* overlay = go->AddComponent<AdOverlay>();
    overlay->kind = kind;
    overlay->placementId = placementId;
    overlay->seconds = seconds;
    overlay->closed = std::move(closed);
    if (auto* view = go->GetComponent<AdOverlayView>()) view->Show(*overlay);
    if (auto* view = go->GetComponent<AdFeedView>()) view->Show(*overlay);
    auto& list = shown();
    std::erase_if(list, [](const engine::Weak<AdOverlay>& w) { return !w; });
    list.emplace_back(overlay);
    return overlay;
}

} // namespace

const char* AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::RewardVideo: return "RewardVideo";
    case AdKind::Splash: return "Splash";
    case AdKind::Interstitial: return "Interstitial";
    case AdKind::FullVideo: return "FullVideo";
    case AdKind::Feed: return "Feed";
    }
    return "Unknown";
}

float AdOverlay::remaining() const { return seconds < 0 ? -1.0f : std::max(0.0f, seconds - elapsed_); }

void AdOverlay::Close() { finish(seconds >= 0 && elapsed_ + engine::Time::kEpsilon >= seconds); }

void AdOverlay::Update() {
    if (finished_ || seconds < 0) return;
    elapsed_ += engine::Time::deltaTime;
    if (elapsed_ + engine::Time::kEpsilon >= seconds) finish(true);
}

void AdOverlay::OnDestroy() {
    if (!finished_) {
        finished_ = true;
        if (closed) closed(false);
    }
}

void AdOverlay::finish(bool watchedToEnd) {
    if (finished_) return;
    finished_ = true;
    engine::GameObject::Destroy(gameObject());
    if (auto done = std::move(closed)) done(watchedToEnd);
}

AdOverlay* AdOverlays::Show(AdKind kind, const std::string& placementId, float seconds, AdOverlay::Closed closed) {
    return create(kind, placementId, std::max(0.0f, seconds), std::move(closed));
}

float AdOverlays::ShowFeed(const std::string& placementId) {
    CloseFeed();
    feed() = create(AdKind::Feed, placementId, -1.0f, {});
    return kFeedHeight / 1920.0f;
}

void AdOverlays::CloseFeed() {
    if (auto* banner = feed().get()) banner->Close();
    feed().reset();
}

std::vector<AdOverlay*> AdOverlays::Open() {
    std::vector<AdOverlay*> out;
    for (const auto& w : shown())
        if (auto* o = w.get(); o && !o->gameObject()->isDestroying()) out.push_back(o);
    return out;
}

} // namespace sdk
