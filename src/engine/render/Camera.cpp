/*
 * Maps between world units and screen pixels, and keeps a list of weak camera references that
 * Awake fills and OnDestroy prunes. Camera::main takes the first usable entry, so the order of
 * waking decides between several active cameras.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<Weak<Camera>>& cameras() {
    static std::vector<Weak<Camera>> list;
    return list;
}
} // namespace

Vector2 CameraView::WorldToScreen(Vector3 world) const {
    const float ppu = pixelsPerUnit();
    // World y goes up and screen y down, hence the swapped signs. With the default view, 960 /
    // 19.2 = 50 pixels per unit, so world (1, 2) lands on (320, 380).
    return {(world.x - center.x) * ppu + screenWidth * 0.5f, screenHeight * 0.5f - (world.y - center.y) * ppu};
}

Vector3 CameraView::ScreenToWorld(Vector2 screen) const {
    const float ppu = pixelsPerUnit();
    return {(screen.x - screenWidth * 0.5f) / ppu + center.x, (screenHeight * 0.5f - screen.y) / ppu + center.y, 0};
}

CameraView CameraView::Current() {
    if (Camera* cam = Camera::main()) return cam->view();
    CameraView v;
    v.screenWidth = static_cast<float>(Screen::width());
    v.screenHeight = static_cast<float>(Screen::height());
    return v;
}

void Camera::Awake() { cameras().emplace_back(this); }

void Camera::OnDestroy() {
    auto& list = cameras();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Weak<Camera>& w) { return !w || w.get() == this; }),
               list.end());
}

Camera* Camera::main() {
    for (const auto& weak : cameras())
        if (Camera* c = weak.get(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

CameraView Camera::view() const {
    CameraView v;
    const Vector3 p = gameObject()->position();
    v.center = {p.x, p.y};
    // Keeps pixelsPerUnit from dividing by zero when the size is zero or negative.
    v.size = std::max(orthographicSize, 0.001f);
    v.screenWidth = static_cast<float>(Screen::width());
    v.screenHeight = static_cast<float>(Screen::height());
    return v;
}

} // namespace engine
