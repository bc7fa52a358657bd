#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {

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
    if (Camera* cam = worldCamera.get(); cam && cam->isActiveAndEnabled()) return cam->view();
    return CameraView::Current();
}

} // namespace engine
