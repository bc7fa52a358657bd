// Canvas: a group of UI graphics drawn together. A root canvas (no canvas above it) is laid out at
// the reference resolution scaled to fit the screen, and placed in front of its camera so that its
// objects have world positions in the same space as sprites (a UI object can be moved to a world
// point and back). A nested canvas with overrideSorting draws at its own sorting layer/order;
// otherwise it draws with its parent canvas. A WorldUnitsLayer under a canvas holds world objects
// (effects) drawn with the canvas but sized and placed in world units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/render/Camera.h"
#include "engine/render/Sorting.h"

#include <cstddef>
#include <vector>

namespace engine {

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;
    // Every canvas that exists, in no particular order (the layout finds root canvases here
    // instead of walking the scene).
    static const std::vector<Canvas*>& All();

    int sortingLayer = kLayerUI;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // A root canvas no wider than its height times this (0: the screen's width), centred: keeps a
    // portrait frame in a landscape window.
    float maxAspect = 0;
    // The camera a root canvas faces; the main camera when unset.
    Weak<Camera> worldCamera;

    bool isRootCanvas() const;
    // The nearest canvas that draws this one: itself when root or overriding.
    const Canvas* sortingCanvas() const;
    CameraView view() const;

private:
    std::size_t slot_;  // index in All()
};

// On an object under a canvas: the layout pass cancels the canvas's scale and offset on it (unit
// world scale, at its parent's origin, unrotated), so that objects hung under it by world position
// and scale look as they would in the world while sorting with the canvas.
class WorldUnitsLayer : public Component {};

} // namespace engine
