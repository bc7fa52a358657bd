// Canvas: a group of UI graphics drawn together. A root canvas (no canvas above it) is laid out at
// the reference resolution scaled to fit the screen, and placed in front of its camera so that its
// objects have world positions in the same space as sprites (a UI object can be moved to a world
// point and back). A nested canvas with overrideSorting draws at its own sorting layer/order;
// otherwise it draws with its parent canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/render/Camera.h"
#include "engine/render/Sorting.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingLayer = kLayerUI;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // The camera a root canvas faces; the main camera when unset.
    Weak<Camera> worldCamera;

    bool isRootCanvas() const;
    // The nearest canvas that draws this one: itself when root or overriding.
    const Canvas* sortingCanvas() const;
    CameraView view() const;
};

} // namespace engine
