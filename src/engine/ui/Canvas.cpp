/*
 * Keeps a registry of live canvases, and finds which canvas a nested one sorts with and which
 * camera view applies to it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Never destroyed: objects still alive at exit go after the other statics.
std::vector<Canvas*>& canvases() {
    static auto* all = new std::vector<Canvas*>;
    return *all;
}
} // namespace

Canvas::Canvas() : slot_(canvases().size()) { canvases().push_back(this); }

Canvas::~Canvas() {
    auto& all = canvases();
    Canvas* last = all.back();
    // The last canvas moves into the freed slot and its index is updated, so removal never shifts
    // the others. When this canvas is itself the last, both assignments change nothing.
    all[slot_] = last;
    last->slot_ = slot_;
    all.pop_back();
}

const std::vector<Canvas*>& Canvas::All() { return canvases(); }

bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

const Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting || isRootCanvas()) return this;
    for (const GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (const auto* c = p->GetComponent<Canvas>(); c && (c->overrideSorting || c->isRootCanvas())) return c;
    return this;
}

CameraView Canvas::view() const {
    // An unset or inactive camera falls back to the current view.
    if (Camera* cam = worldCamera.get(); cam && cam->isActiveAndEnabled()) return cam->view();
    return CameraView::Current();
}

} // namespace engine
