#include "engine/prefab/ShowAware.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <vector>

namespace engine::prefab {

void ShowAware::NotifyShown() {
    lastFrame_ = Time::frameCount;
    OnShow();
}

void ShowAware::Update() {
    // Updated last frame (or already told this frame): still showing.
    if (lastFrame_ < Time::frameCount - 1) OnShow();
    lastFrame_ = Time::frameCount;
    Tick();
}

void NotifyShown(GameObject* object) {
    if (!object) return;
    std::vector<ShowAware*> found;
    object->GetComponentsInChildren<ShowAware>(found);
    for (auto* c : found) c->NotifyShown();
}

} // namespace engine::prefab
